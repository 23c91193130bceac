// A new user's main road through the windows, as one piece: with no database open, the start
// page makes a database whose name holds blanks, apostrophes and letters beyond ASCII; the Folder
// and Add menus make a sub-folder and records in it; File > Open opens the same file again and
// everything is there.
#include "folderview/FolderShow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowSetup.h"
#include "platform/ui/Button.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/testing/Driver.h"
#include "shell/WizardLaunch.h"
#include "store/CurrentFolder.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "support/DialogAnswers.h"
#include "support/FreshStartFixture.h"
#include "support/InputBoxAnswers.h"
#include "support/StoredFolders.h"
#include "wizard/WizardForm.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace korva::testing {
namespace {

namespace driver = ui::testing;

class MainRoad : public FreshStartFixture {
protected:
    void SetUp() override
    {
        FreshStartFixture::SetUp();
        form = &MainForm::load();
        suInitMainWindow();
        form->resize(1024, 700);
        gRightEnabled.fill(1);
    }

    void TearDown() override
    {
        driver::dropAnswers();
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        FreshStartFixture::TearDown();
    }

    static void choose(ui::Menu* item) { item->action()->trigger(); }

    MainForm* form = nullptr;
};

TEST_F(MainRoad, ANewDatabaseWithItsFoldersAndRecordsIsFoundAgainAfterOpeningIt)
{
    ASSERT_NE(gDbClosed, 0) << "the road starts with no database";
    const QString path = tempPath(QStringLiteral("Lager 'Süd' Öl & Ärger.korva"));

    // The start page: a new database.
    driver::answerNextModal([&path](QWidget* window) {
        auto* page = qobject_cast<WizardForm*>(window);
        ASSERT_NE(page, nullptr);
        driver::click(page->WelcomeOpt(0));
        answerFileDialog(path);
        driver::click(page->FinButt);
    });
    QString input;
    QString tag;
    ASSERT_TRUE(suOpenWizardPage(0, input, tag));
    ASSERT_EQ(gDbClosed, 0);
    EXPECT_EQ(gDbPath, path) << "the file is named as typed";
    EXPECT_TRUE(QFileInfo::exists(path));

    // A sub-folder of the folder shown, from the folder's pop-up menu, and records added into it.
    const int32_t top = gCurFolder.Id;
    answerInputBox(QStringLiteral("Regal Nord"));
    choose(form->mnuFolderAdd2(0));
    ASSERT_EQ(subFolderNames(top), QStringList{QStringLiteral("Regal Nord")});
    const int32_t shelf = storedFolder(top).SubFolderIds[0];
    frSetRoot(shelf, 0, true); // as a click on its node in the tree
    const int32_t formId = formAt(0).Id;
    ui::Menu* add = form->mnuAddRec2(0);
    ASSERT_NE(add, nullptr);
    add->setTag(QString::number(formId));
    for (int i = 0; i < 3; ++i)
        add->Click();
    EXPECT_EQ(gCurRecord.FolderId, shelf);
    EXPECT_EQ(storedFolder(shelf).RecordCount, 3);

    // File > Open: the same file again, everything kept.
    answerFileDialog(path);
    choose(form->mnuFile2(1));
    ASSERT_EQ(gDbClosed, 0);
    EXPECT_EQ(gDbPath, path);
    FolderInfo reopened = storedFolder(shelf);
    EXPECT_EQ(reopened.Name, QStringLiteral("Regal Nord"));
    EXPECT_EQ(reopened.RecordCount, 3);
}

} // namespace
} // namespace korva::testing
