// Mails as a parser's source: the tagged text of a folder's first mail, the mails the user picks
// or the subject mask takes, their attachments saved for the parse, moving them afterwards, and
// mail files (.eml, .mbox) read in place of a store folder.
#include "MailSourceFixture.h"

#include "base/LanguageTexts.h"
#include "base/ProgramFolders.h"
#include "common/DateSerial.h"
#include "common/VarFormat.h"
#include "parser/MailParserSource.h"
#include "store/Database.h"
#include "support/DialogAnswers.h"
#include "support/ListPickerAnswers.h"
#include "wizard/NewParserRules.h"

#include <QFileInfo>

using namespace korva;
using namespace korva::testing;

namespace {

const QString crlf = QStringLiteral("\r\n");

// Runs mail parsers over the fixture's mail folders `root` and `done`. The parsers are plain
// parameter strings, which the helpers build and the tests adjust with `ParSet`. `vars` lives for
// a whole test, so a second `run` sees the variables left by the first.
class MailParserSource : public MailSourceFixture {
protected:
    // With `justText` the tagged text of one sample mail comes back and nothing is parsed or
    // moved. Without it the mails are parsed and the result shows in `vars`, in the records and in
    // the folders.
    QString run(const QString& parser, bool justText = false)
    {
        return ieOutlookParserSource(gDatabase.curRecord, vars, parser, justText);
    }

    // A mail parser of the Inbox (the only folder whose path holds "Inbox").
    static QString inboxParser(std::initializer_list<std::pair<const char*, const char*>> more = {})
    {
        // `src_ask` is "0", so no folder list opens, and `src_url` is matched as a part of the
        // folder's path. The pairs in `more` are written afterwards and can therefore replace
        // these defaults.
        QString parser = params({ { "src_type", "4" }, { "src_ask", "0" }, { "src_url", "Inbox" } });
        for (const auto& [key, value] : more)
            ParSet(parser, QString::fromLatin1(key), QString::fromUtf8(value));
        return parser;
    }

    QString movingParser() const
    {
        // The switch `out_movetof` and the target `out_moveto` are separate keys. The target is a
        // folder reference made at run time, so it cannot go into the literal list.
        QString parser = inboxParser({ { "out_movetof", "1" } });
        ParSet(parser, QStringLiteral("out_moveto"), reference("\\\\Done", ".Done"));
        return parser;
    }

    static QString regionalDateTime(const QDateTime& utc)
    {
        // The time is converted to local first, so the expected text follows the time zone of the
        // machine running the test.
        const QDateTime local = utc.toLocalTime();
        // A date serial counts days from 30 December 1899 and takes the time as seconds of the
        // day: 30 June 2025 at 09:00 is day 45838 and second 32400.
        return varFormatDate(makeDateSerial(QDate(1899, 12, 30).daysTo(local.date()), local.time().msecsSinceStartOfDay() / 1000),
            QStringLiteral("General Date"));
    }

    VarStore vars;
};

} // namespace

TEST_F(MailParserSource, JustTextGivesTheFirstMailTaggedAndTouchesNothing)
{
    const QByteArray first = testMail(QStringLiteral("First"), "Hello\nthere", { { "a.txt", "A" } },
        "Cc: Carl <carl@example.org>\r\nReply-To: orders@example.org\r\n"
        "Received: from mx by here; Mon, 30 Jun 2025 09:05:00 +0000\r\nImportance: high\r\n");
    const QString unique = deliver(root, 1, first);
    deliver(root, 2, testMail(QStringLiteral("Second"), "x"), false);
    // Everything that could change the outcome is switched on: a move, a mask that fits only the
    // second mail, and saving attachments. The sample must ignore all of it.
    QString withEverything = movingParser();
    ParSet(withEverything, QStringLiteral("out_subjectf"), QStringLiteral("1"));
    ParSet(withEverything, QStringLiteral("out_subject"), QStringLiteral("Second"));
    ParSet(withEverything, QStringLiteral("out_attf"), QStringLiteral("1"));

    const QString text = run(withEverything, true);
    // Each tag has its line even when empty, as #BCC does. #TO and #CC give names while
    // #RECIPIENTS gives the addresses of both, #SIZE is the length of the raw mail, and the body
    // starts on a new line with its LF turned into CRLF.
    const QString expected = QStringLiteral("#SUBJECT: First\r\n#FROM_NAME: Ann Archer\r\n#TO: Bob\r\n#BCC: \r\n#CC: Carl\r\n")
        + QStringLiteral("#SIZE: ") + QString::number(first.size()) + crlf
        + QStringLiteral("#CREATION_TIME: ") + regionalDateTime(QDateTime(QDate(2025, 6, 30), QTime(9, 0), Qt::UTC)) + crlf
        + QStringLiteral("#ENTRY_ID: ") + unique + crlf + QStringLiteral("#IMPORTANCE: 2\r\n")
        + QStringLiteral("#RECEIVED_TIME: ") + regionalDateTime(QDateTime(QDate(2025, 6, 30), QTime(9, 5), Qt::UTC)) + crlf
        + QStringLiteral("#RECIPIENTS: bob@example.org; carl@example.org\r\n#REPLY_RECIPIENTS: orders@example.org\r\n")
        + QStringLiteral("#UNREAD: False\r\n#ATTACHMENTS: 1\r\n#BODY: \r\nHello\r\nthere");
    EXPECT_EQ(text, expected);
    // The mask, the attachments and the moving are not applied to a sample.
    EXPECT_EQ(mailsIn(root).size(), 2);
    EXPECT_TRUE(mailsIn(done).isEmpty());
    // The first mail does have an attachment and `out_attf` is on, so an empty variable shows that
    // a sample saves no files.
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("att_files"), false, false, true), QString());
    EXPECT_TRUE(takeMessages().isEmpty());

    // The first mail is the sample whatever the mask.
    EXPECT_TRUE(run(inboxParser({ { "out_subjectf", "1" }, { "out_subject", "Sec*" } }), true).startsWith(QStringLiteral("#SUBJECT: First")));
}

TEST_F(MailParserSource, ThePickedMailsAreTheOnesMovedInListOrder)
{
    QStringList names;
    for (int n = 1; n <= 5; ++n)
        names << deliver(root, n, testMail(QStringLiteral("Mail %1").arg(n), "text"));
    QStringList captions;
    QString title;
    // The keys are "ffff" followed by the mail's place in the list, counted from 1. The answer is
    // queued before `run`, which opens the list and waits for it.
    answerChecks({ QStringLiteral("ffff2"), QStringLiteral("ffff5") }, &captions, &title);
    EXPECT_EQ(run(movingParser()), QString());
    EXPECT_EQ(title, QStringLiteral("Select e-mails to import"));
    EXPECT_EQ(captions, (QStringList { "1: Mail 1", "2: Mail 2", "3: Mail 3", "4: Mail 4", "5: Mail 5" }));
    // `names` counts from 0, so the ticked entries 2 and 5 are `names[1]` and `names[4]`.
    EXPECT_EQ(mailsIn(done), (QStringList { names[1], names[4] }));
    EXPECT_EQ(mailsIn(root), (QStringList { names[0], names[2], names[3] }));

    // Cancelling the list takes nothing.
    answerChecks({ QStringLiteral("ffff1") }, nullptr, nullptr, true);
    // An entry is ticked here too, but the list is cancelled, so the three mails left in the Inbox
    // must all stay there.
    EXPECT_EQ(run(movingParser()), QString());
    EXPECT_EQ(mailsIn(root).size(), 3);
}

TEST_F(MailParserSource, TheMaskTakesMatchingMailsWithoutAskingAndMovesNoneIntoTheirOwnFolder)
{
    const QString a = deliver(root, 1, testMail(QStringLiteral("Order 17"), "x"));
    const QString b = deliver(root, 2, testMail(QStringLiteral("Invoice 3"), "x"));
    const QString c = deliver(root, 3, testMail(QStringLiteral("Order 18"), "x"));
    QString parser = movingParser();
    ParSet(parser, QStringLiteral("out_subjectf"), QStringLiteral("1"));
    ParSet(parser, QStringLiteral("out_subject"), QStringLiteral("  Nothing*|Order ?? "));
    // No answer is queued for a list, because a mask decides alone which mails are taken.
    run(parser);
    EXPECT_EQ(mailsIn(done), (QStringList { a, c }));
    EXPECT_EQ(mailsIn(root), QStringList { b });

    // No match: nothing is parsed and nothing said.
    ParSet(parser, QStringLiteral("out_subject"), QStringLiteral("Refund*"));
    run(parser);
    EXPECT_EQ(mailsIn(root), QStringList { b });
    EXPECT_TRUE(takeMessages().isEmpty());

    // The target is the source folder itself: the mail stays.
    ParSet(parser, QStringLiteral("out_subject"), QStringLiteral("Invoice*"));
    // The reference "." leads back to the Inbox itself, so source and target are the same folder.
    // "Invoice*" does fit the mail, which leaves the equal folders as the reason it is not moved.
    ParSet(parser, QStringLiteral("out_moveto"), reference("\\\\Inbox", "."));
    run(parser);
    EXPECT_EQ(mailsIn(root), QStringList { b });
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(MailParserSource, AnEmptyFolderOrAMissingOneIsReported)
{
    // There is no mask and no queued answer: an empty folder ends in the message before a list of
    // mails would be shown.
    run(inboxParser());
    EXPECT_EQ(takeMessages(), QStringList { QStringLiteral("No mails in \\\\Inbox.") });

    QString parser = inboxParser();
    ParSet(parser, QStringLiteral("src_url"), QStringLiteral("Nowhere"));
    run(parser);
    EXPECT_EQ(takeMessages().size(), 1) << "no folder's path holds the text";
}

TEST_F(MailParserSource, AttachmentsAreSavedUnderSafeUniqueNamesForTheParse)
{
    // The names cover a path leading upwards, a plain name, and a Windows path that ends in the
    // same file name as the second. Once the folders are stripped, the last two collide.
    deliver(root, 1, testMail(QStringLiteral("Three files"), "see files",
                         { { "../../outside.txt", "one" }, { "report.txt", "two" }, { "C:\\temp\\report.txt", "three" } }));
    deliver(root, 2, testMail(QStringLiteral("None"), "no files"));
    QString parser = inboxParser({ { "out_attf", "1" }, { "out_subjectf", "1" }, { "out_subject", "Three*" } });
    run(parser);
    // The variable holds one full path per line, in the order of the attachments, so the paths can
    // be matched with the contents "one", "two" and "three".
    const QStringList paths = pvGetVarValue(vars, QStringLiteral("att_files"), false, false, true).split(crlf);
    ASSERT_EQ(paths.size(), 3);
    // Both sides are compared in canonical form, since the temporary folder may be reached through
    // a symbolic link.
    const QString temp = QDir(suGetTempFolder()).canonicalPath();
    QStringList contents;
    for (const QString& path : paths) {
        EXPECT_EQ(QFileInfo(path).dir().canonicalPath(), temp) << path.toStdString();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        contents << QString::fromLatin1(file.readAll());
    }
    EXPECT_EQ(contents, (QStringList { "one", "two", "three" }));
    // Only the last part of "../../outside.txt" is used, so the file lands in the temporary folder
    // and not two levels above it.
    EXPECT_EQ(QFileInfo(paths[0]).fileName(), QStringLiteral("outside.txt"));
    EXPECT_NE(paths[1], paths[2]) << "the same name twice";

    // A mail without attachments empties the variable.
    ParSet(parser, QStringLiteral("out_subject"), QStringLiteral("None"));
    // `vars` still holds the three paths of the run before, so this run has to overwrite them.
    // Otherwise a parser would see the files of another mail.
    run(parser);
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("att_files"), false, false, true), QString());
}

TEST_F(MailParserSource, MailFilesAreReadInPlaceAndNeverMoved)
{
    const QString eml = tempPath(QStringLiteral("one.eml"));
    ASSERT_TRUE(writeTestFile(eml, testMail(QStringLiteral("From a file"), "eml body")));
    const QString mbox = tempPath(QStringLiteral("box.mbox"));
    // In a mailbox file a line starting with "From " opens the next mail, so a body line that
    // starts that way is stored with ">" in front. The box therefore holds two mails, not three.
    const QByteArray mboxBytes = "From ann@example.org Mon Jun 30 09:00:00 2025\n" + testMail(QStringLiteral("Boxed 1"), "line\n>From here\n")
        + "\nFrom bob@example.org Mon Jun 30 10:00:00 2025\nSubject: Boxed 2\nStatus: RO\n\nsecond\n";
    ASSERT_TRUE(writeTestFile(mbox, mboxBytes));

    QString parser = inboxParser({ { "out_movetof", "1" } });
    ParSet(parser, QStringLiteral("out_moveto"), reference("\\\\Done", ".Done"));
    // Several files can be given, one path per line. The path separator is the same CRLF that the
    // variables use for lists.
    ParSet(parser, QStringLiteral("src_url"), eml + crlf + mbox);
    QStringList captions;
    // The numbering runs on across the files: entry 1 is the single mail, entries 2 and 3 come
    // from the mailbox.
    answerChecks({ QStringLiteral("ffff1"), QStringLiteral("ffff2"), QStringLiteral("ffff3") }, &captions);
    run(parser);
    EXPECT_EQ(captions, (QStringList { "1: From a file", "2: Boxed 1", "3: Boxed 2" }));
    const QStringList messages = takeMessages();
    // Moving is switched on and three mails from two files are taken, yet only one message appears
    // for the whole run.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("one.eml"))) << messages[0];
    QFile file(mbox);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared byte for byte, so even a changed status line or a rewritten line ending in the
    // mailbox would be noticed.
    EXPECT_EQ(file.readAll(), mboxBytes);
    EXPECT_TRUE(QFileInfo::exists(eml));

    // The sample of a mailbox file is its first mail, with its quoted "From " line restored.
    ParSet(parser, QStringLiteral("src_url"), mbox);
    // A mail from a mailbox file gets its entry id from the file name and its place in the file,
    // here "box.mbox:1".
    const QString sample = run(parser, true);
    EXPECT_TRUE(sample.startsWith(QStringLiteral("#SUBJECT: Boxed 1\r\n"))) << sample;
    EXPECT_TRUE(sample.contains(QStringLiteral("#ENTRY_ID: box.mbox:1\r\n")));
    EXPECT_TRUE(sample.contains(QStringLiteral("#UNREAD: True\r\n")));
    EXPECT_TRUE(sample.endsWith(QStringLiteral("line\r\nFrom here\r\n"))) << sample;
}

TEST_F(MailParserSource, TheTakenMailsBecomeRecordsAndTheWizardsRulesFindEveryPart)
{
    const int32_t inbox = addFolder(mainFolderId, QStringLiteral("Mail"));
    deliver(root, 1, testMail(QStringLiteral("Order 17"), "first"));
    deliver(root, 2, testMail(QStringLiteral("Invoice 3"), "second"));
    deliver(root, 3, testMail(QStringLiteral("Order 18"), "third\r\nlines", { { "a.pdf", "%PDF" } }));
    QString parser = movingParser();
    // The first entry is spelled out as `std::pair` so that the type of the whole list can be
    // deduced; the others are then converted to it.
    for (const auto& [key, value] : { std::pair { "out_subjectf", "1" }, { "out_subject", "Order*" }, { "new_rec", "1" },
             { "root_set", "1" } })
        ParSet(parser, QString::fromLatin1(key), QString::fromLatin1(value));
    ParSet(parser, QStringLiteral("root_id"), QString::number(inbox));
    ParSet(parser, QStringLiteral("form_id"), QString::number(itemForm));
    // The value is what stands between the marker "#SUBJECT: " and the next line break. From
    // "#SUBJECT: Order 17" the title field gets "Order 17".
    rule(parser, 0, "#SUBJECT: ", "[BR]", titleField);
    run(parser);
    EXPECT_EQ(valuesIn(inbox, titleField), (QStringList { "Order 17", "Order 18" }));
    EXPECT_EQ(mailsIn(done).size(), 2);

    // The fifteen rules the wizard writes for a mail parser take each part into its variable.
    NewParserChoice choice;
    choice.SourceType = mailSourceType;
    choice.Way = NewParserWay::Variables;
    choice.AskEachTime = false;
    // The run above moved both orders to this folder, so the second parser depends on that move
    // having worked.
    choice.Source = QStringLiteral("Done");
    QString made = params({ { "form_id", "1" } });
    writeNewParserKeys(made, choice);
    // Set after the wizard's keys are written, so that nothing the wizard writes can replace the
    // mask. It narrows the two mails in the folder to the one with the attachment.
    ParSet(made, QStringLiteral("out_subject"), QStringLiteral("Order 18"));
    ParSet(made, QStringLiteral("out_subjectf"), QStringLiteral("1"));
    run(made);
    const auto var = [this](const char* name) { return pvGetVarValue(vars, QString::fromLatin1(name), false, false, true); };
    EXPECT_EQ(var("subject"), QStringLiteral("Order 18"));
    EXPECT_EQ(var("from_name"), QStringLiteral("Ann Archer"));
    EXPECT_EQ(var("to"), QStringLiteral("Bob"));
    EXPECT_EQ(var("unread"), QStringLiteral("False"));
    EXPECT_EQ(var("attachments"), QStringLiteral("1"));
    EXPECT_EQ(var("recipients"), QStringLiteral("bob@example.org"));
    // The body's marker is followed by a line break.
    EXPECT_EQ(var("body"), QStringLiteral("\r\nthird\r\nlines"));
}

TEST_F(MailParserSource, AskingEachTimeOffersTheStoreFoldersAndMailFiles)
{
    // The Inbox stays empty, so a sample with the subject "Filed" can only come from the folder
    // picked in the list.
    deliver(done, 1, testMail(QStringLiteral("Filed"), "x"));
    const QString eml = tempPath(QStringLiteral("picked.eml"));
    ASSERT_TRUE(writeTestFile(eml, testMail(QStringLiteral("Picked file"), "y")));
    const QString parser = params({ { "src_type", "4" }, { "src_ask", "1" } });

    ShownList shown;
    // A folder's key is "ffff" plus its directory name in upper-case hex, so ".Done" gives
    // "ffff2E446F6E65".
    answerList(QStringLiteral("ffff") + QString::fromLatin1(QByteArray(".Done").toHex().toUpper()), &shown);
    EXPECT_TRUE(run(parser, true).startsWith(QStringLiteral("#SUBJECT: Filed\r\n")));
    EXPECT_EQ(shown.captions, (QStringList { "\\\\Inbox", "\\\\Done", txGetText(1771, 12) }));

    // The last entry of the list stands for mail files and has the fixed key "ffff*files". Picking
    // it opens a second dialog, so both answers are queued before `run`.
    answerList(QStringLiteral("ffff*files"));
    answerFileDialog(eml);
    EXPECT_TRUE(run(parser, true).startsWith(QStringLiteral("#SUBJECT: Picked file\r\n")));

    answerList(QString());
    EXPECT_EQ(run(parser, true), QString()) << "cancelled";
    EXPECT_TRUE(takeMessages().isEmpty());
}
