/*
 * Checks how a toolbar is read from its stored text and written back. The text is a row of fields:
 * version, button count, then for each button its actions, caption, hot key, icon, popup text and
 * kind, with params as a seventh field in version 2 only. Actions and params are encoded within
 * their fields. The tests read hand-made texts with glUnpackToolbar, then pack a bar with
 * glPackToolbar and compare what is read back.
 */
#include "store/ToolbarText.h"

#include "base/TextCodec.h"
#include "store/DbHead.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Each field is closed by character 5, the last one too, which join alone would leave open: {"2",
// "0"} becomes two fields with two separators.
QString fields(const QStringList& list) { return list.join(QChar(5)) + QChar(5); }

TEST(ToolbarText, EmptyTextGivesTheDefaultButton)
{
    ToolbarDef bar;
    // Set to 1 beforehand so that the 0 expected below must come from the unpacking.
    bar.Shown = 1;
    ASSERT_TRUE(glUnpackToolbar(QString(), bar));
    EXPECT_EQ(bar.ButtonCount, 1);
    EXPECT_EQ(bar.Buttons[0].Caption, QStringLiteral("Show Message"));
    EXPECT_TRUE(bar.Buttons[0].Actions.contains(QStringLiteral("This is a simple button.")));
    EXPECT_EQ(bar.Shown, 0);
}

TEST(ToolbarText, ReadsBothVersions)
{
    // Tab, quotes and a line break are in the text to show that the encoding carries them through
    // unchanged.
    const QString actions = QStringLiteral("show\tHello, \"you\"\r\nsecond line");
    ToolbarDef bar;
    ASSERT_TRUE(glUnpackToolbar(fields({"2", "2", txEncodeString(actions), "Greet", "112", "star", "Says hello", "0",
                                           txEncodeString(QStringLiteral("only_for_groups=1")), "", "", "0", "", "", "2",
                                           ""}),
        bar));
    ASSERT_EQ(bar.ButtonCount, 2);
    EXPECT_EQ(bar.Buttons[0].Actions, actions);
    EXPECT_EQ(bar.Buttons[0].Caption, QStringLiteral("Greet"));
    EXPECT_EQ(bar.Buttons[0].HotKey, 112);
    EXPECT_EQ(bar.Buttons[0].IconKey, QStringLiteral("star"));
    EXPECT_EQ(bar.Buttons[0].PopupText, QStringLiteral("Says hello"));
    EXPECT_EQ(bar.Buttons[0].Params, QStringLiteral("only_for_groups=1"));
    EXPECT_EQ(bar.Buttons[1].Kind, 2);
    EXPECT_TRUE(bar.Buttons[1].Actions.isEmpty());

    // Read into the bar already filled from version 2: the first button's params have to be
    // emptied, as version 1 has no field for them.
    ASSERT_TRUE(glUnpackToolbar(fields({"1", "2", "", "One", "0", "", "", "0", "", "Two", "65", "", "tip", "1"}), bar));
    ASSERT_EQ(bar.ButtonCount, 2);
    EXPECT_EQ(bar.Buttons[1].Caption, QStringLiteral("Two"));
    EXPECT_EQ(bar.Buttons[1].HotKey, 65);
    EXPECT_EQ(bar.Buttons[1].PopupText, QStringLiteral("tip"));
    EXPECT_EQ(bar.Buttons[1].Kind, 1);
    EXPECT_TRUE(bar.Buttons[0].Params.isEmpty() && bar.Buttons[1].Params.isEmpty());

    ASSERT_TRUE(glUnpackToolbar(fields({"2", "0"}), bar));
    EXPECT_EQ(bar.ButtonCount, 0);
}

TEST(ToolbarText, UnreadableTextsLeaveTheBarAsItWas)
{
    // In turn: a count of 130 with no buttons after it, a hot key that is not a number, and a text
    // that ends inside its only button.
    const QString cases[] = {
        fields({"2", "130"}),
        fields({"2", "1", "", "Caption", "F1", "", "", "0", ""}),
        fields({"2", "1", "", "Caption"}),
    };
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        ToolbarDef bar;
        // None of the texts names 3 buttons, so a count still at 3 shows that the failed read did
        // not touch it.
        bar.ButtonCount = 3;
        EXPECT_FALSE(glUnpackToolbar(text, bar));
        EXPECT_EQ(bar.ButtonCount, 3);
    }
}


TEST(ToolbarText, PackedTextReadsBackAsTheSameBar)
{
    ToolbarDef bar;
    bar.ButtonCount = 3;
    bar.Buttons[0] = {QStringLiteral("Greet"), QStringLiteral("Says hello"), QStringLiteral("star"), 2420, 0,
        QStringLiteral("show\tHello, \"you\"\r\nsecond line"), QStringLiteral("only_for_groups=1\r\ngroups=4")};
    bar.Buttons[1].Kind = 2;
    bar.Buttons[2] = {QStringLiteral("More"), {}, {}, 65, 1, QStringLiteral("x"), {}};
    // Packing goes by ButtonCount, not by which buttons are filled in; this fourth one must not
    // reach the text.
    bar.Buttons[3].Caption = QStringLiteral("beyond the count, not packed");

    const QString packed = glPackToolbar(bar);
    EXPECT_TRUE(packed.startsWith(fields({"2", "3"})));
    EXPECT_FALSE(packed.contains(QStringLiteral("beyond")));
    ToolbarDef read;
    ASSERT_TRUE(glUnpackToolbar(packed, read));
    ASSERT_EQ(read.ButtonCount, 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ToolbarButton& a = bar.Buttons[size_t(i)];
        const ToolbarButton& b = read.Buttons[size_t(i)];
        EXPECT_EQ(b.Caption, a.Caption);
        EXPECT_EQ(b.PopupText, a.PopupText);
        EXPECT_EQ(b.IconKey, a.IconKey);
        EXPECT_EQ(b.HotKey, a.HotKey);
        EXPECT_EQ(b.Kind, a.Kind);
        EXPECT_EQ(b.Actions, a.Actions);
        EXPECT_EQ(b.Params, a.Params);
    }
}

} // namespace
