/*
 * Edits a text output in gEditTextOutput, a copy shared by the launcher and the dialog pages.
 * suEditTextOutputProperties fills the copy, opens the settings dialog and hands the copy back
 * only when confirmed; setupTextOutputPages prepares the pages in between, with the mail pages
 * added for kinds that send mail. The handlers of TextOutputPropsPage write a change at once into
 * the copy's Name or its Settings text, so cancelling needs no undo. The output's Kind decides
 * which controls are shown.
 */
#include "options/TextOutputPages.h"

#include "actions/ParValueDescription.h"
#include "actions/commands/FileSets.h"
#include "base/LanguageTexts.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/FileSetEdit.h"
#include "dialogs/OptionsDialogLaunch.h"
#include "net/SettingSecrets.h"
#include "options/OptionsForm.h"
#include "options/OptionsWindow.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TabStrip.h"

namespace korva {

TextOutput gEditTextOutput;

void resetEditTextOutput()
{
    gEditTextOutput = TextOutput {};
}

// Returns the dialog's own answer, so a caller can tell an empty result from a plain false. Both
// leave the caller's output untouched.
std::optional<bool> suEditTextOutputProperties(TextOutput& output)
{
    // The copy must be filled before the dialog opens, because the pages read Kind, Name and
    // Settings from it during set-up.
    gEditTextOutput = output;
    OptionsDialogRequest request { optionsTextOutputMode, {}, 0, false };
    const std::optional<bool> confirmed = openOptionsDialog(request);
    if (confirmed.value_or(false)) {
        // The password typed on the mail page goes to the keyring, the template keeping a reference.
        moveSettingSecret(gEditTextOutput.Settings, QStringLiteral("smtp_password"));
        // Copied after the step above, so the caller receives the settings as that step left them.
        output = gEditTextOutput;
    }
    return confirmed;
}

int16_t editTextOutputCheck(const QString& key)
{
    // Only a value that reads as exactly 1 ticks the box; a stored 2, for example, gives 0.
    return mathSafeVal(ParGet(gEditTextOutput.Settings, key), true) == 1 ? 1 : 0;
}

void writeEditTextOutputCheck(const QString& key, const ui::CheckBox& box)
{
    // Any state other than ticked is stored as "0", so the key is present after the first write
    // even if it was missing before.
    ParSet(gEditTextOutput.Settings, key, box.Value() == 1 ? QStringLiteral("1") : QStringLiteral("0"));
}

void setupTextOutputPages(OptionsForm& form)
{
    form.textOutputProps->setup();
    if (textOutputSendsMail(gEditTextOutput.Kind))
        form.mailPages->setup();
    // Runs after the mail pages are set up, because it converts the attachment settings in the
    // shared copy before showing them.
    form.textOutputProps->showNameAndFileSet();
}

namespace {

// The page's layout, in twips of toPropFrame.
constexpr double propLeft = 120;
constexpr double propValueLeft = 1800;
constexpr double propWidth = 6120;
constexpr double propRowHeight = 315;
constexpr double propRowStep = 420;
constexpr double propFirstRow = 900; // the first row below the section header
constexpr int16_t fileSetDescriptionKind = 160;

const QString extensionKey = QStringLiteral("ext");
const QString fileSetKey = QStringLiteral("fileset");

// The output kinds that show each group of controls: the extension and the switch not to open
// the result; line breaks and HTML escaping; the document switch.
bool showsFileOptions(int16_t kind)
{
    // Kinds 0 and 1 show these controls together with the text options, kinds 2 and 3 show these
    // alone.
    return kind >= 0 && kind <= 3;
}

bool showsTextOptions(int16_t kind)
{
    return kind == 0 || kind == 1;
}

bool showsDocumentOption(int16_t kind)
{
    // Kind 4 lies outside the range of the file options, which is what lets the document switch
    // use the same row as the extension.
    return kind == 4;
}

} // namespace

TextOutputPropsPage::TextOutputPropsPage(OptionsForm& form)
    : QObject(&form)
    , toLab(form.toPropFrame, QStringLiteral("toLab"))
    , m_form(form)
{
    setObjectName(QStringLiteral("TextOutputPropsPage"));
    ui::PictureBox* panel = form.toPropFrame;
    toLab(0)->Move(propLeft, 165, propValueLeft - propLeft - 60, 255);
    toLab(0)->setBackStyle(0);
    toLab(0)->show();
    // The width runs from the value column to the page's right edge: 6120 - 1800 + 120 = 4440,
    // which ends at 6240. Changing one of the three constants moves this edge too.
    toNamText = ui::placeControl<ui::TextBox>(
        panel, "toNamText", propValueLeft, 120, propWidth - propValueLeft + propLeft, propRowHeight);
    toNamText->show();
    toSepPic = ui::placeControl<ui::PictureBox>(panel, "toSepPic", 60, 540, 6240, 300);
    toSepPic->setBorderStyle(0);
    toSepPic->show();

    FileExtLab = ui::placeControl<ui::Label>(
        panel, "FileExtLab", propLeft, propFirstRow + 45, propValueLeft - propLeft - 60, 255);
    FileExtLab->setBackStyle(0);
    ExtText
        = ui::placeControl<ui::ComboBox>(panel, "ExtText", propValueLeft, propFirstRow, 1500, propRowHeight);
    for (const char* extension : { "html", "txt", "ini" })
        ExtText->AddItem(QLatin1String(extension));
    // Placed on the first row, on top of the extension's label and list. They never appear
    // together, since no kind satisfies both showsDocumentOption and showsFileOptions.
    WordCreateCheck = ui::placeControl<ui::CheckBox>(
        panel, "WordCreateCheck", propLeft, propFirstRow, propWidth, propRowHeight);
    ReturnCheck = ui::placeControl<ui::CheckBox>(
        panel, "ReturnCheck", propLeft, propFirstRow + propRowStep, 3000, propRowHeight);
    BRText = ui::placeControl<ui::TextBox>(
        panel, "BRText", 3240, propFirstRow + propRowStep, 3000, propRowHeight);
    HTMLRepCheck = ui::placeControl<ui::CheckBox>(
        panel, "HTMLRepCheck", propLeft, propFirstRow + 2 * propRowStep, propWidth, propRowHeight);
    // Rows are 420 apart from 900 on, so this fourth one stands at 900 + 3 * 420 = 2160. It keeps
    // that place for kinds 2 and 3, where the two rows above it are hidden.
    NoOpenCheck = ui::placeControl<ui::CheckBox>(
        panel, "NoOpenCheck", propLeft, propFirstRow + 3 * propRowStep, propWidth, propRowHeight);

    // The attachments of the mail kinds stand where the file rows stand for the others.
    toMailPic = ui::placeControl<ui::PictureBox>(panel, "toMailPic", 60, propFirstRow - 60, 6240, 1800);
    toMailPic->setBorderStyle(0);
    // Labels 1 and 2 and the button sit on toMailPic, not on the panel like label 0, so showing or
    // hiding that one box switches the whole attachment group. The button ends at 1350 + 375 =
    // 1725, inside the box's height of 1800.
    ui::placeMember(toLab, 1, toMailPic, 60, 60, 6120, 255);
    ui::placeMember(toLab, 2, toMailPic, 60, 390, 6120, 900);
    toLab(2)->setWordWrap(true);
    toMailAttButt = ui::placeControl<ui::Button>(toMailPic, "toMailAttButt", 60, 1350, 1935, 375);
    toMailAttButt->show();
    for (ui::Label* label : toLab.members())
        label->setBackStyle(0);

    ui::on(toNamText, &ui::TextBox::Change, this, &TextOutputPropsPage::toNamText_Change);
    ui::on(ExtText, &ui::ComboBox::Change, this, &TextOutputPropsPage::ExtText_Change);
    // Typing and picking from the list lead to the same handler, so the extension is stored either
    // way.
    ui::on(ExtText, &ui::ComboBox::Click, this, &TextOutputPropsPage::ExtText_Change);
    ui::on(ReturnCheck, &ui::CheckBox::Click, this, &TextOutputPropsPage::ReturnCheck_Click);
    ui::on(BRText, &ui::TextBox::Change, this, &TextOutputPropsPage::BRText_Change);
    ui::on(HTMLRepCheck, &ui::CheckBox::Click, this, &TextOutputPropsPage::HTMLRepCheck_Click);
    ui::on(NoOpenCheck, &ui::CheckBox::Click, this, &TextOutputPropsPage::NoOpenCheck_Click);
    ui::on(WordCreateCheck, &ui::CheckBox::Click, this, &TextOutputPropsPage::WordCreateCheck_Click);
    ui::on(toMailAttButt, &ui::Button::Click, this, &TextOutputPropsPage::toMailAttButt_Click);
}

void TextOutputPropsPage::loadTexts()
{
    toLab(1)->setCaption(txGetText(1770, 1));
}

void TextOutputPropsPage::setup()
{
    m_form.setCaption(txGetText(1759, 0));
    m_form.MainTab->AddTab(txGetText(1759, 1), QStringLiteral("to_props"));
    toLab(0)->setCaption(txGetText(1759, 2));
    FileExtLab->setCaption(txGetText(1754, 1));
    glSetCaptionOnPanel(*ReturnCheck, txGetText(1754, 2));
    glSetCaptionOnPanel(*HTMLRepCheck, txGetText(1754, 3));
    glSetCaptionOnPanel(*NoOpenCheck, txGetText(1754, 4));
    glSetCaptionOnPanel(*WordCreateCheck, txGetText(1756, 1));
    glSetCaptionOnPanel(*toMailAttButt, txGetText(1770, 2));

    const int16_t kind = gEditTextOutput.Kind;
    // Visibility depends on Kind alone, which this page does not change, so it is set once here
    // and not in the handlers.
    for (QWidget* control : { static_cast<QWidget*>(FileExtLab), static_cast<QWidget*>(ExtText),
             static_cast<QWidget*>(NoOpenCheck) })
        control->setVisible(showsFileOptions(kind));
    for (QWidget* control : { static_cast<QWidget*>(ReturnCheck), static_cast<QWidget*>(BRText),
             static_cast<QWidget*>(HTMLRepCheck) })
        control->setVisible(showsTextOptions(kind));
    WordCreateCheck->setVisible(showsDocumentOption(kind));
    toMailPic->setVisible(textOutputSendsMail(kind));

    // Each control writes what it shows when it changes; the line-break switch writes in any case.
    const QString& settings = gEditTextOutput.Settings;
    // Setting a control may run its handler, which writes the value just read back into the same
    // settings text. Since settings is a reference to that text, the reads that follow see such
    // writes.
    ExtText->setText(ParGet(settings, extensionKey));
    ReturnCheck->setValue(editTextOutputCheck(QStringLiteral("brreturn")));
    HTMLRepCheck->setValue(editTextOutputCheck(QStringLiteral("htmlrep")));
    NoOpenCheck->setValue(editTextOutputCheck(QStringLiteral("noopen")));
    // This one number is read plainly, without the safe reader's checks.
    WordCreateCheck->setValue(val(ParGet(settings, QStringLiteral("wordcreate"))) == 1 ? 1 : 0);
    // Called by hand because a box set to the state it already had raises no Click, and BRText
    // would then keep a wrong enabled state. It also means "brreturn" is written on opening: a
    // missing key becomes "0".
    ReturnCheck_Click();
    BRText->setText(ParGet(gEditTextOutput.Settings, QStringLiteral("brtext")));
}

void TextOutputPropsPage::showNameAndFileSet()
{
    // The conversion comes first, since the description below is made from the file set it may
    // have changed.
    ieConvertMailAttachSettings(gEditTextOutput.Settings);
    toNamText->setText(gEditTextOutput.Name);
    toLab(2)->setCaption(
        pvDescribeParValue(fileSetDescriptionKind, ParGet(gEditTextOutput.Settings, fileSetKey)));
    SetSeparator(*toSepPic, txGetText(1759, 3), false, false, false, QStringLiteral("arsel"), -1);
    SetSeparator(*toMailPic, QString(), true, true, false, QString(), -1);
}

void TextOutputPropsPage::toNamText_Change()
{
    gEditTextOutput.Name = toNamText->Text();
}

void TextOutputPropsPage::ExtText_Change()
{
    // The text is stored just as entered; values outside the three offered ones are accepted too.
    ParSet(gEditTextOutput.Settings, extensionKey, ExtText->Text());
}

void TextOutputPropsPage::ReturnCheck_Click()
{
    writeEditTextOutputCheck(QStringLiteral("brreturn"), *ReturnCheck);
    // Clearing the box only disables the replacement text. "brtext" keeps its value and is usable
    // again when the box is ticked.
    BRText->setEnabled(ReturnCheck->Value() == 1);
}

void TextOutputPropsPage::BRText_Change()
{
    ParSet(gEditTextOutput.Settings, QStringLiteral("brtext"), BRText->Text());
}

void TextOutputPropsPage::HTMLRepCheck_Click()
{
    writeEditTextOutputCheck(QStringLiteral("htmlrep"), *HTMLRepCheck);
}

void TextOutputPropsPage::NoOpenCheck_Click()
{
    writeEditTextOutputCheck(QStringLiteral("noopen"), *NoOpenCheck);
}

void TextOutputPropsPage::WordCreateCheck_Click()
{
    writeEditTextOutputCheck(QStringLiteral("wordcreate"), *WordCreateCheck);
}

void TextOutputPropsPage::toMailAttButt_Click()
{
    // Whatever text the file-set editor returns is stored, with no separate path for a cancelled
    // edit. The label is described from that same text, so it agrees with the settings.
    const QString edited = suEditFileSet(ParGet(gEditTextOutput.Settings, fileSetKey));
    ParSet(gEditTextOutput.Settings, fileSetKey, edited);
    toLab(2)->setCaption(pvDescribeParValue(fileSetDescriptionKind, edited));
}

} // namespace korva
