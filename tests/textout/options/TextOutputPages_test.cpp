// The settings dialog's pages of a text-output template: which controls and pages each output
// kind shows, every key written as the controls change, Cancel discarding it all, the blind-copy
// sources with the distribution-list picker, stored numbers the page has no option for, the
// attachments' file set and the SMTP connection test against a real server on the loopback.
#include "options/OptionsDialogFixture.h"

#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "common/ParamString.h"
#include "net/SettingSecrets.h"
#include "net/SmtpClient.h"
#include "options/FileSetPage.h"
#include "options/OptionsForm.h"
#include "options/TextOutputPages.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/testing/Driver.h"

#include "base/Program.h"
#include "net/NetState.h"
#include "net/mail/SmtpSink.h"
#include "support/DialogAnswers.h"
#include "support/ListPickerAnswers.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTcpServer>

#include <functional>

using namespace korva;
using korva::testing::answerMessage;
using korva::testing::SmtpSink;
namespace driver = korva::ui::testing;

namespace {

// Opens the settings dialog on a text-output template and works its properties, mail and
// attachment controls. The edit helper queues the work for the next modal dialog and then opens
// it. While it is open, the controls write to the working copy gEditTextOutput, and the template
// passed in takes the changes over on OK only. Tests therefore look at keys in the working copy
// during the dialog and in the template afterwards. Answers for message boxes, list pickers and
// nested dialogs have to be queued before the click that brings them up.
QString settingsOf(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    QString settings;
    for (const auto& [key, value] : entries)
        ParSet(settings, QLatin1String(key), QString::fromUtf8(value));
    return settings;
}

// An absent key and a key with an empty value both read as an empty string here. Tests that need
// to tell them apart call ParGet themselves and look at gParFound right after it.
QString key(const TextOutput& output, const char* name)
{
    return ParGet(output.Settings, QLatin1String(name));
}

QStringList tabKeys(const OptionsForm& form)
{
    QStringList keys;
    // Tabs are numbered from 1, so the last one has the number TabCount.
    for (int i = 1; i <= form.MainTab->TabCount(); ++i)
        keys << form.MainTab->TabKey(i);
    return keys;
}

// A port of this folder's range (21500 to 21599) that nothing listens on.
quint16 freePort()
{
    // Kept between calls, so the next call goes on after the last port tried instead of offering
    // the same one again.
    static int next = 0;
    for (int tries = 0; tries < 100; ++tries) {
        const quint16 port = quint16(21500 + next);
        // Wraps within the range: after 99, which is port 21599, comes 0 again, port 21500. A
        // hundred tries therefore visit each port once, and 0 is returned if none could be opened.
        next = (next + 1) % 100;
        // Declared inside the loop so that leaving the scope closes it, which releases the port
        // for the caller to listen on.
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, port))
            return port;
    }
    return 0;
}

struct TextOutputPagesTest : korva::testing::OptionsDialogFixture {
    // Opens the template's properties; `work` runs in the shown dialog and closes it.
    static std::optional<bool> edit(TextOutput& output, std::function<void(OptionsForm&)> work)
    {
        // The function is captured by value and runs inside the call below, which returns once the
        // dialog is closed. With a window of another type the assertion skips the work.
        driver::answerNextModal([work](QWidget* w) {
            auto* form = qobject_cast<OptionsForm*>(w);
            ASSERT_NE(form, nullptr);
            work(*form);
        });
        // Holds true after OK, and false after Cancel or the close box.
        return suEditTextOutputProperties(output);
    }

    static void showTab(OptionsForm& form, const QString& tab)
    {
        // Controls on a page that is not selected count as not visible, so tests switch here
        // before checking visibility. Running the events lets the change of page take effect
        // first.
        form.MainTab->setSelectedIndex(form.MainTab->TabIndex(tab));
        driver::runEvents();
    }

    static void shoot(OptionsForm& form, const QString& tab, const QString& name)
    {
        showTab(form, tab);
        driver::screenshot(&form, QStringLiteral(KORVA_SCREENSHOT_DIR "/") + name + QStringLiteral(".png"));
    }

    static TextOutput mailTemplate(const QString& settings)
    {
        TextOutput output;
        output.Name = QStringLiteral("Reminder");
        // Kind 7 is one of the two kinds, with 8, that have the mail pages; the mail tests need
        // them.
        output.Kind = 7;
        output.Settings = settings;
        return output;
    }
};

} // namespace

TEST_F(TextOutputPagesTest, TheOutputKindDecidesTheControlsAndThePages)
{
    const struct {
        int16_t kind;
        // Each flag stands for a group of controls: file for the extension and no-open box, text
        // for the line-break and HTML options, document for WordCreateCheck, attachments for the
        // attachment panel. Kinds 0 and 1 have both file and text, 3 has file alone, and 5 and 6
        // have none of the groups.
        bool file, text, document, attachments;
        QStringList tabs;
        const char* screenshot;
    } cases[] = {
        { 0, true, true, false, false, { "to_props" }, "textout-props-kind0" },
        { 1, true, true, false, false, { "to_props" }, nullptr },
        { 3, true, false, false, false, { "to_props" }, nullptr },
        { 4, false, false, true, false, { "to_props" }, "textout-props-kind4" },
        { 5, false, false, false, false, { "to_props" }, nullptr },
        { 6, false, false, false, false, { "to_props" }, nullptr },
        { 7, false, false, false, true, { "to_props", "to_mail", "to_maila" }, "textout-props-kind7" },
        { 8, false, false, false, true, { "to_props", "to_mail", "to_maila" }, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        TextOutput output;
        output.Name = QStringLiteral("Letters");
        output.Kind = c.kind;
        const auto confirmed = edit(output, [&c](OptionsForm& form) {
            TextOutputPropsPage& page = *form.textOutputProps;
            EXPECT_EQ(form.Caption(), txGetText(1759, 0));
            EXPECT_EQ(tabKeys(form), c.tabs);
            EXPECT_EQ(form.MainTab->TabCaption(1), txGetText(1759, 1));
            // Nothing has been changed yet, so there is nothing to apply.
            EXPECT_FALSE(form.ApplyButt->isEnabled());
            EXPECT_TRUE(form.toPropFrame->isVisible());
            EXPECT_EQ(page.toNamText->Text(), QStringLiteral("Letters"));
            EXPECT_TRUE(page.toNamText->isVisible());
            EXPECT_EQ(page.ExtText->isVisible(), c.file);
            EXPECT_EQ(page.FileExtLab->isVisible(), c.file);
            EXPECT_EQ(page.NoOpenCheck->isVisible(), c.file);
            EXPECT_EQ(page.ReturnCheck->isVisible(), c.text);
            EXPECT_EQ(page.BRText->isVisible(), c.text);
            EXPECT_EQ(page.HTMLRepCheck->isVisible(), c.text);
            EXPECT_EQ(page.WordCreateCheck->isVisible(), c.document);
            EXPECT_EQ(page.toMailPic->isVisible(), c.attachments);
            // Pictures are taken after the visibility checks, because showing a mail tab hides the
            // controls of the properties page.
            if (c.screenshot) {
                shoot(form, QStringLiteral("to_props"), QString::fromLatin1(c.screenshot));
                if (c.attachments) {
                    shoot(form, QStringLiteral("to_mail"), QStringLiteral("textout-mail-kind7"));
                    shoot(form, QStringLiteral("to_maila"), QStringLiteral("textout-maila-kind7"));
                }
            }
            driver::click(form.OkButt);
        });
        EXPECT_EQ(confirmed, std::optional<bool>(true));
    }
}

TEST_F(TextOutputPagesTest, ThePropertiesPageWritesEachKeyAsItsControlChanges)
{
    TextOutput output;
    output.Name = QStringLiteral("Catalogue");
    // The entry named other belongs to no control of the page. It is there to show that editing
    // changes single keys and does not rebuild the settings from the controls.
    output.Settings = settingsOf({ { "ext", "html" }, { "brreturn", "1" }, { "brtext", "<BR>" },
        { "htmlrep", "1" }, { "wordcreate", "1" }, { "other", "kept" } });
    const auto confirmed = edit(output, [](OptionsForm& form) {
        TextOutputPropsPage& page = *form.textOutputProps;
        EXPECT_EQ(page.ExtText->Text(), QStringLiteral("html"));
        EXPECT_EQ(page.ReturnCheck->Value(), 1);
        EXPECT_TRUE(page.BRText->isEnabled());
        EXPECT_EQ(page.BRText->Text(), QStringLiteral("<BR>"));
        EXPECT_EQ(page.HTMLRepCheck->Value(), 1);
        EXPECT_EQ(page.NoOpenCheck->Value(), 0);
        EXPECT_EQ(key(gEditTextOutput, "noopen"), QString()) << "an unchanged box writes nothing";

        // Typing writes at every keystroke; a pick from the list writes too.
        page.ExtText->lineEdit()->clear();
        // Typed in two parts to see the key after each: first cs, then csv. Writing when the box
        // loses the focus would leave the old value at the first check.
        driver::type(page.ExtText->lineEdit(), QStringLiteral("cs"));
        EXPECT_EQ(key(gEditTextOutput, "ext"), QStringLiteral("cs"));
        driver::type(page.ExtText->lineEdit(), QStringLiteral("v"));
        EXPECT_EQ(key(gEditTextOutput, "ext"), QStringLiteral("csv"));
        driver::choose(page.ExtText, QStringLiteral("txt"));
        EXPECT_EQ(key(gEditTextOutput, "ext"), QStringLiteral("txt"));

        // Unchecking the line-break switch disables its text but keeps it.
        driver::click(page.ReturnCheck);
        // Clearing a box writes "0" and does not remove the key.
        EXPECT_EQ(key(gEditTextOutput, "brreturn"), QStringLiteral("0"));
        EXPECT_FALSE(page.BRText->isEnabled());
        EXPECT_EQ(key(gEditTextOutput, "brtext"), QStringLiteral("<BR>"));
        // These two go in opposite directions: the HTML switch from 1 to 0, and the no-open box
        // from its missing key, read as 0, to 1.
        driver::click(page.HTMLRepCheck);
        driver::click(page.NoOpenCheck);
        page.toNamText->setText(QStringLiteral("Price list"));
        driver::click(form.OkButt);
    });
    ASSERT_EQ(confirmed, std::optional<bool>(true));
    EXPECT_EQ(output.Name, QStringLiteral("Price list"));
    EXPECT_EQ(key(output, "ext"), QStringLiteral("txt"));
    EXPECT_EQ(key(output, "brreturn"), QStringLiteral("0"));
    EXPECT_EQ(key(output, "brtext"), QStringLiteral("<BR>"));
    EXPECT_EQ(key(output, "htmlrep"), QStringLiteral("0"));
    EXPECT_EQ(key(output, "noopen"), QStringLiteral("1"));
    EXPECT_EQ(key(output, "wordcreate"), QStringLiteral("1"));
    EXPECT_EQ(key(output, "other"), QStringLiteral("kept"));

    // A template without the line-break keys gets them as the page shows them.
    TextOutput bare;
    // This kind does not show the line-break controls, yet their keys are still added when the
    // dialog is confirmed.
    bare.Kind = 4;
    edit(bare, [](OptionsForm& form) {
        EXPECT_EQ(form.textOutputProps->WordCreateCheck->Value(), 0);
        driver::click(form.textOutputProps->WordCreateCheck);
        driver::click(form.OkButt);
    });
    EXPECT_EQ(key(bare, "brreturn"), QStringLiteral("0"));
    // An empty result alone would also fit a missing key. gParFound, read after the call, shows
    // that brtext is present with an empty value.
    EXPECT_TRUE(ParGet(bare.Settings, QStringLiteral("brtext")).isEmpty() && gParFound);
    EXPECT_EQ(key(bare, "wordcreate"), QStringLiteral("1"));
}

TEST_F(TextOutputPagesTest, CancelAndTheCloseBoxLeaveTheTemplateAsItWas)
{
    TextOutput output
        = mailTemplate(settingsOf({ { "mail_send_via", "2" }, { "smtp_server", "mail.example.com" } }));
    // A copy made before the dialog opens, to compare with after each way of leaving it.
    const TextOutput before = output;
    for (const bool closeBox : { false, true }) {
        SCOPED_TRACE(closeBox);
        const auto confirmed = edit(output, [closeBox](OptionsForm& form) {
            // Both changes are on different pages and reach the working copy at once, as the check
            // on smtp_server shows. Leaving without OK has to discard them together.
            form.mailPages->toSMTP_Text(0)->setText(QStringLiteral("other.example.com"));
            form.textOutputProps->toNamText->setText(QStringLiteral("Changed"));
            EXPECT_EQ(key(gEditTextOutput, "smtp_server"), QStringLiteral("other.example.com"));
            if (closeBox)
                form.close();
            else
                driver::click(form.CancelButt);
        });
        // Both ways answer false, not an empty optional, and since the template is unchanged the
        // second round starts from the same settings as the first.
        EXPECT_EQ(confirmed, std::optional<bool>(false));
        EXPECT_EQ(output.Settings, before.Settings);
        EXPECT_EQ(output.Name, before.Name);
    }
}

TEST_F(TextOutputPagesTest, TheMailPagesShowTheAccountAsStoredAndWriteEachChange)
{
    // Gives each control a stored value that differs from what an empty template would show, so a
    // control that ignores its key is noticed. The server is written as a placeholder on purpose.
    TextOutput output = mailTemplate(settingsOf({ { "mail_send_via", "2" }, { "smtp_server", "[smtp_host]" },
        { "smtp_login", "ann" }, { "smtp_password", "s3cret" }, { "smtp_from", "shop@example.com" },
        { "smtp_need_login", "1" }, { "mail_recipient_list", "1" }, { "mail_bcc", "boss@example.com" },
        { "mail_bcc_list", "2" }, { "mail_bcc_distr_list", "Team" } }));
    const auto confirmed = edit(output, [](OptionsForm& form) {
        MailPages& mail = *form.mailPages;
        showTab(form, QStringLiteral("to_mail"));
        // The option's index is the stored number: mail_send_via 2 selects option 2, the route
        // that shows the account panel.
        EXPECT_TRUE(mail.toMailTypeOpt(2)->Value());
        EXPECT_TRUE(mail.toMailSepPic(1)->isVisible());
        EXPECT_EQ(mail.toSMTP_Text(0)->Text(), QStringLiteral("[smtp_host]")) << "formulas are not expanded";
        EXPECT_EQ(mail.toSMTP_Text(2)->Text(), QStringLiteral("s3cret"));
        // The box holds the real password, as the line above shows, but displays it masked.
        EXPECT_EQ(mail.toSMTP_Text(2)->findChild<QLineEdit*>()->echoMode(), QLineEdit::Password);
        EXPECT_EQ(mail.toSMTPACheck->Value(), 1);
        EXPECT_FALSE(mail.PleaseWaitFrame->isVisible());
        shoot(form, QStringLiteral("to_mail"), QStringLiteral("textout-mail-smtp"));

        // A stored distribution list shows selected and named, without asking for one.
        showTab(form, QStringLiteral("to_maila"));
        EXPECT_TRUE(mail.BCCOption(2)->Value());
        EXPECT_EQ(mail.BCCOption(2)->Caption(), txGetText(1763, 5) + QStringLiteral(": Team"));
        // The typed addresses are used with source 0 only. With a list chosen the box is disabled,
        // but it still shows what was stored.
        EXPECT_FALSE(mail.toMailBCCText->isEnabled());
        EXPECT_EQ(mail.toMailBCCText->Text(), QStringLiteral("boss@example.com"));
        EXPECT_EQ(mail.toMailCheck(0)->Value(), 1);
        EXPECT_EQ(mail.toMailCheck(2)->Value(), 0);
        shoot(form, QStringLiteral("to_maila"), QStringLiteral("textout-maila-list"));

        // The other sources end the caption with "..." and keep the list's name.
        driver::click(mail.BCCOption(1));
        EXPECT_EQ(mail.BCCOption(2)->Caption(), txGetText(1763, 5) + QStringLiteral("..."));
        EXPECT_EQ(key(gEditTextOutput, "mail_bcc_list"), QStringLiteral("1"));
        // Going back to source 0 enables the address box and leaves Team stored, so the list's
        // name is not lost by trying another source.
        driver::click(mail.BCCOption(0));
        EXPECT_TRUE(mail.toMailBCCText->isEnabled());
        EXPECT_EQ(key(gEditTextOutput, "mail_bcc_distr_list"), QStringLiteral("Team"));
        mail.toMailBCCText->setSelStart(int(mail.toMailBCCText->Text().size()));
        driver::type(mail.toMailBCCText, QStringLiteral(";cfo@example.com"));
        // The first box goes from 1 to 0 and ends up in mail_recipient_list; the other goes from 0
        // to 1 and ends up in mail_save_outlook.
        driver::click(mail.toMailCheck(0));
        driver::click(mail.toMailCheck(2));

        // Another route hides the account but keeps its values.
        showTab(form, QStringLiteral("to_mail"));
        // Route 1 hides the account panel. The server is still expected in the template
        // afterwards, so switching back would not mean typing it again.
        driver::click(mail.toMailTypeOpt(1));
        EXPECT_FALSE(mail.toMailSepPic(1)->isVisible());
        driver::click(form.OkButt);
    });
    ASSERT_EQ(confirmed, std::optional<bool>(true));
    EXPECT_EQ(key(output, "mail_send_via"), QStringLiteral("1"));
    EXPECT_EQ(key(output, "smtp_server"), QStringLiteral("[smtp_host]"));
    // The password is kept out of the template, which refers to it.
    EXPECT_FALSE(output.Settings.contains(QStringLiteral("s3cret")));
    // Looks the password up through what the settings hold in its place, which shows that it was
    // kept and not just dropped.
    EXPECT_EQ(keptSettingSecret(output.Settings, QStringLiteral("smtp_password")), QStringLiteral("s3cret"));
    EXPECT_EQ(key(output, "mail_bcc_list"), QStringLiteral("0"));
    EXPECT_EQ(key(output, "mail_bcc"), QStringLiteral("boss@example.com;cfo@example.com"));
    EXPECT_EQ(key(output, "mail_recipient_list"), QStringLiteral("0"));
    EXPECT_EQ(key(output, "mail_save_outlook"), QStringLiteral("1"));
}

TEST_F(TextOutputPagesTest, ChoosingADistributionListAsksTheMailStoreAndFallsBackWithoutOne)
{
    const QString root = korva::testing::tempPath(QStringLiteral("store"));
    QDir().mkpath(root);
    // Points the mail store at the test's own folder, so the lists come from the contacts file
    // written next.
    ParSet(gProgram.settingsPar, QStringLiteral("mail_store"), root);
    // Two group cards, Team and Board, each with one member. The picker is expected to offer them
    // in the order of the file.
    korva::testing::writeTestFile(root + QStringLiteral("/contacts.vcf"),
        "BEGIN:VCARD\r\nVERSION:4.0\r\nKIND:group\r\nFN:Team\r\nUID:team\r\n"
        "MEMBER:mailto:a@example.com\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:4.0\r\nKIND:group\r\nFN:Board\r\nUID:board\r\n"
        "MEMBER:mailto:b@example.com\r\nEND:VCARD\r\n");

    TextOutput output = mailTemplate(settingsOf({ { "mail_bcc_list", "0" } }));
    edit(output, [](OptionsForm& form) {
        MailPages& mail = *form.mailPages;
        showTab(form, QStringLiteral("to_maila"));
        korva::testing::ShownList shown;
        // The number at the end of the answer counts the lists from 0, so 1 picks the second one,
        // Board. What the picker displayed is kept in shown for the checks after the click.
        korva::testing::answerList(QStringLiteral("ffff1"), &shown);
        driver::click(mail.BCCOption(2));
        EXPECT_EQ(shown.title, txGetText(1768, 2));
        EXPECT_EQ(shown.captions, (QStringList { "Team", "Board" }));
        EXPECT_TRUE(mail.BCCOption(2)->Value());
        EXPECT_EQ(mail.BCCOption(2)->Caption(), txGetText(1763, 5) + QStringLiteral(": Board"));
        EXPECT_EQ(key(gEditTextOutput, "mail_bcc_list"), QStringLiteral("2"));
        EXPECT_EQ(key(gEditTextOutput, "mail_bcc_distr_list"), QStringLiteral("Board"));

        // Cancelling the picker falls back to the typed addresses and forgets the list.
        driver::click(mail.BCCOption(1));
        // An empty answer cancels the picker. Option 1 was chosen just before, so the click on
        // option 2 is a new choice and asks again.
        korva::testing::answerList(QString());
        driver::click(mail.BCCOption(2));
        EXPECT_TRUE(mail.BCCOption(0)->Value());
        EXPECT_TRUE(mail.toMailBCCText->isEnabled());
        EXPECT_EQ(mail.BCCOption(2)->Caption(), txGetText(1763, 5) + QStringLiteral("..."));
        EXPECT_EQ(key(gEditTextOutput, "mail_bcc_list"), QStringLiteral("0"));
        // Unlike a change to another source, which keeps the list's name, a cancelled pick clears
        // it; otherwise a list nobody confirmed would stay in the settings.
        EXPECT_EQ(key(gEditTextOutput, "mail_bcc_distr_list"), QString());
        driver::click(form.OkButt);
    });
    EXPECT_EQ(key(output, "mail_bcc_list"), QStringLiteral("0"));

    // A store without lists says so, and the choice falls back the same way.
    korva::testing::writeTestFile(root + QStringLiteral("/contacts.vcf"), "");
    // The contacts file is now empty, so a message appears where the picker would have been. No
    // list answer is queued for this dialog, only one for the message.
    edit(output, [](OptionsForm& form) {
        showTab(form, QStringLiteral("to_maila"));
        QString message;
        answerMessage(&message);
        driver::click(form.mailPages->BCCOption(2));
        EXPECT_EQ(message, txGetText(1768, 0));
        EXPECT_TRUE(form.mailPages->BCCOption(0)->Value());
        driver::click(form.OkButt);
    });
    EXPECT_EQ(key(output, "mail_bcc_list"), QStringLiteral("0"));
}

TEST_F(TextOutputPagesTest, DamagedSettingsAreReportedOrReadAsTheyStand)
{
    // The page has options 0 to 2 for both settings, so 5 and -1 match none of them.
    TextOutput output = mailTemplate(settingsOf({ { "mail_send_via", "5" }, { "mail_bcc_list", "-1" } }));
    // The report comes while the dialog is set up, before the page shows.
    QString message;
    answerMessage(&message);
    const auto confirmed = edit(output, [](OptionsForm& form) {
        MailPages& mail = *form.mailPages;
        for (int16_t i = 0; i < 3; ++i) {
            // No option may be selected in place of an unknown number. Selecting a default would
            // write it over the stored value on OK.
            EXPECT_FALSE(mail.toMailTypeOpt(i)->Value());
            EXPECT_FALSE(mail.BCCOption(i)->Value());
        }
        EXPECT_FALSE(mail.toMailSepPic(1)->isVisible());
        driver::click(form.OkButt);
    });
    // One message reports both keys, each with its stored number.
    EXPECT_TRUE(message.contains(QStringLiteral("mail_send_via = 5"))) << message;
    EXPECT_TRUE(message.contains(QStringLiteral("mail_bcc_list = -1"))) << message;
    EXPECT_EQ(confirmed, std::optional<bool>(true));
    // The dialog was confirmed without touching these options, so the unknown numbers go back
    // exactly as they were read.
    EXPECT_EQ(key(output, "mail_send_via"), QStringLiteral("5"));
    EXPECT_EQ(key(output, "mail_bcc_list"), QStringLiteral("-1"));

    // Settings of the older form with a key left without its value open as they read.
    TextOutput older;
    // Keys and values alternate: ext has txt, noopen has 1, and the last key has no value after
    // it. That incomplete pair must not disturb the ones before it.
    older.Settings = QStringLiteral("ext\atxt\anoopen\a1\adangling"); // "\a" is the separator, Chr(7)
    edit(older, [](OptionsForm& form) {
        EXPECT_EQ(form.textOutputProps->ExtText->Text(), QStringLiteral("txt"));
        EXPECT_EQ(form.textOutputProps->NoOpenCheck->Value(), 1);
        driver::click(form.OkButt);
    });
    EXPECT_EQ(key(older, "ext"), QStringLiteral("txt"));
    EXPECT_EQ(key(older, "noopen"), QStringLiteral("1"));
}

TEST_F(TextOutputPagesTest, TheAttachmentsAreEditedAsAFileSet)
{
    // The parts of a stored file line are separated by 90 spaces and a >. The line has four of
    // them: a dash, the word file, the path and a star.
    const QString spacer = QString(90, QLatin1Char(' ')) + QLatin1Char('>');
    const QString line = QStringLiteral("-") + spacer + QStringLiteral("file") + spacer
        + QStringLiteral("/srv/terms.pdf") + spacer + QStringLiteral("*");
    TextOutput output = mailTemplate({});
    // Set directly with ParSet because the line is built at run time, while settingsOf takes plain
    // character strings.
    ParSet(output.Settings, QStringLiteral("fileset"), line);
    const auto confirmed = edit(output, [](OptionsForm& form) {
        TextOutputPropsPage& page = *form.textOutputProps;
        EXPECT_TRUE(page.toLab(2)->Caption().contains(QStringLiteral("terms.pdf")))
            << page.toLab(2)->Caption();
        EXPECT_EQ(page.toLab(1)->Caption(), txGetText(1770, 1));
        EXPECT_EQ(page.toMailAttButt->Caption(), txGetText(1770, 2));

        // The file-set dialog opens over this one; removing its line empties the set.
        driver::answerNextModal([](QWidget* w) {
            // The file-set dialog is an OptionsForm too, so the cast alone does not tell it from
            // the outer one; its fileSet page is what the work below uses.
            auto* nested = qobject_cast<OptionsForm*>(w);
            ASSERT_NE(nested, nullptr);
            FileSetPage& files = *nested->fileSet;
            ASSERT_EQ(files.FilesList->ListCount(), 1);
            // Selects the line first, since the delete button is meant to remove the selected one.
            files.FilesList->setListIndex(0);
            driver::click(files.FilesDelButt);
            driver::click(nested->OkButt);
        });
        driver::click(page.toMailAttButt);
        // Confirming the inner dialog writes to the outer dialog's working copy at once. The
        // template itself gets the empty set when the outer OK is clicked.
        EXPECT_EQ(key(gEditTextOutput, "fileset"), QString());
        EXPECT_FALSE(page.toLab(2)->Caption().contains(QStringLiteral("terms.pdf")));
        driver::click(form.OkButt);
    });
    ASSERT_EQ(confirmed, std::optional<bool>(true));
    // The key stays in the settings with an empty value; it is not removed.
    EXPECT_TRUE(ParGet(output.Settings, QStringLiteral("fileset")).isEmpty() && gParFound);
}

TEST_F(TextOutputPagesTest, TheConnectionTestLogsInAndDisconnectsOrTellsWhyItFailed)
{
    SmtpSink sink(freePort());
    // The test server accepts this one login, so the first attempt below succeeds and the changed
    // password is refused.
    ASSERT_TRUE(sink.start(QStringLiteral("ann:s3cret")));
    TextOutput output = mailTemplate(settingsOf({ { "mail_send_via", "2" } }));
    ParSet(output.Settings, QStringLiteral("smtp_server"), sink.server());
    ParSet(output.Settings, QStringLiteral("smtp_login"), QStringLiteral("ann"));
    ParSet(output.Settings, QStringLiteral("smtp_password"), QStringLiteral("s3cret"));
    ParSet(output.Settings, QStringLiteral("smtp_need_login"), QStringLiteral("1"));
    // Taken to show after Cancel that neither the tests of the connection nor the changed password
    // reached the template.
    const QString stored = output.Settings;

    edit(output, [&sink](OptionsForm& form) {
        MailPages& mail = *form.mailPages;
        showTab(form, QStringLiteral("to_mail"));
        QString success;
        bool waitingShown = false;
        // A handler of its own is used here instead of answerMessage, because the state behind the
        // box has to be read while the box is still open: the wait panel already hidden and the
        // dialog enabled again.
        driver::answerNextModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            success = box->text();
            // Noted now and checked after the click, when the panel's state at this moment could
            // no longer be seen.
            waitingShown = mail.PleaseWaitFrame->isVisible();
            EXPECT_TRUE(form.isEnabled());
            box->button(QMessageBox::Ok)->click();
        });
        driver::click(mail.toSMTPTest);
        EXPECT_EQ(success, txGetText(1767, 0));
        EXPECT_FALSE(waitingShown);
        // Exactly one login as ann reached the server, so the success message does not rest on a
        // connection without login.
        EXPECT_EQ(sink.logins(), QStringList { "ann" });
        EXPECT_FALSE(mail.PleaseWaitFrame->isVisible());
        EXPECT_EQ(mail.PleaseWaitLab->Caption(), txGetText(1767, 2));

        // A wrong password fails with the reason and never shows the password.
        mail.toSMTP_Text(2)->setText(QStringLiteral("wrong-pass"));
        QString failure;
        answerMessage(&failure);
        driver::click(mail.toSMTPTest);
        EXPECT_TRUE(failure.startsWith(txGetText(1767, 1))) << failure;
        // Being longer than the fixed opening text shows that a reason was added to it.
        EXPECT_GT(failure.size(), txGetText(1767, 1).size()) << "the reason follows";
        EXPECT_FALSE(failure.contains(QStringLiteral("wrong-pass")));
        EXPECT_FALSE(gNetState.poSendMailConnected);
        EXPECT_TRUE(form.isEnabled());
        // The failed attempt leaves the typed password in the working copy, so the user can
        // correct it. Cancel then discards it.
        EXPECT_EQ(key(gEditTextOutput, "smtp_password"), QStringLiteral("wrong-pass"));
        driver::click(form.CancelButt);
    });
    EXPECT_EQ(output.Settings, stored);

    // Nobody listening: the test fails, and nothing stays connected.
    sink.stop();
    // The template still holds the correct login, since the last dialog was cancelled, so the
    // stopped server is the one thing that can make this attempt fail.
    edit(output, [](OptionsForm& form) {
        showTab(form, QStringLiteral("to_mail"));
        QString failure;
        answerMessage(&failure);
        driver::click(form.mailPages->toSMTPTest);
        EXPECT_TRUE(failure.startsWith(txGetText(1767, 1))) << failure;
        // Checked after a refused connection as well as a refused login: neither may leave the
        // shared mail state marked as connected.
        EXPECT_FALSE(gNetState.poSendMailConnected);
        driver::click(form.OkButt);
    });
}
