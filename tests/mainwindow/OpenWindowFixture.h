// The main window loaded and set up as at start-up, before a new database is opened on it, so
// that the work mode is prepared on the window as in the program.
#pragma once

#include "support/DatabaseFixture.h"

#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowSetup.h"

#include <gtest/gtest.h>

namespace korva::testing {

class OpenWindowFixture : public DatabaseFixture {
protected:
    OpenWindowFixture()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        form = &MainForm::load();
        suInitMainWindow();
        form->resize(1024, 700);
        gProgram.rightEnabled.fill(1);
        ASSERT_TRUE(reopen(path));
        takeMessages();
    }

    MainForm* form = nullptr;
};

} // namespace korva::testing
