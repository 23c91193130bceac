// The column list of a table style and the column chooser: which columns are offered in which
// order and state, and what the user's choice, a cancel and deleted fields do to the style.
#include "dialogs/TableViewColumns.h"

#include "base/LanguageTexts.h"
#include "dialogs/FontDialogs.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectFieldForm.h"
#include "tableview/CheckList.h"
#include "tableview/StyleFixture.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace korva {
namespace {

namespace driver = ui::testing;
using testing::StyleFixture;

// An id that no field of the fixture's form has, so a style naming it looks like one whose field
// was deleted.
constexpr int32_t deletedField = 99;

// Builds a caption as the check list expects it: character 8, a state digit, then the text. The
// tests below use 0 for not ticked, 1 for ticked and 2 for a locked column.
QString row(char state, const QString& text)
{
    return QString(QChar(8)) + QLatin1Char(state) + text;
}

// Acts on the next chooser once it is shown.
void answerChooser(std::function<void(SelectFieldForm&)> act)
{
    driver::answerNextModal([act](QWidget* window) {
        auto* picker = qobject_cast<SelectFieldForm*>(window);
        // A failed assertion leaves only this lambda, which keeps act from getting a null form;
        // the test itself goes on.
        ASSERT_NE(picker, nullptr);
        act(*picker);
    });
}

// Ticks exactly the rows of the keys (locked rows stay ticked) and confirms.
void tickOnly(SelectFieldForm& picker, const QStringList& keys)
{
    grid::Grid& list = *picker.ListGrid;
    // Walks display positions, not row numbers, and includes rowCount itself; positions that give
    // no data row are skipped by the test for r <= 0.
    for (int position = 0; position <= list.rowCount(); ++position) {
        const int r = list.rowAtPosition(position);
        // A locked row has a read-only state cell. Skipping it leaves its tick as the chooser set
        // it, whatever the keys say.
        if (r <= 0 || list.cellReadOnly(r, checkListStateColumn))
            continue;
        list.setCellValue(
            r, checkListStateColumn, keys.contains(list.cellText(r, checkListKeyColumn)) ? 1 : 0);
    }
    driver::click(picker.OkButt);
}

// Gives every test the same style, with a retitled column, a locked one and a deleted field, and
// fails a test whose windows reported problems to the driver.
class TableViewColumns : public StyleFixture {
protected:
    void SetUp() override
    {
        StyleFixture::SetUp();
        // The order matters, since the tests expect the shown columns back in it. Positive ids are
        // fields of the form, negative ones are special fields.
        style = styleOf({ testing::nameField, -3, deletedField, testing::systemField, -25 });
        ParSet(style, QStringLiteral("ts_col_title11"), QStringLiteral("Item"));
        ParSet(style, QStringLiteral("ts_col_lock-3"), QStringLiteral("1"));
        ParSet(style, QStringLiteral("ts_col_lock16"), QStringLiteral("1")); // locked but not shown
    }

    void TearDown() override
    {
        // The problems are taken before the base class cleans up, so they are counted for the test
        // that caused them.
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        StyleFixture::TearDown();
    }

    QString style;
};

TEST_F(TableViewColumns, ShownColumnsComeFirstThenTheFormsFieldsThenTheSpecialFields)
{
    // Spare entries past the form's element count are no fields.
    form().Elements.resize(form().Elements.size() + 2);
    QStringList keys;
    QStringList captions;
    QStringList icons;
    int32_t count = 0;
    suListTableViewColumns(style, keys, captions, icons, count, false);
    // Four shown columns, nine fields and eleven special fields make 24 entries. The locked field
    // 16 is left out although the style names it; the second call below, with true as its last
    // argument, brings it back as entry 25.
    const QStringList expectedKeys = { "ffff11", "ffff-3", "ffff99", "ffff-25", // shown, in style order
        "ffff12", "ffff13", "ffff14", "ffff15", "ffff17", "ffff18", "ffff19", "ffff20", "ffff21", // fields
        "ffff-2", "ffff-41", "ffff-51", "ffff-6", "ffff-5", "ffff-26", "ffff-250", "ffff-251", "ffff-252",
        "ffff-253", "ffff-256" };
    ASSERT_EQ(count, expectedKeys.size());
    // Only the first count entries are compared, as count and not the length of the lists tells
    // how many are valid.
    EXPECT_EQ(keys.mid(0, count), expectedKeys);
    EXPECT_EQ(captions[0], row('1', QStringLiteral("Item")));
    EXPECT_EQ(captions[1], row('2', txGetText(855, 1))) << "a locked column is fixed";
    EXPECT_EQ(captions[2], row('1', QString())) << "a deleted field stays listed as shown";
    EXPECT_EQ(captions[4], row('0', QStringLiteral("Password")));
    // Index 13 is the first special field, -2, after four shown columns and nine fields.
    EXPECT_EQ(captions[13], row('0', txGetText(855, 0))) << "-25 shown does not count as -2 shown";
    EXPECT_EQ(icons[0], QStringLiteral("dbnext"));

    suListTableViewColumns(style, keys, captions, icons, count, true);
    EXPECT_EQ(count, expectedKeys.size() + 1);
    EXPECT_TRUE(keys.mid(0, count).contains(QStringLiteral("ffff16")))
        << "locked fields are offered when asked";
}

TEST_F(TableViewColumns, ChoiceKeepsTheShownOrderAndAddsTheNewColumnsBehind)
{
    // The answer has to be set before the chooser is called, because that call returns only when
    // the modal window is closed.
    answerChooser([](SelectFieldForm& picker) {
        QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
        driver::screenshot(&picker, QStringLiteral(KORVA_SCREENSHOT_DIR "/column-chooser.png"));
        EXPECT_EQ(picker.Caption(), txGetText(850, 1));
        tickOnly(picker, { "ffff11", "ffff99", "ffff-25", "ffff12", "ffff-250" });
    });
    const QString chosen = suChooseTableViewColumns(style);
    EXPECT_FALSE(gChooserCancelled);
    // Traced from the style 11, -3, 99, 16, -25: -3 is not among the ticked keys but stays because
    // it is locked, 99 is ticked yet dropped as deleted, and 16 was not offered. The new columns
    // 12 and -250 follow behind.
    EXPECT_EQ(
        columnsOf(chosen), QList<int32_t>({ testing::nameField, -3, -25, testing::passwordField, -250 }))
        << "the deleted field is dropped after the choice";
    EXPECT_EQ(ParGetNum(chosen, QStringLiteral("ts_col_width12")), 1500) << "a new column gets its defaults";
    EXPECT_EQ(ParGet(chosen, QStringLiteral("ts_col_title11")), QStringLiteral("Item"));
}

TEST_F(TableViewColumns, UntickingEveryColumnGivesTheDefaultColumns)
{
    // The lock on -3 has to go first. A locked row would keep its tick, the choice would not be
    // empty and the default columns would not be used.
    QString unlocked = style;
    ParSet(unlocked, QStringLiteral("ts_col_lock-3"), QStringLiteral("0"));
    answerChooser([](SelectFieldForm& picker) { tickOnly(picker, {}); });
    EXPECT_EQ(columnsOf(suChooseTableViewColumns(unlocked)), QList<int32_t>({ -3, -2 }));
    EXPECT_FALSE(gChooserCancelled);
}

TEST_F(TableViewColumns, CancelKeepsTheColumnsButDropsDeletedFields)
{
    answerChooser([](SelectFieldForm& picker) { driver::click(picker.CancelButt); });
    const QString kept = suChooseTableViewColumns(style);
    EXPECT_TRUE(gChooserCancelled);
    // Only 99 goes. Field 16 stays here, unlike after a confirmed choice, because a cancel starts
    // from the style's own columns and not from the ticked rows.
    EXPECT_EQ(columnsOf(kept), QList<int32_t>({ testing::nameField, -3, testing::systemField, -25 }));
}

} // namespace
} // namespace korva
