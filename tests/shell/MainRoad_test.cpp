// A new user's main road through the windows, as one piece: with no database open, the start
// page makes a database whose name holds blanks, apostrophes and letters beyond ASCII; the Folder
// and Add menus make a sub-folder and records in it; File > Open opens the same file again and
// everything is there.
#include "actions/ScriptVars.h"
#include "chart/ChartData.h"
#include "folderview/FolderShow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowSetup.h"
#include "platform/ui/Button.h"
#include "platform/calendar/CalendarModel.h"
#include "platform/calendar/CalendarView.h"
#include "platform/grid/Grid.h"
#include "platform/ui/OptionButton.h"
#include "query/SavedQueryRun.h"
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

    // Shows the folder as a click on its node in the folder tree does.
    static void openFolder(int32_t folderId)
    {
        frSetRoot(folderId, -1, false);
        driver::runEvents();
    }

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
    openFolder(shelf);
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

// The example database a new user opens from the start page shows at a glance what the program
// does: its rooms list their items grouped by category, a saved query finds the electronics of
// every room, a chart folder shows the value kept in each room and a calendar the chores.
TEST_F(MainRoad, TheExampleFromTheStartPageShowsGroupsAQueryAChartAndACalendar)
{
    form->show();
    driver::answerNextModal([](QWidget* window) {
        auto* page = qobject_cast<WizardForm*>(window);
        ASSERT_NE(page, nullptr);
        driver::click(page->WelcomeOpt(1));
        driver::click(page->FinButt);
    });
    QString input;
    QString tag;
    ASSERT_TRUE(suOpenWizardPage(0, input, tag));
    ASSERT_EQ(gDbClosed, 0);

    const int32_t home = 4;
    const int32_t kitchen = subFolderNamed(home, QStringLiteral("Kitchen"));
    ASSERT_GT(kitchen, 0);
    openFolder(kitchen);
    QStringList groups;
    const grid::Grid& table = *form->MainGrid;
    for (int p = table.headerRowCount(); p < table.headerRowCount() + table.rowCount(); ++p)
        if (table.rowKind(table.rowAtPosition(p)) == grid::RowKind::GroupHeader)
            groups << table.groupRowText(table.rowAtPosition(p));
    EXPECT_EQ(groups.size(), 4) << groups.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(groups.value(0).contains(QStringLiteral("Appliances"))) << groups.join(QStringLiteral(", ")).toStdString();

    int32_t electronics = 0;
    for (int16_t q = 0; q < gSavedQueryCount; ++q)
        if (gSavedQueries[size_t(q)].Name == QLatin1String("Electronics"))
            electronics = gSavedQueries[size_t(q)].Id;
    ASSERT_GT(electronics, 0);
    RecordData context;
    VarStore vars;
    EXPECT_EQ(qeRunSavedQuery(electronics, context, vars, false), 9) << "3 in the living room, 6 in the office";

    openFolder(subFolderNamed(mainFolderId, QStringLiteral("Value by room")));
    EXPECT_EQ(gFolderChartData.Failed, 0) << gFolderChartData.LastMessage.toStdString();
    EXPECT_EQ(gFolderChartData.PointCount, 4) << "a bar for each room";

    openFolder(subFolderNamed(mainFolderId, QStringLiteral("Chores calendar")));
    ASSERT_TRUE(form->xCal->isVisible());
    EXPECT_EQ(form->xCal->dataProvider()->events().size(), 8u);
}

} // namespace
} // namespace korva::testing
