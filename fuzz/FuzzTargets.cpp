/*
 * Pairs each target name with its entry point and builds the program state they run in. The
 * fuzzer's main looks one name up in the table during static initialisation, then prepares the
 * state before the first input. Later calls to prepareProgram from the entry points return at
 * once.
 */
#include "FuzzTargets.h"

#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "formula/MathCatalogue.h"
#include "platform/ui/testing/Driver.h"
#include "shell/WindowLinks.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace korva::fuzz {

const std::vector<Target>& targets()
{
    // Local to the function because FuzzMain.cpp calls this while initialising a global, when a
    // namespace-scope vector here might not be constructed yet.
    static const std::vector<Target> all = {
        {"database_open", openDamagedDatabase},
        {"element_read", readElement},
        {"formula_text", computeFormulaText},
        {"formula_packed", computePackedFormula},
        {"vbscript", runScript},
        {"rtf", readRichText},
        {"rule_set", readRuleSet},
        {"parameter_string", useParameterString},
        {"csv", readCsvFile},
        {"xlsx", readXlsxFile},
        {"ods", readOdsFile},
        {"docx", readDocxBody},
        {"mail", readMailFiles},
        {"web_page", parseWebPage},
        {"server_message", handleServerMessage},
        {"text_formula", expandTextFormula},
        {"table_style", readTableStyle},
        {"chart_settings", readChartSettings},
        {"report_area", drawReportArea},
        {"toolbar", readToolbar},
        {"relation_list", drawRelationList},
    };
    return all;
}

void prepareProgram()
{
    static const bool prepared = [] {
        if (!QCoreApplication::instance()) {
            // Qt reads this when the application object is constructed, so it has to be set first.
            qputenv("QT_QPA_PLATFORM", "offscreen");
            QStandardPaths::setTestModeEnabled(true);
            // QApplication keeps references to argc and argv, so both must outlive it.
            static int argc = 1;
            static char name[] = "korva_fuzz";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
        installWindowLinks();
        // Static, as a plain local would delete the folder when the lambda returns.
        static const QTemporaryDir home;
        resetProgramFolders();
        setUserDataHome(home.path());
        suInitGlobals();
        txLoadTextFile(gProgram.appPath + QStringLiteral("Texts/main_eng.txt"), false);
        resetOptions();
        mathLoadFunctionTable();
        // Reading the driver's notes installs its watcher, which closes a modal window that
        // shows with no answer queued instead of waiting for a user.
        ui::testing::takeProblems();
        return true;
    }();
    Q_UNUSED(prepared);
}

} // namespace korva::fuzz
