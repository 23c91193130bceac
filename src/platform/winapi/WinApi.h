// The operating-system services the program calls, answered from Linux: folders, files, shell,
// windows.
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

class QIcon;
class QWindow;

namespace korva::winapi {

// Shell folder numbers the program asks for (the Windows CSIDL values).
namespace folder {
constexpr int desktop = 0;
constexpr int documents = 5;
constexpr int music = 13;
constexpr int videos = 14;
constexpr int desktopDirectory = 16;
constexpr int appData = 26;
constexpr int localAppData = 28;
constexpr int internetCache = 32;
constexpr int pictures = 39;
constexpr int profile = 40;
} // namespace folder

// The folder's path ending in "/", or "" for a number with no counterpart here.
QString specialFolder(int csidl);

// The per-user temporary folder, ending in "/".
QString tempPath();

// Sizes and times of a file as the file system keeps them (times in UTC).
struct FileTimes {
    bool found = false;
    qint64 size = 0;
    QDateTime created;  // invalid where the file system keeps no birth time
    QDateTime accessed;
    QDateTime written;
};
FileTimes fileTimes(const QString& path);

// Bytes free for this user on the volume holding the path; -1 when it cannot be told.
qint64 freeDiskSpace(const QString& path);

// Percent-escapes the unsafe characters of a URL before its first "?" or "#"; with
// escapePercent the "%" sign is escaped too. Non-ASCII text is escaped as UTF-8 bytes.
QString urlEscape(const QString& url, bool escapePercent);

// Told once when an open failed, with the shell's result number (2 or 31): at once, before the
// open returns, or later, when the desktop's launcher, which runs on its own, gave up on the target.
using ShellOpenFailed = std::function<void(int answer)>;

// Opens a document, folder or URL with the user's default program; false when it could not be
// handed to the desktop's launcher. A handed-over target can still fail later: onFailed is told.
bool openWithShell(const QString& target, const ShellOpenFailed& onFailed = {});

// Opens a document with the program associated with its type, answering with the shell's
// result numbers that scripts test: above 32 when the launcher took it, 2 for a missing file, 31
// when no launcher could start. When the launcher then finds no program, onFailed is told.
int shellOpen(const QString& path, const ShellOpenFailed& onFailed = {});
// Tests put a handler in place of the desktop's launcher, for shellOpen and openWithShell alike;
// its answer is the open's at once. An empty one restores the desktop's.
void setShellOpenHandler(std::function<int(const QString&)> handler);

// The name of the locale's character set ("UTF-8", "CP1251", ...).
QString localeCodeset();

// The last system error of this thread (errno) and its text; "" when the number has none.
int lastErrorNumber();
QString errorText(int number);

// Keeps the window above others (a hint: some window managers ignore it).
void setWindowTopmost(QWindow* window, bool on);
bool isWindowTopmost(const QWindow* window);

// The window icon held by an icon or picture file; a null icon when the file holds no picture.
QIcon windowIconFile(const QString& iconFile);

// Plays a sound file. There is no sound output here: logs the request and answers false.
bool playSound(const QString& soundFile);

} // namespace korva::winapi
