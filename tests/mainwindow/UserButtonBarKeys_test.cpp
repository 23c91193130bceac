// The bars' hot keys and the characters typed over a bar.
#include "mainwindow/UserButtonBarKeys.h"

#include "BarFixture.h"
#include "actions/ActionsState.h"
#include "actions/KeyNames.h"
#include "base/CurrentUser.h"
#include "base/ProgramGlobals.h"
#include "dialogs/DebugFrame.h"
#include "dialogs/DialogsState.h"
#include "mainwindow/DeveloperTools.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/UserButtonBars.h"
#include "platform/ui/Keys.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "support/QStringPrinting.h"

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

ToolbarButton keyed(const QString& caption, int32_t hotKey, int16_t kind = 0)
{
    ToolbarButton item = barItem(caption, kind);
    // A hot key is one number: the key code, plus 256 for Shift and 2048 for Ctrl. Ctrl+Shift+F5
    // gives 2420, which fits the 16 bits of the field.
    item.HotKey = int16_t(hotKey);
    return item;
}

struct BarKeys : BarFixture {
    void SetUp() override
    {
        BarFixture::SetUp();
        // Only keys with an entry in this table get a code of their own. F5 and K are named here,
        // while J is left out on purpose for the cases without a name.
        gActionsState.keyNames[116] = QStringLiteral("F5");
        gActionsState.keyNames['K'] = QStringLiteral("K");
    }
};

TEST_F(BarKeys, CodesAddShiftAndCtrlToNamedKeys)
{
    // The modifiers are added even when the key has no name: J alone gives 0, but Shift+J gives
    // 256.
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        int32_t code;
    } cases[] = {
        {"Ctrl+Shift+F5", Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier, 2048 + 256 + 116},
        {"a named letter", Qt::Key_K, Qt::NoModifier, 'K'},
        {"a key without a name", Qt::Key_J, Qt::NoModifier, 0},
        {"a key without a name, with Shift", Qt::Key_J, Qt::ShiftModifier, 256},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(barHotKeyCode(c.key, c.modifiers), c.code);
    }
}

TEST_F(BarKeys, EachBarRunsItsFirstMatchingItem)
{
    const int32_t f5 = 116;
    // One key may run an item on each bar, but no more than one per bar. In the second case F5
    // runs a, b and c in bar order. In the first, b is left out because a on the same bar matched
    // before it. An empty folder bar ends the search, while a filled one without a match, as in
    // the third case, does not.
    const struct {
        const char* name;
        ToolbarDef bars[3];
        int16_t resultShown;
        QStringList ran;
    } cases[] = {
        {"separators and hidden items are passed over",
            {barOf({keyed({}, f5, 2), hiddenItem(QStringLiteral("hidden")), keyed(QStringLiteral("a"), f5),
                 keyed(QStringLiteral("b"), f5)}),
                {}, {}},
            0, {QStringLiteral("a")}},
        {"one item a bar", {barOf({keyed(QStringLiteral("a"), f5)}), barOf({keyed(QStringLiteral("b"), f5)}),
                               barOf({keyed(QStringLiteral("c"), f5)})},
            1, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {"the result toolbar counts only while shown", {barOf({keyed(QStringLiteral("a"), f5)}),
                                                          barOf({keyed(QStringLiteral("b"), 1)}),
                                                          barOf({keyed(QStringLiteral("c"), f5)})},
            0, {QStringLiteral("a")}},
        {"with no folder toolbar the result toolbar is not searched",
            {barOf({keyed(QStringLiteral("a"), f5)}), {}, barOf({keyed(QStringLiteral("c"), f5)})}, 1,
            {QStringLiteral("a")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list of run items is shared and only grows, so it is emptied before each case.
        ranItems().clear();
        // All three bars are replaced, the empty ones too, or an item of the case before could
        // still answer the key.
        for (int bar = 0; bar < 3; ++bar)
            gButtonBars[size_t(bar)] = c.bars[bar];
        // Set after the copy, which would otherwise overwrite it with the definition's own value.
        gButtonBars[2].Shown = c.resultShown;
        EXPECT_TRUE(runBarHotKeys(f5));
        EXPECT_EQ(ranItems(), c.ran);
    }
    // Code 0 is what a key without a name or modifier yields. It must report no match although the
    // bars of the last case are still loaded.
    EXPECT_FALSE(runBarHotKeys(0));
}

TEST_F(BarKeys, AKeyPressedInTheMainWindowRunsTheItemOnlyWithADatabaseOpen)
{
    showBar(0, barOf({keyed(QStringLiteral("refresh"), hotKeyCtrl + 116)}));
    // -1 means closed and 0 open. The same key press is sent in both states, so only this flag can
    // make the difference.
    gDbClosed = -1;
    driver::press(form->MainList, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_TRUE(ranItems().isEmpty());
    gDbClosed = 0;
    driver::press(form->MainList, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(ranItems(), QStringList{QStringLiteral("refresh")}) << "once, though the key passes several widgets";
    // The flag is global and would otherwise stay open after this test.
    gDbClosed = -1;
}

TEST_F(BarKeys, TheAccessWordTypedOverTheUserToolbarTogglesTheDeveloperPanel)
{
    showBar(0, barOf({barItem(QStringLiteral("One"))}));
    gCurUser = -1; // nobody logged in and no database open: the tools are allowed
    driver::type(form->ubPic(0), developerAccessWord());
    EXPECT_TRUE(gDialogsState.debugFrameShown);
    // The word toggles, so typing it again closes the panel, which also leaves it closed for later
    // tests.
    driver::type(form->ubPic(0), developerAccessWord());
    EXPECT_FALSE(gDialogsState.debugFrameShown);
}

} // namespace
