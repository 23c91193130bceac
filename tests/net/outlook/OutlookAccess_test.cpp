/*
 * Tests the functions the program calls for mail, with their dialogs: picking a folder, contacts
 * or a list, expanding a list and saving a message to Drafts. An answer for a dialog is set up
 * before the call that opens it; the answer records what was shown and then chooses or cancels, so
 * the call can return. The store opens at the mail_store setting and stays open between calls
 * until outlookRelease drops it, so tests that need it opened anew release it first. Many tests
 * end by checking that no problem was reported beyond the messages they answered.
 */
#include "MailStoreFixture.h"

#include "base/Program.h"
#include "net/MailStoreFolders.h"
#include "net/NetState.h"
#include "net/OutlookFolders.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectFieldForm.h"
#include "support/DialogAnswers.h"
#include "support/ListPickerAnswers.h"
#include "tableview/CheckList.h"

#include <QDirIterator>
#include <QFileInfo>

using namespace korva;
using namespace korva::testing;

namespace {

using OutlookAccessTest = MailStoreFixture;

// Parts the two halves of a folder reference: the path to show and the id to find it by.
const QString crlf = QStringLiteral("\r\n");

// Answers the next check list: keeps its texts, then confirms (ok) or cancels it.
void answerCheckList(bool ok, QStringList* texts)
{
    // The handler runs later, inside the modal call, so the list that texts points to must live
    // until that call has returned.
    ui::testing::answerNextModal([ok, texts](QWidget* window) {
        auto* picker = qobject_cast<SelectFieldForm*>(window);
        // In the lambda this ASSERT only ends the handler; it keeps a window of another kind from
        // being read as a check list.
        ASSERT_NE(picker, nullptr);
        const grid::Grid& grid = *picker->ListGrid;
        // Positions count the header rows too, so the records start after them. rowAtPosition
        // turns a position into a row, which collects the texts in the order shown.
        for (int position = grid.headerRowCount(); position < grid.headerRowCount() + grid.recordRowCount(); ++position)
            *texts << grid.cellText(grid.rowAtPosition(position), checkListTextColumn);
        // Comes last, because the click closes the window that the texts are read from.
        ui::testing::click(ok ? picker->OkButt : picker->CancelButt);
    });
}

// Gives paths relative to dir, such as "cur/<name>"; the extra 1 drops the slash. QDirIterator
// promises no order, so callers filter or search the result instead of relying on positions.
QStringList filesUnder(const QString& dir)
{
    QStringList files;
    for (QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files << it.next().mid(dir.size() + 1);
    return files;
}

TEST_F(OutlookAccessTest, ChosenFolderIsAReferenceThatFindsItAgain)
{
    ShownList shown;
    // A picker key is "ffff" followed by the folder's id, and the id is the upper-case hex of the
    // directory name. The root has the id "2E", a single dot.
    answerList(QStringLiteral("ffff") + QString::fromLatin1(QByteArray(".Archive.2024").toHex().toUpper()), &shown);
    const QString reference = netOutlookInputFolder(QString());
    EXPECT_EQ(shown.title, QStringLiteral("Select Folder"));
    // A default without CR LF names no folder: the picker starts on its first row.
    EXPECT_EQ(shown.currentKey, QStringLiteral("ffff2E"));
    // Seven folders: the six that are maildirs, counting the root, and the implied "\\Projects".
    EXPECT_EQ(shown.captions.size(), 7);
    const QStringList lines = reference.split(crlf);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("\\\\Archive\\2024"));

    // Offered again, the stored reference is the current row; a cancel gives it back unchanged.
    outlookRelease();
    // With the store released, the reference has to find its folder in a newly opened one.
    answerList(QString(), &shown);
    EXPECT_EQ(netOutlookInputFolder(reference), reference);
    EXPECT_EQ(shown.currentKey, QStringLiteral("ffff") + lines[1]);
    answerList(QString());
    EXPECT_EQ(netOutlookInputFolder(QString()), QString()) << "an empty default stays empty";
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

TEST_F(OutlookAccessTest, MaskNarrowsTheFoldersAndTakesASingleMatch)
{
    // One match: taken without a picker (none is answered).
    EXPECT_EQ(netOutlookInputFolder(QString(), QStringLiteral("Alpha")).section(crlf, 0, 0),
        QStringLiteral("\\\\Projects\\Alpha"));
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());

    // Matching is exact in case; a sub-folder matches where its parent does not.
    ShownList shown;
    answerList(QString(), &shown);
    // The mask is looked for in the whole path: "\\Projects\Alpha" matches through the "t" of its
    // parent, whereas "\\Inbox" has none and only its sub-folder is offered.
    netOutlookInputFolder(QString(), QStringLiteral("t"));
    EXPECT_EQ(shown.captions, (QStringList { QStringLiteral("\\\\Inbox\\Clients"), QStringLiteral("\\\\Projects"),
                                  QStringLiteral("\\\\Projects\\Alpha"), QStringLiteral("\\\\\u00C9t\u00E9") }));

    QString message;
    answerMessage(&message);
    // When nothing matches, the answer is empty even though a default was given; a cancelled
    // picker would return the default.
    EXPECT_EQ(netOutlookInputFolder(QStringLiteral("x\r\ny"), QStringLiteral("T")), QString());
    EXPECT_EQ(message, QStringLiteral("No folders found"));
}

TEST_F(OutlookAccessTest, ContactsPickerShowsPersonsOnlyAndYieldsNoAddresses)
{
    QStringList texts;
    QString message;
    // Both answers are set up beforehand, since the one call below first shows the check list and
    // then a message.
    answerCheckList(true, &texts);
    answerMessage(&message);
    EXPECT_EQ(outlookContacts(QStringLiteral("Recipients")), QString());
    EXPECT_EQ(texts, (QStringList { QStringLiteral("Ann Archer <ann@example.org>"),
                         QStringLiteral("Bob Baker <bob@example.org>"), QStringLiteral("Cy Long, Jr. <cy@example.org>"),
                         QStringLiteral("Zed <zed@example.org>") }));
    EXPECT_TRUE(message.contains(QStringLiteral("distribution lists")));
    // Confirming and cancelling both return an empty string; only this flag tells the caller which
    // of them it was.
    EXPECT_FALSE(gNetState.outlookContactsCancel);

    texts.clear();
    answerCheckList(false, &texts);
    EXPECT_EQ(outlookContacts(QStringLiteral("Recipients")), QString());
    EXPECT_TRUE(gNetState.outlookContactsCancel);

    // Both sources have to lose their persons: contacts.vcf now holds just a list, and the card in
    // more.vcf would still fill the picker. The store is not released, so the call has to read the
    // files again.
    ASSERT_TRUE(writeTestFile(root + QStringLiteral("/contacts.vcf"), "BEGIN:VCARD\r\nKIND:group\r\nFN:L\r\nEND:VCARD\r\n"));
    QFile::remove(root + QStringLiteral("/contacts/more.vcf"));
    // Cleared after the cancel above, so that the flag found set below comes from this call:
    // having nobody to offer counts as a cancel.
    gNetState.outlookContactsCancel = false;
    answerMessage(&message);
    EXPECT_EQ(outlookContacts(QStringLiteral("Recipients")), QString());
    EXPECT_EQ(message, txGetText(1766, 2));
    EXPECT_TRUE(gNetState.outlookContactsCancel);
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

TEST_F(OutlookAccessTest, ListPickerOffersListsAndAnswersTheChosenName)
{
    ShownList shown;
    // Keys count the lists alone from zero: Team is 0, Inner 1, Loop 2. The three person cards
    // before them in the file take no number.
    answerList(QStringLiteral("ffff2"), &shown);
    EXPECT_EQ(outlookDistList(QStringLiteral("Blind copies")), QStringLiteral("Loop"));
    EXPECT_EQ(shown.captions, (QStringList { QStringLiteral("Team"), QStringLiteral("Inner"), QStringLiteral("Loop"),
                                  QStringLiteral("Ring"), QStringLiteral("Broken") }));
    EXPECT_EQ(shown.currentKey, QStringLiteral("ffff0"));

    answerList(QString());
    EXPECT_EQ(outlookDistList(QStringLiteral("Blind copies")), QString());

    // The remaining file holds one person and no list, so a message takes the picker's place.
    QFile::remove(root + QStringLiteral("/contacts.vcf"));
    QString message;
    answerMessage(&message);
    EXPECT_EQ(outlookDistList(QStringLiteral("Blind copies")), QString());
    EXPECT_EQ(message, txGetText(1768, 0));
}

TEST_F(OutlookAccessTest, ListExpansionTellsOfEachMissingName)
{
    // A list that contains itself is no error, so no message is answered here; one shown would
    // turn up among the problems below.
    EXPECT_EQ(outlookGetDistListContacts(QStringLiteral("Loop")), QStringLiteral("lo@example.org;ri@example.org"));
    QString message;
    answerMessage(&message);
    // The missing member is told of, and the addresses that were found are still returned.
    EXPECT_EQ(outlookGetDistListContacts(QStringLiteral("Broken")), QStringLiteral("ok@example.org"));
    EXPECT_EQ(message, QStringLiteral("Distribution list \"nobody\" not found."));
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

TEST_F(OutlookAccessTest, CopiesGoIntoDraftsWhole)
{
    const QString attachment = tempPath(QStringLiteral("a.txt"));
    ASSERT_TRUE(writeTestFile(attachment, "attached"));
    // The arguments are the To and Bcc addresses, the subject, the text and the attachments. The
    // .Drafts folder does not exist before this call.
    ASSERT_TRUE(outlookSaveMail(QStringLiteral("x@example.org"), QStringLiteral("y@example.org"), QStringLiteral("Kept one"),
        QStringLiteral("Body"), { attachment }));
    const QStringList drafts = filesUnder(root + QStringLiteral("/.Drafts"));
    ASSERT_EQ(drafts.filter(QStringLiteral("cur/")).size(), 1) << drafts.join(u' ').toStdString();
    // In a maildir name the letters after ":2," are flags: D marks a draft and S a message already
    // seen.
    EXPECT_TRUE(drafts.filter(QStringLiteral("cur/"))[0].endsWith(QStringLiteral(":2,DS")));
    // Maildir++ marks a sub-folder by an empty file of this name.
    EXPECT_TRUE(drafts.contains(QStringLiteral("maildirfolder")));
    // A maildir message is written in tmp and then moved, so a file still there would be an
    // unfinished copy.
    EXPECT_TRUE(drafts.filter(QStringLiteral("tmp/")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/.Sent")));

    QFile file(root + QStringLiteral("/.Drafts/") + drafts.filter(QStringLiteral("cur/"))[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray message = file.readAll();
    // The draft keeps its Bcc line, without which the hidden recipients would be lost from the
    // stored copy.
    for (const char* header : { "\r\nTo: x@example.org\r\n", "\r\nBcc: y@example.org\r\n", "\r\nSubject: Kept one\r\n",
             "multipart/mixed", "filename=\"a.txt\"" })
        EXPECT_TRUE(message.contains(header)) << header;

    // The new folder is one of the store's folders now.
    QList<MailFolder> top;
    QString error;
    ASSERT_TRUE(mailStoreReadFolders(root, top, error));
    QStringList paths;
    for (const MailFolder& folder : top)
        paths << folder.FolderPath;
    EXPECT_TRUE(paths.contains(QStringLiteral("\\\\Drafts")));

    // A missing attachment: told, nothing written.
    QString shown;
    answerMessage(&shown);
    EXPECT_FALSE(outlookSaveMail(QStringLiteral("x@example.org"), QString(), QString(), QString(),
        { tempPath(QStringLiteral("gone.pdf")) }));
    EXPECT_TRUE(shown.contains(QStringLiteral("gone.pdf")));
    // The count covers tmp as well, so a half-written message would show.
    EXPECT_EQ(filesUnder(root + QStringLiteral("/.Drafts")).size(), drafts.size());
}

TEST_F(OutlookAccessTest, StoreThatCannotOpenIsNotKept)
{
    const QString blocker = tempPath(QStringLiteral("blocker"));
    ASSERT_TRUE(writeTestFile(blocker, "not a folder"));
    // The setting names a plain file, which cannot be made into a folder.
    ParSet(gProgram.settingsPar, QStringLiteral("mail_store"), blocker);
    QString message;
    answerMessage(&message);
    EXPECT_FALSE(mailConnectToOutlook());
    // The general text comes first, then a blank line and the detail that names the path.
    EXPECT_TRUE(message.startsWith(txGetText(1771, 5) + QStringLiteral("\n\n")));
    EXPECT_TRUE(message.contains(QStringLiteral("blocker")));

    // Later calls try again rather than answering true with nothing open.
    answerMessage(&message);
    // This call connects by itself, fails again and shows its own message, which is why a second
    // answer was set up.
    EXPECT_EQ(outlookGetDistListContacts(QStringLiteral("Team")), QString());
    // Correcting the setting is enough, with no outlookRelease in between, since the failed
    // attempt left nothing open.
    ParSet(gProgram.settingsPar, QStringLiteral("mail_store"), root);
    EXPECT_TRUE(mailConnectToOutlook());
    EXPECT_EQ(outlookGetDistListContacts(QStringLiteral("Inner")), QStringLiteral("bob@example.org;eve@example.org"));

    // A root that does not exist yet is made as an empty store.
    outlookRelease();
    // The store opened above has been released, so the next connect must open one at this new
    // path.
    ParSet(gProgram.settingsPar, QStringLiteral("mail_store"), tempPath(QStringLiteral("new/store")));
    EXPECT_TRUE(mailConnectToOutlook());
    // The parent folder "new" was missing as well, so the whole path is made, not just its last
    // part.
    EXPECT_TRUE(QDir(tempPath(QStringLiteral("new/store/cur"))).exists());
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

} // namespace
