// Combo elements on the main window: their lists (fixed, chosen by another field, records'
// texts), choosing an item, the list-edit entry and adding an item typed by the user.
#include "ElementsFixture.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "dialogs/InputForm.h"
#include "forms/ComboElements.h"
#include "forms/ComboItems.h"
#include "store/Database.h"
#include "store/NetMode.h"
#include "store/UsersGroups.h"

#include <QScopedValueRollback>

using namespace korva;
using korva::testing::params;
using korva::testing::driver::answerNextModal;

namespace {

// Follows a combo's list from its source to the stored value. frSplitList cuts a list text into
// items, frGetComboItems picks the source by the element's parameters, and frFillCombo puts the
// items into the control and appends the list-edit entry where there is one. A choice or an added
// item then goes back into the record, and runs collects the change actions it set off. Parameters
// are changed in place and reach the control only at the next fill. An answer to an input box has
// to be queued before the call that opens the box, since that call waits for it.
class ComboElements : public korva::testing::ElementsFixture {
protected:
    // The user answers the next input box with the text.
    static void answerWith(const QString& text)
    {
        // The text is captured by copy because the box opens only after this function has
        // returned.
        answerNextModal([text](QWidget* window) {
            auto* input = dynamic_cast<InputForm*>(window);
            ASSERT_NE(input, nullptr);
            input->Text1->setText(text);
            korva::testing::driver::click(input->OkButt);
        });
    }

    QStringList comboItems(int16_t elementIndex)
    {
        QStringList texts;
        // A count that was never written would stay at -1 and fail the comparison with the list's
        // size.
        int32_t count = -1;
        frGetComboItems(gear, elementIndex, gDatabase.curRecord, texts, count);
        EXPECT_EQ(count, texts.size());
        return texts;
    }

    // Item 0 is the entry of a combo with a list of its own, item 1 that of a combo listing
    // records' texts.
    static QString editEntry(int16_t item) { return txGetText(5465, item); }
};

TEST(ComboLists, SplittingAListTextKeepsEmptyItemsAndOrdersByCharacterCodes)
{
    const struct {
        const char* name;
        const char* text;
        int32_t sortMode;
        QStringList items;
    } cases[] = {
        { "a trailing separator gives an empty last item", "A\r\nB\r\n", 2, { "A", "B", "" } },
        { "which comes first in ascending order", "A\r\nB\r\n", 0, { "", "A", "B" } },
        { "an empty text gives no items", "", 0, {} },
        { "an empty text between separators is an item", "x\r\n\r\ny", 2, { "x", "", "y" } },
        { "capitals sort before small letters", "apple\r\nZebra\r\nMango", 0, { "Mango", "Zebra", "apple" } },
        { "descending", "apple\r\nZebra\r\nMango", 1, { "apple", "Zebra", "Mango" } },
        { "a lone LF separates nothing", "a\nb\r\nc", 2, { "a\nb", "c" } },
        { "other sort modes keep the text's order", "b\r\na", 7, { "b", "a" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stale item and the count of -1 show that both results are replaced, even when the
        // text is empty.
        QStringList items { QStringLiteral("old") };
        int32_t count = -1;
        frSplitList(QString::fromUtf8(c.text), c.sortMode, items, count);
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(count, c.items.size());
    }

    // The last item takes the rest of a longer text, separators and all.
    QStringList lines;
    // Two lines more than fit. With a limit of 5 the lines would be 0 to 6, and the fifth item
    // would hold 4, 5 and 6 with their separators.
    for (int i = 0; i < comboListMaxItems + 2; ++i)
        lines << QString::number(i);
    QStringList items;
    int32_t count = 0;
    frSplitList(lines.join(QStringLiteral("\r\n")), 2, items, count);
    // The indexing below needs the full count, so a wrong one ends the test here.
    ASSERT_EQ(count, comboListMaxItems);
    EXPECT_EQ(items[comboListMaxItems - 2], QString::number(comboListMaxItems - 2));
    EXPECT_EQ(items.last(),
        QStringLiteral("%1\r\n%2\r\n%3")
            .arg(comboListMaxItems - 1)
            .arg(comboListMaxItems)
            .arg(comboListMaxItems + 1));
}

TEST_F(ComboElements, ARecordsValueIsShownAndAChosenItemIsStoredSpreadAndAnnouncedOnce)
{
    ui::ComboBox* sizes = combo(size);
    ASSERT_NE(sizes, nullptr);
    EXPECT_EQ(items(*sizes), (QStringList { "S", "M", "L" })) << "kept in the list's own order";
    EXPECT_EQ(sizes->Text(), QStringLiteral("M"));
    EXPECT_EQ(listed(id(size)), QStringLiteral("M"));

    korva::testing::driver::choose(sizes, QStringLiteral("L"));
    EXPECT_EQ(value(id(size)), QStringLiteral("L"));
    EXPECT_EQ(listed(id(size)), QStringLiteral("L")) << "spread at once";
    EXPECT_EQ(runs, QStringList { QStringLiteral("size=L") })
        << "the change action ran once, after the store";

    // A change the program makes while filling is no choice of the user.
    {
        // The flag is put back at the closing brace, so later choices count as the user's again.
        QScopedValueRollback ignore(gIgnoreControlEvents, true);
        sizes->setListIndex(0);
    }
    EXPECT_EQ(value(id(size)), QStringLiteral("L"));
    EXPECT_EQ(runs.size(), 1);
}

TEST_F(ComboElements, AListChosenByAnotherFieldFollowsThatFieldsValue)
{
    ui::ComboBox* towns = combo(town);
    ASSERT_NE(towns, nullptr);
    EXPECT_EQ(items(*towns), (QStringList { "Berlin", "Bonn" })) << "the list kept under DE, ascending";
    EXPECT_EQ(towns->Text(), QStringLiteral("Berlin"));

    korva::testing::driver::choose(combo(country), QStringLiteral("FR"));
    EXPECT_EQ(items(*towns), QStringList { QStringLiteral("Paris") });
    EXPECT_EQ(value(id(town)), QStringLiteral("Paris")) << "its value not in the new list: the first item";

    // A value with no list of its own gives no items, and the combo one empty item.
    int16_t position = -2;
    // Writing to the record directly bypasses the country combo, so the town combo keeps its old
    // items until it is filled below.
    qePutData(gDatabase.curRecord, id(country), QStringLiteral("IT"), position);
    EXPECT_TRUE(comboItems(town).isEmpty());
    frFillCombo(form, gear, town, gDatabase.curRecord);
    EXPECT_EQ(items(*towns), QStringList { QString() });
}

TEST_F(ComboElements, AListOfRecordsTextsHasAnEmptyItemForARecordOfAnotherFormAndTheEditEntryLast)
{
    ui::ComboBox* makers = combo(supplier);
    ASSERT_NE(makers, nullptr);
    EXPECT_EQ(items(*makers), (QStringList { "Zeta", "", "Acme", editEntry(1) })) << "in the folder's order";
    // The edit entry carries item data 1 and a record's text 0, so the two differ by more than
    // their wording.
    EXPECT_EQ(makers->ItemData(3), 1);
    EXPECT_EQ(makers->ItemData(0), 0);
    EXPECT_EQ(makers->Text(), QStringLiteral("Acme"));

    ParSet(element(gear, supplier).Params, QStringLiteral("combo_sort"), QStringLiteral("0"));
    // Sorted ascending, the empty text comes first. The edit entry is absent because it is added
    // when the control is filled, not when the items are gathered.
    EXPECT_EQ(comboItems(supplier), (QStringList { "", "Acme", "Zeta" }));

    // Choosing the list-edit entry changes nothing: the combo shows the value again.
    korva::testing::driver::choose(makers, editEntry(1));
    EXPECT_EQ(value(id(supplier)), QStringLiteral("Acme"));
    EXPECT_EQ(makers->Text(), QStringLiteral("Acme"));
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(ComboElements, SettingsThatDoNotParseOrNameWhatIsMissingGiveEmptyItemsAndNoMessage)
{
    // The ids are read from the definitions, so in each case only the setting it names is wrong.
    const QString makerField = QString::number(element(maker, 0).Id);
    const QString makerForm = QString::number(formAt(maker).Id);
    const QString listOf = QStringLiteral("09 F %1").arg(suppliers);
    const struct {
        const char* name;
        QString params;
        // A missing field or form still leaves one item for each of the three records, though an
        // empty one, while a missing folder leaves no records and so no items.
        QStringList items;
    } cases[] = {
        { "a type that is no number reads as the fixed list",
            params({ { "combo_type", "many" }, { "liststr", "b\r\na" } }), { "a", "b" } },
        { "an unknown type", params({ { "combo_type", "5" }, { "liststr", "a" } }), {} },
        { "a damaged parameter string", QStringLiteral("liststr"), {} },
        { "a sort mode that is no number sorts ascending",
            params({ { "combo_sort", "up" }, { "liststr", "b\r\na" } }), { "a", "b" } },
        { "a folder that does not exist",
            params({ { "combo_type", "2" }, { "base_recss", "09 F 987654" },
                { "base_formid", qPrintable(makerForm) }, { "base_fieldid", qPrintable(makerField) } }),
            {} },
        { "a field that does not exist",
            params({ { "combo_type", "2" }, { "base_recss", qPrintable(listOf) },
                { "base_formid", qPrintable(makerForm) }, { "base_fieldid", "987654" },
                { "combo_sort", "2" } }),
            { "", "", "" } },
        { "a form that does not exist",
            params({ { "combo_type", "2" }, { "base_recss", qPrintable(listOf) }, { "base_formid", "987654" },
                { "base_fieldid", qPrintable(makerField) } }),
            { "", "", "" } },
        { "a field to choose by that does not exist",
            params({ { "combo_type", "1" }, { "base_on", "987654" }, { "liststr_", "only" } }), { "only" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole parameter string is replaced, so no setting carries over from the case before.
        element(gear, supplier).Params = c.params;
        EXPECT_EQ(comboItems(supplier), c.items);
        frFillCombo(form, gear, supplier, gDatabase.curRecord);
        EXPECT_EQ(items(*combo(supplier)), c.items.isEmpty() ? QStringList { QString() } : c.items)
            << "never an empty combo";
        EXPECT_TRUE(takeMessages().isEmpty());
    }
    // Indexes outside the forms table give nothing.
    QStringList texts { QStringLiteral("old") };
    int32_t count = -1;
    // The first call has a form index below the table and the second an element index beyond the
    // form's elements; the old item must be gone after them.
    frGetComboItems(-1, 0, gDatabase.curRecord, texts, count);
    frGetComboItems(gear, 99, gDatabase.curRecord, texts, count);
    EXPECT_TRUE(texts.isEmpty());
    EXPECT_EQ(count, 0);
}

TEST_F(ComboElements, AnAddedItemJoinsTheElementsListAndBecomesTheValue)
{
    ParSet(element(gear, size).Params, QStringLiteral("canedit"), QStringLiteral("1"));
    // The permission to edit adds the entry to the combo only when it is filled again.
    frFillCombo(form, gear, size, gDatabase.curRecord);
    ui::ComboBox* sizes = combo(size);
    ASSERT_EQ(items(*sizes), (QStringList { "S", "M", "L", editEntry(0) }));

    answerWith(QStringLiteral("XL"));
    // The last argument picks the combo by a number of its own, not by element index: 0 is the
    // size combo here, and 2 is the town combo in the next test.
    addComboItem(form, gDatabase.curRecord, 0);
    EXPECT_EQ(
        ParGet(element(gear, size).Params, QStringLiteral("liststr")), QStringLiteral("S\r\nM\r\nL\r\nXL"));
    // The new item is appended to the combo as it stands, which is why it follows the entry. A
    // fresh fill would put the entry last again.
    EXPECT_EQ(items(*sizes), (QStringList { "S", "M", "L", editEntry(0), "XL" }))
        << "after the list-edit entry";
    EXPECT_EQ(sizes->Text(), QStringLiteral("XL"));
    EXPECT_EQ(value(id(size)), QStringLiteral("XL"));
    EXPECT_EQ(listed(id(size)), QStringLiteral("XL"));
    EXPECT_EQ(runs, QStringList { QStringLiteral("size=XL") });

    // A text framed by blanks is added as typed but chooses the item it names.
    answerWith(QStringLiteral(" S "));
    addComboItem(form, gDatabase.curRecord, 0);
    EXPECT_EQ(items(*sizes).last(), QStringLiteral(" S "));
    // The search ignores the blanks and meets the old S at index 0 before the new item at the end,
    // yet the record keeps the blanks.
    EXPECT_EQ(sizes->ListIndex(), 0);
    EXPECT_EQ(value(id(size)), QStringLiteral(" S "));

    // An item already in the list, an empty answer and a cancelled box change nothing.
    const QString list = ParGet(element(gear, size).Params, QStringLiteral("liststr"));
    const int count = sizes->ListCount();
    answerWith(QStringLiteral("M"));
    addComboItem(form, gDatabase.curRecord, 0);
    answerWith(QString());
    addComboItem(form, gDatabase.curRecord, 0);
    answerNextModal(
        [](QWidget* window) { korva::testing::driver::click(dynamic_cast<InputForm*>(window)->CancelButt); });
    addComboItem(form, gDatabase.curRecord, 0);
    EXPECT_EQ(ParGet(element(gear, size).Params, QStringLiteral("liststr")), list);
    EXPECT_EQ(sizes->ListCount(), count);
    EXPECT_EQ(value(id(size)), QStringLiteral(" S "));
}

TEST_F(ComboElements, AnEmptyListGainsAnEmptyFirstItemAndAListOfAnotherSourceStillKeepsTheItem)
{
    answerWith(QStringLiteral("Lyon"));
    ParSet(element(gear, town).Params, QStringLiteral("canedit"), QStringLiteral("1"));
    addComboItem(form, gDatabase.curRecord, 2);
    // The element's plain list was empty. Joining the empty text, a separator and the new item
    // makes the empty text count as a first item.
    EXPECT_EQ(ParGet(element(gear, town).Params, QStringLiteral("liststr")), QStringLiteral("\r\nLyon"));
    // The item went into the plain list although the combo shows the one kept under DE; the record
    // takes the value all the same.
    EXPECT_EQ(value(id(town)), QStringLiteral("Lyon"));
}

TEST_F(ComboElements, NoItemIsAddedForAReaderAndTheFormsListStaysAsItIsOnASharedDatabase)
{
    // Shared: each copy of the program holds its own forms, so the item stays the record's value.
    {
        // The shared mode ends with this block, so the reader below is refused on an unshared
        // database, by access alone.
        QScopedValueRollback shared(gNetMode, int16_t(1));
        answerWith(QStringLiteral("XS"));
        addComboItem(form, gDatabase.curRecord, 0);
    }
    EXPECT_EQ(ParGet(element(gear, size).Params, QStringLiteral("liststr")), QStringLiteral("S\r\nM\r\nL"));
    EXPECT_EQ(value(id(size)), QStringLiteral("XS"));

    gDatabase.groups.push_back(GroupDef { 9, QStringLiteral("Readers"), 1, {}, {} });
    // The count is held apart from the vector and has to follow it, or the new group would lie
    // beyond the counted ones.
    gDatabase.groupCount = int32_t(gDatabase.groups.size());
    korva::testing::addUser(9, QStringLiteral("Reader"), 9);
    // The user just added is the last one, hence the count less one.
    korva::testing::loginAs(gUserCount - 1);
    // Messages left by the steps above are cleared, so the single one counted below comes from the
    // refused addition.
    takeMessages();
    addComboItem(form, gDatabase.curRecord, 0); // no input box is answered: none may show
    EXPECT_EQ(takeMessages().size(), 1) << "the store's message";
    EXPECT_EQ(ParGet(element(gear, size).Params, QStringLiteral("liststr")), QStringLiteral("S\r\nM\r\nL"));
    EXPECT_EQ(value(id(size)), QStringLiteral("XS"));
}

TEST_F(ComboElements, EnterInAComboTheUserMayNotExtendAndOtherKeysAddNothing)
{
    // With no input box answered, none may show.
    ui::ComboBox* sizes = combo(size);
    korva::testing::driver::press(sizes, Qt::Key_Return);
    // The same key again, handed straight to the handler as character code 13, so the refusal does
    // not hang on how the control passes keys on.
    elsComboKeyPress(form, gDatabase.curRecord, 0, 13);
    ParSet(element(gear, size).Params, QStringLiteral("canedit"), QStringLiteral("1"));
    // Now adding is allowed, so it is the key alone that keeps the input box away.
    elsComboKeyPress(form, gDatabase.curRecord, 0, u'a');
    EXPECT_EQ(ParGet(element(gear, size).Params, QStringLiteral("liststr")), QStringLiteral("S\r\nM\r\nL"));
    // An input box nobody answered would be reported here.
    EXPECT_TRUE(korva::testing::driver::takeProblems().isEmpty());
}

} // namespace
