// The file-set page's record sources in a database: one chosen record's attachments, taken once,
// and a cancelled record picker adding nothing.
#include "base/LanguageTexts.h"
#include "dialogs/FileSetEdit.h"
#include "options/FileSetPage.h"
#include "options/OptionsForm.h"
#include "options/OptionsWindow.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectRootForm.h"
#include "support/InputBoxAnswers.h"
#include "support/PickerFixture.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <functional>

using namespace korva;
namespace driver = korva::ui::testing;

namespace {

// Dialogs here are modal, so an answer is registered before the click that opens its dialog. The
// options dialog's handler registers two more for every add: the source choice first, then the
// record picker, in the order they come up.
class FileSetRecords : public korva::testing::PickerFixture {
protected:
    void SetUp() override
    {
        PickerFixture::SetUp();
        installOptionsDialogWindow();
    }
    void TearDown() override
    {
        // Taken before the base tear-down, so a problem the driver noted during the test fails
        // that test.
        EXPECT_TRUE(driver::takeProblems().isEmpty());
        PickerFixture::TearDown();
    }

    static void answerSource(int16_t choice) { korva::testing::answerChoice(choice); }

    // Picks the record in the folder, or cancels the picker for 0.
    static void answerRecordPicker(int32_t folderId, int32_t recordId)
    {
        // The ids are captured by value because the handler runs after this function has returned.
        driver::answerNextModal([folderId, recordId](QWidget* w) {
            auto* picker = qobject_cast<SelectRootForm*>(w);
            ASSERT_NE(picker, nullptr);
            if (recordId == 0) {
                driver::click(picker->CancelButt);
                return;
            }
            // The folder is chosen first, so that the rows searched below are the ones listed for
            // it.
            picker->SelectRootNode(picker->RootList->Node(QStringLiteral("root") + QString::number(folderId)));
            grid::Grid& list = *picker->RecordList;
            // The column with the key "-1" holds the record id. Rows count from 1.
            const int idColumn = list.columnNumber(QStringLiteral("-1"));
            for (int row = 1; list.rowExists(row); ++row)
                if (list.cellValue(row, idColumn).toInt() == recordId) {
                    // Whatever was selected is cleared, so OK hands over the matching row alone.
                    list.clearSelection();
                    list.setCurrentRow(row);
                    list.setRowSelected(row, true);
                }
            driver::click(picker->OkButt);
        });
    }
};

} // namespace

TEST_F(FileSetRecords, OneRecordsAttachmentsAreTakenOnce)
{
    const int32_t saw = items[1];
    const int32_t folder = stock;
    driver::answerNextModal([saw, folder](QWidget* w) {
        auto& form = *qobject_cast<OptionsForm*>(w);
        FileSetPage& page = *form.fileSet;
        answerSource(1);
        answerRecordPicker(folder, 0);
        driver::click(page.FilesAddButt(1));
        EXPECT_EQ(page.FilesList->ListCount(), 0) << "a cancelled picker adds nothing";

        answerSource(1);
        answerRecordPicker(folder, saw);
        driver::click(page.FilesAddButt(1));
        ASSERT_EQ(page.FilesList->ListCount(), 1);
        // The entry has four fields; the record id is the third, which is why index 2 is read from
        // the result at the end.
        EXPECT_EQ(page.FilesList->List(0), describedFileSetLine({ QStringLiteral("-"), fileSetKindRecord, QString::number(saw), QStringLiteral("*") }));

        // Empties the message list, so the comparison below sees the refusal and nothing older.
        takeMessages();
        answerSource(1);
        answerRecordPicker(folder, saw);
        driver::click(page.FilesAddButt(1));
        EXPECT_EQ(takeMessages(), QStringList { txGetText(2246, 0) });
        EXPECT_EQ(page.FilesList->ListCount(), 1) << "the same record chosen twice is refused";
        driver::click(form.OkButt);
    });
    // Starts from an empty file set and returns once the handler has clicked OK. A result that
    // cannot be split falls back to default fields, so it fails the comparison instead of reading
    // an empty optional.
    const QString result = suEditFileSet(QString());
    EXPECT_EQ(splitFileSetLine(result).value_or(FileSetFields {})[2], QString::number(saw));
}
