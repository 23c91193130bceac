// Mapping the fields of one form onto another in the selection window: the start by position,
// choosing targets from the menu by double click and right click, one source per target, the
// check of the pairs on OK, and Cancel.
#include "base/LanguageTexts.h"
#include "common/TextHelpers.h"
#include "dialogs/ListPicker.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Scale.h"
#include "platform/ui/testing/Driver.h"
#include "records/FieldMap.h"
#include "records/SelectFieldForm.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "support/DatabaseFixture.h"
#include "support/DialogAnswers.h"
#include "support/QStringPrinting.h"
#include "tableview/IconList.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace korva {
namespace {

namespace driver = ui::testing;

// A form added to the database's forms with the elements (id, kind, name).
FormDef& addForm(int32_t id, const QString& name, std::initializer_list<std::tuple<int32_t, int16_t, const char*>> elements)
{
    // The new form takes the first free place in the global table: the old count is its index and
    // the increment makes it count as used. The reference points into that table, so the lines
    // below change the stored form itself.
    FormDef& form = formAt(gDatabase.head.FormCount++);
    // A fresh definition is assigned first, so nothing that stood in this place before shows
    // through in the new form.
    form = FormDef {};
    form.Id = id;
    form.Name = name;
    for (const auto& [elementId, kind, elementName] : elements) {
        ElementDef element;
        element.Id = elementId;
        element.Kind = kind;
        element.Name = QString::fromUtf8(elementName);
        form.Elements.push_back(element);
    }
    // The count is stored beside the list and must agree with it, so it is set after the last
    // element has been added.
    form.ElementCount = int16_t(form.Elements.size());
    return form;
}

// Queues the steps for the mapping window and must run before suMapFormFields, which returns only
// after the window has closed. The steps may therefore write to locals of the test by reference.
// If another window opens instead, the assertion leaves only this inner function and the steps are
// not run.
void answerMapping(std::function<void(SelectFieldForm&)> act)
{
    driver::answerNextModal([act](QWidget* window) {
        auto* picker = qobject_cast<SelectFieldForm*>(window);
        ASSERT_NE(picker, nullptr);
        act(*picker);
    });
}

// The captions in list order, one string per source field. Data rows count from 1, and the first
// number without a row ends the loop, so an empty list gives an empty result.
QStringList rowCaptions(const grid::Grid& list)
{
    QStringList captions;
    for (int row = 1; list.rowExists(row); ++row)
        captions << list.cellText(row, iconListTextColumn);
    return captions;
}

// Finds a field's row by its key, which is "eeee" followed by the element id: field 4 is looked up
// as "eeee4". The result is 0 when no row has that key, a number the search itself does not use
// because it starts at 1.
int rowOf(const grid::Grid& list, int32_t sourceId)
{
    for (int row = 1; list.rowExists(row); ++row)
        if (list.rowKey(row) == QStringLiteral("eeee%1").arg(sourceId))
            return row;
    return 0;
}

// Opens the target menu on the source field's row, by double click or by right click, and
// chooses the target by its caption.
void chooseTarget(SelectFieldForm& picker, int32_t sourceId, const QString& target, bool rightClick = false)
{
    grid::Grid& list = *picker.lv2;
    // The cell area is in twips and relative to the grid, while the driver clicks in pixels
    // relative to the viewport. The centre is therefore converted to pixels first and then mapped.
    const QRect area = list.cellArea(rowOf(list, sourceId), iconListTextColumn);
    const QPoint at = list.viewport()->mapFrom(&list,
        QPoint(ui::pixelsFromTwips(area.center().x()), ui::pixelsFromTwips(area.center().y())));
    // The answer has to be waiting before the click, because the menu opens while the click is
    // being handled.
    driver::answerNextPopup(target);
    if (rightClick) {
        // A plain click on the same cell comes first, so that the right click lands on a row that
        // has already been clicked.
        driver::click(list.viewport(), at);
        driver::click(list.viewport(), at, Qt::RightButton);
    } else {
        driver::doubleClick(list.viewport(), at);
    }
}

// Gives the tests two forms whose fields differ in kind. Parts uses the ids 1 to 4 and Stock 10 to
// 13, so an id in the map shows at once which form it belongs to.
class FieldMapping : public testing::DatabaseFixture {
protected:
    FieldMapping()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // The member is a copy of the definition, so it does not depend on the table when the
        // second form is added.
        parts = addForm(901, QStringLiteral("Parts"),
            {{1, ElText, "Name"}, {2, ElLabel, "Heading"}, {3, ElImage, "Photo"}, {4, ElText, "Code"}});
        stock = addForm(902, QStringLiteral("Stock"),
            {{10, ElText, "Title"}, {11, ElImage, "Picture"}, {12, ElButton, "Run"}, {13, ElFlag, "In stock"}});
        // The menu caption for "no target", which is also what a list row shows after the arrow
        // while its field is unmapped.
        none = txGetText(1502, 1);
    }
    void TearDown() override
    {
        // What the driver noted during the test fails it here. This check runs for each test of
        // the class, including the one that has no expectations in its body.
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        DatabaseFixture::TearDown();
    }
    QString row(const char* source, const QString& target) const
    {
        return QString::fromUtf8(source) + QStringLiteral(" -> ") + target;
    }

    FormDef parts;
    FormDef stock;
    QString none;
};

// Source and target are the same form, so the window should open with the pairs already made.
// Three records of the state are taken while the window is open and compared after it has closed.
TEST_F(FieldMapping, TheSameFormStartsMappedByPositionAndEnterConfirmsAtOnce)
{
    QStringList shown;
    QStringList menu;
    QString prompt;
    answerMapping([&](SelectFieldForm& picker) {
        shown = rowCaptions(*picker.lv2);
        // The upper bound is itself a valid index, hence the "<=". Entry 0 stands for no target
        // and has an empty tag; the others have the target's element id as their tag.
        for (int16_t item = 0; item <= picker.mnuF2.UBound(); ++item)
            menu << picker.mnuF2(item)->Caption() + QLatin1Char('=') + picker.mnuF2(item)->Tag();
        // A hidden label gives an empty string, so the later comparison checks both the wording
        // and that the prompt can be seen.
        prompt = picker.Label1->isVisible() ? picker.Label1->Caption() : QString();
        // Enter in the list confirms the whole map a moment later; it opens no menu.
        driver::press(picker.lv2, Qt::Key_Return);
        // The window closes only after the key press has been handled, so the test waits for it
        // instead of looking at once.
        EXPECT_TRUE(driver::waitFor([&] { return !picker.isVisible(); }));
    });
    suMapFormFields(parts, parts, true);
    EXPECT_EQ(shown, (QStringList {row("Name", "Name"), row("Photo", "Photo"), row("Code", "Code")}))
        << "a label holds no data";
    EXPECT_EQ(menu, (QStringList {none + "=", "Name=1", "Photo=3", "Code=4"}));
    EXPECT_EQ(prompt, txGetText(1800, 0));
    // The tag of the cancel button tells how the window was left: "0" after a confirmed map, "1"
    // after Cancel. It can still be read once the window has closed.
    EXPECT_EQ(gSelectFieldForm().CancelButt->Tag(), QStringLiteral("0"));
    // The map is indexed by the source field's place in its form, counted from 0 with labels
    // included, and holds the target's element id. Photo is the third element of Parts, so its
    // target 3 stands at index 2; index 1 belongs to the label.
    EXPECT_EQ(gFieldMap[0], 1);
    EXPECT_EQ(gFieldMap[2], 3);
    EXPECT_EQ(gFieldMap[3], 4);
}

// The list is read after each change, which shows a target moving from one source to another. Then
// a text field paired with a picture must keep OK from closing the window until the pair is
// corrected.
TEST_F(FieldMapping, ATargetTakesOneSourceAndPicturesGoOnlyToPictures)
{
    QStringList steps;
    QStringList messages;
    bool openAfterPicture = false;
    answerMapping([&](SelectFieldForm& picker) {
        steps << rowCaptions(*picker.lv2).join(QLatin1Char('|'));
        chooseTarget(picker, 1, QStringLiteral("Title"));
        steps << rowCaptions(*picker.lv2).join(QLatin1Char('|'));
        // Title already belongs to field 1. Giving it to field 4 must take it away there, so in
        // the third step Name shows no target and Code shows Title.
        chooseTarget(picker, 4, QStringLiteral("Title"), true);
        steps << rowCaptions(*picker.lv2).join(QLatin1Char('|'));
        // Title is released first, so that on OK the only pair left is Name with Picture, the one
        // that must be refused.
        chooseTarget(picker, 4, none);
        chooseTarget(picker, 1, QStringLiteral("Picture"));
        steps << rowCaptions(*picker.lv2).join(QLatin1Char('|'));
        // A double click beside the rows opens no menu.
        driver::doubleClick(picker.lv2->viewport(), QPoint(20, picker.lv2->viewport()->height() - 4));

        // Messages gathered up to now are dropped, so the list read after the click holds only
        // what OK reported.
        takeMessages();
        driver::click(picker.OkButt);
        messages = takeMessages();
        openAfterPicture = picker.isVisible();
        // The window is still open after the refusal, so the pairs can be put right in place: text
        // to text, picture to picture. The second OK then closes it.
        chooseTarget(picker, 1, QStringLiteral("Title"));
        chooseTarget(picker, 3, QStringLiteral("Picture"));
        driver::click(picker.OkButt);
    });
    suMapFormFields(parts, stock, false);
    EXPECT_EQ(steps,
        (QStringList {row("Name", none) + "|" + row("Photo", none) + "|" + row("Code", none),
            row("Name", "Title") + "|" + row("Photo", none) + "|" + row("Code", none),
            row("Name", none) + "|" + row("Photo", none) + "|" + row("Code", "Title"),
            row("Name", "Picture") + "|" + row("Photo", none) + "|" + row("Code", none)}));
    EXPECT_TRUE(openAfterPicture);
    EXPECT_EQ(messages, QStringList {glFillPlaceholder(txGetText(545, 0), row("Name", "Picture"))});
    EXPECT_EQ(gSelectFieldForm().CancelButt->Tag(), QStringLiteral("0"));
    // Name went to Title (10) and Photo to Picture (11). Code was set back to no target, which the
    // map stores as 0.
    EXPECT_EQ(gFieldMap[0], 10);
    EXPECT_EQ(gFieldMap[2], 11);
    EXPECT_EQ(gFieldMap[3], 0);
}

// Code is a text and In stock a check box, a pair that is allowed only after a question. The first
// half answers No and then Yes; the second half opens the window again and leaves it by Cancel.
TEST_F(FieldMapping, PairsOfDifferentKindsAreAskedAboutAndCancelKeepsTheMap)
{
    // Messages show, so that the question can be answered.
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    QString question;
    QString again;
    bool openAfterNo = false;
    answerMapping([&](SelectFieldForm& picker) {
        chooseTarget(picker, 1, QStringLiteral("Title"));
        chooseTarget(picker, 4, QStringLiteral("In stock"));
        // The answer is queued before the click, since the question appears while OK is being
        // handled. No returns to the open window, and the same click with Yes then accepts the
        // map.
        testing::answerMessage(&question, QMessageBox::No);
        driver::click(picker.OkButt);
        openAfterNo = picker.isVisible();
        testing::answerMessage(&again, QMessageBox::Yes);
        driver::click(picker.OkButt);
    });
    suMapFormFields(parts, stock, false);
    EXPECT_TRUE(openAfterNo);
    // Only the pair of different kinds is listed. Name with Title, both texts, is mapped too but
    // does not appear in the question.
    EXPECT_EQ(question, txGetText(545, 1) + QStringLiteral("\r\n\r\n") + row("Code", "In stock"));
    EXPECT_EQ(gSelectFieldForm().CancelButt->Tag(), QStringLiteral("0"));
    EXPECT_EQ(gFieldMap[3], 13);

    // Only Photo is mapped this time. That sets this opening apart from the confirmed one before
    // it, where Name had a target and Photo had none.
    answerMapping([&](SelectFieldForm& picker) {
        chooseTarget(picker, 3, QStringLiteral("Picture"));
        driver::click(picker.CancelButt);
    });
    suMapFormFields(parts, stock, false);
    EXPECT_EQ(gSelectFieldForm().CancelButt->Tag(), QStringLiteral("1"));
    EXPECT_EQ(gFieldMap[2], 11) << "the map stays as the user left it";
    EXPECT_EQ(gFieldMap[0], 0) << "every opening starts afresh";
}

TEST_F(FieldMapping, Screenshot)
{
    answerMapping([&](SelectFieldForm& picker) {
        chooseTarget(picker, 1, QStringLiteral("Title"));
        chooseTarget(picker, 3, QStringLiteral("Picture"));
        // Pending window events are handled first, so that the picture shows the list after the
        // last choice.
        driver::runEvents();
        driver::screenshot(&picker, QStringLiteral(KORVA_SCREENSHOT_DIR "/field-map.png"));
        // Cancel ends the window, without which suMapFormFields would not return.
        driver::click(picker.CancelButt);
    });
    suMapFormFields(parts, stock, false);
}

} // namespace
} // namespace korva
