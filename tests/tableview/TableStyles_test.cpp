// Table styles as parameter strings: their defaults, the database's list of styles, column
// titles, copying and switching keys, and putting a group field first in the sort.
#include "tableview/StyleFixture.h"

#include "actions/ParValueDescription.h"
#include "base/LanguageTexts.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/TableStyleDefaults.h"
#include "store/TableStyleList.h"
#include "tableview/TableStyleColumns.h"
#include "tableview/TableStyleKeys.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace korva {
namespace {

using testing::formulaField;
using testing::nameField;
using testing::params;
using testing::StyleFixture;
using testing::styleForm;
using testing::typedField;

// The cases run the table-style functions on key/value parameter strings and check the strings,
// return values, messages or button texts that come out. Some work only on a local string, while
// the list and edit-switch cases go through the global gDbHead and gDatabase. Those two call
// tsSetBuiltInStyles first, because their indexes rely on the built-in styles filling entries 0
// and 1.
class TableStyles : public StyleFixture { };

TEST_F(TableStyles, DefaultsGiveEachTypeItsColumns)
{
    // Types 1 and 2 get the same two columns; type 3 appends -5 and -6 after them. The comparison
    // covers order as well as content.
    const struct {
        int32_t type;
        QList<int32_t> columns;
    } cases[] = { { 1, { -3, -2 } }, { 2, { -3, -2 } }, { 3, { -3, -2, -5, -6 } } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        QString style;
        tsSetDefaults(style, styleForm, 2001, c.type, QStringLiteral("Stock"));
        EXPECT_EQ(columnsOf(style), c.columns);
        // The width key is the prefix with the signed id appended, so column -3 is read from
        // "ts_col_width-3". Only that column is 500 wide; the others get 1500.
        for (const int32_t id : c.columns)
            EXPECT_EQ(ParGetNum(style, QStringLiteral("ts_col_width") + QString::number(id)),
                id == -3 ? 500 : 1500);
        EXPECT_EQ(ParGetNum(style, QStringLiteral("ts_sel_colb")), 6553600);
        EXPECT_EQ(ParGetNum(style, QStringLiteral("ts_header")), 1);
    }
}

TEST_F(TableStyles, DefaultsKeepTheKeysTheyDoNotWrite)
{
    // Four of these keys must survive the defaults. The last two hold values that differ from the
    // defaults, so overwriting shows: ts_grid goes from 0 to 1, and ts_col_n from 5 to 2, the
    // number of columns type 1 has.
    QString style = params({ { "cr_11_n", "2" }, { "ts_back_col_u", "1" }, { "ts_group_id0", "11" },
        { "ts_col_title11", "Item" }, { "ts_grid", "0" }, { "ts_col_n", "5" } });
    tsSetDefaults(style, styleForm, 2001, 1, QStringLiteral("Stock"));
    EXPECT_EQ(ParGet(style, QStringLiteral("cr_11_n")), QStringLiteral("2"));
    EXPECT_EQ(ParGet(style, QStringLiteral("ts_back_col_u")), QStringLiteral("1"));
    EXPECT_EQ(ParGet(style, QStringLiteral("ts_group_id0")), QStringLiteral("11"));
    EXPECT_EQ(ParGet(style, QStringLiteral("ts_col_title11")), QStringLiteral("Item"));
    EXPECT_EQ(ParGet(style, QStringLiteral("ts_grid")), QStringLiteral("1"));
    EXPECT_EQ(ParGet(style, QStringLiteral("ts_col_n")), QStringLiteral("2"));
}

TEST_F(TableStyles, NewStylesTakeTheNextIdUntilTheListIsFull)
{
    tsSetBuiltInStyles(gDbHead);
    QString name = QStringLiteral("N-N-M");
    ASSERT_TRUE(tsAddStyle(styleForm, name));
    // The built-in styles take entries 0 and 1, so the first added style lands at index 2.
    const QString& added = gDbHead.TableStyles[2];
    EXPECT_EQ(ParGetNum(added, QStringLiteral("ts_id")), 2001);
    EXPECT_EQ(ParGet(added, QStringLiteral("ts_name")), txGetText(12, 2));
    EXPECT_EQ(name, txGetText(12, 2)) << "the caller gets the name the style took";
    EXPECT_EQ(gDbHead.TableStyles[3], QString()) << "the entry after the last style stays empty";

    // ASSERT_TRUE matters here: a refused add that left the count unchanged would otherwise keep
    // this loop running forever.
    while (gDbHead.TableStyleCount < 256)
        ASSERT_TRUE(tsAddStyle(styleForm, QStringLiteral("More")));
    // Checked before the refused call, so the single message expected afterwards can only come
    // from that call.
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_FALSE(tsAddStyle(styleForm, QStringLiteral("One too many")));
    EXPECT_EQ(takeMessages(), QStringList({ txGetText(850, 3) }));
    EXPECT_EQ(gDbHead.TableStyleCount, 256);
    // Index 256 is read with 256 styles stored, so the array needs one entry more than the limit.
    // That spare entry stays empty even after a refused add.
    EXPECT_EQ(gDbHead.TableStyles[256], QString());
}

TEST_F(TableStyles, FindingByIdStopsAtTheFirstEmptyEntry)
{
    const QString styles[] = { params({ { "ts_id", "1001" } }), QString(), params({ { "ts_id", "2005" } }) };
    EXPECT_EQ(tsFindStyleById(styles, 3, 1001), 0);
    // Id 2005 is present at index 2, but the gap at index 1 ends the search first. Removing a
    // style must therefore not leave a hole in the list.
    EXPECT_EQ(tsFindStyleById(styles, 3, 2005), -1);
    // An entry without ts_id counts as id 0, so searching for 0 gives the index of the gap instead
    // of -1.
    EXPECT_EQ(tsFindStyleById(styles, 3, 0), 1) << "the empty entry is compared before the walk ends";
}

TEST_F(TableStyles, ColumnTitles)
{
    const QString style = params(
        { { "ts_col_title11", "  Item  " }, { "ts_col_title13", "   " }, { "ts_col_title-5", "Shelf" } });
    const struct {
        const char* name;
        int32_t formId;
        int32_t column;
        bool useTitle;
        QString title;
    } cases[] = {
        { "own title, trimmed", styleForm, nameField, true, QStringLiteral("Item") },
        { "own title not wanted", styleForm, nameField, false, QStringLiteral("Name") },
        { "blank title gives the field's name", styleForm, formulaField, true, QStringLiteral("Total") },
        { "system column", styleForm, -5, false, txGetText(855, 5) },
        { "system column with its own title", styleForm, -5, true, QStringLiteral("Shelf") },
        { "negative id that is no system column", styleForm, -7, true, QString() },
        { "field the form lost", styleForm, 99, true, QString() },
        { "form that does not exist", 555, typedField, true, QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tsGetColumnTitle(style, c.formId, c.column, c.useTitle), c.title);
    }
}

TEST_F(TableStyles, CopyingTakesStyleAndRuleKeysOnly)
{
    const QString source = params({ { "ts_id", "2002" }, { "ts_form_id", "3" }, { "ts_grid", "0" },
        { "cr_11_n", "3" }, { "rel_sort", "3;11" }, { "sort", "3" } });
    QString kept = params({ { "ts_id", "2009" }, { "ts_form_id", "7" }, { "rel_sort", "mine" } });
    tsCopyStyleKeys(kept, source, true);
    // Comparing the whole string also fixes the key order: existing keys stay in place and copied
    // ones are appended. The source's sort must not appear, and rel_sort keeps its own value.
    EXPECT_EQ(kept,
        params({ { "ts_id", "2009" }, { "ts_form_id", "7" }, { "rel_sort", "mine" }, { "ts_grid", "0" },
            { "cr_11_n", "3" } }));

    QString taken = params({ { "ts_id", "2009" } });
    // With false, the source's identity is copied too: ts_id 2009 is overwritten with 2002, and
    // the missing ts_form_id is added.
    tsCopyStyleKeys(taken, source, false);
    EXPECT_EQ(ParGet(taken, QStringLiteral("ts_id")), QStringLiteral("2002"));
    EXPECT_EQ(ParGet(taken, QStringLiteral("ts_form_id")), QStringLiteral("3"));
}

TEST_F(TableStyles, EditingIsSwitchedInEveryStringThatHoldsAStyle)
{
    tsSetBuiltInStyles(gDbHead);
    gDatabase.head.SavedQueryCount = 2;
    // ts_header is what sets this query apart from the next one, which has only a sort and must
    // stay untouched.
    gDatabase.head.SavedQueries[0].Params = params({ { "ts_header", "1" }, { "sort", "7" } });
    gDatabase.head.SavedQueries[1].Params = params({ { "sort", "7" } });
    ElementDef& grid = form().Elements[9];
    // A ts_header of 0 still marks a style: the key's presence counts, not its value.
    grid.Params = params({ { "ts_header", "0" } });
    const QString plainElement = form().Elements[0].Params;

    tsSetEditAllowAll(QStringLiteral("other_key"), QStringLiteral("1"));
    EXPECT_EQ(ParGet(gDbHead.TableStyles[0], QStringLiteral("ts_edit_allow")), QString());

    // The key is passed without its prefix and stored as ts_edit_allow.
    tsSetEditAllowAll(QStringLiteral("edit_allow"), QStringLiteral("1"));
    EXPECT_EQ(ParGet(gDbHead.TableStyles[0], QStringLiteral("ts_edit_allow")), QStringLiteral("1"));
    EXPECT_EQ(ParGet(gDbHead.TableStyles[1], QStringLiteral("ts_edit_allow")), QStringLiteral("1"));
    EXPECT_EQ(
        ParGet(gDatabase.head.SavedQueries[0].Params, QStringLiteral("ts_edit_allow")), QStringLiteral("1"));
    EXPECT_EQ(gDatabase.head.SavedQueries[1].Params, params({ { "sort", "7" } }));
    EXPECT_EQ(ParGet(grid.Params, QStringLiteral("ts_edit_allow")), QStringLiteral("1"));
    EXPECT_EQ(form().Elements[0].Params, plainElement);
    // The saved queries live in a global, so the count is reset for whatever runs next. The EXPECT
    // checks above do not end the test when they fail, so this line is still reached.
    gDatabase.head.SavedQueryCount = 0;
}

TEST_F(TableStyles, RuleButtonShowsTheColumnsRuleCount)
{
    QPushButton button;
    tsShowRuleCount(button, params({ { "cr_11_n", "3" } }), nameField);
    EXPECT_EQ(button.text(), QStringLiteral("<=> 3"));
    // The only rule count belongs to column 11, so another column shows the bare sign, not a zero.
    tsShowRuleCount(button, params({ { "cr_11_n", "3" } }), typedField);
    EXPECT_EQ(button.text(), QStringLiteral("<=>"));
}

TEST_F(TableStyles, NewGroupFieldBecomesTheFirstSortKey)
{
    // A sort string starts with the form id, here 7, followed by field ids that may carry a z
    // suffix. In "7;5;7" the last 7 is therefore a field.
    const struct {
        const char* name;
        const char* sort;
        // The previous group field is replaced only when it is the first key, and its suffix
        // stays: "7;3z;5" becomes "7;9z;5". In "7;1;2;3;4" field 3 comes third, so it is kept and
        // 9 goes in front.
        int32_t previous;
        const char* group;
        QString expected;
    } cases[] = {
        { "put in front", "7;5;7", 3, "9", QStringLiteral("7;9;5;7") },
        { "moved to the front", "7;5;9;7", 3, "9", QStringLiteral("7;9;5;7") },
        { "replaces the previous group field", "7;3z;5", 3, "9", QStringLiteral("7;9z;5") },
        { "already first", "7;9z;5", 3, "9", QStringLiteral("7;9z;5") },
        { "no group field", "7;5", 3, "0", QStringLiteral("7;5") },
        { "no sort yet", "", 0, "9", QStringLiteral("7;9") },
        { "four keys: the last falls off", "7;1;2;3;4", 3, "9", QStringLiteral("7;9;1;2;3") },
        { "the sort takes the form", "3;5", 8, "9", QStringLiteral("7;9;5") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString style = params({ { "ts_sort", c.sort }, { "ts_group_id0", c.group } });
        QPushButton button;
        // The style already holds the new group field under ts_group_id0, so the previous one has
        // to be passed separately.
        tsPutGroupFirstInSort(
            style, c.previous, QStringLiteral("ts_group_id0"), QStringLiteral("ts_sort"), &button, styleForm);
        EXPECT_EQ(ParGet(style, QStringLiteral("ts_sort")), c.expected);
        // The button text must match the resulting sort, including the cases where the sort does
        // not change.
        EXPECT_EQ(button.text(), pvDescribeParValue(130, c.expected));
    }
}

} // namespace
} // namespace korva
