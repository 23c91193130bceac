/*
 * Runs a four-row dialog that edits a sort text. The constructor lays out the rows and buttons and
 * connects the handlers; Init then parses the text into m_sort and shows its keys in the rows, and
 * SortButt_Click turns the rows back into text. Confirming, cancelling and the close box all just
 * hide the window, so the result can still be read from OutSortSS and the Tag of CancelButt.
 * NoSystemFields has to be set before Init, which reads it while filling the lists.
 */
#include "records/SortForm.h"

#include "base/LanguageTexts.h"
#include "dialogs/FormFieldLists.h"
#include "dialogs/Help.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/Screen.h"

namespace korva {

namespace {

constexpr int sortClientWidth = 6345;
constexpr int sortClientHeight = 2775;
constexpr int16_t sortDropDownList = 2;
constexpr double sortRowTop = 240;
constexpr double sortRowStep = 480;
constexpr double sortComboLeft = 1680;
constexpr double sortComboIndent = 120; // each row's list starts this much further right
constexpr double sortComboRight = 5535; // where every row's list ends
constexpr double sortButtonTop = 2280;
constexpr double sortButtonWidth = 1335;
constexpr double sortButtonHeight = 375;

} // namespace

SortForm::SortForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("SortForm"));
    // CustomizeWindowHint switches off Qt's default title bar hints, so the title and the close
    // button are all that remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::pixelsFromTwips(sortClientWidth), ui::pixelsFromTwips(sortClientHeight));

    // Row 0 uses element 0 of each control array directly; the other rows get theirs through Load.
    // Row 3, for example, has its top at 240 + 3 * 480 = 1680 and its list at 1680 + 3 * 120 =
    // 2040, which leaves the list 5535 - 2040 = 3495 wide.
    for (int16_t i = 0; i < rowCount; ++i) {
        ui::Label* label = i == 0 ? SortFieldLab(0) : SortFieldLab.Load(i);
        ui::ComboBox* combo = i == 0 ? SortFieldCombo(0) : SortFieldCombo.Load(i);
        ui::CheckBox* check = i == 0 ? SortOrderCheck(0) : SortOrderCheck.Load(i);
        const double top = sortRowTop + sortRowStep * i;
        const double left = sortComboLeft + sortComboIndent * i;
        label->Move(240, top + 45, 1455, 255);
        combo->setStyle(sortDropDownList);
        combo->Move(left, top, sortComboRight - left);
        check->Move(5640, top + 30, 615, 255);
        check->setCaption(QStringLiteral("Z-A"));
        for (QWidget* control : {static_cast<QWidget*>(label), static_cast<QWidget*>(combo), static_cast<QWidget*>(check)})
            control->show();
    }
    PresetsButt = ui::placeControl<ui::Button>(this, "PresetsButt", 120, sortButtonTop, sortButtonWidth, sortButtonHeight);
    PresetsButt->hide();
    HelpButt = ui::placeControl<ui::Button>(this, "HelpButt", 2040, sortButtonTop, sortButtonWidth, sortButtonHeight);
    SortButt = ui::placeControl<ui::Button>(this, "SortButt", 3480, sortButtonTop, sortButtonWidth, sortButtonHeight);
    SortButt->setDefault(true);
    CancelButt = ui::placeControl<ui::Button>(this, "CancelButt", 4920, sortButtonTop, sortButtonWidth, sortButtonHeight);
    CancelButt->setCancel(true);

    ui::on(this, &ui::Form::Load, this, &SortForm::Form_Load);
    ui::on(this, &ui::Form::QueryUnload, this, &SortForm::Form_QueryUnload);
    ui::on(SortButt, &ui::Button::Click, this, &SortForm::SortButt_Click);
    ui::on(CancelButt, &ui::Button::Click, this, &SortForm::CancelButt_Click);
    ui::on(HelpButt, &ui::Button::Click, this, &SortForm::HelpButt_Click);
}

void SortForm::Form_Load()
{
    setCaption(txGetText(1310, 0));
    // The first row has a label text of its own; the later rows share one.
    for (int16_t i = 0; i < rowCount; ++i)
        SortFieldLab(i)->setCaption(txGetText(1311, i == 0 ? 0 : 1));
    PresetsButt->setCaption(txGetText(1314, 0));
    HelpButt->setCaption(txGetText(5, 0));
    SortButt->setCaption(txGetText(1310, 1));
    CancelButt->setCaption(txGetText(4, 0));
    Move((ui::Screen::Width() - Width()) / 2, (ui::Screen::Height() - Height()) / 2);
}

void SortForm::Init(const QString& sortText, int32_t formId)
{
    m_sort = neParseSortSpec(sortText);
    // The incoming text is the result until the user confirms, so cancelling hands it back
    // unchanged even when formId replaces the form in m_sort.
    OutSortSS = sortText;
    if (formId != -1)
        m_sort.FormId = formId;
    for (int16_t i = 0; i < rowCount; ++i) {
        ui::ComboBox& combo = *SortFieldCombo(i);
        combo.Clear();
        const bool hasKey = i < m_sort.KeyCount;
        // A key whose field the form does not have selects nothing: its row stays empty.
        glFillFieldsCombo(combo, m_sort.FormId, true, false, 0, false, NoSystemFields);
        const bool shown = hasKey && glSelectByItemData(combo, m_sort.FieldIds[size_t(i)]);
        if (!shown)
            combo.setListIndex(-1);
        // A key that could not be selected leaves its box clear as well, whatever direction it
        // carries.
        SortOrderCheck(i)->setValue(shown && m_sort.Descending[size_t(i)] ? 1 : 0);
        // The blank entry lets a later row be emptied again: SortButt_Click reads its item data 0
        // as no key.
        if (i > 0) {
            combo.AddItem(QString());
            combo.setItemData(combo.NewIndex(), 0);
        }
    }
    // Cancelled is the outcome from the start, because the cancel button and the close box change
    // nothing but visibility; SortButt_Click turns the tag to 0.
    CancelButt->setTag(QStringLiteral("1"));
}

void SortForm::SortButt_Click()
{
    // Keys past the fourth have no row; they stay behind the chosen ones.
    const SortSpec before = m_sort;
    // The keys are rebuilt without gaps: if only the first and third rows are filled, they become
    // keys 0 and 1. A key that Init could not show has an empty row, so it is dropped here unless
    // the user picks a field there.
    m_sort.KeyCount = 0;
    for (int16_t i = 0; i < rowCount; ++i) {
        const ui::ComboBox& combo = *SortFieldCombo(i);
        const int index = combo.ListIndex();
        if (index < 0 || combo.ItemData(index) == 0)
            continue;
        m_sort.FieldIds[size_t(m_sort.KeyCount)] = combo.ItemData(index);
        // Descending is stored as -1; Init accepts any non-zero value as descending.
        m_sort.Descending[size_t(m_sort.KeyCount)] = SortOrderCheck(i)->Value() == 1 ? -1 : 0;
        ++m_sort.KeyCount;
    }
    // For example, with six keys before and two rows now filled, the old keys 4 and 5 move to
    // places 2 and 3. The maxSortKeys test ends the copying at the limit.
    for (int16_t k = rowCount; k < before.KeyCount && m_sort.KeyCount < maxSortKeys; ++k) {
        m_sort.FieldIds[size_t(m_sort.KeyCount)] = before.FieldIds[size_t(k)];
        m_sort.Descending[size_t(m_sort.KeyCount)] = before.Descending[size_t(k)];
        ++m_sort.KeyCount;
    }
    // Text and tag are written before Hide, so both are in place when the launcher reads them.
    OutSortSS = neSortSpecText(m_sort);
    CancelButt->setTag(QStringLiteral("0"));
    Hide();
}

void SortForm::CancelButt_Click() { Hide(); }

// The close box counts as Cancel: the window hides and stays loaded for its launcher to read.
void SortForm::Form_QueryUnload(int16_t& cancel, int16_t unloadMode)
{
    // Other close reasons leave cancel as it came, so this handler does not hold up their unload.
    if (unloadMode == static_cast<int16_t>(ui::CloseReason::ControlMenu)) {
        cancel = 1;
        Hide();
    }
}

void SortForm::HelpButt_Click() { suShowHelp(QStringLiteral("sorting.htm")); }

} // namespace korva
