// The user toolbar editor: adding items of each kind through the New menu, copying, deleting
// and moving them within the bar's limits, what each kind shows, hot-key capture, the group
// switch, damaged definitions, and the edited bar laid out on the main window and stored.
#include "dbprops/ToolbarPage.h"

#include "actions/ActionsState.h"
#include "actions/KeyNames.h"
#include "actions/StoredScript.h"
#include "base/LanguageTexts.h"
#include "common/TextHelpers.h"
#include "dbprops/DBProps.h"
#include "dbprops/ToolbarItems.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/UserButtonBars.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "scripteditor/ScriptForm.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/HeadStream.h"
#include "support/DatabaseFixture.h"
#include "support/EachLanguage.h"
#include "support/QStringPrinting.h"
#include "support/ScriptEditorAnswers.h"

#include <QAction>
#include <QFontMetrics>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <memory>

namespace korva {
namespace {

namespace driver = ui::testing;

// Answers the script editor that edits a new item's action: confirms the (empty) script, or
// cancels the editor. Answers the script action a confirmed editor returns.
QString answerScriptEditor(bool confirm)
{
    driver::answerNextModal([confirm](QWidget* w) {
        auto* editor = qobject_cast<ScriptForm*>(w);
        ASSERT_NE(editor, nullptr);
        driver::click(confirm ? editor->OkButt : editor->CancelButt);
    });
    ActionLine script;
    script.Code = QStringLiteral("script");
    script.P[0] = pvBuildScript(0, {});
    return pvBuildActionLine(script);
}

ToolbarButton item(const QString& caption, int16_t kind = 0)
{
    ToolbarButton button;
    button.Caption = caption;
    button.Kind = kind;
    button.Actions = caption + QStringLiteral(" action");
    return button;
}

ToolbarDef barOf(std::initializer_list<ToolbarButton> items)
{
    ToolbarDef bar;
    for (const ToolbarButton& button : items)
        bar.Buttons[size_t(bar.ButtonCount++)] = button;
    return bar;
}

ToolbarDef numberedBar(int count)
{
    ToolbarDef bar;
    for (int i = 0; i < count; ++i)
        bar.Buttons[size_t(bar.ButtonCount++)] = item(QStringLiteral("Item %1").arg(i));
    return bar;
}

QStringList captions(const ToolbarDef& bar)
{
    QStringList list;
    for (int i = 0; i < bar.ButtonCount; ++i)
        list << bar.Buttons[size_t(i)].Caption;
    return list;
}

// The editor on bar `bar` as the launcher opens it, its window shown.
struct Editor {
    Editor(int16_t bar, int16_t select)
    {
        window.tbarINow = bar;
        window.InputToolbarDefButtonI = select;
        window.setTag(QStringLiteral("3"));
        page = dynamic_cast<ToolbarPage*>(window.page(QStringLiteral("ub")));
        page->setUp(3);
        page->panel()->show();
        window.show();
        page->shown();
    }
    // Chooses the New menu's entry (1 to 5) as the user does and lets its timer carry it out.
    void chooseNew(int16_t entry)
    {
        driver::answerNextPopup(txGetText(1408, int16_t(entry - 1)));
        driver::click(page->ubButt(0));
        EXPECT_TRUE(driver::waitFor([&] { return page->ubMenuPending == 0; }));
        driver::runEvents();
    }
    QTreeWidgetItem* node(int index) const { return page->ubbList2->Node(QStringLiteral("ubit%1").arg(index)); }
    // Selects the item's node as the keyboard does.
    void select(int index) { page->ubbList2->setCurrentItem(node(index)); }

    DBProps window;
    ToolbarPage* page = nullptr;
};

class ToolbarEditor : public testing::DatabaseFixture {
protected:
    ToolbarEditor()
        : DatabaseFixture(Start::Program)
    {
    }
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        form = &MainForm::load();
        form->show();
        createDatabase(QStringLiteral("toolbar"));
        pvLoadKeyNames();
        takeMessages();
    }
    MainForm* form = nullptr;
};

TEST_F(ToolbarEditor, NewMenuAddsEachKindAfterTheCurrentItemAndTheMainWindowLaysThemOut)
{
    gButtonBars[0] = numberedBar(5);
    Editor editor(0, 3);
    EXPECT_EQ(editor.page->ubbINow, 3);

    const QString emptyScript = answerScriptEditor(true);
    editor.chooseNew(1);
    EXPECT_EQ(captions(gButtonBars[0]),
        (QStringList {"Item 0", "Item 1", "Item 2", "Item 3", "Button 5", "Item 4"}));
    EXPECT_EQ(gButtonBars[0].Buttons[4].Actions, emptyScript);
    EXPECT_EQ(editor.page->ubbINow, 4) << "the new item is selected";

    editor.chooseNew(2);
    EXPECT_EQ(gButtonBars[0].Buttons[5].Kind, 2);
    EXPECT_EQ(editor.node(5)->text(0), QStringLiteral("-----------"));

    answerScriptEditor(true);
    editor.chooseNew(3);
    ASSERT_EQ(gButtonBars[0].ButtonCount, 9);
    EXPECT_EQ(gButtonBars[0].Buttons[6].Caption, QStringLiteral("MyMenu"));
    EXPECT_EQ(gButtonBars[0].Buttons[7].Caption, QStringLiteral("SubMenu Item"));
    EXPECT_EQ(gButtonBars[0].Buttons[7].Kind, 1);
    EXPECT_EQ(editor.node(7)->parent(), editor.node(6)) << "a sub-menu item hangs under its button";

    gButtonBars[0].Buttons[7].HotKey = 0x974;
    ParSet(gButtonBars[0].Buttons[7].Params, QStringLiteral("groups"), QStringLiteral("3"));
    editor.chooseNew(5);
    ASSERT_EQ(gButtonBars[0].ButtonCount, 10);
    const ToolbarButton& copy = gButtonBars[0].Buttons[8];
    EXPECT_EQ(copy.Caption, QStringLiteral("SubMenu Item"));
    EXPECT_EQ(copy.Actions, emptyScript);
    EXPECT_EQ(copy.HotKey, 0x974);
    EXPECT_EQ(copy.Params, gButtonBars[0].Buttons[7].Params);
    EXPECT_TRUE(driver::takeProblems().isEmpty());

    // Laid out as the window's Apply does: the menu button opens a drop-down, its items are not
    // on the bar.
    pvLayoutButtonBar(0);
    EXPECT_GT(gMainWindowState.barButtonRects[0][4].Width, 0);
    EXPECT_EQ(gMainWindowState.barButtonRects[0][6].DropDown, 1);
    EXPECT_EQ(gMainWindowState.barButtonRects[0][7].Width, 0);
    EXPECT_GT(gMainWindowState.barButtonRects[0][9].Width, 0) << "Item 4 after the menu";

    // The launcher's copy reaches the database file with the head.
    gDatabase.head.UserToolbar = gButtonBars[0];
    ASSERT_TRUE(neSaveHead(gDbHead));
    const QString path = gDatabase.head.FilePath;
    ASSERT_TRUE(reopen(path));
    EXPECT_EQ(captions(gDatabase.head.UserToolbar), captions(gButtonBars[0]));
    EXPECT_EQ(gDatabase.head.UserToolbar.Buttons[8].HotKey, 0x974);
}

// Issue 80: New > Button opened the action editor while the window still showed the item before,
// so a caption typed meanwhile went to that item. The new item shows first and keeps it.
TEST_F(ToolbarEditor, ANewButtonShowsBeforeItsActionIsAskedForAndKeepsATypedCaption)
{
    const struct {
        int16_t entry;
        int shownIndex;
        const char* shownCaption;
    } cases[] = { { 1, 2, "Button 3" }, { 4, 2, "SubMenu Item" }, { 3, 3, "SubMenu Item" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        gButtonBars[0] = numberedBar(3);
        Editor editor(0, 1);
        const QString action = QStringLiteral("Beep");
        testing::answerScriptEditor(action, [&](ScriptForm&) {
            EXPECT_EQ(editor.page->ubbINow, c.shownIndex);
            EXPECT_EQ(editor.page->ubbList2->SelectedItem(), editor.node(c.shownIndex));
            EXPECT_EQ(editor.page->ubbCapText->Text(), QString::fromLatin1(c.shownCaption));
            editor.page->ubbCapText->setText(QStringLiteral("Typed"));
            if (c.entry == 1)
                driver::screenshot(&editor.window, QStringLiteral(KORVA_SCREENSHOT_DIR "/toolbar-new-button.png"));
        });
        editor.chooseNew(c.entry);
        const ToolbarButton& added = gButtonBars[0].Buttons[size_t(c.shownIndex)];
        EXPECT_EQ(added.Caption, QStringLiteral("Typed"));
        EXPECT_EQ(added.Actions, testing::editedScript(action));
        EXPECT_EQ(gButtonBars[0].Buttons[1].Caption, QStringLiteral("Item 1"))
            << "the item before is untouched";
        EXPECT_EQ(editor.page->ubbCapText->Text(), QStringLiteral("Typed"));
    }
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(ToolbarEditor, LimitsAndCancelledActionsLeaveTheBarAsItWas)
{
    gButtonBars[0] = numberedBar(127);
    Editor editor(0, 126);
    answerScriptEditor(true);
    editor.chooseNew(1);
    EXPECT_EQ(gButtonBars[0].ButtonCount, 128);
    takeMessages();
    editor.chooseNew(2);
    EXPECT_EQ(gButtonBars[0].ButtonCount, 128);
    EXPECT_EQ(takeMessages(), QStringList {glFillPlaceholder(txGetText(540, 3), 128)});

    // A menu whose sub-menu item does not fit takes its button away again.
    editor.select(3);
    driver::click(editor.page->ubButt(1));
    ASSERT_EQ(gButtonBars[0].ButtonCount, 127);
    const QStringList before = captions(gButtonBars[0]);
    editor.chooseNew(3);
    EXPECT_EQ(captions(gButtonBars[0]), before);

    // Cancelling the action editor adds nothing, and a menu's button goes again.
    gButtonBars[0].ButtonCount = 20;
    editor.page->FillToolbarTree(2);
    const QStringList twenty = captions(gButtonBars[0]);
    answerScriptEditor(false);
    editor.chooseNew(4);
    EXPECT_EQ(captions(gButtonBars[0]), twenty);
    answerScriptEditor(false);
    editor.chooseNew(3);
    EXPECT_EQ(captions(gButtonBars[0]), twenty);
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(ToolbarEditor, DeletingAndMovingKeepTheOrderAndTheSelection)
{
    gButtonBars[0] = barOf({item("A"), item("B"), item("Sub", 1), item("C")});
    Editor editor(0, 0);
    ui::Toolbar& moves = *editor.page->ubBar(1);
    EXPECT_FALSE(moves.Button(QStringLiteral("up"))->isEnabled()) << "the first item cannot move up";
    moves.Button(QStringLiteral("down"))->trigger();
    EXPECT_EQ(captions(gButtonBars[0]), (QStringList {"B", "A", "Sub", "C"}));
    EXPECT_EQ(editor.page->ubbINow, 1);
    EXPECT_EQ(editor.node(2)->parent(), editor.node(1)) << "the sub-menu item now belongs to A";

    editor.select(3);
    EXPECT_FALSE(moves.Button(QStringLiteral("down"))->isEnabled()) << "the last item cannot move down";
    moves.Button(QStringLiteral("up"))->trigger();
    EXPECT_EQ(captions(gButtonBars[0]), (QStringList {"B", "A", "C", "Sub"}));
    EXPECT_EQ(editor.node(3)->parent(), editor.node(2));

    // Deleting the last item selects the new last one; the only item is never deleted.
    editor.select(3);
    driver::click(editor.page->ubButt(1));
    EXPECT_EQ(captions(gButtonBars[0]), (QStringList {"B", "A", "C"}));
    EXPECT_EQ(editor.page->ubbINow, 2);
    EXPECT_EQ(editor.page->ubbList2->SelectedItem(), editor.node(2));
    driver::click(editor.page->ubButt(1));
    driver::click(editor.page->ubButt(1));
    takeMessages();
    driver::click(editor.page->ubButt(1));
    EXPECT_EQ(captions(gButtonBars[0]), QStringList {"B"});
    EXPECT_EQ(takeMessages(), QStringList {txGetText(1410, 0)});
}

TEST_F(ToolbarEditor, EachKindShowsItsOwnFields)
{
    gButtonBars[0] = barOf({item("Lone", 1), item("Menu"), item("Entry", 1), item("Line", 2), item("Plain")});
    Editor editor(0, 0);
    ToolbarPage& page = *editor.page;
    EXPECT_EQ(editor.node(0)->parent(), nullptr) << "a sub-menu item before any button is on top";
    EXPECT_EQ(editor.node(2)->parent(), editor.node(1));

    const auto shown = [&] {
        QString visible;
        for (QWidget* box : std::initializer_list<QWidget*> {page.ubbCapText, page.ubbPopUpText, page.ubIcoPic,
                 page.ubbHotKeyText, page.ubbActButt, page.ubbTypeCombo, page.ubbGrCheck})
            visible += box->isVisible() ? QLatin1Char('1') : QLatin1Char('0');
        return visible;
    };
    const struct {
        int index;
        const char* visible; // caption, pop-up, icon, hot key, action, kind, groups
    } cases[] = {{0, "1001111"}, {1, "1110011"}, {2, "1001111"}, {3, "0000011"}, {4, "1111111"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        editor.select(c.index);
        EXPECT_EQ(shown(), QString::fromLatin1(c.visible));
    }

    // The sub-menu item turned into a button: the menu button runs an action again.
    editor.select(2);
    driver::choose(page.ubbTypeCombo, 0);
    EXPECT_EQ(gButtonBars[0].Buttons[2].Kind, 0);
    editor.select(1);
    EXPECT_EQ(shown(), QStringLiteral("1111111"));

    // A caption typed renames the node; a separator's node keeps its line.
    editor.select(4);
    page.ubbCapText->setText(QStringLiteral("Renamed"));
    EXPECT_EQ(gButtonBars[0].Buttons[4].Caption, QStringLiteral("Renamed"));
    EXPECT_EQ(editor.node(4)->text(0), QStringLiteral("Renamed"));
    page.ubbPopUpText->setText(QStringLiteral("Tip"));
    EXPECT_EQ(gButtonBars[0].Buttons[4].PopupText, QStringLiteral("Tip"));
    EXPECT_EQ(editor.node(3)->text(0), QStringLiteral("-----------"));
}

TEST_F(ToolbarEditor, HotKeysAreCapturedFromTheKeyboardAndRefusedWhenTaken)
{
    gButtonBars[0] = barOf({item("First"), item("Second")});
    gButtonBars[0].Buttons[0].HotKey = 'A' + hotKeyCtrl;
    Editor editor(0, 1);
    ui::TextBox& box = *editor.page->ubbHotKeyText;

    driver::pressVk(&box, ui::vk::F1 + 4, ui::shiftmask::Shift | ui::shiftmask::Ctrl);
    EXPECT_EQ(gButtonBars[0].Buttons[1].HotKey, 0x974);
    EXPECT_EQ(box.Text(), QStringLiteral("Shift+Ctrl+") + gActionsState.keyNames[116]);
    driver::pressVk(&box, ui::vk::Shift, ui::shiftmask::Shift);
    EXPECT_EQ(gButtonBars[0].Buttons[1].HotKey, 0x974) << "a key without a name changes nothing";

    for (const int16_t clear : {ui::vk::Back, ui::vk::Escape}) {
        gButtonBars[0].Buttons[1].HotKey = 0x974;
        driver::pressVk(&box, clear);
        EXPECT_EQ(gButtonBars[0].Buttons[1].HotKey, 0);
        EXPECT_EQ(box.Text(), QString());
    }

    takeMessages();
    driver::pressVk(&box, 'A', ui::shiftmask::Ctrl);
    EXPECT_EQ(gButtonBars[0].Buttons[1].HotKey, 0);
    EXPECT_EQ(takeMessages(),
        QStringList {glFillPlaceholder(txGetText(1410, 1), 1) + QStringLiteral("\r\n") + QStringLiteral("First")});
}

TEST_F(ToolbarEditor, GroupSwitchAndDamagedDefinitions)
{
    GroupDef staff;
    staff.Id = 3;
    staff.Name = QStringLiteral("Staff");
    gDatabase.groups.push_back(staff);
    gDatabase.groupCount = int32_t(gDatabase.groups.size());

    // A count of 0 and a kind no editor wrote: the bar gets its default button, the odd kind
    // shows as a button.
    gButtonBars[1] = ToolbarDef {};
    Editor empty(1, 5);
    EXPECT_EQ(gButtonBars[1].ButtonCount, 1);
    EXPECT_EQ(empty.page->ubbCapText->Text(), QStringLiteral("Show Message"));

    gButtonBars[0] = barOf({item("Odd", 9)});
    ParSet(gButtonBars[0].Buttons[1].Params, QStringLiteral("only_for_groups"), QStringLiteral("1"));
    ParSet(gButtonBars[0].Buttons[0].Params, QStringLiteral("groups"), QStringLiteral("3 99"));
    Editor editor(0, 0);
    ToolbarPage& page = *editor.page;
    EXPECT_EQ(page.ubbTypeCombo->ListIndex(), 0);
    EXPECT_TRUE(page.ubbActButt->isVisible());
    EXPECT_EQ(page.ubbGrLab->Caption(), QStringLiteral("Staff"));
    EXPECT_FALSE(page.ubbGrButt->isEnabled());
    driver::click(page.ubbGrCheck);
    EXPECT_EQ(ParGet(gButtonBars[0].Buttons[0].Params, QStringLiteral("only_for_groups")), QStringLiteral("1"));
    EXPECT_TRUE(page.ubbGrButt->isEnabled());

    // A new button in a slot that an item offered only to some groups once held is for everyone.
    answerScriptEditor(true);
    editor.chooseNew(1);
    EXPECT_EQ(gButtonBars[0].Buttons[1].Params, QString());
}

// The item's labels stand on one line beside their boxes: a caption wider than its label was
// wrapped and its second line cut off.
TEST_F(ToolbarEditor, TheItemLabelsFitTheirCaptionsInEachLanguage)
{
    gButtonBars[0] = barOf({item("Print")});
    testing::inEachLanguage([&](const QString& language) {
        Editor editor(0, 0);
        driver::runEvents();
        for (ui::Label* label : {editor.page->ubbLabel5, editor.page->ubbLabel1, editor.page->ubbLabel3,
                 editor.page->ubbLabel4, editor.page->ubbLabel8})
            EXPECT_GE(label->contentsRect().width(), QFontMetrics(label->font()).horizontalAdvance(label->Caption()))
                << label->Caption();
        driver::screenshot(&editor.window,
            QStringLiteral(KORVA_SCREENSHOT_DIR "/toolbar-editor-") + language + QStringLiteral(".png"));
    });
}

TEST_F(ToolbarEditor, Screenshot)
{
    gButtonBars[0] = barOf({item("Print"), item("Reports"), item("Monthly", 1), item("Yearly", 1), item("", 2),
        item("Stock")});
    gButtonBars[0].Buttons[5].HotKey = int16_t(116 + hotKeyCtrl);
    gButtonBars[0].Buttons[5].PopupText = QStringLiteral("Open the stock list");
    Editor editor(0, 5);
    driver::runEvents();
    driver::screenshot(&editor.window, QStringLiteral(KORVA_SCREENSHOT_DIR "/toolbar-editor.png"));
}

} // namespace
} // namespace korva
