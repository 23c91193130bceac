/*
 * Lays out the controls for a folder's content settings and decides which of them show. The
 * content type is kept as the position of the hidden RootContCombo, and a change of that position
 * runs applyContentRules through the Click handler. load copies the folder's parameters into the
 * controls, with the query id and the text for a folder without records kept in button Tags. Edits
 * change just these controls and Tags; the folder itself is written when the dialog applies mode
 * 4. load chooses the content type last, because the rules read the query Tag and may open the
 * query picker.
 */
#include "options/FolderContentPage.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/FormFieldLists.h"
#include "dialogs/QueryPicker.h"
#include "dialogs/TextFormulaEdit.h"
#include "options/FolderSettings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TextBox.h"
#include "query/SavedQueryRecords.h"
#include "store/FolderInfo.h"

#include <cmath>

namespace korva {

namespace {

constexpr int16_t htmlEditButton = 0;
constexpr int16_t queryButton = 2;
constexpr int16_t noRecordsTextButton = 3;
constexpr int hiddenContentEntries = 3; // the content list's entries that get language texts

// Turns the query id that a Tag holds as text back into a number. mathSafeVal yields a floating
// value, so lround takes the nearest whole number instead of cutting the fraction off.
int32_t tagNumber(const ui::Control& control)
{
    return int32_t(std::lround(mathSafeVal(control.Tag(), true)));
}

} // namespace

// The position in this list ties a key to its check box: load and applyFolderMode both look keys
// up by the box's Index, and the captions come from text 3970 by the same number. Changing the
// order here alone would store a switch under another one's key. The count must stay equal to
// folderBlockSwitches.
const QStringList& FolderContentPage::folderBlockKeys()
{
    static const QStringList keys { QStringLiteral("root_block_drag"), QStringLiteral("root_block_delete"),
        QStringLiteral("root_block_add"), QStringLiteral("root_block_clone"), QStringLiteral("root_block_reorder") };
    return keys;
}

FolderContentPage::FolderContentPage(ui::PictureBox& panel)
    : QObject(&panel)
    , RootLab(&panel, QStringLiteral("RootLab"), 2)
    , RootHTMLButt(&panel, QStringLiteral("RootHTMLButt"))
    , RootRecCheck(&panel, QStringLiteral("RootRecCheck"))
{
    setObjectName(QStringLiteral("FolderContentPage"));
    RootLab.Load(4);
    RootLab.Load(6);
    RootHTMLButt.Load(2);
    RootHTMLButt.Load(3);

    // The control sets of the content types share the same space. Labels 2 and 4 both sit at 120,
    // 180, and the query button at 1800, 525 covers the record type list at 1800, 540. That works
    // because applyContentRules shows just the set of the chosen type.
    RootLab(4)->Move(120, 180, 1560, 255);
    RootContentLayoutCombo = ui::placeControl<ui::ComboBox>(&panel, "RootContentLayoutCombo", 1800, 120, 2880, 315);
    RootContentLayoutCombo->setStyle(2);
    RootLab(6)->Move(120, 600, 1560, 255);
    RootRecTypeCombo = ui::placeControl<ui::ComboBox>(&panel, "RootRecTypeCombo", 1800, 540, 2880, 315);
    RootRecTypeCombo->setStyle(2);
    RootHTMLButt(queryButton)->Move(1800, 525, 2880, 375);
    RootHTMLButt(noRecordsTextButton)->Move(1800, 975, 2880, 375);

    RootRecPic = ui::placeControl<ui::PictureBox>(&panel, "RootRecPic", 60, 1500, 6255, 1455);
    RootRecPic->setBorderStyle(0);
    RootRecCheck(0)->setParent(RootRecPic);
    for (int16_t i = 1; i < folderBlockSwitches; ++i)
        RootRecCheck.Load(i);
    // The boxes are placed relative to RootRecPic, 270 apart: box 4 starts at 60 + 4 * 270 = 1140
    // and ends at 1395, inside the height of 1455. A further switch would need a taller box. Qt
    // hides a widget when its parent changes, so show() has to come after setParent.
    for (ui::CheckBox* check : RootRecCheck.members()) {
        check->Move(60, 60 + check->Index() * 270, 6135, 255);
        check->show();
    }
    RootRecPic->lower();

    RootLab(2)->Move(120, 180, 4500, 255);
    RootHTMLButt(htmlEditButton)->Move(4860, 105, 1395, 375);
    RootHTMLText = ui::placeControl<ui::TextBox>(&panel, "RootHTMLText", 120, 540, 6135, 2400);
    RootHTMLText->setMultiLine(true);
    RootHTMLText->setScrollBars(2);

    RootContCombo = ui::placeControl<ui::ComboBox>(&panel, "RootContCombo", 0, 0, 1200, 315);
    RootContCombo->setStyle(2);
    RootContCombo->hide();
    // Gives each content type a position in the list, so that it can be chosen by number. load
    // replaces the first hiddenContentEntries names with language texts.
    for (int i = 0; i < folderContentTypes; ++i)
        RootContCombo->AddItem(QStringLiteral("Content %1").arg(i));
    RootContCombo->setListIndex(-1);

    for (ui::Label* label : RootLab.members())
        label->setBackStyle(0);

    // Connected after the list was filled and set to -1, so that building the page does not run
    // the rules on a page without folder data.
    ui::on(RootContCombo, &ui::ComboBox::Click, this, &FolderContentPage::applyContentRules);
    RootHTMLButt.on(&ui::Button::Click, this, &FolderContentPage::RootHTMLButt_Click);
}

void FolderContentPage::load(const FolderInfo& folder, QStringList& damaged)
{
    RootLab(2)->setCaption(txGetText(252, 0));
    RootLab(4)->setCaption(txGetText(2820, 0));
    RootLab(6)->setCaption(txGetText(3060, 1));
    glSetCaptionOnPanel(*RootHTMLButt(htmlEditButton), txGetText(252, 1));
    glSetCaptionOnPanel(*RootHTMLButt(queryButton), txGetText(271, 0));
    glSetCaptionOnPanel(*RootHTMLButt(noRecordsTextButton), txGetText(271, 1));
    glSetThemePanel(*RootRecPic);
    for (ui::CheckBox* check : RootRecCheck.members())
        glSetCaptionOnPanel(*check, txGetText(3970, check->Index()));
    // Emptied first, since a second load would otherwise append the same choices again.
    RootContentLayoutCombo->Clear();
    for (int16_t item = 0; item < folderLayoutChoices; ++item)
        RootContentLayoutCombo->AddItem(txGetText(2821, item));
    for (int16_t item = 0; item < hiddenContentEntries; ++item)
        RootContCombo->setList(item, txGetText(270, item));

    const QString& params = folder.Params;
    RootHTMLText->setText(ParGet(params, QStringLiteral("html_text")));
    RootContentLayoutCombo->setListIndex(
        storedChoice(params, QStringLiteral("root_layout"), folderLayoutChoices, damaged).value_or(-1));
    // Must be set before the content type is chosen below: applyContentRules reads this Tag to see
    // whether the query exists.
    RootHTMLButt(queryButton)->setTag(ParGet(params, QStringLiteral("root_query")));
    RootHTMLButt(noRecordsTextButton)->setTag(ParGet(params, QStringLiteral("root_norecmsg")));

    RootRecTypeCombo->Clear();
    RootRecTypeCombo->AddItem(txGetText(3060, 0));
    RootRecTypeCombo->setItemData(0, 0);
    glFillFormsCombo(*RootRecTypeCombo, ParGetNum(params, QStringLiteral("root_rectype")), true);
    // When filling the list leaves no form selected, the entry for any type is chosen. Its item
    // data 0 is then what applyFolderMode stores as root_rectype.
    if (RootRecTypeCombo->ListIndex() < 0)
        RootRecTypeCombo->setListIndex(0);

    for (ui::CheckBox* check : RootRecCheck.members())
        check->setValue(ParGetNum(params, folderBlockKeys()[check->Index()]) == 1 ? 1 : 0);

    const int contentType
        = storedChoice(params, QStringLiteral("root_content_type"), folderContentTypes, damaged).value_or(-1);
    // Choosing the position the list already has is not relied on to raise Click, so the rules are
    // run directly then. Loading a second folder of the same type would otherwise leave the
    // visibility and the query check as they were for the first.
    if (RootContCombo->ListIndex() == contentType)
        applyContentRules();
    else
        RootContCombo->setListIndex(contentType);
}

// Shows the HTML controls, the records controls or the query button, with the layout list shared
// by records and query folders. For another type, or for position -1, it hides them all. The query
// check comes last because chooseQuery may move the list to the records type, which runs this
// method again inside the call; that inner run sees no query type and so ends.
void FolderContentPage::applyContentRules()
{
    const int type = RootContCombo->ListIndex();
    const bool records = type == folderContentRecords;
    const bool html = type == folderContentHtml;
    const bool query = type == folderContentQuery;
    RootLab(2)->setVisible(html);
    RootHTMLButt(htmlEditButton)->setVisible(html);
    RootHTMLText->setVisible(html);
    RootHTMLButt(queryButton)->setVisible(query);
    RootHTMLButt(noRecordsTextButton)->setVisible(records);
    RootLab(6)->setVisible(records);
    RootRecTypeCombo->setVisible(records);
    RootRecPic->setVisible(records);
    RootContentLayoutCombo->setVisible(records || query);
    RootLab(4)->setVisible(records || query);
    if (query && !neSavedQueryExists(tagNumber(*RootHTMLButt(queryButton))))
        chooseQuery();
}

// A cancelled choice keeps the query; without an existing query the folder becomes a records
// folder when applied.
void FolderContentPage::chooseQuery()
{
    ui::Button& button = *RootHTMLButt(queryButton);
    const int32_t chosen = suPickQuery(tagNumber(button), QString(), QString(), -1, false);
    // -1 is the picker's answer for no choice, so the Tag keeps the earlier id.
    if (chosen != -1)
        button.setTag(QString::number(chosen));
    // Tests the Tag again rather than the picker's answer, so that a cancelled choice over a query
    // that still exists leaves the folder a query folder. Moving the list raises Click, and
    // applyContentRules then swaps the controls.
    if (!neSavedQueryExists(tagNumber(button)))
        RootContCombo->setListIndex(folderContentRecords);
}

// The HTML page goes through its visible text box, while the text for a folder without records has
// no box and lives in the button's Tag. applyFolderMode reads both places.
void FolderContentPage::RootHTMLButt_Click(int16_t index)
{
    if (index == htmlEditButton) {
        RootHTMLText->setText(suEditTextFormula(RootHTMLText->Text(), -1, QString()));
    } else if (index == queryButton) {
        chooseQuery();
    } else if (index == noRecordsTextButton) {
        ui::Button& button = *RootHTMLButt(noRecordsTextButton);
        button.setTag(suEditTextFormula(button.Tag(), -1, QString()));
    }
}

} // namespace korva
