/*
 * Computes the value of a built-in variable at the moment it is read. builtinVarValue looks the
 * name up in a table of small functions and calls the one it finds; the table is built once and
 * holds no values. The number flag matters to the date entries only, the others ignore it. Server
 * date and time are asked of the server only in net mode 2 and otherwise come from this computer's
 * clock. The two HTML lists stand apart from the table, in functions of their own.
 */
#include "actions/BuiltinVars.h"

#include "actions/IpcHook.h"
#include "base/CurrentUser.h"
#include "base/MainWindowLink.h"
#include "base/Paths.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "common/DateSerial.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/VarFormat.h"
#include "common/WinServices.h"
#include "net/ShareRequests.h"
#include "query/CurrentFormWindow.h"
#include "store/Database.h"
#include "store/DateTimeText.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/NetMode.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RuleEvaluation.h"
#include "store/UsersGroups.h"

#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QHash>
#include <QTime>

#include <functional>

namespace korva {

namespace {

constexpr int specialFolderDocuments = 5;

// An empty path stays empty, so that a folder that was not found does not turn into the root "/".
QString withSlash(QString path)
{
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

QString twoDigits(int n) { return ieZeroPad(QString::number(n), 2); }

// The number form wins over the others. During rule evaluation the date is put together from the
// year and a two-digit month and day; elsewhere it is in the short date format.
QString dateValue(const QDate& date, bool asNumber)
{
    const int64_t day = dayNumberFromDate(date.year(), date.month(), date.day());
    if (asNumber)
        return QString::number(day);
    if (gInRuleEvaluation)
        return ieMakeDateText(QString::number(date.year()), twoDigits(date.month()), twoDigits(date.day()));
    return varFormatDate(double(day), QStringLiteral("Short Date"));
}

QString timeText(const QTime& t)
{
    return ieMakeTimeText(twoDigits(t.hour()), twoDigits(t.minute()), twoDigits(t.second()));
}

// "DATE-" year "-" month "-" day "-" the server's own date text.
QString serverDate(bool asNumber)
{
    const QString answer = askServer(QStringLiteral("DATE"));
    if (answer.isEmpty())
        return {};
    // With the answer DATE-2024-3-5-05-03-2024, parts 1 to 3 are 2024, 3 and 5, and the server's
    // own text starts at part 4.
    const QStringList parts = answer.split(QLatin1Char('-'));
    const QDate date(parts.value(1).toInt(), parts.value(2).toInt(), parts.value(3).toInt());
    // A missing or non-numeric part reads as 0, which makes the date invalid and the result empty.
    if (asNumber || gInRuleEvaluation)
        return date.isValid() ? dateValue(date, asNumber) : QString();
    // The server's text may hold hyphens itself, so its pieces are joined again: 05, 03 and 2024
    // become 05-03-2024.
    return parts.mid(4).join(QLatin1Char('-'));
}

// Guards the walk up the folder tree against a damaged parent chain.
constexpr int maxFolderDepth = 1000;

// Null when gCurUser is negative or past the end of the user list, so callers must test the result
// before using it.
const UserDef* currentUser()
{
    return gCurUser >= 0 && size_t(gCurUser) < gDatabase.users.size() ? &gDatabase.users[size_t(gCurUser)]
                                                                      : nullptr;
}

QString userGroupName()
{
    const UserDef* user = currentUser();
    if (!user || user->GroupIndex < 0 || size_t(user->GroupIndex) >= gDatabase.groups.size())
        return {};
    return gDatabase.groups[size_t(user->GroupIndex)].Name;
}

// Without users the list is empty.
QString userNames()
{
    QStringList names;
    for (int32_t i = 0; i < gUserCount && size_t(i) < gDatabase.users.size(); ++i)
        names << gDatabase.users[size_t(i)].Name;
    return names.join(QStringLiteral("\r\n"));
}

// Starts from the current folder and puts each parent's name in front until a parent id is 0 or
// less: folder C in B in A gives A\B\C.
QString currentFolderPath()
{
    QStringList names{gDatabase.curFolder.Name};
    int32_t parent = gDatabase.curFolder.ParentId;
    for (int depth = 0; parent > 0 && depth < maxFolderDepth; ++depth) {
        FolderInfo folder;
        neLoadRoot(parent, folder, false);
        names.prepend(folder.Name);
        parent = folder.ParentId;
    }
    return names.join(QLatin1Char('\\'));
}

QString link(const QString& action, int32_t id, const QString& name)
{
    return QStringLiteral("<li><!") + action + QStringLiteral(" {") + QString::number(id) + QStringLiteral("}!>") + name
        + QStringLiteral("</a>");
}

using Builtin = std::function<QString(bool asNumber)>;

const QHash<QString, Builtin>& builtins()
{
    static const QHash<QString, Builtin> table = {
        { QStringLiteral("date"), [](bool n) { return dateValue(QDate::currentDate(), n); } },
        { QStringLiteral("time"), [](bool) { return timeText(QTime::currentTime()); } },
        { QStringLiteral("server time"),
            [](bool) {
                if (gNetMode != 2)
                    return timeText(QTime::currentTime());
                // The first four characters of the answer are left out; an empty answer gives an
                // empty text.
                return askServer(QStringLiteral("TIME")).mid(4);
            } },
        { QStringLiteral("server date"),
            [](bool n) { return gNetMode == 2 ? serverDate(n) : dateValue(QDate::currentDate(), n); } },
        { QStringLiteral("user name"),
            [](bool) {
                const UserDef* user = currentUser();
                return user ? user->Name : QString();
            } },
        { QStringLiteral("user password"), [](bool) { return QString(); } },
        { QStringLiteral("users"), [](bool) { return userNames(); } },
        { QStringLiteral("user group name"), [](bool) { return userGroupName(); } },
        { QStringLiteral("software path"),
            [](bool) {
                QString path = gProgram.appPath + gProgram.editionFolder;
                // Unlike "mydocs", this path ends without a slash: C:/App// becomes C:/App.
                while (path.endsWith(QLatin1Char('/')))
                    path.chop(1);
                return path;
            } },
        { QStringLiteral("database path"), [](bool) { return gDatabase.head.FilePath; } },
        { QStringLiteral("myfiles"), [](bool) { return glFileDir(gDatabase.head.FilePath); } },
        { QStringLiteral("temp"), [](bool) { return suGetTempFolder(); } },
        { QStringLiteral("mydocs"),
            [](bool) { return withSlash(winSpecialFolder(specialFolderDocuments)); } },
        { QStringLiteral("cur folder name"), [](bool) { return gDatabase.curFolder.Name; } },
        { QStringLiteral("cur folder id"), [](bool) { return QString::number(gDatabase.curFolder.Id); } },
        { QStringLiteral("cur folder path"), [](bool) { return currentFolderPath(); } },
        { QStringLiteral("parent folder id"),
            [](bool) { return QString::number(gDatabase.curFolder.ParentId); } },
        { QStringLiteral("rec write"),
            [](bool) {
                // The id is tested first, so access is looked up only when there is a current
                // record; a level of 2 or more counts as write access.
                const bool canWrite = gDatabase.curRecord.Id > 0
                    && qeRecordAccessById(gDatabase.curRecord.Id, false, -1) >= 2;
                return canWrite ? QStringLiteral("1") : QStringLiteral("0");
            } },
        { QStringLiteral("main window"),
            [](bool) {
                // The first test keeps two null pointers from counting as a match when no form
                // window is current.
                return gCurFormWindow && gCurFormWindow == mainWindowLink().window() ? QStringLiteral("1")
                                                                                     : QStringLiteral("0");
            } },
        { QStringLiteral("timer"),
            [](bool) { return cstr(QTime::currentTime().msecsSinceStartOfDay() / 1000.0); } },
        { QStringLiteral("command line"), [](bool) { return gProgram.commandLine; } },
        { QStringLiteral("clipboard"),
            [](bool) {
                const QClipboard* clipboard = QGuiApplication::clipboard();
                return clipboard ? clipboard->text() : QString();
            } },
        { QStringLiteral("hwnd"), [](bool) { return ipcEndpoint(); } },
    };
    return table;
}

} // namespace

QString builtinVarValue(const QString& name, bool asNumber)
{
    const auto found = builtins().constFind(name);
    return found == builtins().cend() ? QString() : (*found)(asNumber);
}

QString htmlQueriesList()
{
    QString out;
    // The stored count and the list's real size both limit the loop, so a count that is too large
    // reads nothing past the end.
    for (int16_t i = 0; i < gDatabase.head.SavedQueryCount && size_t(i) < gDatabase.head.SavedQueries.size();
         ++i) {
        const SavedQuery& query = gDatabase.head.SavedQueries[size_t(i)];
        // A query whose "nomenu" parameter is a number other than 0 is left out.
        if (ParGetNum(query.Params, QStringLiteral("nomenu")) == 0)
            out += link(QStringLiteral("run_query"), query.Id, query.Name);
    }
    return out;
}

QString htmlSubfoldersList()
{
    QString out;
    // maxSubFolders limits the index into SubFolderIds whatever the stored count says. The current
    // folder holds only the ids here, so each subfolder is loaded for its name.
    for (int32_t i = 0; i < gDatabase.curFolder.SubFolderCount && i < maxSubFolders; ++i) {
        FolderInfo folder;
        neLoadRoot(gDatabase.curFolder.SubFolderIds[size_t(i)], folder, false);
        out += link(QStringLiteral("select_root"), folder.Id, folder.Name);
    }
    return out;
}

} // namespace korva
