// Editing a combo's list from its list-edit entry on the main window: the combo's own list, the
// list kept for the value of the field that chooses it, a cancel that changes nothing, and a
// script's choice of a line from the main window's pop-up menu.
#include "ElementsFixture.h"

#include "actionwindows/ListTextPick.h"
#include "base/LanguageTexts.h"
#include "forms/ComboListEditor.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "records/SelectFieldForm.h"
#include "store/Database.h"

using namespace korva;
using korva::testing::driver::answerNextModal;

namespace {

namespace driver = korva::testing::driver;

class ComboListEdit : public korva::testing::ElementsFixture {
protected:
    void TearDown() override
    {
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        korva::testing::ElementsFixture::TearDown();
    }

    // Answers the list-text editor: keeps its label and text, then writes the text and confirms,
    // or cancels when there is none.
    static void answerListText(
        const std::optional<QString>& text, QString* label, QString* shown, const QString& screenshot = {})
    {
        answerNextModal([=](QWidget* window) {
            auto* editor = qobject_cast<SelectFieldForm*>(window);
            ASSERT_NE(editor, nullptr);
            *label = editor->Label1->Caption();
            *shown = editor->ListText->Text();
            if (!screenshot.isEmpty())
                driver::screenshot(editor, screenshot);
            if (!text) {
                driver::click(editor->CancelButt);
                return;
            }
            editor->ListText->setText(*text);
            driver::click(editor->OkButt);
        });
    }

    QString param(int16_t elementIndex, const char* key) const
    {
        return ParGet(element(gear, elementIndex).Params, QString::fromLatin1(key));
    }
};

TEST_F(ComboListEdit, TheEditEntryEditsTheCombosOwnListAndTheComboShowsIt)
{
    ParSet(element(gear, size).Params, QStringLiteral("canedit"), QStringLiteral("1"));
    frFillCombo(form, gear, size, gDatabase.curRecord);
    QString label, shown;
    QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
    answerListText(QStringLiteral("S\r\nM\r\nL\r\nXL"), &label, &shown,
        QStringLiteral(KORVA_SCREENSHOT_DIR "/combo-list-editor.png"));
    driver::choose(combo(size), txGetText(5465, 0));
    EXPECT_EQ(label, txGetText(2650, 1));
    EXPECT_EQ(shown, QStringLiteral("S\r\nM\r\nL"));
    EXPECT_EQ(param(size, "liststr"), QStringLiteral("S\r\nM\r\nL\r\nXL"));
    EXPECT_EQ(items(*combo(size)), (QStringList { "S", "M", "L", "XL", txGetText(5465, 0) }));
    EXPECT_EQ(combo(size)->Text(), QStringLiteral("M")) << "the record's value is shown again";
    EXPECT_EQ(value(id(size)), QStringLiteral("M")) << "the entry is no value";
    EXPECT_TRUE(runs.isEmpty()) << "no change action ran";
}

TEST_F(ComboListEdit, AListChosenByAnotherFieldIsEditedUnderThatFieldsValue)
{
    QString label, shown;
    answerListText(QStringLiteral("Bonn\r\nBerlin\r\nHamburg"), &label, &shown);
    pvEditComboList(gear, id(town), gDatabase.curRecord, form);
    EXPECT_EQ(label, txGetText(5490, 0) + QStringLiteral(" DE"));
    EXPECT_EQ(shown, QStringLiteral("Bonn\r\nBerlin"));
    EXPECT_EQ(param(town, "liststr_DE"), QStringLiteral("Bonn\r\nBerlin\r\nHamburg"));
    EXPECT_EQ(param(town, "liststr_FR"), QStringLiteral("Paris"));
    EXPECT_EQ(items(*combo(town)), (QStringList { "Berlin", "Bonn", "Hamburg" }));

    // A value without a list yet starts an empty one under its own key.
    int16_t position = -2;
    qePutData(gDatabase.curRecord, id(country), QStringLiteral("IT"), position);
    answerListText(QStringLiteral("Roma"), &label, &shown);
    pvEditComboList(gear, id(town), gDatabase.curRecord, form);
    EXPECT_EQ(shown, QString());
    EXPECT_EQ(param(town, "liststr_IT"), QStringLiteral("Roma"));
}

TEST_F(ComboListEdit, ACancelOrAMissingElementChangesNothing)
{
    const QString before = element(gear, size).Params;
    QString label, shown;
    answerListText(std::nullopt, &label, &shown);
    pvEditComboList(gear, id(size), gDatabase.curRecord, form);
    EXPECT_EQ(element(gear, size).Params, before);
    EXPECT_EQ(items(*combo(size)), (QStringList { "S", "M", "L" }));

    pvEditComboList(gear, 99999, gDatabase.curRecord, form);
    pvEditComboList(-1, id(size), gDatabase.curRecord, form);
    pvEditComboList(int16_t(gDatabase.head.FormCount + 5), id(size), gDatabase.curRecord, form);
    EXPECT_EQ(element(gear, size).Params, before);

    // A list of records' texts has no list to edit: the combo is built again.
    pvEditComboList(gear, id(supplier), gDatabase.curRecord, form);
    EXPECT_EQ(items(*combo(supplier)).size(), 4);
}

TEST_F(ComboListEdit, AScriptChoosesALineFromThePopUpMenu)
{
    driver::answerNextPopup(QStringLiteral("Pear"));
    EXPECT_EQ(pvPickFromList(QString(), QStringLiteral("a->Apple\r\nPear"), QStringLiteral("popup")),
        QStringLiteral("Pear"));
    driver::answerNextPopup(QStringLiteral("Apple"));
    EXPECT_EQ(pvPickFromList(QString(), QStringLiteral("a->Apple\r\nPear"), QStringLiteral("pop")),
        QStringLiteral("a"));
    driver::answerNextPopup(QString());
    EXPECT_EQ(pvPickFromList(QString(), QStringLiteral("x\r\ny\r\nz"), QStringLiteral("pop")), QString())
        << "dismissed";
    // Items beyond a shorter list are hidden.
    driver::answerNextPopup(QStringLiteral("only"));
    EXPECT_EQ(
        pvPickFromList(QString(), QStringLiteral("only"), QStringLiteral("pop")), QStringLiteral("only"));
    EXPECT_FALSE((*form->ubMenuItem)(2)->Visible());
}

} // namespace
