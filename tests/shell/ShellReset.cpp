// Puts the shell's global state back before every test of this program.
#include "exchange/AnswerRecording.h"
#include "platform/ui/testing/Driver.h"
#include "shell/CommandLine.h"
#include "shell/ErrorTrace.h"
#include "shell/LanguageTexts.h"
#include "shell/Log.h"
#include "shell/OptionsFile.h"
#include "shell/ProgramFolders.h"
#include "shell/ProgramGlobals.h"
#include "shell/RuleEditLaunch.h"
#include "shell/SessionState.h"
#include "store/CurrentUser.h"
#include "store/DbHead.h"
#include "support/TestSupport.h"

namespace {

const bool registered = korva::testing::onEachTest([] {
    using namespace korva;
    // Modal windows that a test does not answer are closed (and reported) rather than waited for.
    ui::testing::takeProblems();
    txResetLog();
    suResetGlobals();
    suResetFolders();
    suRemoveTempFolder();
    suResetOptions();
    suResetCommandLine();
    suResetRuleEdit();
    suResetSession();
    txResetTexts();
    ehResetTrace();
    ieStopAnswerReplay();
    ieStopAnswerRecording();
    gDbHead = {};
    gDbPath.clear();
    gCurUser = -1;
    gUserCount = 0;
    gUserRights.fill(0);
    // Every test works in its own per-user folder.
    suSetUserDataHome(korva::testing::tempPath(QStringLiteral("home")));
    gAppPath = suFindProgramFolder();
});

} // namespace
