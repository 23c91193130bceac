// The older mail intake through the action "import_outlook": which mails it takes, the style
// read by its first letters, the folders it finds or reports, what it answers, the mails parsed
// together or one by one, and what the script asks for while a mail is parsed.
#include "MailSourceFixture.h"

#include "parser/MailIntake.h"
#include "store/ActionLine.h"
#include "store/Attachments.h"
#include "store/Database.h"
#include "store/Parsers.h"

using namespace korva;
using namespace korva::testing;

namespace {

using MailIntake = MailSourceFixture;

} // namespace

TEST_F(MailIntake, AStyleOfNeitherKindListsAndSelectsButTakesNothing)
{
    const QString a = deliver(root, 1, testMail(QStringLiteral("Order 1"), "x"));
    const QString b = deliver(root, 2, testMail(QStringLiteral("Order 2"), "x"));
    // With a mask nothing is asked; "nonesuch" counts by its first letters, "non".
    EXPECT_EQ(act("import_outlook", QString(), reference("\\\\Done", ".Done"), QStringLiteral("nonesuch"),
                  QStringLiteral("Order*")),
        QStringLiteral("0"));
    EXPECT_EQ(mailsIn(root), (QStringList { a, b }));
    EXPECT_TRUE(mailsIn(done).isEmpty());
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(MailIntake, AnEmptyFolderOrAFolderNotFoundIsReportedAndGivesZero)
{
    EXPECT_EQ(act("import_outlook"), QStringLiteral("0"));
    EXPECT_EQ(takeMessages(), QStringList { QStringLiteral("No new mails in \\\\Inbox.") });

    deliver(done, 1, testMail(QStringLiteral("Filed"), "x"));
    EXPECT_EQ(act("import_outlook", reference("\\\\Gone", ".Gone"), QString(), QStringLiteral("one")), QStringLiteral("0"));
    const QStringList messages = takeMessages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1], QStringLiteral("Source folder was not found"));

    // A mask that matches nothing, or a cancelled list, ends quietly.
    EXPECT_EQ(act("import_outlook", reference("\\\\Done", ".Done"), QString(), QString(), QStringLiteral("Other")),
        QStringLiteral("0"));
    answerChecks({ QStringLiteral("ffff1") }, nullptr, nullptr, true);
    EXPECT_EQ(act("import_outlook", reference("\\\\Done", ".Done")), QStringLiteral("0"));
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(mailsIn(done).size(), 1);
}

TEST_F(MailIntake, MovesCanBeCancelledOnlyForTheRunningIntake)
{
    mailIntakeCancelMove(QStringLiteral("kept"));
    EXPECT_EQ(gMailIntake.OutlookMailMoveCancel, QStringLiteral("\r\nkept\r\n"));
    act("import_outlook");
    takeMessages();
    EXPECT_EQ(gMailIntake.OutlookMailMoveCancel, QString()) << "an intake starts with none kept";
}

namespace {

class MailIntakeParsing : public MailSourceFixture {
protected:
    void SetUp() override
    {
        MailSourceFixture::SetUp();
        mailFolder = addFolder(mainFolderId, QStringLiteral("Mail"));
        gDatabase.curRecord = storedRecord(items[0]);
    }

    // A parser of handed-over texts with those keywords, making records in the mail folder
    // whose title is the mail's subject, with an after-parse action when given.
    void addParser(const char* keywords, const QString& action = {}, const char* newRecords = "1", const char* extra = "")
    {
        QString parser = params({ { "src_type", "0" }, { "kw_good", keywords }, { "kw_bad", extra }, { "new_rec", newRecords },
            { "root_set", "1" } });
        ParSet(parser, QStringLiteral("root_id"), QString::number(mailFolder));
        ParSet(parser, QStringLiteral("form_id"), QString::number(itemForm));
        rule(parser, 0, "#SUBJECT#", "[BR]", titleField);
        rule(parser, 1, "#ENTRY_ID#", "[BR]", 0, "eid");
        if (!action.isEmpty()) {
            ParSet(parser, QStringLiteral("act_use"), QStringLiteral("1"));
            ParSet(parser, QStringLiteral("act_value"), action);
        }
        EXPECT_TRUE(ieParserAdd(itemForm, parser));
    }

    static QString special(const char* name, const char* p2 = "")
    {
        ActionLine action;
        action.Code = QStringLiteral("special");
        action.P[0] = QString::fromLatin1(name);
        action.P[1] = QString::fromLatin1(p2);
        return pvBuildActionLine(action);
    }

    static RecordData storedRecord(int32_t id)
    {
        RecordData record;
        EXPECT_TRUE(neLoadQeRec(id, record, true, false));
        return record;
    }

    int32_t mailFolder = 0;
};

} // namespace

TEST_F(MailIntakeParsing, AllMailsAsOneTextAreMovedOnlyWhenAParserTookIt)
{
    const QString a = deliver(root, 1, testMail(QStringLiteral("Order 17"), "x"));
    const QString b = deliver(root, 2, testMail(QStringLiteral("Invoice 3"), "x"));
    const QString c = deliver(root, 3, testMail(QStringLiteral("Order 18"), "x"));
    const QString d = deliver(root, 4, testMail(QStringLiteral("Order 19"), "x"));
    // The parser cuts the joined text at the separator the intake puts between the mails.
    addParser("***NEW_MESSAGE***");
    ParSet(gDatabase.head.Parsers[0], QStringLiteral("sep"), QStringLiteral("1"));
    ParSet(gDatabase.head.Parsers[0], QStringLiteral("sep_text"), QStringLiteral("***NEW_MESSAGE***"));
    EXPECT_EQ(act("import_outlook", QString(), reference("\\\\Done", ".Done"), QString(), QStringLiteral(" Order* ")),
        QStringLiteral("3"));
    EXPECT_EQ(valuesIn(mailFolder, titleField), (QStringList { "Order 17", "Order 18", "Order 19" }));
    EXPECT_EQ(mailsIn(done), (QStringList { a, c, d }));
    EXPECT_EQ(mailsIn(root), QStringList { b });

    // A single mail has no separator and no parser fits it: nothing moves.
    EXPECT_EQ(act("import_outlook", QString(), reference("\\\\Done", ".Done"), QStringLiteral("all"), QStringLiteral("Invoice*")),
        QStringLiteral("0"));
    EXPECT_EQ(mailsIn(root), QStringList { b });
    takeMessages();
}

TEST_F(MailIntakeParsing, OneByOneTheScriptKeepsAMailAndTakesAnothersAttachments)
{
    const QString a = deliver(root, 1, testMail(QStringLiteral("Order A"), "x"));
    const QString b = deliver(root, 2, testMail(QStringLiteral("Keep me"), "x"));
    const QString c = deliver(root, 3, testMail(QStringLiteral("Files here"), "x", { { "one.txt", "1" }, { "two.txt", "22" } }));
    addParser("Order");
    addParser("Keep", special("outlook_mail_move_cancel", "[$eid]"));
    addParser("Files", special("outlook_mail_attachments_move_to_record"));

    EXPECT_EQ(act("import_outlook", QString(), reference("\\\\Done", ".Done"), QStringLiteral("one by one"),
                  QStringLiteral("*")),
        QStringLiteral("3"));
    EXPECT_EQ(mailsIn(done), (QStringList { a, c }));
    EXPECT_EQ(mailsIn(root), QStringList { b });
    EXPECT_EQ(valuesIn(mailFolder, titleField), (QStringList { "Order A", "Keep me", "Files here" }));

    // The attachments are in the record made for their mail, now the current one, and no
    // longer in the mail.
    EXPECT_EQ(qeGetData(gDatabase.curRecord, titleField), QStringLiteral("Files here"));
    EXPECT_EQ(attachmentCount(qeGetData(gDatabase.curRecord, fieldAttachments)), 2);
    QFile moved(done + QStringLiteral("/cur/") + c + QStringLiteral(":2,S"));
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    const QByteArray rest = moved.readAll();
    EXPECT_FALSE(rest.contains("one.txt"));
    EXPECT_TRUE(rest.contains("Subject: Files here"));
    EXPECT_TRUE(takeMessages().isEmpty());
}

// Moving attachments into the current record when there is none would lose them: the mail keeps
// them.
TEST_F(MailIntakeParsing, AttachmentsToMoveStayInTheMailWithoutARecordToTakeThem)
{
    const QString a = deliver(root, 1, testMail(QStringLiteral("Files here"), "x", { { "one.txt", "1" } }));
    addParser("Files", special("outlook_mail_attachments_move_to_record"), "2");
    gDatabase.curRecord = RecordData {};
    EXPECT_EQ(act("import_outlook", QString(), QString(), QStringLiteral("one"), QStringLiteral("Files*")), QStringLiteral("1"));
    EXPECT_TRUE(gMailIntake.curMailOpMoveAttachments) << "the script asked for the move";
    QFile mail(root + QStringLiteral("/cur/") + a + QStringLiteral(":2,S"));
    ASSERT_TRUE(mail.open(QIODevice::ReadOnly));
    EXPECT_TRUE(mail.readAll().contains("one.txt"));
}
