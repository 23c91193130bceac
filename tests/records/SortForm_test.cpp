// The sort dialog through its launcher: the keys it shows for a sort text, the text it answers
// for the user's choices, and Cancel, Esc and the close box answering the text it opened with.
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"

#include "base/InputBox.h"
#include "base/Program.h"
#include "dialogs/SortDialog.h"
#include "forms/MainRecordShow.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/testing/Driver.h"
#include "records/SortForm.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "store/RecordData.h"

#include <functional>

#include <gtest/gtest.h>

namespace korva {
namespace {

namespace driver = ui::testing;

const QString shotDir = QStringLiteral(KORVA_SCREENSHOT_DIR);

constexpr int32_t titleField = 1, priceField = 2, ownerField = 3, captionField = 4, notesField = 5;

// What one row of the dialog shows: the chosen field's id (0 none) and whether Z-A is ticked.
struct Row {
    int32_t field;
    bool descending;
    bool operator==(const Row&) const = default;
};

Row rowOf(const SortForm& dialog, int16_t i)
{
    const ui::ComboBox& combo = *dialog.SortFieldCombo(i);
    const int index = combo.ListIndex();
    return {index < 0 ? 0 : combo.ItemData(index), dialog.SortOrderCheck(i)->Value() == 1};
}

std::vector<Row> rowsOf(const SortForm& dialog)
{
    std::vector<Row> rows;
    for (int16_t i = 0; i < SortForm::rowCount; ++i)
        rows.push_back(rowOf(dialog, i));
    return rows;
}

QList<int32_t> offeredFields(const ui::ComboBox& combo)
{
    QList<int32_t> ids;
    for (int i = 0; i < combo.ListCount(); ++i)
        ids << combo.ItemData(i);
    return ids;
}

// Chooses the field in the row's list as the user does.
void chooseField(SortForm& dialog, int16_t row, int32_t fieldId)
{
    ui::ComboBox& combo = *dialog.SortFieldCombo(row);
    for (int i = 0; i < combo.ListCount(); ++i)
        if (combo.ItemData(i) == fieldId) {
            driver::choose(&combo, i);
            return;
        }
    FAIL() << "field " << fieldId << " not offered in row " << row;
}

class SortDialog : public testing::DatabaseFixture {
protected:
    SortDialog()
        : DatabaseFixture(Start::NewDatabase)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        FormDef& form = formAt(0);
        formId = form.Id;
        form.Elements.clear();
        const struct {
            int32_t id;
            int16_t kind;
            const char* name;
            int16_t noData;
        } fields[] = {{titleField, ElText, "Title", 0}, {priceField, ElText, "Price", 0},
            {ownerField, ElText, "Owner", -1}, {captionField, ElLabel, "Caption", 0},
            {notesField, ElMultiLine, "Notes", 0}};
        for (const auto& f : fields) {
            ElementDef element;
            element.Id = f.id;
            element.Kind = f.kind;
            element.Name = QString::fromUtf8(f.name);
            element.NoData = f.noData;
            form.Elements.push_back(element);
        }
        form.ElementCount = int16_t(form.Elements.size());
        form.MainFieldId = titleField;
        gCurFormIndex = 0; // the form last built on screen
    }

    // Opens the dialog on the text; act plays the user, then the answer and the outcome are kept.
    QString open(const QString& text, const std::function<void(SortForm&)>& act, int32_t form = -1,
        bool noSystemFields = false)
    {
        driver::answerNextModal([act](QWidget* w) {
            auto* dialog = qobject_cast<SortForm*>(w);
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
        const QString answer = suShowSortDialog(text, form, noSystemFields);
        EXPECT_TRUE(driver::takeProblems().isEmpty());
        return answer;
    }

    int32_t formId = 0;
};

TEST_F(SortDialog, ShowsTheKeysOfTheSortText)
{
    const QString form = QString::number(formId);
    const struct {
        QString text;
        std::vector<Row> rows;
    } cases[] = {
        {"", {{titleField, false}, {0, false}, {0, false}, {0, false}}},
        {form + ";2z;5", {{priceField, true}, {notesField, false}, {0, false}, {0, false}}},
        {form + ";5;1z;2;5z", {{notesField, false}, {titleField, true}, {priceField, false}, {notesField, true}}},
        // A field the form no longer has leaves its row empty.
        {form + ";99;2", {{0, false}, {priceField, false}, {0, false}, {0, false}}},
        // Bad and foreign texts preset nothing.
        {"nonsense;;z", {{0, false}, {0, false}, {0, false}, {0, false}}},
        {"777;2z", {{0, false}, {0, false}, {0, false}, {0, false}}},
    };
    for (const auto& c : cases) {
        std::vector<Row> shown;
        open(c.text, [&shown](SortForm& dialog) {
            shown = rowsOf(dialog);
            dialog.CancelButt->click();
        });
        EXPECT_EQ(shown, c.rows) << c.text.toStdString();
    }
}

TEST_F(SortDialog, ListsOfferDataFieldsAndOnlyLaterRowsAnEmptyItem)
{
    QList<int32_t> withSystem, first, later;
    open(QString(), [&](SortForm& dialog) {
        withSystem = offeredFields(*dialog.SortFieldCombo(0));
        dialog.CancelButt->click();
    });
    open(QString(), [&](SortForm& dialog) {
        first = offeredFields(*dialog.SortFieldCombo(0));
        for (int16_t i = 1; i < SortForm::rowCount; ++i)
            EXPECT_EQ(offeredFields(*dialog.SortFieldCombo(i)), offeredFields(*dialog.SortFieldCombo(1)));
        later = offeredFields(*dialog.SortFieldCombo(1));
        dialog.CancelButt->click();
    }, -1, true);
    EXPECT_EQ(withSystem, (QList<int32_t>{titleField, priceField, ownerField, notesField}));
    EXPECT_EQ(first, (QList<int32_t>{titleField, priceField, notesField}));
    EXPECT_EQ(later, (QList<int32_t>{titleField, priceField, notesField, 0}));
}

TEST_F(SortDialog, OkAnswersTheChosenKeysWithEmptyRowsClosedUp)
{
    const QString form = QString::number(formId);
    const QString answer = open(form + ";1;2", [](SortForm& dialog) {
        chooseField(dialog, 0, priceField);
        driver::click(dialog.SortOrderCheck(0));
        chooseField(dialog, 1, 0); // the empty item
        chooseField(dialog, 3, notesField);
        driver::screenshot(&dialog, shotDir + QStringLiteral("/sort_dialog.png"));
        driver::click(dialog.SortButt);
    });
    EXPECT_EQ(answer, form + ";2z;5");
    EXPECT_EQ(gProgram.dialogCancelled, "0");

    // OK with every row empty answers the form alone; keys past the fourth row are kept.
    EXPECT_EQ(open("nonsense", [](SortForm& dialog) { dialog.SortButt->click(); }, formId), form);
    EXPECT_EQ(open(form + ";1;2;5;2;1z;5z", [](SortForm& dialog) { dialog.SortButt->click(); }),
        form + ";1;2;5;2;1z;5z");
}

TEST_F(SortDialog, CancelEscAndTheCloseBoxAnswerTheOpeningText)
{
    const QString form = QString::number(formId);
    const std::function<void(SortForm&)> ways[] = {
        [](SortForm& dialog) { driver::click(dialog.CancelButt); },
        [](SortForm& dialog) { driver::press(&dialog, Qt::Key_Escape); },
        [](SortForm& dialog) { dialog.close(); },
    };
    for (const auto& way : ways) {
        const QString answer = open(form + ";2z", [&way](SortForm& dialog) {
            chooseField(dialog, 0, notesField);
            way(dialog);
        });
        EXPECT_EQ(answer, form + ";2z");
        EXPECT_EQ(gProgram.dialogCancelled, "1");
    }
    // An empty text opens as the form last built on screen alone, and a cancel answers that.
    // it took the current record's form and wrote it into the caller's form id.
    gDatabase.curRecord.FormId = formId + 1;
    int32_t shown = -1;
    driver::answerNextModal([](QWidget* w) { qobject_cast<SortForm*>(w)->CancelButt->click(); });
    EXPECT_EQ(suShowSortDialog(QString(), shown, true), form);
    EXPECT_EQ(shown, -1);
    EXPECT_EQ(gProgram.dialogCancelled, "1");
}

} // namespace
} // namespace korva
