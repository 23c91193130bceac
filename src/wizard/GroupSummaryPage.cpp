// The wizard's group-summaries page (mode 15): six rows of title, field and operation, and
// whether the summaries stand in the group header; every change goes into gWizGroupCalcPar at
// once.
#include "wizard/GroupSummaryPage.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/FormFieldLists.h"
#include "platform/ui/Placement.h"
#include "wizard/WizardForm.h"

namespace korva {

QString gWizGroupCalcPar;

void resetGroupSummaryPage() { gWizGroupCalcPar.clear(); }

namespace {

// Places inside the page (twips): each row holds the title box, the field list and the
// operation list from left to right, under their headings; the step caption stands above.
constexpr double titleLeft = 120;
constexpr double titleWidth = 1695;
constexpr double fieldLeft = 1920;
constexpr double fieldWidth = 1815;
constexpr double operationLeft = 3840;
constexpr double operationWidth = 1335;
constexpr double headingTop = 480;
constexpr double headingHeight = 225;
constexpr double firstRowTop = 750;
constexpr double rowPitch = 405;
constexpr double rowHeight = 315;
// 750 + 6 * 405 + 60 = 3240, below the last row, which ends at 750 + 5 * 405 + 315 = 3090.
constexpr double checkTop = firstRowTop + summaryPageRows * rowPitch + 60;

// This is the order of the caption texts and of the place arrays in createSummaryPage, not the
// order on screen, where the title stands first.
enum Heading : int16_t { FieldHeading = 0, OperationHeading = 1, TitleHeading = 2 };
constexpr int16_t operationTexts = 880;
// An operation is stored as its position in the list, so 0 to 4 are valid. Reordering the texts
// would change the meaning of strings already stored.
constexpr int16_t operationCount = 5;

// Builds the name of one stored value: 'f' for the field, 'o' for the operation, 't' for the
// title. Group 2, part 'f', row 3 gives "ts_grcalc2f3"; for a query's totals the same field is
// "ts_grcalc77f3".
QString summaryPageKey(int16_t group, char part, int16_t row)
{
    return QStringLiteral("ts_grcalc") + QString::number(group) + QLatin1Char(part) + QString::number(row);
}

} // namespace

void WizardForm::createSummaryPage()
{
    // The arrays' first members move onto the page, so the members loaded after them are
    // made there too.
    GroupLab(0)->setParent(GroupFrame);
    GroupFieldCombo(0)->setParent(GroupFrame);
    GroupOpCombo(0)->setParent(GroupFrame);
    GroupTitleText(0)->setParent(GroupFrame);
    GroupLab.Load(OperationHeading);
    GroupLab.Load(TitleHeading);
    // Both arrays are indexed by Heading, so their entries must follow the order field, operation,
    // title.
    const double headingLefts[] = {fieldLeft, operationLeft, titleLeft};
    const double headingWidths[] = {fieldWidth, operationWidth, titleWidth};
    for (ui::Label* heading : GroupLab.members()) {
        heading->Move(headingLefts[heading->Index()], headingTop, headingWidths[heading->Index()], headingHeight);
        heading->setBackStyle(0);
        heading->setUseMnemonic(false);
        heading->show();
    }
    for (int16_t row = 0; row < summaryPageRows; ++row) {
        const double top = firstRowTop + row * rowPitch;
        // Member 0 of each array exists already and was moved onto the page above; only rows 1 to
        // 5 are loaded.
        ui::ComboBox* field = row == 0 ? GroupFieldCombo(0) : GroupFieldCombo.Load(row);
        ui::ComboBox* operation = row == 0 ? GroupOpCombo(0) : GroupOpCombo.Load(row);
        ui::TextBox* title = row == 0 ? GroupTitleText(0) : GroupTitleText.Load(row);
        field->setStyle(2);
        operation->setStyle(2);
        field->Move(fieldLeft, top, fieldWidth, rowHeight);
        operation->Move(operationLeft, top, operationWidth, rowHeight);
        title->Move(titleLeft, top, titleWidth, rowHeight);
        field->show();
        operation->show();
        title->show();
    }
    GroupCheck = ui::placeControl<ui::CheckBox>(GroupFrame, "GroupCheck", titleLeft, checkTop, 5055, 285);
    GroupCheck->setBackColor(pageColor);

    GroupFieldCombo.on(&ui::ComboBox::Click, this, &WizardForm::GroupFieldCombo_Click);
    GroupOpCombo.on(&ui::ComboBox::Click, this, &WizardForm::GroupOpCombo_Click);
    GroupTitleText.on(&ui::TextBox::Change, this, &WizardForm::GroupTitleText_Change);
    ui::on(GroupCheck, &ui::CheckBox::Click, this, &WizardForm::GroupCheck_Click);
}

// Fills the rows from gWizGroupCalcPar for the level in tsGroupI. Both must be set before this
// runs, and tsGroupI must not change while the page is open, since the handlers build their keys
// from it.
void WizardForm::setupSummaryPage()
{
    const int16_t g = tsGroupI;
    GroupLab(FieldHeading)->setCaption(txGetText(882, 0));
    GroupLab(OperationHeading)->setCaption(txGetText(882, 1));
    GroupLab(TitleHeading)->setCaption(txGetText(882, 2));
    GroupCheck->setCaption(txGetText(3045, 0));

    // The record type whose fields are offered comes in the same parameter string as the
    // summaries.
    const auto formId = int32_t(mathSafeVal(ParGet(gWizGroupCalcPar, QStringLiteral("ts_form_id")), true));
    for (int16_t row = 0; row < summaryPageRows; ++row) {
        ui::ComboBox& field = *GroupFieldCombo(row);
        field.Clear();
        // The blank first entry carries item data 0, so a user can empty a row;
        // GroupFieldCombo_Click then stores 0 as its field.
        field.AddItem(QString());
        field.setItemData(field.NewIndex(), 0);
        const auto chosen = int32_t(mathSafeVal(ParGet(gWizGroupCalcPar, summaryPageKey(g, 'f', row)), true));
        glFillFieldsCombo(field, formId, true, true, chosen, false, false);

        GroupTitleText(row)->setText(ParGet(gWizGroupCalcPar, summaryPageKey(g, 't', row)));

        ui::ComboBox& operation = *GroupOpCombo(row);
        operation.Clear();
        for (int16_t op = 0; op < operationCount; ++op)
            operation.AddItem(txGetText(operationTexts, op));
        // An operation the list cannot show is shown, and stored, as a sum.
        const auto stored = int32_t(mathSafeVal(ParGet(gWizGroupCalcPar, summaryPageKey(g, 'o', row)), true));
        operation.setListIndex(stored >= 0 && stored < operationCount ? stored : 0);
    }
    // Any number other than 0 ticks the box.
    GroupCheck->setValue(int16_t(ParGetNum(gWizGroupCalcPar, QStringLiteral("ts_gr_no_footer") + QString::number(g)) != 0));
    // Levels 0 to 4 show the box; a query's totals, opened as group 77, hide it.
    GroupCheck->setVisible(g < summaryPageHeaderGroups);
}

// Stores the entry's item data, not its position, because the positions depend on which fields the
// list offers. With nothing chosen the stored value stays.
void WizardForm::GroupFieldCombo_Click(int16_t Index)
{
    const ui::ComboBox& field = *GroupFieldCombo(Index);
    if (field.ListIndex() < 0)
        return;
    ParSet(gWizGroupCalcPar, summaryPageKey(tsGroupI, 'f', Index), QString::number(field.ItemData(field.ListIndex())));
}

// Here the position itself is the stored value, matching how setupSummaryPage reads it back.
void WizardForm::GroupOpCombo_Click(int16_t Index)
{
    const int position = GroupOpCombo(Index)->ListIndex();
    if (position < 0)
        return;
    ParSet(gWizGroupCalcPar, summaryPageKey(tsGroupI, 'o', Index), QString::number(position));
}

// Runs on each change of the text, so the string is current without a closing step; an emptied
// title is stored as empty text.
void WizardForm::GroupTitleText_Change(int16_t Index)
{
    ParSet(gWizGroupCalcPar, summaryPageKey(tsGroupI, 't', Index), GroupTitleText(Index)->Text());
}

// Stored per group as 1 or 0, whatever nonzero value the check box reports.
void WizardForm::GroupCheck_Click()
{
    ParSet(gWizGroupCalcPar, QStringLiteral("ts_gr_no_footer") + QString::number(tsGroupI),
        QString::number(GroupCheck->Value() == 0 ? 0 : 1));
}

} // namespace korva
