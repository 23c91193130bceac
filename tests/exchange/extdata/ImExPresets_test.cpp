// Import and export presets: their stored form, ids that are never used twice, the limit of the
// list, and choosing and deleting them through the list picker.
#include "actions/ImExPresets.h"
#include "exchange/ImExPresetPickers.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "platform/grid/Grid.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectFieldForm.h"
#include "store/DbHead.h"
#include "support/DatabaseFixture.h"
#include "support/ListPickerAnswers.h"
#include "support/QStringPrinting.h"
#include "tableview/CheckList.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// Keeps presets as parameter strings in gDbHead and checks them by position, by id and by name.
// Tests add them through the same call the program uses, then read the list back or open a picker
// on it. A picker is modal, so its answer has to be queued before the call that opens it. Its rows
// are told apart by keys made of "ffff" and the preset's id.
class Presets : public DatabaseFixture {
protected:
    Presets() : DatabaseFixture(Start::FolderTree) { }

    // Returns the id given to the new preset, or -1 when the list is full; the fields not set here
    // keep their defaults.
    static int32_t add(bool import, const QString& name)
    {
        ImExPreset preset;
        preset.IsImport = import;
        preset.Name = name;
        return ieImExPresetAdd(preset);
    }

    // Answers the next check list by ticking the keys and pressing OK ("" presses Cancel).
    static void answerChecks(const QStringList& keys, bool cancel = false)
    {
        // The handler runs later, when the window opens, so it holds copies of the keys and the
        // flag, not references to arguments that are gone by then.
        driver::answerNextModal([keys, cancel](QWidget* w) {
            auto* picker = qobject_cast<SelectFieldForm*>(w);
            ASSERT_NE(picker, nullptr);
            grid::Grid& grid = *picker->ListGrid;
            for (int row = 1; grid.rowExists(row); ++row)
                if (keys.contains(grid.cellText(row, checkListKeyColumn)))
                    grid.setCellValue(row, checkListStateColumn, 1);
            // The rows are ticked before Cancel too, so a cancelled list shows that ticks alone
            // delete nothing.
            driver::click(cancel ? picker->CancelButt : picker->OkButt);
        });
    }

    static QStringList names()
    {
        QStringList list;
        // The stored count bounds the loop, and the names come in the order of the list.
        for (int i = 0; i < gDbHead.ImExPresetCount; ++i)
            list << ParGet(gDbHead.ImExPresets[size_t(i)], QStringLiteral("name"));
        return list;
    }
};

TEST_F(Presets, APresetIsStoredKeyByKeyAndReadBack)
{
    ImExPreset preset;
    preset.IsImport = true;
    preset.Name = QStringLiteral("stock: Items");
    preset.File = QStringLiteral("/data/stock.xlsx");
    preset.Table = QStringLiteral("Sheet1");
    preset.Root = QStringLiteral("12");
    preset.Form = 3;
    preset.Clear = 1;
    preset.UseScript = 1;
    // The text holds a backslash followed by "n", not a line break, and must come back exactly so.
    preset.Script = QStringLiteral("export_op\\nxt");
    // Three pairings give the count from_to_idn and the keys from_to_id0 to from_to_id2; the 0 in
    // the middle must keep its place.
    preset.ColumnMap = {5, 0, 7};
    const QString text = ieImExPresetText(preset);
    QStringList keys;
    QStringList values;
    int32_t count = 0;
    ParSplit(text, keys, values, count);
    // Only the first count entries belong to the text, so the list is cut to them before it is
    // compared.
    keys.resize(count);
    EXPECT_EQ(keys, (QStringList{"isimport", "id", "name", "file", "table", "root", "form", "clear", "no_complete_msg",
                        "use_script", "script", "from_to_idn", "from_to_id0", "from_to_id1", "from_to_id2"}));
    const ImExPreset back = ieImExPresetParse(text);
    EXPECT_TRUE(back.IsImport);
    EXPECT_EQ(back.Name, preset.Name);
    EXPECT_EQ(back.File, preset.File);
    EXPECT_EQ(back.Root, preset.Root);
    EXPECT_EQ(back.Form, 3);
    EXPECT_EQ(back.Clear, 1);
    EXPECT_EQ(back.UseScript, 1);
    EXPECT_EQ(back.Script, preset.Script);
    EXPECT_EQ(back.ColumnMap, preset.ColumnMap);

    // Only "True" marks an import preset; numbers that do not read are 0; a damaged count of
    // pairings reads no more than the window holds.
    QString odd;
    ParSet(odd, QStringLiteral("isimport"), QStringLiteral("true"));
    ParSet(odd, QStringLiteral("form"), QStringLiteral("seven"));
    ParSet(odd, QStringLiteral("from_to_idn"), QStringLiteral("99999999"));
    const ImExPreset damaged = ieImExPresetParse(odd);
    EXPECT_FALSE(damaged.IsImport);
    EXPECT_EQ(damaged.Form, 0);
    // None of the pairings themselves are in the text, yet the map gets its full bounded size from
    // the count alone.
    EXPECT_EQ(damaged.ColumnMap.size(), size_t(presetColumnMapSlots));
}

TEST_F(Presets, IdsAreNeverUsedTwiceAndTheListHoldsAtMost257)
{
    // The counter holds the last id given, so the first preset added gets 2.
    gDbHead.LastImExPresetId = 1;
    EXPECT_EQ(add(true, QStringLiteral("a")), 2);
    EXPECT_EQ(add(false, QStringLiteral("b")), 3);
    EXPECT_EQ(add(true, QStringLiteral("c")), 4);
    // Removing takes a position, so each id is looked up just before its removal. Ids 2, 3 and 4
    // stand at 0, 1 and 2; taking out 4 and then 2 leaves id 3 at position 0.
    ieImExPresetRemove(ieImExPresetFind(4));
    ieImExPresetRemove(ieImExPresetFind(2));
    EXPECT_EQ(names(), QStringList{"b"});
    EXPECT_EQ(ieImExPresetFind(3), 0);
    EXPECT_EQ(ieImExPresetFind(4), -1);
    // The highest id left is 3, so counting on from the list would give 4 again; the counter,
    // still at 4, gives 5.
    EXPECT_EQ(add(true, QStringLiteral("d")), 5) << "the id of a deleted preset is not used again";

    while (!ieImExPresetsFull())
        add(false, QStringLiteral("more"));
    EXPECT_EQ(gDbHead.ImExPresetCount, 257);
    // A refused preset must not use up an id either, so the counter is compared around the failed
    // call.
    const int32_t last = gDbHead.LastImExPresetId;
    EXPECT_EQ(add(false, QStringLiteral("one too many")), -1);
    EXPECT_EQ(gDbHead.ImExPresetCount, 257);
    EXPECT_EQ(gDbHead.LastImExPresetId, last);
}

TEST_F(Presets, ChoosingListsThePresetsOfTheKindOnly)
{
    silenceMessages();
    // With nothing to list, a message is shown and the id passed in comes back unchanged, though
    // no preset has it.
    EXPECT_EQ(ieImExPresetChoose(true, 9), 9) << "no preset at all";
    EXPECT_EQ(takeMessages(), QStringList{txGetText(354, 1)});

    const int32_t import1 = add(true, QStringLiteral("import one"));
    add(false, QStringLiteral("export"));
    const int32_t import2 = add(true, QStringLiteral("import two"));
    ShownList shown;
    answerList(QStringLiteral("ffff%1").arg(import2), &shown, QStringLiteral(KORVA_SCREENSHOT_DIR "/preset-choose.png"));
    // The id passed in only marks the current row; the answer picks the other import preset, and
    // that id is returned.
    EXPECT_EQ(ieImExPresetChoose(true, import1), import2);
    EXPECT_EQ(shown.captions, (QStringList{"import one", "import two"}));
    EXPECT_EQ(shown.currentKey, QStringLiteral("ffff%1").arg(import1));
    EXPECT_EQ(shown.title, txGetText(354, 0));
    // An empty key closes the list without a choice, and the call returns the -1 it was given.
    answerList(QString());
    EXPECT_EQ(ieImExPresetChoose(true, -1), -1) << "closed without a choice";
}

TEST_F(Presets, DeletingRemovesTheTickedOnesAndClosingTheListNone)
{
    const int32_t a = add(false, QStringLiteral("a"));
    add(true, QStringLiteral("b"));
    const int32_t c = add(false, QStringLiteral("c"));
    add(false, QStringLiteral("d"));
    answerChecks({QStringLiteral("ffff%1").arg(a), QStringLiteral("ffff%1").arg(c)}, true);
    ieImExPresetManage(false);
    EXPECT_EQ(names(), (QStringList{"a", "b", "c", "d"})) << "cancelled";
    answerChecks({QStringLiteral("ffff%1").arg(a), QStringLiteral("ffff%1").arg(c)});
    ieImExPresetManage(false);
    // Removing "a" moves "c" from position 2 to 1 and "d" to 2, so a position noted beforehand
    // would hit "d". That "b" and "d" remain shows both ticked presets were found.
    EXPECT_EQ(names(), (QStringList{"b", "d"}));
}

} // namespace
