// Data dropped onto the main window: files for the shown record, texts for the parsers, and the
// program's own record lists told apart by their whole marker and data type.
#include "EventsFixture.h"
#include "support/FileSizeLimit.h"
#include "support/ParsedTexts.h"

#include "mainwindow/RecordDrops.h"
#include "store/Attachments.h"
#include "store/Database.h"
#include "store/RecordValues.h"

#include <QMimeData>
#include <QUrl>

#include <memory>

using namespace korva;
using namespace korva::testing;

namespace {

// Gives each test a stored record that is shown in the main window, and builds the two kinds of
// drop data: plain text and lists of local files.
class RecordDrops : public EventsFixture {
protected:
    void SetUp() override
    {
        EventsFixture::SetUp();
        recordParsedTexts();
        // The drop code works on the current record, so a stored one is loaded after the base
        // fixture has set up the database.
        gDatabase.curRecord = loadRecord(addRecord(stock));
    }

    static std::unique_ptr<QMimeData> textData(const QString& text)
    {
        auto data = std::make_unique<QMimeData>();
        data->setText(text);
        return data;
    }
    // The files are really written, each with the one letter "x", because attaching reads them.
    // Names repeat from call to call, so a second call writes drop0.txt again.
    std::unique_ptr<QMimeData> fileData(int n)
    {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (int i = 0; i < n; ++i)
            urls << QUrl::fromLocalFile(writeFile(QStringLiteral("drop%1.txt").arg(i), "x"));
        data->setUrls(urls);
        return data;
    }
};

TEST_F(RecordDrops, OnlyADragThisRunStartedIsARecordList)
{
    // The drag data made by this run serves as the reference. The marker as plain text, or under
    // the right data type without the rest of the content, must not pass.
    const std::unique_ptr<QMimeData> own(recordListData());
    EXPECT_TRUE(isRecordListDrag(*own));
    EXPECT_FALSE(isRecordListDrag(*textData(QStringLiteral("korva_records 12 13")))) << "the old text marker";
    QMimeData forged;
    forged.setData(QString::fromLatin1(recordListMimeType), "korva_records");
    EXPECT_FALSE(isRecordListDrag(forged)) << "the data type from another program";
    // One byte added to the genuine content must be enough to fail, so the content is compared
    // whole and not by its beginning.
    forged.setData(QString::fromLatin1(recordListMimeType), own->data(QString::fromLatin1(recordListMimeType)) + "x");
    EXPECT_FALSE(isRecordListDrag(forged));

    // The program's own list must not reach the text parsers. Text that merely looks like the
    // marker, or begins with the same letters, is ordinary text and must arrive there unchanged.
    qeOleDrop(*own, false, QString());
    EXPECT_EQ(takeParsedText(), QString());
    qeOleDrop(*textData(QStringLiteral("korva_records 12 13")), false, QString());
    EXPECT_EQ(takeParsedText(), QStringLiteral("korva_records 12 13"));
    qeOleDrop(*textData(QStringLiteral("korva_recorder notes")), false, QString());
    EXPECT_EQ(takeParsedText(), QStringLiteral("korva_recorder notes"));
}

TEST_F(RecordDrops, EmptyTextOnTheGridIsReportedAndNothingHappensWithoutAShownRecord)
{
    // The same empty text is reported when the target is "mainlist" and ignored when no target is
    // named.
    qeOleDrop(*textData(QString()), false, QStringLiteral("mainlist"));
    EXPECT_EQ(takeMessages().size(), 1);
    qeOleDrop(*textData(QString()), false, QString());
    EXPECT_TRUE(takeMessages().isEmpty());

    // An empty record stands for no record being shown. Text is then dropped silently, unless the
    // second argument is true, in which case it is parsed all the same.
    gDatabase.curRecord = RecordData{};
    qeOleDrop(*textData(QStringLiteral("notes")), false, QString());
    EXPECT_EQ(takeParsedText(), QString());
    qeOleDrop(*textData(QStringLiteral("notes")), true, QString());
    EXPECT_EQ(takeParsedText(), QStringLiteral("notes"));
}

TEST_F(RecordDrops, DroppedFilesAreAttachedWhenTheyAllFit)
{
    qeOleDrop(*fileData(2), false, QString());
    EXPECT_EQ(attachmentCount(qeGetData(gDatabase.curRecord, fieldAttachments)), 2);
    EXPECT_EQ(takeParsedText(), QString()) << "file names are no text";

    QString list = qeGetData(gDatabase.curRecord, fieldAttachments);
    // Writing the count and the last entry's id fakes 254 attachments without storing them. Three
    // more would make 257, so the whole drop is refused; two more make exactly 256 and are
    // accepted.
    ParSet(list, QStringLiteral("filen"), QStringLiteral("254"));
    ParSet(list, QStringLiteral("file253id"), QStringLiteral("1"));  // the last of the 254 entries
    int16_t position = -2;
    qePutData(gDatabase.curRecord, fieldAttachments, list, position);
    EXPECT_FALSE(qeDropFilesOnRecord(*fileData(3)));
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("A record can hold at most 256 attachments.")});
    EXPECT_TRUE(qeDropFilesOnRecord(*fileData(2)));
    EXPECT_EQ(attachmentCount(qeGetData(gDatabase.curRecord, fieldAttachments)), 256);

    // A missing file among them is skipped without a message.
    qePutData(gDatabase.curRecord, fieldAttachments, QString(), position);
    // The missing file is put first, so the test also shows that the file after it is still
    // attached.
    auto data = fileData(1);
    data->setUrls({QUrl::fromLocalFile(tempPath(QStringLiteral("gone.txt"))), data->urls()[0]});
    EXPECT_TRUE(qeDropFilesOnRecord(*data));
    EXPECT_EQ(attachmentCount(qeGetData(gDatabase.curRecord, fieldAttachments)), 1);
    EXPECT_TRUE(takeMessages().isEmpty());

    // Without the right to add attachments nothing is attached.
    gUserRights[48] = 0;
    // The count stays at the 1 left by the drop before, so the refusal neither adds nor removes
    // anything.
    EXPECT_FALSE(qeDropFilesOnRecord(*fileData(1)));
    EXPECT_EQ(attachmentCount(qeGetData(gDatabase.curRecord, fieldAttachments)), 1);
}

// On a full disk the first refused store ends the drop with one message; a file too large is
// still named on its own.
TEST_F(RecordDrops, AFullDiskStopsTheDropAtTheFirstRefusedFileWithOneMessage)
{
    // The files are written before the limit is set, because with a limit of 0 bytes they could
    // not be written either.
    const auto data = fileData(3);
    {
        const FileSizeLimit fullDisk(0);
        // The answer is true although nothing gets attached: the drop counts as handled, and the
        // failure shows in the message and in the count of 0. Three files must not give three
        // messages.
        EXPECT_TRUE(qeDropFilesOnRecord(*data));
    }
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_EQ(attachmentCount(qeGetData(gDatabase.curRecord, fieldAttachments)), 0);
}

} // namespace
