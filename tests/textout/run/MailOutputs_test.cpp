// Text outputs into mails, sent to a real SMTP receiver on the loopback address: a mail per
// record and one mail for all records, with the stored files that their markers name and the
// files of the template's file set attached.
#include "RunFixture.h"

#include "SmtpSink.h"

#include "actions/FileSetDescription.h"
#include "common/ParamString.h"
#include "store/TypedValues.h"
#include "textout/FileMarkers.h"

#include "support/QStringPrinting.h"

#include <QJsonArray>
#include <QTcpServer>

using namespace korva;
using namespace korva::testing;

namespace {

// A port of this program's range (21300 to 21399) that nothing listens on.
quint16 mailPort()
{
    // The counter outlives the call, so successive fixtures get successive ports: 21300, then
    // 21301, and after 21399 back to 21300. A port in use is skipped.
    static int next = 0;
    for (int tries = 0; tries < 100; ++tries) {
        const quint16 port = quint16(21300 + next);
        next = (next + 1) % 100;
        // The probe is destroyed at the end of each pass and on return, which frees the port again
        // before the sink listens on it.
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, port))
            return port;
    }
    // Reached only when all 100 ports are taken.
    return 0;
}

QString marker(const QString& fileValue)
{
    return QStringLiteral("<FILE=") + fileValue + u'>';
}

// Googletest builds a new object for each test, so each has its own sink and port. Tests that send
// mail must start the sink first; those that call ieExtractFileMarkers directly leave it stopped.
class MailOutputs : public RunFixture {
protected:
    // A stored file added from a file of that name; answers its file value.
    QString storedFile(const QString& addedFrom, const QByteArray& bytes)
    {
        // The directory belongs to the value only: the mails are expected to name the attachment
        // "photo.png", without a path.
        return neMakeFileValue(QStringLiteral("/home/ann/") + addedFrom, storeFile(bytes));
    }

    // A record of the form holding the file value in its picture field.
    RecordData recordWithFile(const QString& fileValue)
    {
        return storedRecord(
            storeRecord(firstFolder, formAt(0).Id, std::map<int32_t, QString> { { photoField, fileValue } }));
    }

    QString smtpSettings() const
    {
        // The server text is known only at run time, while the other settings are literals, so
        // ParSet builds it in a string of its own that is appended.
        return params({ { "mail_send_via", "2" }, { "smtp_from", "shop@example.com" } }) + [this] {
            QString par;
            ParSet(par, QStringLiteral("smtp_server"), sink.server());
            return par;
        }();
    }

    // Keeps the order of the attachments in the mail, which the tests compare too.
    static QStringList attachmentNames(const QJsonObject& mail)
    {
        QStringList names;
        for (const QJsonValue& attachment : mail[QStringLiteral("attachments")].toArray())
            names << attachment[QStringLiteral("filename")].toString();
        return names;
    }

    // The sink reports attachment bytes as base64 text. The index must be below the number of
    // attachments, as the array is accessed without a check here.
    static QByteArray attachmentData(const QJsonObject& mail, int i)
    {
        return QByteArray::fromBase64(
            mail[QStringLiteral("attachments")].toArray()[i][QStringLiteral("data")].toString().toLatin1());
    }

    SmtpSink sink { mailPort() };
};

} // namespace

TEST_F(MailOutputs, AMailPerRecordCarriesItsMarkedFilesAndTheFileSet)
{
    ASSERT_TRUE(sink.start());
    const QString setFolder = tempPath(QStringLiteral("set"));
    QDir().mkpath(setFolder);
    writeTestFile(setFolder + QStringLiteral("/price list.pdf"), "%PDF");
    // Both files share one name and differ only in their bytes, so a mix-up between records shows
    // in the content checks at the end.
    const QString a = storedFile(QStringLiteral("photo.png"), "first photo");
    const QString b = storedFile(QStringLiteral("photo.png"), "second photo");
    std::vector<RecordData> list { recordWithFile(a), recordWithFile(b) };

    TextOutput tpl = output(7, { "ann@example.com", "Ann", "Your photo", "" }, smtpSettings());
    // Both markers stand in the template: each record attaches only the file it holds.
    tpl.Parts[3] = QStringLiteral("Here it is.") + marker(a) + marker(b);
    // One entry of the file set: its name, the word "file" and a path pattern, each closed by the
    // separator. The pattern *.pdf picks up "price list.pdf".
    QString fileSet = QStringLiteral("prices") + fileSetFieldSeparator() + QStringLiteral("file")
        + fileSetFieldSeparator() + setFolder + QStringLiteral("/*.pdf") + fileSetFieldSeparator();
    ParSet(tpl.Settings, QStringLiteral("fileset"), fileSet);
    run({}, list, tpl);

    const QList<QJsonObject> mails = sink.mails();
    ASSERT_EQ(mails.size(), 2);
    for (int m = 0; m < 2; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(mails[m][QStringLiteral("headers")][QStringLiteral("subject")].toString(),
            QStringLiteral("Your photo"));
        // Both markers vanish from the body, although only one of them leads to an attachment in
        // each mail.
        EXPECT_EQ(mails[m][QStringLiteral("body")].toString().trimmed(), QStringLiteral("Here it is."));
        EXPECT_EQ(attachmentNames(mails[m]), (QStringList { "photo.png", "price list.pdf" }));
    }
    // The mails follow the order of the records, so the first one carries the first record's
    // photo.
    EXPECT_EQ(attachmentData(mails[0], 0), QByteArray("first photo"));
    EXPECT_EQ(attachmentData(mails[1], 0), QByteArray("second photo"));
}

TEST_F(MailOutputs, OneMailForAllRecordsAttachesTheMarkedFilesOfEveryPart)
{
    ASSERT_TRUE(sink.start());
    // Added under one name: each copy keeps its own content (one replaced the other before).
    const QString a = storedFile(QStringLiteral("photo.png"), "first photo");
    const QString b = storedFile(QStringLiteral("photo.png"), "second photo");
    std::vector<RecordData> list { recordWithFile(a), recordWithFile(b) };

    // Picture fields become the engine's file markers, in every part.
    TextOutput tpl = output(8,
        { "team@example.com", "Team", "Photos", "<html>Head[Photo]|", "row[Photo]|", "Foot[Photo]" }, smtpSettings());
    // The head and the foot take their picture from the first record, while the row part is
    // repeated with each record's own.
    run({}, list, tpl);

    const QList<QJsonObject> mails = sink.mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(
        mails[0][QStringLiteral("body")].toString().trimmed(), QStringLiteral("<html>Head|row|row|Foot"));
    // The head's file, one for each record, the foot's file.
    ASSERT_EQ(attachmentNames(mails[0]).size(), 4);
    // One for the head, two for the rows and one for the foot make four. The first photo is
    // attached three times: a file named again is not merged with its earlier copy.
    const QByteArray expected[] = { "first photo", "first photo", "second photo", "first photo" };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(attachmentData(mails[0], i), expected[i]) << i;
}

TEST_F(MailOutputs, MarkersAreFoundAfterOtherTagsAndOnlyClosedOnesAreTaken)
{
    const QString a = storedFile(QStringLiteral("a.txt"), "a");
    const RecordData holder = recordWithFile(a);
    const QString other = storedFile(QStringLiteral("other.txt"), "not this record's");
    // Starts at a value no extraction gives, so an expected 0 proves that the call set it.
    int16_t count = -1;
    QStringList paths;
    // Each case gives the text, what must remain of it and how many files are attached. A closed
    // marker is removed even when it attaches nothing; an unclosed or lower-case one stays as
    // plain text.
    const struct {
        const char* name;
        QString text;
        QString rest;
        int attached;
    } cases[] = {
        { "a tag before the marker", QStringLiteral("<b>x</b>") + marker(a) + QStringLiteral("y"),
            QStringLiteral("<b>x</b>y"), 1 },
        { "a file the record does not hold", marker(other) + QStringLiteral("z"), QStringLiteral("z"), 0 },
        { "no stored file", QStringLiteral("<FILE=file_id=999999>z"), QStringLiteral("z"), 0 },
        { "an unclosed marker stays", QStringLiteral("x<FILE=file_id=1"), QStringLiteral("x<FILE=file_id=1"),
            0 },
        { "markers match in their own case only", QStringLiteral("<file=x>"), QStringLiteral("<file=x>"), 0 },
    };
    // The count and the paths are not reset between cases: the first leaves one path and the
    // second expects none, so each call must replace the earlier result.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ieExtractFileMarkers(c.text, count, paths, holder), c.rest);
        EXPECT_EQ(count, c.attached);
        EXPECT_EQ(paths.size(), c.attached);
    }

    // Five markers more than the limit, all for the same file, so repeats count towards the limit
    // as well.
    QString many;
    for (int i = 0; i < maxMarkerAttachments + 5; ++i)
        many += marker(a);
    EXPECT_EQ(
        ieExtractFileMarkers(many + QStringLiteral("end"), count, paths, holder), QStringLiteral("end"));
    EXPECT_EQ(count, maxMarkerAttachments) << "markers past the limit are removed, not attached";
    EXPECT_EQ(paths.size(), maxMarkerAttachments);
}

TEST_F(MailOutputs, AMarkerAttachesNothingFromARecordTheUserMayNotRead)
{
    // The file value sits in the text field this time, which also counts as the record holding the
    // file.
    const QString a = storedFile(QStringLiteral("a.txt"), "secret");
    // Own access levels with no entry for the standard group: its users may not read it.
    const RecordData record = storedRecord(storeRecord(firstFolder, formAt(0).Id,
        std::map<int32_t, QString> { { nameField, a }, { -201, QStringLiteral("1") } }));
    int16_t count = -1;
    QStringList paths;
    EXPECT_EQ(ieExtractFileMarkers(marker(a), count, paths, record), QString());
    EXPECT_EQ(count, 1) << "the administrator may";
    // Only the user changes: the record and the marker are those that gave one attachment just
    // before. The marker must still disappear from the text.
    loginAs(standardIndex);
    EXPECT_EQ(
        ieExtractFileMarkers(marker(a) + QStringLiteral("x"), count, paths, record), QStringLiteral("x"));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(paths.isEmpty());
    // Discards whatever messages are pending, without checking them.
    takeMessages();
}

TEST_F(MailOutputs, AMarkerWrittenIntoAValueAttachesNothing)
{
    ASSERT_TRUE(sink.start());
    const QString other = storedFile(QStringLiteral("other.txt"), "another record's file");
    // Stores the file in a record that is not part of the run below.
    const RecordData holder = recordWithFile(other);
    // The marker is typed into the name field, and [Customer] brings it into the body as a value.
    // In contrast to a picture field, whose placeholder becomes a working marker, this text must
    // attach nothing.
    const RecordData forger = storedRecord(
        storeRecord(firstFolder, formAt(0).Id, std::map<int32_t, QString> { { nameField, marker(other) } }));
    TextOutput tpl = output(7, { "ann@example.com", "Ann", "Note", "[Customer]" }, smtpSettings());
    run({}, { forger }, tpl);
    const QList<QJsonObject> mails = sink.mails();
    // The mail is still sent; only the marker in the value loses its effect.
    ASSERT_EQ(mails.size(), 1);
    EXPECT_TRUE(attachmentNames(mails[0]).isEmpty());
    // The value must not show up as a readable marker in the body either.
    EXPECT_FALSE(mails[0][QStringLiteral("body")].toString().contains(QStringLiteral("<FILE=")));
}
