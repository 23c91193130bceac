// Every command of the program's catalogue runs something (the core's commands and those the
// window layer enters at start-up), except the few whose parts of the program this version does
// not have: those, and only those, answer that they are not available.
#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ActionsState.h"
#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "common/TextHelpers.h"
#include "store/RecordData.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Every command of the catalogue is built; the cycles are lines of the script runner, not commands.
const QSet<QString> notAvailable;

bool isCycle(const QString& code) { return code.startsWith(QLatin1String("for_")); }

} // namespace

TEST(CommandTable, EveryCatalogueCommandIsBoundOrAnswersThatItIsNotAvailable)
{
    gProgram.appPath = findProgramFolder();
    resetLog();
    pvLoadActionCommands();
    ASSERT_GT(gActionsState.actionCommandCount, 0);
    for (const ActionCommandDef& e : gActionsState.actionCommands) {
        if (isCycle(e.Code))
            continue;
        EXPECT_NE(isActionRegistered(e.Code), notAvailable.contains(e.Code)) << e.Code.toStdString();
    }
    for (const QString& code : notAvailable) {
        SCOPED_TRACE(code.toStdString());
        ActionLine action;
        action.Code = code;
        RecordData record;
        VarStore vars;
        try {
            pvExecAction(action, record, nullptr, vars, false, true);
            ADD_FAILURE() << "ran";
        } catch (const ActionFailure& failure) {
            EXPECT_EQ(failure.text, glFillPlaceholder(txGetText(2152, 0), code));
        }
    }
    setActionCommands({});
}
