/*
 * Ties two lists and three check boxes to keys in gDbHead.Params, with a button beside them that
 * sets edit_allow through tsSetEditAllowAll. load fills the controls from the stored keys; the
 * lists go back only in apply, whereas a box writes its key from its own click handler. Controls
 * and keys are matched by index alone, so position i must mean the same setting in the control
 * array, the key array and the caption texts.
 */
#include "options/AdvancedViewPage.h"

#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/WorkModeState.h"
#include "common/ParamString.h"
#include "dialogs/DialogPanels.h"
#include "options/FolderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "store/DbHead.h"
#include "tableview/TableStyleKeys.h"

#include <QScopedValueRollback>

namespace korva {

namespace {

// Items 0 and 1 of each text group become entries 0 and 1, and the entry position is the number
// stored under the list's key.
constexpr int16_t comboEntryTexts[advancedViewCombos] = { 4315, 4320 };
constexpr int storedSwitchChoices = 2; // "0" and "1"

} // namespace

// The order counts: apply takes index 1 as the source of textLockStyle.
const char* const AdvancedViewPage::avComboKeys[advancedViewCombos]
    = { "find_records_action", "text_lock_style" };
const char* const AdvancedViewPage::avCheckKeys[advancedViewChecks]
    = { "mainform_set_height_each_form", "popup_allow_cancel", "v8mode" };

AdvancedViewPage::AdvancedViewPage(ui::PictureBox& panel)
    : QObject(&panel)
    , avLab(&panel, QStringLiteral("avLab"))
    , avCombo(&panel, QStringLiteral("avCombo"))
    , avCheck(&panel, QStringLiteral("avCheck"))
{
    setObjectName(QStringLiteral("AdvancedViewPage"));
    for (int16_t i = 0; i < advancedViewCombos; ++i) {
        if (i > 0) {
            avLab.Load(i);
            avCombo.Load(i);
        }
        const double top = 120 + i * 450;
        avLab(i)->Move(120, top + 60, 2640, 255);
        avLab(i)->setBackStyle(0);
        avCombo(i)->Move(2820, top, 3435, 315);
        avCombo(i)->setStyle(2);
        avLab(i)->show();
        avCombo(i)->show();
    }
    for (int16_t i = 0; i < advancedViewChecks; ++i) {
        if (i > 0)
            avCheck.Load(i);
        avCheck(i)->Move(120, 1110 + i * 360, 6135, 285);
        avCheck(i)->show();
    }
    GridEditButt = ui::placeControl<ui::Button>(&panel, "GridEditButt", 120, 2310, 3015, 375);
    GridEditButt->show();

    avCheck.on(&ui::CheckBox::Click, this, &AdvancedViewPage::avCheck_Click);
    ui::on(GridEditButt, &ui::Button::Click, this, &AdvancedViewPage::GridEditButt_Click);
}

void AdvancedViewPage::load(QStringList& damaged)
{
    // Holds until load returns, so a click raised by setValue cannot write. Otherwise a damaged
    // value shown as unticked would be replaced by "0" before the user chose anything.
    QScopedValueRollback loading(m_loading, true);
    glSetCaptionOnPanel(*GridEditButt, txGetText(5510, 0));
    for (int16_t i = 0; i < advancedViewCombos; ++i) {
        avLab(i)->setCaption(txGetText(4310, i));
        ui::ComboBox& combo = *avCombo(i);
        // A second load finds the entries in place and does not add them again.
        if (combo.ListCount() == 0) {
            combo.AddItem(txGetText(comboEntryTexts[i], 0));
            combo.AddItem(txGetText(comboEntryTexts[i], 1));
        }
        combo.setListIndex(
            storedChoice(gDbHead.Params, QLatin1String(avComboKeys[i]), storedSwitchChoices, damaged)
                .value_or(-1));
    }
    for (int16_t i = 0; i < advancedViewChecks; ++i) {
        // Text group 4310 is shared: items 0 and 1 label the lists, items 2 to 4 the boxes.
        glSetCaptionOnPanel(*avCheck(i), txGetText(4310, int16_t(i + 2)));
        avCheck(i)->setValue(
            storedChoice(gDbHead.Params, QLatin1String(avCheckKeys[i]), storedSwitchChoices, damaged)
                .value_or(0));
    }
}

void AdvancedViewPage::apply() const
{
    for (int16_t i = 0; i < advancedViewCombos; ++i) {
        const int entry = avCombo(i)->ListIndex();
        if (entry >= 0)
            ParSet(gDbHead.Params, QLatin1String(avComboKeys[i]), QString::number(entry));
    }
    if (avCombo(1)->ListIndex() >= 0)
        gProgram.textLockStyle = int16_t(avCombo(1)->ListIndex());
}

// Each switch reaches the database's settings as soon as it is ticked or cleared.
void AdvancedViewPage::avCheck_Click(int16_t Index)
{
    if (m_loading)
        return;
    ParSet(gDbHead.Params, QLatin1String(avCheckKeys[Index]),
        avCheck(Index)->Value() == 1 ? QStringLiteral("1") : QStringLiteral("0"));
}

void AdvancedViewPage::GridEditButt_Click()
{
    const int16_t answer = suAskTwoChoices(txGetText(5510, 1), txGetText(5510, 2), txGetText(5510, 3));
    if (answer < 0)
        return;
    // Answer 0 stores "1" and answer 1 stores "0"; a negative answer has already left the styles
    // as they are.
    tsSetEditAllowAll(QStringLiteral("edit_allow"), QString::number(1 - answer));
}

} // namespace korva
