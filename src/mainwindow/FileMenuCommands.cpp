/*
 * Runs File menu commands that must first choose a path, then hands the work to the network,
 * wizard, parser or database code. Sharing and synchronising both end in openWizardPage, each with
 * its own page number. Importing counts the matching parsers in the open database's head before it
 * picks the parser editor or the choice list.
 */
#include "mainwindow/FileMenuCommands.h"

#include "actions/ScriptVars.h"
#include "base/EditionHooks.h"
#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "dialogs/DatabaseToolLaunchers.h"
#include "dialogs/WizardLaunch.h"
#include "mainwindow/PasswordChange.h"
#include "net/DbAction.h"
#include "net/NetStop.h"
#include "store/Database.h"
#include "store/DatabaseOpen.h"
#include "store/NetMode.h"
#include "store/Parsers.h"
#include "store/RecordData.h"

namespace korva {

namespace {

constexpr int16_t sharePage = 9;
constexpr int16_t synchronizePage = 14;

} // namespace

void shareOrStopSharing()
{
    if (gNetMode != 0)
        netStop();
    else
        openWizardPage(sharePage);
}

void openWizardPage(int16_t page, const QString& tag)
{
    QString params;
    QString pageTag = tag;
    suOpenWizardPage(page, params, pageTag);
}

void synchronizeWithDatabase()
{
    if (netRequireLocal(false) && suHasRight(1))
        openWizardPage(synchronizePage);
}

int32_t parserCountOfType(int16_t sourceType)
{
    int32_t count = 0;
    // Both limits apply, so a stored count above maxParsers stops there. With source types 1, 3,
    // 1, asking for 1 gives 2.
    for (int32_t i = 0; i < gDatabase.head.ParserCount && i < maxParsers; ++i)
        if (ParGetNum(gDatabase.head.Parsers[size_t(i)], QStringLiteral("src_type")) == sourceType)
            ++count;
    return count;
}

void importThroughParser(int16_t sourceType, bool parserEditorOffered)
{
    if (parserCountOfType(sourceType) == 0 && parserEditorOffered) {
        ieParserEditorOpen(sourceType, -1);
        return;
    }
    const int32_t parserId = ieParserChoose(sourceType, -1, txGetText(3755, 1));
    if (parserId <= 0)
        return;
    // The choice is a parser id, not a position, so it must be turned into an index before
    // head.Parsers is read.
    const int32_t index = ieParserFind(parserId);
    if (index < 0)
        return;
    VarStore vars;
    QString parser = gDatabase.head.Parsers[size_t(index)];
    (void)ieParserRun(vars, gDatabase.curRecord, parser); // the parsed values are the answer; nothing was parsed leaves them as they were
}

void openRecentDatabase(int16_t index)
{
    if (index < 0 || index >= recentFileSlots)
        return;
    const QString entry = gProgram.recentFiles[size_t(index)];
    // An empty slot or a lone "-" names no database.
    if (entry.isEmpty() || entry == QLatin1String("-"))
        return;
    (void)neOpenDb(entry); // a file that does not open says why
}

void databasePropertiesOrPassword(const QString& caption)
{
    // The caption must come from this same language text, otherwise the properties open instead.
    if (caption == txGetText(2561, 0)) {
        changeOwnPassword();
        return;
    }
    pvShowDatabaseProps(1);
    akOnEvent(QStringLiteral("users_edited"), {});
}

} // namespace korva
