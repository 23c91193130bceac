// New text-output templates of a form (ids, names, the defaults of their kind, the limit) and the
// template lists: the group filter, the chosen item and the item data that names a template.
#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "platform/ui/ComboBox.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "support/DialogAnswers.h"
#include "support/QStringPrinting.h"
#include "textout/TextOutputTemplates.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Puts two forms without templates, "Item" at 0 and "Contact" at 1, straight into the global
// database, and blanks them again afterwards. Item data and ids in the tests depend on these two
// positions.
struct TextOutputTemplates : ::testing::Test {
    void SetUp() override
    {
        gProgram.langCode = QStringLiteral("eng");
        suLoadLanguage();
        gDatabase.head.FormCount = 2;
        // A blank FormDef resets the template list, its count and the id counter, so each test
        // starts numbering at 1.
        formAt(0) = FormDef {};
        formAt(0).Name = QStringLiteral("Item");
        formAt(1) = FormDef {};
        formAt(1).Name = QStringLiteral("Contact");
    }
    void TearDown() override
    {
        formAt(0) = FormDef {};
        formAt(1) = FormDef {};
        gDatabase.head.FormCount = 0;
    }
    // Uses TextOutputCount and not the size of the vector, which may hold spare entries. The form
    // must have at least one template, since a count of 0 would turn into a huge index.
    static const TextOutput& last(int32_t formIndex)
    {
        const FormDef& form = formAt(formIndex);
        return form.TextOutputs[size_t(form.TextOutputCount - 1)];
    }
};

// Reduces a settings text to five known keys in a fixed order and leaves out those without a
// value, so a missing setting shows as a shorter list when two are compared.
QStringList keysOf(const QString& settings)
{
    QStringList keys;
    for (const char* key : { "wordcreate", "brreturn", "ext", "brtext", "htmlrep" }) {
        const QString value = ParGet(settings, QLatin1String(key));
        if (!value.isEmpty())
            keys << QLatin1String(key) + u'=' + value;
    }
    return keys;
}

} // namespace

TEST_F(TextOutputTemplates, IdsComeFromTheFormsCounterWhichStartsAtOne)
{
    EXPECT_TRUE(ieAddTextOutput(0, 2));
    EXPECT_EQ(last(0).Id, 1);
    EXPECT_EQ(last(0).Name, QStringLiteral("mTextOut Template 1"));
    EXPECT_EQ(formAt(0).NextTextOutputId, 2);
    EXPECT_TRUE(ieAddTextOutput(0, 2));
    EXPECT_EQ(last(0).Id, 2);
    EXPECT_EQ(formAt(0).TextOutputCount, 2);

    // A list read from a file may hold a spare entry past its count: the new one follows the count.
    formAt(1).TextOutputs.resize(1);
    // The vector already has one entry while the count is still 0. The new template takes slot 0,
    // so the size stays 1, and its id comes from the counter, 9.
    formAt(1).NextTextOutputId = 9;
    EXPECT_TRUE(ieAddTextOutput(1, 7));
    EXPECT_EQ(formAt(1).TextOutputCount, 1);
    EXPECT_EQ(formAt(1).TextOutputs.size(), 1u);
    EXPECT_EQ(last(1).Id, 9);
}

TEST_F(TextOutputTemplates, EachKindGetsItsDefaultSettings)
{
    const QStringList web { "wordcreate=1", "brreturn=1", "ext=html", "brtext=<BR>", "htmlrep=1" };
    const QStringList text { "wordcreate=1", "ext=txt" };
    // All nine templates go to form 0, and last(0) is the one just added. Kinds 0 and 1 get the
    // web settings, 2 to 8 the plain text ones.
    for (int16_t kind = 0; kind <= 8; ++kind) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(ieAddTextOutput(0, kind));
        EXPECT_EQ(last(0).Kind, kind);
        EXPECT_EQ(keysOf(last(0).Settings), kind <= 1 ? web : text);
    }
}

TEST_F(TextOutputTemplates, AFormHoldsAtMost699TemplatesSoListItemsStayDistinct)
{
    FormDef& form = formAt(0);
    // Fills the list directly up to one short of the limit. Size and count are set together
    // because the code under test goes by the count. The next add is the 699th and the last that
    // succeeds.
    form.TextOutputs.resize(size_t(textOutputLimit - 1));
    form.TextOutputCount = int16_t(textOutputLimit - 1);
    EXPECT_TRUE(ieAddTextOutput(0, 0));
    EXPECT_EQ(form.TextOutputCount, 699);

    QString shown;
    // The answer has to be in place before the call, because the refusal is shown as a message
    // that waits for one.
    korva::testing::answerMessage(&shown);
    EXPECT_FALSE(ieAddTextOutput(0, 0));
    EXPECT_EQ(form.TextOutputCount, 699);
    EXPECT_TRUE(shown.contains(QStringLiteral("700"))) << shown;
}

TEST_F(TextOutputTemplates, TheListOffersTheGroupsKindsAndDecodesItsItems)
{
    // These become templates 0 to 3 of form 1, so kinds 7 and 8, the two the group lists, have the
    // indexes 1 and 3.
    for (int16_t kind : { 0, 7, 1, 8 })
        ieAddTextOutput(1, kind);
    ui::ComboBox combo;
    ieFillTextOutputCombo(combo, 0, 4, 1, 3); // form 0 has none
    ieFillTextOutputCombo(combo, 1, 4, 1, 3); // the e-mail group: kinds 7 and 8
    ASSERT_EQ(combo.ListCount(), 2);
    EXPECT_EQ(combo.List(0), QStringLiteral("Contact::mTextOut Template 2"));
    // Item data is form index times 700 plus template index: 1 * 700 + 1 = 701 for the first item
    // and 703 for the second.
    EXPECT_EQ(combo.ItemData(0), 701);
    EXPECT_EQ(combo.ItemData(1), 703);
    EXPECT_EQ(combo.ListIndex(), 1) << "the given template is chosen";

    // Both start at -1, which no item decodes to, so the checks show that the call wrote them.
    int32_t formIndex = -1;
    int32_t outputIndex = -1;
    ieDecodeTextOutputItem(combo, formIndex, outputIndex);
    EXPECT_EQ(formIndex, 1);
    EXPECT_EQ(outputIndex, 3);

    combo.AddItem(QStringLiteral("last of form 0"));
    // 699 is the greatest number that still belongs to form 0: 699 / 700 is 0 with remainder 699.
    // The number 700 would already mean form 1, template 0.
    combo.setItemData(2, 699);
    combo.setListIndex(2);
    ieDecodeTextOutputItem(combo, formIndex, outputIndex);
    EXPECT_EQ(formIndex, 0);
    EXPECT_EQ(outputIndex, 699);
}
