// A small mail store made for each test: Maildir++ folders (with an implied parent, a sub-folder
// of the Inbox, a name in IMAP UTF-7 and a folder that is no maildir) and an address book with
// persons, nested lists in both vCard forms and lists that contain themselves.
#pragma once

#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "net/NetState.h"
#include "net/OutlookAccess.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace korva::testing {

// The order of the cards matters: tests compare persons and lists in file order, and a list's
// picker key is its position, so a card put in between shifts them. The second card has no FN, so
// its name must come from N. Two UIDs, "bob" and "inner", lack the urn:uuid: prefix that the
// members naming them carry, so a lookup has to match both spellings. Loop names itself and Ring,
// and Ring names Loop. Broken has no UID and a member that no card answers to.
inline const char* const storeContacts = "BEGIN:VCARD\r\n"
                                         "VERSION:4.0\r\n"
                                         "UID:urn:uuid:ann\r\n"
                                         "FN:Ann Archer\r\n"
                                         "EMAIL;TYPE=work:ann@example.org\r\n"
                                         "END:VCARD\r\n"
                                         "BEGIN:VCARD\r\n"
                                         "VERSION:3.0\r\n"
                                         "UID:bob\r\n"
                                         "N:Baker;Bob;;;\r\n"
                                         "item1.EMAIL;TYPE=INTERNET:bob@example.org\r\n"
                                         "END:VCARD\r\n"
                                         // A folded line and an escaped comma.
                                         "BEGIN:VCARD\r\n"
                                         "VERSION:4.0\r\n"
                                         "UID:urn:uuid:cy\r\n"
                                         "FN:Cy Long\\, Jr.\r\n"
                                         "EMAIL:cy@exa\r\n"
                                         " mple.org\r\n"
                                         "END:VCARD\r\n"
                                         "BEGIN:VCARD\r\n"
                                         "VERSION:4.0\r\n"
                                         "KIND:group\r\n"
                                         "UID:urn:uuid:team\r\n"
                                         "FN:Team\r\n"
                                         "MEMBER:urn:uuid:ann\r\n"
                                         "MEMBER:mailto:dan@example.org\r\n"
                                         "MEMBER:urn:uuid:inner\r\n"
                                         "MEMBER:urn:uuid:cy\r\n"
                                         "END:VCARD\r\n"
                                         "BEGIN:VCARD\r\n"
                                         "VERSION:3.0\r\n"
                                         "X-ADDRESSBOOKSERVER-KIND:group\r\n"
                                         "UID:inner\r\n"
                                         "FN:Inner\r\n"
                                         "X-ADDRESSBOOKSERVER-MEMBER:urn:uuid:bob\r\n"
                                         "X-ADDRESSBOOKSERVER-MEMBER:mailto:eve@example.org\r\n"
                                         "END:VCARD\r\n"
                                         "BEGIN:VCARD\r\n"
                                         "VERSION:4.0\r\n"
                                         "KIND:group\r\n"
                                         "UID:urn:uuid:loop\r\n"
                                         "FN:Loop\r\n"
                                         "MEMBER:mailto:lo@example.org\r\n"
                                         "MEMBER:urn:uuid:loop\r\n"
                                         "MEMBER:urn:uuid:ring\r\n"
                                         "END:VCARD\r\n"
                                         "BEGIN:VCARD\r\n"
                                         "VERSION:4.0\r\n"
                                         "KIND:group\r\n"
                                         "UID:urn:uuid:ring\r\n"
                                         "FN:Ring\r\n"
                                         "MEMBER:urn:uuid:loop\r\n"
                                         "MEMBER:mailto:ri@example.org\r\n"
                                         "END:VCARD\r\n"
                                         "BEGIN:VCARD\r\n"
                                         "VERSION:4.0\r\n"
                                         "KIND:group\r\n"
                                         "FN:Broken\r\n"
                                         "MEMBER:urn:uuid:nobody\r\n"
                                         "MEMBER:mailto:ok@example.org\r\n"
                                         "END:VCARD\r\n";

// A folder counts as a maildir by these three sub-folders. mkpath makes missing parents and
// succeeds on a folder that is already there. The function returns void because ASSERT_TRUE needs
// that; a failure ends this helper but not its caller.
inline void makeMaildir(const QString& dir)
{
    for (const char* part : { "cur", "new", "tmp" })
        ASSERT_TRUE(QDir().mkpath(dir + QLatin1Char('/') + QLatin1String(part)));
}

// Gives each test its own store on disk and points the program's mail_store setting at it, so
// functions that take no path work on it too. Tests may change the files and settings freely,
// since SetUp writes them anew for the next one.
class MailStoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A function-local static is initialised once, so the reset is handed to onEachTest on the
        // first SetUp only. It drops the open store and the cancel flag, which live in globals and
        // would otherwise carry over from one test to the next.
        static const bool reset = onEachTest([] {
            outlookRelease();
            gNetState.outlookContactsCancel = false;
        });
        (void)reset;
        // The tests compare some messages with literal English texts, so the language has to be
        // fixed before anything is shown.
        gProgram.langCode = QStringLiteral("eng");
        suLoadLanguage();
        root = tempPath(QStringLiteral("store"));
        // The root is a maildir itself and is listed as the Inbox.
        makeMaildir(root);
        for (const char* folder : { ".Archive", ".Archive.2024", ".INBOX.Clients", ".Projects.Alpha", ".&AMk-t&AOk-" })
            makeMaildir(root + QLatin1Char('/') + QLatin1String(folder));
        // Made without cur, new and tmp, so the listing has to pass over it.
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/.Notes")));
        ASSERT_TRUE(writeTestFile(root + QStringLiteral("/contacts.vcf"), storeContacts));
        // Contacts come from contacts.vcf and from the files in this folder; the card here is
        // expected after those of contacts.vcf.
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/contacts")));
        ASSERT_TRUE(writeTestFile(root + QStringLiteral("/contacts/more.vcf"),
            "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Zed\r\nEMAIL:zed@example.org\r\nEND:VCARD\r\n"));
        ParSet(gProgram.settingsPar, QStringLiteral("mail_store"), root);
    }

    // The store's path, without a slash at the end; tests append "/..." to it.
    QString root;
};

} // namespace korva::testing
