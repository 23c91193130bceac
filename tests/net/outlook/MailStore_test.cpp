/*
 * Tests the mail store's own functions directly, without dialogs: finding and making the root,
 * listing folders, reading contacts, expanding distribution lists and building a message. Each
 * test starts from the store that the fixture wrote to disk, passes its root or the items read
 * from it to the functions, and compares the results with what those files hold. Folders come back
 * as a tree, which the helpers here flatten so that order and paths can be checked in one list.
 * Failures are expected as a false result with an error text that names the path.
 */
#include "MailStoreFixture.h"

#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "net/MailStoreContacts.h"
#include "net/MailStoreFolders.h"
#include "net/MailStoreMessage.h"

#include <QRegularExpression>

using namespace korva;
using namespace korva::testing;

namespace {

using MailStoreTest = MailStoreFixture;

// Puts a folder before its sub-folders, which gives the depth-first order that the expected paths
// are written in. It appends to out without clearing it.
void flatten(const QList<MailFolder>& folders, QList<MailFolder>& out)
{
    for (const MailFolder& folder : folders) {
        out.append(folder);
        flatten(folder.Folders, out);
    }
}

// Returns a value, so it can only use EXPECT; if the read fails, the test goes on with whatever
// was listed.
QList<MailFolder> allFolders(const QString& root)
{
    QList<MailFolder> top;
    QString error;
    EXPECT_TRUE(mailStoreReadFolders(root, top, error)) << error.toStdString();
    QList<MailFolder> all;
    flatten(top, all);
    return all;
}

TEST_F(MailStoreTest, FoldersAreListedDepthFirstWithPathsAndStableIds)
{
    // This read and the one below are independent, so equal ids show that an id depends on the
    // folder and not on the reading.
    const QList<MailFolder> all = allFolders(root);
    QStringList paths;
    for (const MailFolder& folder : all)
        paths << folder.FolderPath;
    // The Inbox (the root) first; ".INBOX.Clients" under it; ".Projects" implied by its
    // sub-folder; the UTF-7 name decoded; ".Notes" (no maildir) left out.
    EXPECT_EQ(paths, (QStringList { QStringLiteral("\\\\Inbox"), QStringLiteral("\\\\Inbox\\Clients"),
                         QStringLiteral("\\\\Archive"), QStringLiteral("\\\\Archive\\2024"),
                         QStringLiteral("\\\\Projects"), QStringLiteral("\\\\Projects\\Alpha"),
                         QStringLiteral("\\\\\u00C9t\u00E9") }));
    // Index 4 is "\\Projects" in the list above, the folder that exists only through its
    // sub-folder.
    EXPECT_TRUE(all[4].Dir.isEmpty()) << "an implied parent has no maildir of its own";

    // The tree is kept unflattened here, because the lookup by id takes the top folders and has to
    // find nested ones through them.
    QList<MailFolder> top;
    QString error;
    ASSERT_TRUE(mailStoreReadFolders(root, top, error));
    const QList<MailFolder> again = allFolders(root);
    for (qsizetype i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].FolderPath.toStdString());
        EXPECT_EQ(again[i].EntryID, all[i].EntryID);
        EXPECT_FALSE(all[i].EntryID.contains(QRegularExpression(QStringLiteral("[^0-9A-F]"))));
        // Ids are written in upper-case hex but are found in lower case as well.
        const auto found = mailStoreFolderFromId(top, all[i].EntryID.toLower());
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->FolderPath, all[i].FolderPath);
    }
    // Ids that name no listed folder, however they decode, find nothing.
    for (const char* id : { "", "2E2E", "2F746D70", "2E4E6F746573", "zz" })
        EXPECT_FALSE(mailStoreFolderFromId(top, QString::fromLatin1(id)).has_value()) << id;
}

TEST_F(MailStoreTest, RootIsTheSettingElseTheUsersMaildirElseTheDataFolder)
{
    // HOME belongs to the whole process, so it is kept here and put back at the end for the tests
    // that follow.
    const QByteArray home = qgetenv("HOME");
    const QString fakeHome = tempPath(QStringLiteral("userhome"));
    ASSERT_TRUE(QDir().mkpath(fakeHome));
    qputenv("HOME", fakeHome.toUtf8());
    // The setting wins, although HOME already points elsewhere.
    EXPECT_EQ(mailStoreRoot(), root);
    // The tilde becomes HOME and the backslash a slash, giving "<home>/mail/box". The folder does
    // not exist, so the setting is taken without a look at the disk.
    ParSet(gProgram.settingsPar, QStringLiteral("mail_store"), QStringLiteral("~/mail\\box"));
    EXPECT_EQ(mailStoreRoot(), fakeHome + QStringLiteral("/mail/box"));
    // An empty setting counts as none. The made-up home has no Maildir yet, so the answer falls
    // through to the data folder.
    ParSet(gProgram.settingsPar, QStringLiteral("mail_store"), QString());
    EXPECT_EQ(mailStoreRoot(), suGetUserDataFolder() + QStringLiteral("Mail"));
    // Making the folder is enough to change the next answer, so the choice is made afresh at each
    // call.
    ASSERT_TRUE(QDir().mkpath(fakeHome + QStringLiteral("/Maildir")));
    EXPECT_EQ(mailStoreRoot(), fakeHome + QStringLiteral("/Maildir"));
    qputenv("HOME", home);
}

TEST_F(MailStoreTest, UnusableRootIsReported)
{
    QList<MailFolder> top;
    QString error;
    // Reading does not create a missing root; that is left to mailStoreEnsureRoot below.
    EXPECT_FALSE(mailStoreReadFolders(tempPath(QStringLiteral("missing")), top, error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing"))) << error.toStdString();
    // A plain file in the root's place cannot become a store, while a missing folder is made
    // together with its maildir parts.
    ASSERT_TRUE(writeTestFile(tempPath(QStringLiteral("plain")), "x"));
    EXPECT_FALSE(mailStoreEnsureRoot(tempPath(QStringLiteral("plain")), error));
    EXPECT_TRUE(mailStoreEnsureRoot(tempPath(QStringLiteral("fresh")), error));
    EXPECT_TRUE(QDir(tempPath(QStringLiteral("fresh/new"))).exists());
}

TEST_F(MailStoreTest, VCardsGivePersonsAndListsInFileOrder)
{
    const QList<ContactItem> items = mailStoreReadContacts(root);
    const struct {
        ContactItem::Kind kind;
        const char* name;
        const char* email;
    } expected[] = {
        { ContactItem::Kind::Contact, "Ann Archer", "ann@example.org" },
        { ContactItem::Kind::Contact, "Bob Baker", "bob@example.org" }, // from N, group prefix dropped
        { ContactItem::Kind::Contact, "Cy Long, Jr.", "cy@example.org" }, // unfolded and unescaped
        { ContactItem::Kind::DistList, "Team", "" },
        { ContactItem::Kind::DistList, "Inner", "" }, // the X-ADDRESSBOOKSERVER form
        { ContactItem::Kind::DistList, "Loop", "" },
        { ContactItem::Kind::DistList, "Ring", "" },
        { ContactItem::Kind::DistList, "Broken", "" },
        { ContactItem::Kind::Contact, "Zed", "zed@example.org" }, // from the contacts folder
    };
    // Fatal, because the loop below indexes items by the positions of the expected table.
    ASSERT_EQ(items.size(), qsizetype(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(items[qsizetype(i)].kind, expected[i].kind);
        EXPECT_EQ(items[qsizetype(i)].FullName, QString::fromUtf8(expected[i].name));
        // Lists carry no address of their own; theirs come from expandDistList.
        EXPECT_EQ(items[qsizetype(i)].Email, QString::fromUtf8(expected[i].email));
    }
}

// Names are matched without regard to case, as "team" shows. Ring starts with its member Loop,
// which gives its own address first, then skips itself and the Ring already being expanded; only
// then follows Ring's address. So both lists give the same order, whichever one is asked for.
TEST_F(MailStoreTest, ListsExpandNestedListsInPlaceAndStopAtThemselves)
{
    const QList<ContactItem> items = mailStoreReadContacts(root);
    const struct {
        const char* list;
        const char* addresses;
        QStringList notFound;
    } cases[] = {
        // Two persons, an address, a nested list of two, a person: the nested ones in its place.
        { "Team", "ann@example.org;dan@example.org;bob@example.org;eve@example.org;cy@example.org", {} },
        { "team", "ann@example.org;dan@example.org;bob@example.org;eve@example.org;cy@example.org", {} },
        // Contains itself directly and through Ring.
        { "Loop", "lo@example.org;ri@example.org", {} },
        { "Ring", "lo@example.org;ri@example.org", {} },
        // A member that names no card: told by name, adds nothing.
        { "Broken", "ok@example.org", { QStringLiteral("nobody") } },
        { "Nowhere", "", { QStringLiteral("Nowhere") } },
        // A person's name is no list.
        { "Ann Archer", "", { QStringLiteral("Ann Archer") } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        QStringList notFound;
        // Addresses are joined by semicolons, while names that lead nowhere go to the callback and
        // leave no gap in the result.
        EXPECT_EQ(expandDistList(items, QString::fromUtf8(c.list), [&](const QString& name) { notFound << name; }),
            QString::fromUtf8(c.addresses));
        // The missing member is reported as "nobody", without its urn:uuid: prefix, since no card
        // supplies a name for it.
        EXPECT_EQ(notFound, c.notFound);
    }
}

TEST_F(MailStoreTest, MessageHeadersStayOneLineAndTextsBeyondAsciiAreEncoded)
{
    const QString attachment = tempPath(QStringLiteral("r\u00E9sum\u00E9.txt"));
    // The length is given because the content is binary: two lines of 9 bytes each and two more
    // bytes make 20.
    ASSERT_TRUE(writeTestFile(attachment, QByteArray("line one\nline two\n\x01\xff", 20)));
    QByteArray message;
    QString error;
    // Line breaks are planted in the second address field and in the subject, each followed by
    // something that looks like a header.
    ASSERT_TRUE(buildMailMessage({ QStringLiteral("a@example.org; \"Doe, J\" <j@example.org>"),
                                     QStringLiteral("b@example.org\r\nX-Injected: yes"),
                                     QStringLiteral("Caf\u00E9 report\r\nBcc: evil@example.org"),
                                     QStringLiteral("Gr\u00FC\u00DFe\nfrom here"), { attachment } },
        message, error));
    // Latin-1 maps each byte to one character, so the searches below see the message exactly as it
    // would be written.
    const QString text = QString::fromLatin1(message);
    EXPECT_FALSE(text.contains(QStringLiteral("\r\nBcc: evil"))) << "a line break in a value starts no header";
    EXPECT_FALSE(text.contains(QStringLiteral("\r\nX-Injected")));
    // Addresses are split at semicolons and joined again by commas, each on a folded line. The
    // comma inside the quoted name must not split it.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nTo: a@example.org,\r\n \"Doe, J\" <j@example.org>\r\n")));
    const QRegularExpressionMatch subject
        = QRegularExpression(QStringLiteral("\r\nSubject: =\\?UTF-8\\?B\\?([A-Za-z0-9+/=]+)\\?=\r\n")).match(text);
    ASSERT_TRUE(subject.hasMatch()) << text.toStdString();
    // The CR and the LF each turn into a space, hence the two spaces before "Bcc:"; the words
    // stay, but as part of the subject.
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(subject.captured(1).toLatin1())),
        QStringLiteral("Caf\u00E9 report  Bcc: evil@example.org"));
    EXPECT_TRUE(text.contains(QStringLiteral("filename*=UTF-8''r%C3%A9sum%C3%A9.txt")));
    // The attachment's bytes come back from its base64 part.
    const QRegularExpressionMatch part = QRegularExpression(
        QStringLiteral("Content-Disposition: attachment;[^\r]*\r\nContent-Transfer-Encoding: base64\r\n\r\n([A-Za-z0-9+/=\r\n]+)\r\n--"))
                                             .match(text);
    ASSERT_TRUE(part.hasMatch());
    EXPECT_EQ(QByteArray::fromBase64(part.captured(1).remove(QStringLiteral("\r\n")).toLatin1()),
        QByteArray("line one\nline two\n\x01\xff", 20));

    // One attachment that cannot be read fails the whole message, even with all other fields
    // empty, and the error names the file.
    EXPECT_FALSE(buildMailMessage({ {}, {}, {}, {}, { tempPath(QStringLiteral("gone.pdf")) } }, message, error));
    EXPECT_TRUE(error.contains(QStringLiteral("gone.pdf")));
}

} // namespace
