// The attachment manager: its rows, sizes and total for a record's attachments, opening,
// saving copies beside files of the same name, deleting the selected attachments, and what a
// drag out of the list offers.
#include "support/DatabaseFixture.h"
#include "support/DesktopCatcher.h"
#include "support/DialogAnswers.h"
#include "support/QStringPrinting.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Scale.h"
#include "platform/ui/testing/Driver.h"
#include "records/AttachmentManagerForm.h"
#include "store/Attachments.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "tableview/IconList.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMimeData>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korva {
namespace {

namespace driver = ui::testing;

// Checks how attachment sizes are written and then drives the attachment manager window through
// its button handlers. The fixture attaches files written to a temporary folder to a record,
// copies the record's attachment list into the window and has the rows built from it. The tests
// select rows by key, call a handler and look at the rows, the list text, the files on disk or the
// caught desktop calls. File dialogs and message boxes get their answers prepared beforehand, so
// an answer must be set before the click that needs it. The default locale is global and is put
// back after use.
TEST(AttachmentSizes, TenthsOfAKilobyteAreCutNotRounded)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // 1000 / 1024 is 0.97 and shows as 0.9; 2536 / 1024 is 2.47 and shows as 2.4. A zero after the
    // point is dropped, so 100 bytes show as 0. The last case needs 64 bits: 3 * 2^31 bytes are
    // 6,291,456 kilobytes.
    const struct {
        int64_t bytes;
        const char* shown;
    } cases[] = {{0, "0"}, {100, "0"}, {1000, "0.9"}, {1024, "1"}, {1536, "1.5"}, {2536, "2.4"}, {10240, "10"},
        {int64_t(3) << 31, "6,291,456"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(attachmentSizeText(c.bytes), QString::fromLatin1(c.shown));
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(attachmentSizeText(1536), QStringLiteral("1,5")) << "the user's decimal separator";
    QLocale::setDefault(QLocale::c());
}

class AttachmentManager : public testing::DatabaseFixture {
protected:
    AttachmentManager()
        : DatabaseFixture(Start::NewDatabase)
    {
    }

    // A failed ASSERT here keeps the test body from running, so no test works with a record that
    // was not loaded.
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // Sizes follow the default locale; the rows expected below use the English decimal point.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        folder = addFolder(mainFolderId, QStringLiteral("Stock"));
        recordId = addRecord(folder);
        ASSERT_TRUE(neLoadQeRec(recordId, record, true, true));
    }

    void TearDown() override
    {
        driver::dropAnswers();
        // The window is reached through a global function and outlives the test, so it is hidden
        // for the next one.
        gAttForm().Hide();
        QLocale::setDefault(QLocale::c());
        DatabaseFixture::TearDown();
    }

    QString writeFile(const QString& name, int bytes)
    {
        // Names may contain a folder, such as one/a.txt, which has to exist before the file can be
        // opened.
        QDir().mkpath(QFileInfo(sources.filePath(name)).path());
        QFile file(sources.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'k'));
        // The file is closed when the function returns, so its full size is on disk before the
        // caller uses the path.
        return file.fileName();
    }

    // Attaches files to the record and sets the manager up on its list.
    AttForm& manager(std::initializer_list<std::pair<const char*, int>> files, bool canEdit = true)
    {
        for (const auto& [name, bytes] : files)
            EXPECT_TRUE(qeAddFileToRecord(record, writeFile(QString::fromUtf8(name), bytes)));
        AttForm& window = gAttForm();
        // The window works on its own copy of the list, which is why the tests look for changes in
        // AttFileSS.
        window.AttFileSS = qeGetData(record, -10);
        window.AttRecID = recordId;
        window.AttCanEdit = canEdit;
        window.load();
        window.resize(ui::pixelsFromTwips(8610), ui::pixelsFromTwips(4740));
        // Comes last, since it builds the rows from the fields set above. After a change to
        // AttFileSS or to the window's size it has to be called again.
        window.SetAttForm();
        return window;
    }

    // The list's rows: name, folder, size, each joined by "|".
    static QStringList rows(const AttForm& window)
    {
        QStringList shown;
        const grid::Grid& list = *window.AttList2;
        for (int position = 0; position <= list.rowCount(); ++position) {
            const int row = list.rowAtPosition(position);
            // Row 0 stands for no row at that position, and rows whose key does not begin with
            // "file" are no attachments.
            if (row == 0 || !list.rowKey(row).startsWith(QLatin1String("file")))
                continue;
            // The folder column between the two is left out, so a row reads "plan.txt|1.5".
            shown << list.cellText(row, iconListTextColumn) + u'|' + list.cellText(row, iconListTextColumn + 2);
        }
        return shown;
    }

    // Numbers count from 0 as in the row keys: 0 selects "file0". The old selection is dropped
    // first, and a number without a row selects nothing.
    static void selectAttachments(AttForm& window, std::initializer_list<int> numbers)
    {
        grid::Grid& list = *window.AttList2;
        list.clearSelection();
        for (int position = 0; position <= list.rowCount(); ++position) {
            const int row = list.rowAtPosition(position);
            for (const int n : numbers)
                if (row != 0 && list.rowKey(row) == QStringLiteral("file") + QString::number(n))
                    list.setRowSelected(row, true);
        }
    }

    QTemporaryDir sources;
    int32_t folder = 0;
    int32_t recordId = 0;
    RecordData record;
};

TEST_F(AttachmentManager, ListsEachFileWithItsSizeAndTheTotal)
{
    AttForm& window = manager({{"plan.txt", 1536}, {"photo.jpeg", 1000}, {"README", 40}});
    EXPECT_EQ(rows(window), (QStringList{QStringLiteral("plan.txt|1.5"), QStringLiteral("photo.jpeg|0.9"),
                                QStringLiteral("README|0")}));
    // The total comes from the bytes: 1536 + 1000 + 40 = 2576, which is 2.5 Kb. Adding the sizes
    // shown would give 2.4.
    EXPECT_EQ(window.TotalLab->Caption(), txGetText(1116, 3) + QStringLiteral("2.5 Kb"));
    EXPECT_EQ(window.AttList2->cellText(window.AttList2->rowAtPosition(1), iconListTextColumn + 1),
        sources.path() + u'/');
    // The window is not shown yet, so isVisible would be false; isVisibleTo tells whether the
    // button would appear with it.
    EXPECT_TRUE(window.DelButt->isVisibleTo(&window));

    window.show();
    driver::runEvents();
    driver::screenshot(&window, QStringLiteral(KORVA_SCREENSHOT_DIR "/attachment-manager.png"));
}

TEST_F(AttachmentManager, AnEmptyListShowsNoRowsAndAZeroTotal)
{
    AttForm& window = manager({});
    EXPECT_TRUE(rows(window).isEmpty());
    EXPECT_EQ(window.TotalLab->Caption(), txGetText(1116, 3) + QStringLiteral("0 Kb"));
    // filen holds the number of attachments.
    window.AttFileSS = testing::params({{"filen", "x"}});
    window.SetAttForm();
    EXPECT_TRUE(rows(window).isEmpty()) << "a count that is no number counts as 0";
}

TEST_F(AttachmentManager, OpenHandsCopiesOfTheSelectedFilesToTheDesktop)
{
    AttForm& window = manager({{"a.txt", 10}, {"b.txt", 20}, {"c.txt", 30}});
    testing::DesktopCatcher desktop;
    window.OpenButt_Click();
    EXPECT_TRUE(desktop.opened.isEmpty()) << "nothing selected";
    // Selected as 2, 0 but opened as a.txt, c.txt: the order of the list decides.
    selectAttachments(window, {2, 0});
    window.OpenButt_Click();
    ASSERT_EQ(desktop.opened.size(), 2);
    EXPECT_EQ(QFileInfo(desktop.opened[0].toLocalFile()).fileName(), QStringLiteral("a.txt"));
    EXPECT_EQ(QFileInfo(desktop.opened[1].toLocalFile()).fileName(), QStringLiteral("c.txt"));
    EXPECT_EQ(QFileInfo(desktop.opened[1].toLocalFile()).size(), 30);
}

TEST_F(AttachmentManager, SavingBesideAFileOfTheSameNameNeverOverwritesIt)
{
    // Two attachments share a name, so the second must avoid both the file already there and the
    // copy just saved. The result is a1.txt with 10 bytes and a2.txt with 20.
    AttForm& window = manager({{"one/a.txt", 10}, {"two/a.txt", 20}});
    QTemporaryDir target;
    QFile existing(target.filePath(QStringLiteral("a.txt")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("mine");
    // Closed so that its four bytes are on disk before the save and the size check.
    existing.close();

    selectAttachments(window, {0, 1});
    // The folder of the answer is what counts: the copies keep their own names and no file called
    // Attaches appears.
    testing::answerFileDialog(target.filePath(QStringLiteral("Attaches")));
    window.SaveButt_Click();
    EXPECT_EQ(QFileInfo(target.filePath(QStringLiteral("a.txt"))).size(), 4);
    EXPECT_EQ(QFileInfo(target.filePath(QStringLiteral("a1.txt"))).size(), 10);
    EXPECT_EQ(QFileInfo(target.filePath(QStringLiteral("a2.txt"))).size(), 20);

    // An empty answer stands for a cancelled dialog. The three files counted below are the
    // existing one and the two copies.
    testing::answerFileDialog(QString());
    window.SaveButt_Click();
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files).size(), 3) << "a cancelled dialog saves nothing";
}

TEST_F(AttachmentManager, SavingIntoAFolderThatCannotBeWrittenIsToldOnce)
{
    AttForm& window = manager({{"a.txt", 10}, {"b.txt", 20}});
    // Lets message boxes through, so the prepared answer is used and the text can be read.
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    selectAttachments(window, {0, 1});
    const QString folder = testing::tempPath(QStringLiteral("no such folder"));
    testing::answerFileDialog(folder + QStringLiteral("/Attaches"));
    QString told;
    // One answer is prepared for two files that cannot be saved.
    testing::answerMessage(&told);
    window.SaveButt_Click();
    EXPECT_EQ(told, glFillPlaceholder(txGetText(523, 0), QDir::toNativeSeparators(folder + QStringLiteral("/a.txt"))));
    EXPECT_EQ(ui::testing::takeProblems(), QStringList()) << "the second file is not tried";
}

TEST_F(AttachmentManager, DeletingTakesExactlyTheSelectedAttachmentsAfterAYes)
{
    AttForm& window = manager({{"a.txt", 10}, {"b.txt", 20}, {"c.txt", 30}});
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    selectAttachments(window, {0, 1});
    QString question;
    testing::answerMessage(&question, QMessageBox::No);
    window.DelButt_Click();
    EXPECT_EQ(attachmentCount(window.AttFileSS), 3);
    EXPECT_EQ(question, txGetText(1111, 1));

    testing::answerMessage(&question, QMessageBox::Yes);
    // The selection survived the No, so the same two rows are deleted without being selected
    // again.
    window.DelButt_Click();
    silenceMessages();
    EXPECT_EQ(attachmentCount(window.AttFileSS), 1);
    // The remaining attachment moves up: c.txt was number 2 and is now number 0.
    EXPECT_TRUE(ParGet(window.AttFileSS, QStringLiteral("file0addedfrom")).endsWith(QStringLiteral("c.txt")));
    EXPECT_EQ(rows(window), QStringList{QStringLiteral("c.txt|0")});
}

TEST_F(AttachmentManager, WithoutTheRightToEditThereIsNoDeleting)
{
    AttForm& window = manager({{"a.txt", 10}}, false);
    EXPECT_FALSE(window.DelButt->isVisibleTo(&window));
    selectAttachments(window, {0});
    // Called directly although the button is hidden: the handler itself has to refuse, and does so
    // without a question.
    window.DelButt_Click();
    EXPECT_EQ(attachmentCount(window.AttFileSS), 1);
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(AttachmentManager, ADragStartsOnlyOnASelectedRowAndOffersEverySelectedFile)
{
    AttForm& window = manager({{"a.txt", 10}, {"b.txt", 20}, {"c.txt", 30}});
    window.show();
    driver::runEvents();
    grid::Grid& list = *window.AttList2;
    const auto pointOf = [&](int n) {
        // Attachment n stands at position n + 1, as positions of rows start at 1.
        const int row = list.rowAtPosition(n + 1);
        const QPoint centre = list.cellArea(row, iconListTextColumn).center();
        // cellArea answers twips, so the centre is turned into pixels and then made relative to
        // the viewport.
        return QPoint(ui::pixelsFromTwips(centre.x()), ui::pixelsFromTwips(centre.y())) - list.viewport()->pos();
    };
    selectAttachments(window, {0, 2});
    EXPECT_FALSE(window.dragStartsAt(pointOf(1)));
    EXPECT_TRUE(window.dragStartsAt(pointOf(2)));
    // The drag begins on one row but carries both selected files, in list order.
    const std::unique_ptr<QMimeData> data = window.dragData();
    ASSERT_EQ(data->urls().size(), 2);
    EXPECT_EQ(QFileInfo(data->urls()[0].toLocalFile()).fileName(), QStringLiteral("a.txt"));
    EXPECT_EQ(QFileInfo(data->urls()[1].toLocalFile()).fileName(), QStringLiteral("c.txt"));
}

TEST_F(AttachmentManager, ANarrowWindowGivesTheListNoNegativeSize)
{
    AttForm& window = manager({{"a.txt", 10}});
    // Without this the resize would stop at the window's minimum size and the narrow case would
    // not arise.
    window.setMinimumSize(0, 0);
    window.resize(10, 10);
    window.SetAttForm();
    EXPECT_EQ(window.AttList2->width(), 0);
    EXPECT_EQ(window.AttList2->height(), 0);
}

} // namespace
} // namespace korva
