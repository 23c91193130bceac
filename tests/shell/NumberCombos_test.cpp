/*
 * Checks how a combo box is filled with a range of numbers and how a number then chooses its
 * entry. Both work on the entry's text, number plus suffix, so the tests compare what the list
 * shows and which entry is current after each call.
 */
#include "dialogs/NumberCombos.h"

#include "platform/ui/ComboBox.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

QStringList entries(const ui::ComboBox& combo)
{
    QStringList list;
    for (int i = 0; i < combo.ListCount(); ++i)
        list << combo.List(i);
    return list;
}

TEST(NumberCombos, ARangeFillsTheListAndANumberChoosesItsEntry)
{
    ui::ComboBox combo;
    // An entry left from before shows that filling replaces the list and does not add to it.
    combo.AddItem(QStringLiteral("old"));
    glFillNumberCombo(combo, 2, 20, 2, QStringLiteral("%"));
    EXPECT_EQ(entries(combo), QStringList({ "2%", "4%", "6%", "8%", "10%", "12%", "14%", "16%", "18%", "20%" }));
    glSelectNumberInCombo(combo, 8);
    EXPECT_EQ(combo.Text(), QStringLiteral("8%"));
    glSelectNumberInCombo(combo, 7);
    EXPECT_EQ(combo.Text(), QStringLiteral("8%")) << "a number with no entry leaves the choice";

    glFillNumberCombo(combo, 0, 95, 5, QStringLiteral("%"));
    // Both ends count: (95 - 0) / 5 + 1 = 20 entries, the last at index 19.
    EXPECT_EQ(combo.ListCount(), 20);
    EXPECT_EQ(combo.List(19), QStringLiteral("95%"));
    glFillNumberCombo(combo, 0, 10, 4, QString());
    EXPECT_EQ(entries(combo), QStringList({ "0", "4", "8" })) << "the last number only when the steps reach it";
}

// an empty range listed its first number, and "8.5%" was taken for 8.
TEST(NumberCombos, AnEmptyRangeListsNothingAndOnlyTheWholeEntryChooses)
{
    ui::ComboBox combo;
    // The sign of the step gives the direction, so a range whose end lies the other way is empty.
    // A step of 0 lists the first number once and does not loop.
    const struct {
        const char* name;
        int32_t from, to, step;
        QStringList listed;
    } ranges[] = {
        { "upwards past the end", 5, 1, 1, {} },
        { "downwards past the end", 1, 5, -1, {} },
        { "downwards", 3, 1, -1, { "3", "2", "1" } },
        { "a step of 0", 4, 9, 0, { "4" } },
    };
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.name);
        glFillNumberCombo(combo, r.from, r.to, r.step, QString());
        EXPECT_EQ(entries(combo), r.listed);
    }

    combo.Clear();
    for (const char* entry : { "8.5%", "-8%", "80%", "8%" })
        combo.AddItem(QString::fromUtf8(entry));
    // The number 8 has to pass over "8.5%" at index 0 and "80%" at index 2, and -8 must not be
    // taken for 8.
    glSelectNumberInCombo(combo, 8);
    EXPECT_EQ(combo.ListIndex(), 3);
    glSelectNumberInCombo(combo, -8);
    EXPECT_EQ(combo.ListIndex(), 1);
}

} // namespace
} // namespace korva
