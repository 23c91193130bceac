#include "shell/Help.h"

#include "shell/LanguageTexts.h"
#include "shell/Log.h"
#include "shell/MsgBox.h"
#include "shell/ProgramGlobals.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace korva {

namespace {

constexpr int helpRight = 5;

// Stand-in: the compiled help is not read by the program yet. Until its own viewer exists, the
// file is handed to the system's viewer for it, which opens at its contents; the topic asked
// for is written to the log so it is not lost silently.
void openWithSystemViewer(const HelpRequest& request)
{
    if (!request.topic.isEmpty())
        txLogEvent(QStringLiteral("Help topic: ") + request.topic, QStringLiteral("info"));
    QDesktopServices::openUrl(QUrl::fromLocalFile(request.file));
}

std::function<void(const HelpRequest&)>& helpViewer()
{
    static std::function<void(const HelpRequest&)> viewer = openWithSystemViewer;
    return viewer;
}

} // namespace

QString helpFilePath()
{
    const QString folder = gAppPath + gEditionFolder;
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.chm")}, QDir::Files, QDir::Unsorted);
    return files.isEmpty() ? folder : folder + files.first();
}

void suShowHelp(const QString& topic)
{
    if (!suHasRight(helpRight)) {
        suMsgBox(txGetText(755, 0), MsgBoxOkOnly | MsgBoxInformation);
        return;
    }
    helpViewer()(HelpRequest{helpFilePath(), topic});
}

void setHelpViewer(std::function<void(const HelpRequest&)> viewer)
{
    helpViewer() = viewer ? std::move(viewer) : std::function<void(const HelpRequest&)>(openWithSystemViewer);
}

} // namespace korva
