// The settings dialog's tests without a database: the program's globals and English texts, the
// dialog installed for the launchers, and no window left unanswered.
#pragma once

#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "options/OptionsWindow.h"
#include "platform/ui/testing/Driver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace korva::testing {

struct OptionsDialogFixture : ::testing::Test {
    void SetUp() override
    {
        suInitGlobals();
        gProgram.langCode = QStringLiteral("eng");
        suLoadLanguage();
        installOptionsDialogWindow();
        // Confirmed program settings are saved: into this test's own folder.
        setUserDataHome(tempDir());
    }
    void TearDown() override
    {
        const QStringList problems = ui::testing::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
    }
};

} // namespace korva::testing
