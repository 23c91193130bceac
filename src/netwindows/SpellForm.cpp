/*
 * Builds the modal spelling dialog and turns the button pressed into an answer string.
 * spellAskUser creates a form for each question, lets Init fill it, shows it and then reads
 * Answer. Each button handler passes its own keyword to answer(), which joins it with the text in
 * the edit field and hides the form. Choosing a suggestion only copies it into that field, so what
 * the user last typed or picked is what goes back.
 */
#include "netwindows/SpellForm.h"

#include "base/LanguageTexts.h"
#include "base/Progress.h"
#include "platform/ui/Button.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/TextBox.h"

#include <QApplication>

namespace korva {

namespace {

constexpr int16_t spellFormTextGroup = 1769;
constexpr int spellFormWidth = 6720;
constexpr int spellFormHeight = 3360;
// Three columns in twips: labels from 120, fields from 1920 to 4920, and buttons from 5100 to
// 6600, which leaves a margin of 120 within the width of 6720.
constexpr double spellLabelLeft = 120;
constexpr double spellFieldLeft = 1920;
constexpr double spellFieldWidth = 3000;
constexpr double spellButtonLeft = 5100;
constexpr double spellButtonWidth = 1500;
constexpr double spellButtonHeight = 375;
constexpr double spellButtonStep = 450;

// Separates the suggestions coming in and the two parts of the answer going out; the spelling
// check splits the answer at the same characters, so both must agree.
const QString spellFormBreak = QStringLiteral("\r\n");

} // namespace

SpellForm::SpellForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("SpellForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::pixelsFromTwips(spellFormWidth), ui::pixelsFromTwips(spellFormHeight));

    NotInDicLab = ui::placeControl<ui::Label>(this, "NotInDicLab", spellLabelLeft, 165, spellFieldLeft - spellLabelLeft, 255);
    WordLab = ui::placeControl<ui::Label>(this, "WordLab", spellFieldLeft, 165, spellFieldWidth, 255);
    WordLab->setFontBold(true);
    ChangeLab = ui::placeControl<ui::Label>(this, "ChangeLab", spellLabelLeft, 615, spellFieldLeft - spellLabelLeft, 255);
    WordText = ui::placeControl<ui::TextBox>(this, "WordText", spellFieldLeft, 570, spellFieldWidth, 330);
    SuggestLab = ui::placeControl<ui::Label>(this, "SuggestLab", spellLabelLeft, 1065, spellFieldLeft - spellLabelLeft, 255);
    SuggestList = ui::placeControl<ui::ListBox>(this, "SuggestList", spellFieldLeft, 1020, spellFieldWidth, 2160);

    // The lambda advances top after each button, so the order of the calls below is the order on
    // screen: 120, 570, 1020, 1470 and 1920.
    double top = 120;
    const auto button = [this, &top](const char* name) {
        ui::Button* b = ui::placeControl<ui::Button>(this, name, spellButtonLeft, top, spellButtonWidth, spellButtonHeight);
        top += spellButtonStep;
        return b;
    };
    ReplaceButt = button("ReplaceButt");
    ReplaceAllButt = button("ReplaceAllButt");
    SkipButt = button("SkipButt");
    SkipAllButt = button("SkipAllButt");
    AddButt = button("AddButt");
    // An extra step sets Cancel apart from the other buttons: it lands at 2820 instead of 2370.
    top += spellButtonStep;
    CancelButt = button("CancelButt");
    ReplaceButt->setDefault(true);
    CancelButt->setCancel(true);

    ui::on(this, &ui::Form::Load, this, &SpellForm::Form_Load);
    ui::on(SuggestList, &ui::ListBox::Click, this, &SpellForm::SuggestList_Click);
    ui::on(ReplaceButt, &ui::Button::Click, this, &SpellForm::ReplaceButt_Click);
    ui::on(ReplaceAllButt, &ui::Button::Click, this, &SpellForm::ReplaceAllButt_Click);
    ui::on(SkipButt, &ui::Button::Click, this, &SpellForm::SkipButt_Click);
    ui::on(SkipAllButt, &ui::Button::Click, this, &SpellForm::SkipAllButt_Click);
    ui::on(AddButt, &ui::Button::Click, this, &SpellForm::AddButt_Click);
    ui::on(CancelButt, &ui::Button::Click, this, &SpellForm::CancelButt_Click);
}

void SpellForm::Form_Load()
{
    setCaption(txGetText(spellFormTextGroup, 0));
    NotInDicLab->setCaption(txGetText(spellFormTextGroup, 1));
    ChangeLab->setCaption(txGetText(spellFormTextGroup, 2));
    SuggestLab->setCaption(txGetText(spellFormTextGroup, 3));
    ReplaceButt->setCaption(txGetText(spellFormTextGroup, 4));
    ReplaceAllButt->setCaption(txGetText(spellFormTextGroup, 5));
    SkipButt->setCaption(txGetText(spellFormTextGroup, 6));
    SkipAllButt->setCaption(txGetText(spellFormTextGroup, 7));
    AddButt->setCaption(txGetText(spellFormTextGroup, 8));
    CancelButt->setCaption(txGetText(4, 0));
    suCenterOnMainWindow(this);
}

void SpellForm::Init(const QString& word, const QString& suggestions)
{
    // The form is loaded first, so that its fixed captions are in place before the word is filled
    // in.
    load();
    // Stays the result when the window is closed by its title bar, since only the buttons replace
    // it.
    Answer = QStringLiteral("cancel") + spellFormBreak + word;
    WordLab->setCaption(word);
    SuggestList->Clear();
    // Splitting an empty string would give one empty entry, and the list would then show a blank
    // row that counts as a suggestion.
    if (!suggestions.isEmpty())
        for (const QString& suggestion : suggestions.split(spellFormBreak))
            SuggestList->AddItem(suggestion);
    // The first suggestion is the likely word; without one the word itself is offered to edit.
    if (SuggestList->ListCount() > 0)
        SuggestList->setListIndex(0);
    // Set directly, so the field is right whether or not selecting the row raises the list's Click
    // event.
    WordText->setText(SuggestList->ListCount() > 0 ? SuggestList->List(0) : word);
}

void SpellForm::SuggestList_Click()
{
    // Without a selected row the field keeps what the user typed.
    if (SuggestList->ListIndex() >= 0)
        WordText->setText(SuggestList->List(SuggestList->ListIndex()));
}

void SpellForm::ReplaceButt_Click() { answer(QStringLiteral("replace")); }
void SpellForm::ReplaceAllButt_Click() { answer(QStringLiteral("replace_all")); }
void SpellForm::SkipButt_Click() { answer(QStringLiteral("skip")); }
void SpellForm::SkipAllButt_Click() { answer(QStringLiteral("skip_all")); }
void SpellForm::AddButt_Click() { answer(QStringLiteral("add")); }
void SpellForm::CancelButt_Click() { answer(QStringLiteral("cancel")); }

// Pressing Skip with "teh" in the field gives "skip", CR LF, "teh". The edited text is sent with
// each choice, also where the caller has no use for it. Answer is set before the form hides,
// because the caller reads it once Show returns.
void SpellForm::answer(const QString& choice)
{
    Answer = choice + spellFormBreak + WordText->Text();
    Hide();
}

QString spellAskUser(const QString& word, const QString& suggestions)
{
    // A fresh form for each word, so no list, text or answer is left over from the one before.
    SpellForm form;
    form.Init(word, suggestions);
    // The active window is passed as owner, so the dialog belongs to the window the user is
    // working in.
    form.Show(true, QApplication::activeWindow());
    return form.Answer;
}

} // namespace korva
