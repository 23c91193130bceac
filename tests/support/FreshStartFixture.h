// The program as a new user starts it: no database open, a user folder of its own, no recent
// files, the wizard window installed, and new databases copied from the blank one the build
// writes into its program folder (the test program defines KORVA_BUILD_PROGRAM_DIR).
#pragma once

#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "support/DatabaseFixture.h"
#include "wizard/WizardWindow.h"

namespace korva::testing {

class FreshStartFixture : public DatabaseFixture {
protected:
    FreshStartFixture()
        : DatabaseFixture(Start::Program)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        gProgram.appPath = QStringLiteral(KORVA_BUILD_PROGRAM_DIR "/");
        setUserDataHome(tempPath(QStringLiteral("home")));
        gProgram.recentFiles.fill(QStringLiteral("-"));
        installWizardWindow();
    }
};

} // namespace korva::testing
