// The script designer as a user reaches it from the main menu: the browse tree, writing a script
// back when another is opened, breakpoints and the debugger's stops, and the user functions.
#include "scripteditor/ScriptForm.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionsState.h"
#include "actions/ScriptDebug.h"
#include "actions/ScriptVars.h"
#include "actions/StoredScript.h"
#include "actions/VarNameLists.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/ScriptDesignerLaunch.h"
#include "dialogs/ScriptEdit.h"
#include "dialogs/UserFunctionEditor.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderViewState.h"
#include "mainwindow/OpenWindowFixture.h"
#include "mainwindow/UserButtonBars.h"
#include "options/OptionsForm.h"
#include "options/UserFunctionPage.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/Timers.h"
#include "store/ToolbarText.h"
#include "support/ActionLineText.h"
#include "support/FileSizeLimit.h"
#include "support/InputBoxAnswers.h"
#include "support/ScriptEditorAnswers.h"
#include "support/StoredFolders.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace korva {
namespace {

namespace driver = ui::testing;

using testing::action;

QString scriptOf(const std::vector<ScriptLine>& lines)
{
    return action(QStringLiteral("script"), pvBuildScript(int32_t(lines.size()), lines));
}

std::vector<ScriptLine> linesOf(const QString& scriptAction)
{
    std::vector<ScriptLine> lines;
    pvParseScript(pvParseActionLine(scriptAction).P[0], lines);
    return lines;
}

ScriptLine setLine(const char* name, const char* value)
{
    return {ScriptLineKind::Action, action(QStringLiteral("var_strn"), QLatin1String(name), QLatin1String(value)), {}};
}

// The debugger's variables list as "reference=value" texts.
QStringList shownVariables(const grid::Grid& list)
{
    QStringList shown;
    for (int position = 0; position < list.rowCount(); ++position) {
        const int row = list.rowAtPosition(position);
        shown << list.cellText(row, 1) + u'=' + list.cellText(row, 2);
    }
    return shown;
}

// Runs `act` once the script editor shows a debugger stop: the run waits inside the Debug menu's
// command, so the test answers from the event loop the stop runs.
void atNextStop(ScriptForm& form, std::function<void()> act)
{
    auto* poll = new QTimer(&form);
    QObject::connect(poll, &QTimer::timeout, &form, [poll, &form, act] {
        if (!form.IsDebugView || !form.isVisible())
            return;
        poll->deleteLater();
        poll->stop();
        act();
    });
    poll->start(5);
}

class ScriptDesignerTest : public testing::OpenWindowFixture {
protected:
    void SetUp() override
    {
        OpenWindowFixture::SetUp();
        pvLoadActionCommands();
        // Toolbar button 1: a = 1, a = a & 2, b = a & 3; "b" is global, so the result outlives the run.
        gDatabase.head.UserToolbar.ButtonCount = 1;
        gDatabase.head.UserToolbar.Buttons[0].Caption = QStringLiteral("Build");
        gDatabase.head.UserToolbar.Buttons[0].Actions
            = scriptOf({ setLine("a", "1"), setLine("a", "[$a]2"), setLine("b", "[$a]3") });
        ParSet(gDbHead.Params, QStringLiteral("notify_script"), scriptOf({setLine("note", "x")}));
        gDatabase.head.GlobalVarNames = QStringLiteral("b");
        gDatabase.userFuncs = { UserFunction {
            41, QStringLiteral("Total"), scriptOf({ setLine("result", "7") }), QStringLiteral("parn=0") } };
        gDatabase.userFuncCount = 1;
        gDatabase.nextUserFuncId = 42;
        ParSet(gDbHead.Params, QStringLiteral("last_edited_script"), QString());
        ParSet(gDbHead.Params, QStringLiteral("script_debug_mode"), QStringLiteral("0"));
    }
    void TearDown() override
    {
        driver::dropAnswers();
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        OpenWindowFixture::TearDown();
    }
    // Opens the designer from the main menu and runs `act` in it; the designer is closed after.
    static void inDesigner(std::function<void(ScriptForm&)> act)
    {
        bool opened = false;
        driver::answerNextModal([&](QWidget* w) {
            auto* designer = qobject_cast<ScriptForm*>(w);
            ASSERT_NE(designer, nullptr);
            opened = true;
            act(*designer);
            driver::click(designer->CancelButt);
        });
        auto* menu = driver::find<ui::Menu>(QStringLiteral("MainForm.mnuDesigner(2)"));
        ASSERT_TRUE(menu->Visible() && menu->Enabled());
        menu->action()->trigger();
        driver::runEvents();
        EXPECT_TRUE(opened);
    }
    static void openPlace(ScriptForm& form, const QString& caption)
    {
        const QList<QTreeWidgetItem*> found = form.BrowseTree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << caption.toStdString();
        form.BrowseTree->setSelectedItem(found[0]);
        driver::doubleClick(form.BrowseTree->viewport(), form.BrowseTree->visualItemRect(found[0]).center());
    }
};

TEST_F(ScriptDesignerTest, EditsABrowsedScriptAndDebugsItToTheEnd)
{
    const QString buttonPlace = QStringLiteral("1 - Build");
    inDesigner([&](ScriptForm& form) {
        EXPECT_TRUE(form.BrowseTree->isVisible());
        EXPECT_EQ(form.TreeStrip->TabKey(form.TreeStrip->SelectedIndex()), QStringLiteral("browse"));
        openPlace(form, buttonPlace);
        ASSERT_EQ(form.ScriptLineCount, 3);
        EXPECT_EQ(form.Caption(), txGetText(1780, 0) + u" - " + buttonPlace);
        driver::screenshot(&form, QStringLiteral(KORVA_SCREENSHOT_DIR "/script-designer.png"));

        // A breakpoint on the second line; moving on to another script writes the first back.
        form.sLineList->setCurrentRow(form.sLineList->rowAtPosition(1));
        const int numberWidth = form.sLineList->columnWidth(1);
        form.mnuDebug2(3)->action()->trigger();
        // The mark beside the number was cut to "...": the column widens for it.
        EXPECT_GT(form.sLineList->columnWidth(1), numberWidth);
        EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("script_debug_mode")), QStringLiteral("1"));
        EXPECT_TRUE(form.mnuDebug2(5)->Checked());
        openPlace(form, txGetText(4930, 1));
        EXPECT_EQ(
            ParGet(linesOf(gDatabase.head.UserToolbar.Buttons[0].Actions)[1].Params, QStringLiteral("break")),
            QStringLiteral("1"));
        openPlace(form, buttonPlace);

        // Start: the run stops at the breakpoint; Next Line stops before the third line with "a"
        // changed; Continue runs to the end.
        QStringList firstStop, secondStop;
        int32_t firstLine = -1, secondLine = -1;
        atNextStop(form, [&] {
            firstLine = gActionsState.debugCurrentLine;
            firstStop = shownVariables(*form.DebugVarsList);
            driver::screenshot(&form, QStringLiteral(KORVA_SCREENSHOT_DIR "/script-debugger.png"));
            atNextStop(form, [&] {
                secondLine = gActionsState.debugCurrentLine;
                secondStop = shownVariables(*form.DebugVarsList);
                form.DebugBar->Button(QStringLiteral("debug1"))->trigger();
            });
            form.DebugBar->Button(QStringLiteral("debug2"))->trigger();
        });
        form.mnuDebug2(0)->action()->trigger();
        EXPECT_EQ(firstLine, 1);
        EXPECT_TRUE(firstStop.contains(QStringLiteral("[$a]=1"))) << firstStop.join(u' ').toStdString();
        EXPECT_EQ(secondLine, 2);
        EXPECT_TRUE(secondStop.contains(QStringLiteral("[$a]=12"))) << secondStop.join(u' ').toStdString();
        // Back in the designer, on the same script.
        EXPECT_FALSE(form.IsDebugView);
        EXPECT_TRUE(form.IsScriptDesigner);
        EXPECT_EQ(form.ScriptCaption, buttonPlace);
    });
    EXPECT_EQ(pvGetVarValue(gDatabase.globalVars, QStringLiteral("b")), QStringLiteral("123"));
}

// A stop in a record cycle names the record of the pass; a double click on a variable shows its
// value whole, which the list cuts.
TEST_F(ScriptDesignerTest, TheDebuggerNamesTheRecordOfThePassAndShowsAValueWhole)
{
    const int32_t recordId = addRecord(mainFolderId);
    const QString longValue = QStringLiteral("word ").repeated(80);
    gDatabase.head.UserToolbar.Buttons[0].Actions = scriptOf({setLine("long", qPrintable(longValue)),
        setLine("ids", qPrintable(QString::number(recordId))), ScriptLine{ScriptLineKind::CycleBegin, action(QStringLiteral("for_recs"), QStringLiteral("ids")), {}},
        setLine("seen", "1"), ScriptLine{ScriptLineKind::CycleEnd, {}, {}}});
    QString firstLabel, secondLabel;
    QStringList shown;
    inDesigner([&](ScriptForm& form) {
        openPlace(form, QStringLiteral("1 - Build"));
        const auto next = [&form] { form.DebugBar->Button(QStringLiteral("debug2"))->trigger(); };
        atNextStop(form, [&] {
            firstLabel = form.DebugRecordLab->isVisible() ? form.DebugRecordLab->Caption() : QString();
            atNextStop(form, [&] {
                atNextStop(form, [&] {
                    secondLabel = form.DebugRecordLab->isVisible() ? form.DebugRecordLab->Caption() : QString();
                    driver::screenshot(&form, QStringLiteral(KORVA_SCREENSHOT_DIR "/script-debugger-record.png"));
                    grid::Grid& list = *form.DebugVarsList;
                    for (int position = 0; position < list.rowCount(); ++position) {
                        const int row = list.rowAtPosition(position);
                        if (list.cellText(row, 1) != QLatin1String("[$long]"))
                            continue;
                        const QPoint centre = list.cellArea(row, 2).center();
                        takeMessages();
                        driver::doubleClick(list.viewport(),
                            QPoint(ui::pixelsFromTwips(centre.x()), ui::pixelsFromTwips(centre.y())) - list.viewport()->pos());
                        shown = takeMessages();
                    }
                    form.DebugBar->Button(QStringLiteral("debug1"))->trigger();
                });
                next();
            });
            next();
        });
        form.mnuDebug2(1)->action()->trigger();
    });
    EXPECT_EQ(firstLabel, QString()) << "no record: the main window shows none";
    EXPECT_EQ(secondLabel, glFillPlaceholder(txGetText(6632, 0), QString::number(recordId))) << "a record without a title";
    EXPECT_EQ(shown, QStringList{longValue});
}

// Moving on from a script that was only looked at leaves its place as it is, so a
// change made there meanwhile is kept.
TEST_F(ScriptDesignerTest, AScriptOnlyLookedAtIsNotWrittenBack)
{
    const QString changedMeanwhile = scriptOf({setLine("a", "9")});
    inDesigner([&](ScriptForm& form) {
        openPlace(form, QStringLiteral("1 - Build"));
        ASSERT_EQ(form.ScriptLineCount, 3);
        gDatabase.head.UserToolbar.Buttons[0].Actions = changedMeanwhile;
        openPlace(form, txGetText(4930, 1));
    });
    EXPECT_EQ(gDatabase.head.UserToolbar.Buttons[0].Actions, changedMeanwhile);
}

// A folder's script is stored with the folder: a save the disk refuses is told, and the designer
// stays on the script until it can be written.
TEST_F(ScriptDesignerTest, AFolderScriptTheDiskRefusesIsToldAndKeptOpen)
{
    const int32_t folderId = addFolder(mainFolderId, QStringLiteral("Projects"));
    changeFolder(folderId, [](FolderInfo& folder) { ParSet(folder.Params, QStringLiteral("root_script"), scriptOf({setLine("a", "1")})); });
    const QString folderPlace = u"Projects - " + txGetText(3955, 0);
    const QString buttonPlace = QStringLiteral("1 - Build");
    QStringList told;
    inDesigner([&](ScriptForm& form) {
        openPlace(form, folderPlace);
        ASSERT_EQ(form.ScriptLineCount, 1);
        // A breakpoint on the line changes the script.
        form.sLineList->setCurrentRow(form.sLineList->rowAtPosition(0));
        form.mnuDebug2(3)->action()->trigger();
        {
            const testing::FileSizeLimit fullDisk(0);
            openPlace(form, buttonPlace);
            told = takeMessages();
            EXPECT_EQ(form.ScriptCaption, folderPlace);
        }
        openPlace(form, buttonPlace);
        EXPECT_EQ(form.ScriptCaption, buttonPlace);
    });
    ASSERT_FALSE(told.isEmpty());
    EXPECT_TRUE(told[0].startsWith(txGetText(2903, 3).section(QStringLiteral("[*]"), 0, 0))) << told[0].toStdString();
    const std::vector<ScriptLine> stored = linesOf(ParGet(testing::storedFolder(folderId).Params, QStringLiteral("root_script")));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(ParGet(stored[0].Params, QStringLiteral("break")), QStringLiteral("1"));
}

// The shown folder's toolbar button edited in the designer: the bar runs the new actions, and a
// later change of the folder keeps them.
TEST_F(ScriptDesignerTest, AFolderToolbarScriptIsShownAgainAfterTheDesigner)
{
    ToolbarDef bar;
    bar.ButtonCount = 1;
    bar.Buttons[0].Caption = QStringLiteral("Go");
    bar.Buttons[0].Actions = scriptOf({setLine("a", "1")});
    const int32_t folderId = addFolder(mainFolderId, QStringLiteral("Projects"));
    changeFolder(folderId, [&bar](FolderInfo& folder) {
        ParSet(folder.Params, QStringLiteral("root_toolbar_show"), QStringLiteral("1"));
        ParSet(folder.Params, QStringLiteral("root_toolbar"), glPackToolbar(bar));
    });
    frSetRoot(folderId, 0, false);
    ASSERT_EQ(gFolderViewState.folderToolbarOwner, folderId);
    inDesigner([&](ScriptForm& form) {
        openPlace(form, QStringLiteral("Projects: 0 - Go"));
        ASSERT_EQ(form.ScriptLineCount, 1);
        form.sLineList->setCurrentRow(form.sLineList->rowAtPosition(0));
        form.mnuDebug2(3)->action()->trigger(); // a breakpoint: the script changes
    });
    const auto hasBreak = [](const QString& actions) {
        const std::vector<ScriptLine> lines = linesOf(actions);
        return lines.size() == 1 && ParGet(lines[0].Params, QStringLiteral("break")) == QLatin1String("1");
    };
    EXPECT_TRUE(hasBreak(gButtonBars[1].Buttons[0].Actions)) << "the bar shows the stored script";
    ToolbarDef kept;
    ASSERT_TRUE(glUnpackToolbar(ParGet(gDatabase.curFolder.Params, QStringLiteral("root_toolbar")), kept));
    EXPECT_TRUE(hasBreak(kept.Buttons[0].Actions)) << "the current folder holds the stored script";
}

TEST_F(ScriptDesignerTest, UserFunctionTreeInsertsACallAndOpensTheFunctionsProperties)
{
    inDesigner([&](ScriptForm& form) {
        openPlace(form, QStringLiteral("1 - Build"));
        const int ufs = form.TreeStrip->TabIndex(QStringLiteral("ufs"));
        driver::click(form.TreeStrip, form.TreeStrip->tabRect(ufs - 1).center());
        ASSERT_TRUE(form.ScriptUFTree->isVisible());
        QTreeWidgetItem* total = form.ScriptUFTree->Node(QStringLiteral("ufun0"));
        ASSERT_NE(total, nullptr);
        form.ScriptUFTree->setSelectedItem(total);
        // The new call opens for editing at once; the test leaves the action dialog as it is.
        driver::answerNextModal([](QWidget* w) { w->close(); });
        driver::doubleClick(form.ScriptUFTree->viewport(), form.ScriptUFTree->visualItemRect(total).center());
        driver::waitFor([&] { return form.PendingCommand.isEmpty(); });
        ASSERT_EQ(form.ScriptLineCount, 4);
        const ActionLine call = pvParseActionLine(form.ScriptLines[3].Text);
        EXPECT_EQ(call.Code, QStringLiteral("ufunction"));
        EXPECT_EQ(call.P[0], QStringLiteral("41"));

        // Its own window from the pop-up menu, and there the properties page.
        QString ownCaption;
        driver::answerNextModal([&](QWidget* w) {
            auto* own = qobject_cast<ScriptForm*>(w);
            ASSERT_NE(own, nullptr);
            ownCaption = own->Caption();
            driver::answerNextModal([](QWidget* dialog) {
                auto* options = qobject_cast<OptionsForm*>(dialog);
                ASSERT_NE(options, nullptr);
                driver::type(options->userFunction->ufParText(0), QStringLiteral(" Amount "));
                driver::click(options->OkButt);
            });
            own->mnuUFProps->action()->trigger();
            EXPECT_EQ(own->Caption(), QStringLiteral("Total ([$amount])"));
            driver::click(own->OkButt);
        });
        driver::answerNextPopup(form.mnuPEdit->Caption());
        const QRect rect = form.ScriptUFTree->visualItemRect(total);
        driver::click(form.ScriptUFTree->viewport(), rect.center(), Qt::RightButton);
        // The pop-up's command runs from the window's timer once the menu has closed.
        driver::waitFor([&] { return !ownCaption.isEmpty(); });
        EXPECT_EQ(ownCaption, QStringLiteral("Total ()"));
    });
    EXPECT_EQ(ParGet(gDatabase.userFuncs[0].Params, QStringLiteral("parname0")), QStringLiteral("amount"));
}

TEST_F(ScriptDesignerTest, UserFunctionsAreCreatedAndDeletedInTheEditor)
{
    // The questions before a deletion are answered here.
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    const auto answerYes = [] { driver::answerNextModal([](QWidget* box) { driver::clickButton(box, QStringLiteral("Yes")); }); };
    inDesigner([&](ScriptForm& form) {
        openPlace(form, QStringLiteral("1 - Build"));
        // Created and opened in its own window, and deleted there.
        QString caption;
        int32_t countWhileOpen = 0;
        testing::answerInputBox(QStringLiteral("Sum"));
        driver::answerNextModal([&](QWidget* w) {
            auto* own = qobject_cast<ScriptForm*>(w);
            ASSERT_NE(own, nullptr);
            caption = own->Caption();
            countWhileOpen = gDatabase.userFuncCount;
            answerYes();
            own->mnuUFDelete->action()->trigger();
        });
        form.mnuUFNew->action()->trigger();
        EXPECT_EQ(caption, QStringLiteral("Sum ()"));
        EXPECT_EQ(countWhileOpen, 2);
        EXPECT_EQ(gDatabase.userFuncCount, 1);
        EXPECT_EQ(form.ScriptUFTree->Node(QStringLiteral("ufun1")), nullptr);

        // Created and kept; then the one before it deleted from the tree, which is filled again.
        testing::answerInputBox(QStringLiteral("Sum"));
        driver::answerNextModal([](QWidget* w) { driver::click(qobject_cast<ScriptForm*>(w)->OkButt); });
        form.mnuUFNew->action()->trigger();
        ASSERT_EQ(gDatabase.userFuncCount, 2);
        EXPECT_EQ(gDatabase.userFuncs[1].Name, QStringLiteral("Sum"));
        const int ufs = form.TreeStrip->TabIndex(QStringLiteral("ufs"));
        driver::click(form.TreeStrip, form.TreeStrip->tabRect(ufs - 1).center());
        QTreeWidgetItem* total = form.ScriptUFTree->Node(QStringLiteral("ufun0"));
        ASSERT_NE(total, nullptr);
        form.ScriptUFTree->setSelectedItem(total);
        driver::answerNextPopup(form.mnuPDel->Caption());
        answerYes();
        driver::click(form.ScriptUFTree->viewport(), form.ScriptUFTree->visualItemRect(total).center(), Qt::RightButton);
        driver::waitFor([&] { return gDatabase.userFuncCount == 1; });
        EXPECT_EQ(gDatabase.userFuncs[0].Name, QStringLiteral("Sum"));
        QTreeWidgetItem* first = form.ScriptUFTree->Node(QStringLiteral("ufun0"));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->text(0), QStringLiteral("Sum"));
        EXPECT_EQ(form.ScriptUFTree->Node(QStringLiteral("ufun1")), nullptr);
    });
}

// The editor ran past the bottom of a 1000-pixel screen: shown, it keeps within the free area of
// the screen, however large it was and wherever it stood.
TEST_F(ScriptDesignerTest, TheEditorKeepsWithinTheFreeAreaOfTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ScriptForm& form = scriptForm();
    form.resize(area.width() + 100, area.height() + 200);
    form.move(area.left() + 50, area.bottom() - 100);
    QRect shown;
    testing::answerScriptEditor(std::nullopt, [&](ScriptForm& editor) {
        shown = editor.frameGeometry();
        driver::screenshot(&editor, QStringLiteral(KORVA_SCREENSHOT_DIR "/script-editor-on-screen.png"));
    });
    suEditScript(gDatabase.head.UserToolbar.Buttons[0].Actions, QString());
    EXPECT_TRUE(area.contains(shown))
        << shown.x() << ',' << shown.y() << ' ' << shown.width() << 'x' << shown.height();
}

TEST_F(ScriptDesignerTest, AUserWithoutFullRightsEditsNoScript)
{
    gDatabase.groups.push_back({50, QStringLiteral("Staff"), 2, {}, {}});
    gDatabase.groupCount = int32_t(gDatabase.groups.size());
    testing::addUser(50, QStringLiteral("Clerk"), 50);
    testing::loginAs(int32_t(gDatabase.users.size()) - 1);
    takeMessages();
    const QString before = gDatabase.head.UserToolbar.Buttons[0].Actions;
    // Each is refused with a message and shows no window.
    suOpenScriptDesigner();
    suOpenUserFunctionEditor(41);
    EXPECT_EQ(suEditScript(before, QString()), before);
    EXPECT_TRUE(suScriptEditCancelled());
    EXPECT_EQ(takeMessages().size(), 3);
    EXPECT_EQ(gDatabase.userFuncs[0].Code, scriptOf({setLine("result", "7")}));
}

} // namespace
} // namespace korva
