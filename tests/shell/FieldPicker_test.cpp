// Choosing a field of a record type: which fields each kind offers, the answer, cancelling and
// the messages when nothing suits.
#include "base/LanguageTexts.h"
#include "dialogs/FieldPicker.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectFieldForm.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"
#include "tableview/IconList.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

namespace driver = ui::testing;
using testing::params;

// 12345 must stay unused as an id here, because a case below passes it as a record type that does
// not exist.
constexpr int32_t partsForm = 900;
constexpr int32_t plainForm = 901; // one text field and nothing else

// Reads the list from row 1 until the first row that does not exist, so an empty list gives an
// empty result.
QStringList shownNames(const SelectFieldForm& picker)
{
    QStringList names;
    for (int row = 1; picker.lv2->rowExists(row); ++row)
        names << picker.lv2->cellText(row, iconListTextColumn);
    return names;
}

// The names the picker offers for the kind; the picker is cancelled.
QStringList offered(const QString& kindName, int16_t kindCode)
{
    QStringList names;
    // The answer has to be queued before suPickField is called, because that call returns only
    // once the window is closed. The handler fills names while the picker is still open; if no
    // picker opens, names stays empty.
    driver::answerNextModal([&](QWidget* window) {
        auto& picker = *qobject_cast<SelectFieldForm*>(window);
        names = shownNames(picker);
        // Closing the picker lets suPickField return. Its answer is of no interest here and is
        // dropped.
        driver::click(picker.CancelButt);
    });
    suPickField(partsForm, -1, QString(), QString(), kindName, kindCode);
    return names;
}

// Gives the tests a new database with two record types: Parts, with a broad mix of elements, and
// Notes, with a single text field that few kinds accept.
class FieldPicker : public testing::DatabaseFixture {
protected:
    FieldPicker()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // The old count is the index of the new slot and the count grows in the same step. The
        // slot is then reset, so nothing left in it shows up in the test.
        FormDef& form = formAt(gDatabase.head.FormCount++);
        form = FormDef();
        form.Id = partsForm;
        form.Name = QStringLiteral("Parts");
        const auto add = [&](int32_t id, int16_t kind, const char* name, const QString& par = {}) {
            ElementDef element;
            element.Id = id;
            element.Kind = kind;
            element.Name = QString::fromUtf8(name);
            element.Params = par;
            form.Elements.push_back(element);
        };
        add(101, ElImage, "Photo");
        add(102, ElLabel, "Caption");
        add(103, ElText, "Name");
        // Born differs from Name only in its ttype, which is enough for kind 132 to offer Name and
        // leave Born out.
        add(104, ElText, "Born", params({{"ttype", "3"}}));
        // These three share one element kind and differ only in doing. Kind 121 takes Supplier,
        // 123 takes Shelf and 133 takes Manual, so the filter has to read the parameters as well
        // as the kind.
        add(105, ElValueButton, "Supplier", params({{"doing", "3"}}));
        add(106, ElValueButton, "Shelf", params({{"doing", "6"}}));
        add(107, ElValueButton, "Manual", params({{"doing", "7"}}));
        add(108, ElCombo, "Colour");
        add(109, ElMultiLine, "Notes");
        // Caption, Order, Run and Box are missing from the list of fields holding data. Kind 143
        // brings back Order and Run, while Caption and Box appear in none of the expected lists.
        add(110, ElButton, "Order");
        add(111, ElRelationGrid, "Lines");
        add(112, ElActionText, "Run");
        add(113, ElShape, "Box");
        add(114, ElRichText, "Story");
        // The count is stored apart from the list, so it must be set again whenever an element is
        // added to this set-up.
        form.ElementCount = int16_t(form.Elements.size());

        FormDef& plain = formAt(gDatabase.head.FormCount++);
        plain = FormDef();
        plain.Id = plainForm;
        plain.Name = QStringLiteral("Notes");
        ElementDef text;
        text.Id = 201;
        text.Kind = ElText;
        text.Name = QStringLiteral("Note");
        plain.Elements.push_back(text);
        plain.ElementCount = 1;
        // Rebuilt only after both record types are complete, since elements added later would not
        // be part of this rebuild.
        ieRebuildFieldCache();
        // Drops what the set-up reported, so that a test comparing takeMessages() with an exact
        // list sees only its own messages.
        takeMessages();
    }
    void TearDown() override
    {
        // Problems noted by the driver while it answered windows fail the test here, even when its
        // own checks passed.
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        testing::DatabaseFixture::TearDown();
    }
};

TEST_F(FieldPicker, EachKindOffersItsFieldsInElementOrder)
{
    const QStringList withData{QStringLiteral("Photo"), QStringLiteral("Name"), QStringLiteral("Born"),
        QStringLiteral("Supplier"), QStringLiteral("Shelf"), QStringLiteral("Manual"), QStringLiteral("Colour"),
        QStringLiteral("Notes"), QStringLiteral("Lines"), QStringLiteral("Story")};
    struct Case {
        const char* kindName;
        int16_t kindCode;
        const char* names;
    };
    // A null names means the full withData list. An empty string could not stand for an empty
    // list, since splitting it gives one empty name. With code -1 the kind name decides, as in
    // "mr" and "combo"; otherwise the code does.
    const Case cases[] = {
        {"", -1, nullptr}, // every field holding data
        {"", 200, nullptr}, // a code of no kind: the same
        {"", 108, "Name Born Shelf Colour Notes Story"}, // simple: never the grid
        {"", 112, "Photo Name Born Supplier Shelf Manual Colour Notes Story"},
        {"", 113, "Photo Name Born Supplier Shelf Manual Colour Notes Lines Story"},
        {"mr", -1, "Lines"},
        {"", 121, "Supplier Lines"},
        {"", 123, "Shelf"},
        {"", 132, "Name Notes Story"},
        {"", 133, "Photo Manual"}, // images and file fields
        {"", 143, "Photo Name Born Supplier Shelf Manual Colour Notes Order Lines Run Story"},
        {"combo", -1, "Colour"},
        {"image", 108, "Name Born Shelf Colour Notes Story"}, // the code wins over the name
    };
    for (const Case& c : cases) {
        const QStringList expected
            = c.names ? QString::fromUtf8(c.names).split(u' ') : withData;
        EXPECT_EQ(offered(QString::fromUtf8(c.kindName), c.kindCode), expected)
            << "kind " << c.kindName << " " << c.kindCode;
    }
}

TEST_F(FieldPicker, AnswersTheChosenFieldOrTheCurrentOneWhenCancelled)
{
    QString caption;
    QString label;
    QString selected;
    // Caption, label and selection are read inside the handler, before the click, while the picker
    // still shows what this call set up.
    driver::answerNextModal([&](QWidget* window) {
        auto& picker = *qobject_cast<SelectFieldForm*>(window);
        caption = picker.Caption();
        label = picker.Label1->Caption();
        selected = iconListCurrentKey(*picker.lv2);
        driver::screenshot(&picker, QStringLiteral(KORVA_SCREENSHOT_DIR "/field-picker.png"));
        picker.lv2->setCurrentRow(3);
        driver::click(picker.OkButt);
    });
    // Kind 108 offers Name, Born, Shelf, Colour, Notes, Story, so row 3 is Shelf and the answer is
    // its id 106. The current field 109 is only the row the list opens on.
    EXPECT_EQ(suPickField(partsForm, 109, QString(), QStringLiteral("Field to sort by"), QString(), 108), 106);
    // No caption was passed, so the window falls back to its standard text; the label is the one
    // given.
    EXPECT_EQ(caption, txGetText(1090, 0));
    EXPECT_EQ(label, QStringLiteral("Field to sort by"));
    EXPECT_EQ(selected, QStringLiteral("ffff109"));
    // The picker is a shared window that outlives the call, and its Cancel button's tag tells how
    // the call ended: 0 for a choice, 1 for a cancel, 2 when there was nothing to offer.
    EXPECT_EQ(gSelectFieldForm().CancelButt->Tag(), QStringLiteral("0"));

    // Current field -1: the list opens on its first field; cancelling answers -1.
    driver::answerNextModal([&](QWidget* window) {
        auto& picker = *qobject_cast<SelectFieldForm*>(window);
        caption = picker.Caption();
        selected = iconListCurrentKey(*picker.lv2);
        picker.lv2->setCurrentRow(2);
        driver::click(picker.CancelButt);
    });
    // Kind 133 offers Photo and Manual. Row 2, Manual (107), is selected before cancelling, so the
    // answer -1 shows that a moved selection is ignored.
    EXPECT_EQ(suPickField(partsForm, -1, QStringLiteral("Image field"), QString(), QString(), 133), -1);
    EXPECT_EQ(caption, QStringLiteral("Image field"));
    EXPECT_EQ(selected, QStringLiteral("ffff101"));
    EXPECT_EQ(gSelectFieldForm().CancelButt->Tag(), QStringLiteral("1"));
}

TEST_F(FieldPicker, NothingToOfferShowsTheKindsMessageAndLeavesTwoInTheCancelTag)
{
    struct Case {
        int32_t formId;
        const char* kindName;
        int16_t kindCode;
        int16_t message;
    };
    // The only field of the plain form is an ordinary text, so none of these kinds finds one. The
    // last number picks the message within text 508.
    const Case cases[] = {
        {plainForm, "onlyrel", -1, 2},
        {plainForm, "", 114, 1},
        {plainForm, "combo", -1, 0},
        {12345, "", -1, 0}, // no such form
    };
    for (const Case& c : cases) {
        // Cleared for each case, because the shared window would otherwise still carry the 2 of
        // the case before and the check below would prove nothing.
        gSelectFieldForm().CancelButt->setTag(QString());
        // No window answer is queued, as the picker must not open. The current field 7 comes back
        // unchanged although neither record type has such an element.
        EXPECT_EQ(suPickField(c.formId, 7, QString(), QString(), QString::fromUtf8(c.kindName), c.kindCode), 7);
        EXPECT_EQ(takeMessages(), QStringList{txGetText(508, c.message)}) << c.kindName << c.kindCode;
        EXPECT_EQ(gSelectFieldForm().CancelButt->Tag(), QStringLiteral("2"));
    }
}

} // namespace
} // namespace korva
