// The wizard's new-record-type pages (mode 4): a copy of a template of the templates database
// becomes a new record type under the chosen name, optionally with a folder for its records and
// related to an existing record type, and is then shown in the form designer.
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "designer/model/DesignerSelection.h"
#include "designer/window/DesignerForm.h"
#include "dialogs/DialogsState.h"
#include "dialogs/FormFieldLists.h"
#include "dialogs/SmallServices.h"
#include "dialogs/WizardLaunch.h"
#include "folderview/FolderShow.h"
#include "folderview/SavedQueryMenu.h"
#include "forms/FormBuild.h"
#include "mainwindow/FolderNodeRefresh.h"
#include "platform/grid/Grid.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Placement.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderMoves.h"
#include "store/FormDef.h"
#include "store/NewFolder.h"
#include "store/NewObjects.h"
#include "store/NewRecord.h"
#include "store/ValueType.h"
#include "store/WriteFailure.h"
#include "wizard/RecordTypeRelation.h"
#include "wizard/ReportStyleBuild.h"
#include "wizard/TemplateImport.h"
#include "wizard/WizardForm.h"

#include <vector>

namespace korva {

namespace {

// Places inside the pages (twips), below the step caption.
constexpr double pageLeft = 120;
constexpr double pageWidth = 5055;
constexpr double labelHeight = 225;
constexpr double boxHeight = 315;
constexpr double checkHeight = 300;
constexpr double listTop = 720;
constexpr double listHeight = 2895;
constexpr double templateListWidth = 2535;
constexpr double fieldsLeft = 2775;

enum NewTypeText : int16_t { NameText = 0, FieldsText = 1, FolderText = 2 };
enum NewTypeOption : int16_t { FolderOption = 0, RelationOption = 1 };
enum NewTypeList : int16_t { OtherTypeList = 0, RelationKindList = 1 };
constexpr int relationKinds = 4;

// Creates one member of a label array under the given parent; left and top count from that parent,
// not from the window. Mnemonics are off so that an ampersand in a caption is shown as typed.
ui::Label* pageLabel(ui::ControlArray<ui::Label>& labels, int16_t index, QWidget* page, double left, double top,
    double width)
{
    ui::Label* label = ui::placeMember(labels, index, page, left, top, width, labelHeight);
    label->setBackStyle(0);
    label->setUseMnemonic(false);
    return label;
}

} // namespace

// Builds the controls of both steps and sets their starting values. Captions come later in
// loadNewRecordTypePages, and the contents of the lists in setupNewRecordTypePages. The handlers
// are connected last, so the starting values set here run none of them; a value that a handler
// would otherwise keep in step must be set by hand.
void WizardForm::createNewRecordTypePages()
{
    // Step 1: the templates and the chosen one's fields.
    ui::PictureBox* templates = frFrame(1);
    pageLabel(frLab, 9, templates, pageLeft, 480, templateListWidth);
    frList1a = new grid::Grid(templates);
    frList1a->setObjectName(QStringLiteral("frList1a"));
    frList1a->setGeometry(ui::pixelsFromTwips(pageLeft), ui::pixelsFromTwips(listTop),
        ui::pixelsFromTwips(templateListWidth), ui::pixelsFromTwips(listHeight));
    // Hidden from the start, but it carries the choice: finishNewRecordTypePages reads the
    // template from the selected item here, not from the grid, so both must stay on the same
    // template.
    frList1 = ui::placeControl<ui::ListView>(templates, "frList1", pageLeft, listTop, 100, 100);
    frList1->hide();
    pageLabel(frLab, 3, templates, fieldsLeft, 480, pageLeft + pageWidth - fieldsLeft);
    ui::TextBox* fields = ui::placeMember(
        frText, FieldsText, templates, fieldsLeft, listTop, pageLeft + pageWidth - fieldsLeft, listHeight);
    fields->setMultiLine(true);
    fields->setScrollBars(2);
    fields->setLocked(true);

    // Step 2: the name and the options.
    ui::PictureBox* naming = frFrame(2);
    pageLabel(frLab, 2, naming, pageLeft, 480, pageWidth);
    ui::placeMember(frText, NameText, naming, pageLeft, 720, pageWidth, boxHeight);
    // The options share one panel so that setupNewRecordTypePages can hide them together. Its
    // children are placed from the panel's own corner, and its bottom, 1200 + 2415 = 3615, matches
    // that of the lists on step 1, 720 + 2895.
    frAdvPic = ui::placeControl<ui::PictureBox>(naming, "frAdvPic", pageLeft, 1200, pageWidth, 2415);
    frAdvPic->setBorderStyle(0);
    frAdvPic->setBackColor(pageColor);
    ui::placeMember(frCheck, FolderOption, frAdvPic, 0, 0, pageWidth, checkHeight);
    pageLabel(frLab, 4, frAdvPic, 240, 360, 4815);
    ui::placeMember(frText, FolderText, frAdvPic, 240, 600, 4815, boxHeight);
    ui::placeMember(frCheck, RelationOption, frAdvPic, 0, 1140, pageWidth, checkHeight);
    pageLabel(frLab, 5, frAdvPic, 240, 1545, 1500);
    ui::placeMember(frCombo, OtherTypeList, frAdvPic, 1800, 1500, 3255, boxHeight);
    pageLabel(frLab, 6, frAdvPic, 240, 1965, 1500);
    ui::placeMember(frCombo, RelationKindList, frAdvPic, 1800, 1920, 3255, boxHeight);
    for (ui::CheckBox* check : frCheck.members())
        check->setBackColor(pageColor);
    for (ui::ComboBox* list : frCombo.members()) {
        list->setStyle(2);
        list->setEnabled(false);
    }
    frText(NameText)->setText(QStringLiteral("Simple Record"));
    frText(FolderText)->setText(QStringLiteral("Simple Record"));
    frCheck(FolderOption)->setValue(1);

    ui::on(frList1a, &grid::Grid::selectionChanged, this, &WizardForm::frList1a_SelectionChanged);
    ui::on(frList1, &ui::ListView::ItemClick, this, &WizardForm::frList1_ItemClick);
    frText.on(&ui::TextBox::Change, this, &WizardForm::frText_Change);
    for (ui::TextBox* box : frText.members()) {
        const int16_t index = box->Index();
        ui::on(box->events(), &ui::ControlEvents::KeyPress, this,
            [index](WizardForm* form, int& keyAscii) { form->frText_KeyPress(index, keyAscii); });
    }
    frCheck.on(&ui::CheckBox::Click, this, &WizardForm::frCheck_Click);
    frCombo.on(&ui::ComboBox::Click, this, &WizardForm::frCombo_Click);
}

// The window's Load: the captions of the pages and the relation kinds, the first chosen.
void WizardForm::loadNewRecordTypePages()
{
    frLab(9)->setCaption(txGetText(1961, 0));
    frLab(3)->setCaption(txGetText(1961, 1));
    frLab(2)->setCaption(txGetText(1961, 2));
    frLab(4)->setCaption(txGetText(2920, 1));
    frCheck(FolderOption)->setToolTip(txGetText(2920, 2));
    frCheck(RelationOption)->setCaption(txGetText(2925, 0));
    frLab(5)->setCaption(txGetText(2925, 1));
    frLab(6)->setCaption(txGetText(2925, 2));
    frCheck(FolderOption)->setCaption(glFillPlaceholder(txGetText(2920, 0), frText(NameText)->Text()));
    ui::ComboBox* kinds = frCombo(RelationKindList);
    kinds->Clear();
    for (int16_t i = 0; i < relationKinds; ++i)
        kinds->AddItem(txGetText(2930, i));
    kinds->setListIndex(0);
}

void WizardForm::setupNewRecordTypePages()
{
    FillTemplateList();
    ui::ComboBox* others = frCombo(OtherTypeList);
    // The last record type is offered first: with three types, formAt(2) gives the id. With none,
    // -1 goes in, as there is nothing to choose.
    glFillFormsCombo(
        *others, gDatabase.head.FormCount > 0 ? formAt(gDatabase.head.FormCount - 1).Id : -1, false);
    FillRelationTypeTexts();
    // Right after a new database was made the page replaces its blank record type: it cannot be
    // cancelled, and there is nothing to relate the new type to.
    CancelButt->setEnabled(!gDialogsState.newDbFirstForm);
    frAdvPic->setVisible(!gDialogsState.newDbFirstForm);
}

// Puts the current names into the relation kinds that mention them, entries 2 and 3; entries 0 and
// 1 keep the texts given at load. It starts from the language text each time, since an entry
// already filled holds no [*1] or [*2] for a later name to replace.
void WizardForm::FillRelationTypeTexts()
{
    ui::ComboBox* kinds = frCombo(RelationKindList);
    for (int16_t i : { int16_t(2), int16_t(3) }) {
        // The kinds are added at load; a call before that finds a shorter list and changes
        // nothing.
        if (i >= kinds->ListCount())
            break;
        QString text = txGetText(2930, i);
        glReplaceNoCase(text, QStringLiteral("[*1]"), frText(NameText)->Text(), false);
        glReplaceNoCase(text, QStringLiteral("[*2]"), frCombo(OtherTypeList)->Text(), false);
        kinds->setList(i, text);
    }
}

QString WizardForm::GetPluralName(const QString& name, const QString& emptyText) const
{
    return wzPluralName(name, emptyText, gProgram.langCode);
}

void WizardForm::AddRelation(int32_t formIndex, const int32_t& otherIndex, const bool& multiple)
{
    wzAddRelation(formIndex, otherIndex, multiple);
}

void WizardForm::frText_Change(int16_t Index)
{
    // Only the name box drives the folder name. An edit of the name replaces the folder name, even
    // one typed by hand, so a different folder name lasts only if it is entered after the name.
    // Without the index test an edit in the folder box would be overwritten at once.
    if (Index == NameText) {
        frText(FolderText)->setText(GetPluralName(frText(NameText)->Text(), txGetText(2920, 3)));
        FillRelationTypeTexts();
    }
    frCheck(FolderOption)->setCaption(glFillPlaceholder(txGetText(2920, 0), frText(NameText)->Text()));
}

void WizardForm::frText_KeyPress(int16_t, int& KeyAscii)
{
    // Enter finishes the wizard from each of the text boxes, but only in this page's mode. The key
    // is zeroed first so that the box does not handle it as well.
    if (KeyAscii == enterKey && WizMode == wizardNewFormPage) {
        KeyAscii = 0;
        FinButt_Click();
    }
}

void WizardForm::frCheck_Click(int16_t Index)
{
    const bool on = frCheck(Index)->Value() == 1;
    if (Index == FolderOption) {
        frText(FolderText)->setEnabled(on);
    } else {
        frCombo(OtherTypeList)->setEnabled(on);
        frCombo(RelationKindList)->setEnabled(on);
    }
}

void WizardForm::frCombo_Click(int16_t)
{
    FillRelationTypeTexts();
}

namespace {

// The folder for the new record type's records, first under the main folder, showing the type's
// first table style, holding one record of the type and shown in the main window. False when the
// store refused the folder.
bool makeRecordTypeFolder(int32_t formIndex, const QString& folderName)
{
    FormDef& form = formAt(formIndex);
    QString name = folderName;
    const int32_t folderId
        = qeNewFolder(mainFolderId, gCurUser, -1, name, true, QStringLiteral("<ico>root"));
    if (folderId <= 0)
        return false;
    FolderInfo folder;
    neLoadRoot(folderId, folder, false);
    // The first style made for this record type wins, and only slots below headListSlots are read
    // even if the count is larger. With no match the folder keeps the style it was loaded with.
    for (int16_t s = 0; s < gDbHead.TableStyleCount && s < headListSlots; ++s) {
        const QString& style = gDbHead.TableStyles[size_t(s)];
        if (ParGetNum(style, QStringLiteral("ts_form_id")) == form.Id) {
            folder.TableStyleId = ParGetNum(style, QStringLiteral("ts_id"));
            break;
        }
    }
    neStoredOrTold(neSaveRoot(folderId, folder, false));
    // These two parameters tie the record type to its folder. They are set only once the folder
    // exists; when this function returns false the caller writes root_default_use as 0 instead.
    ParSet(form.Params, QStringLiteral("root_default_id"), QString::number(folderId));
    ParSet(form.Params, QStringLiteral("root_default_use"), QStringLiteral("1"));
    qeNewRecord(folderId, form.Id, gCurUser, true, true, QString(), false);
    // Read again because the copy in hand dates from before the record was added; the tree node
    // and the parent id below come from this fresh copy.
    neLoadRoot(folderId, folder, true);
    pvRefreshFolderNode(folder);
    (void)qeMoveFolder(folderId, folder.ParentId, 0, gCurUser); // placing the new folder first is a nicety: a refusal leaves it where it was made
    frSetRoot(folderId, 0, false);
    return true;
}

} // namespace

// Works in a fixed order: import the template, name the new type, make its folder, relate it, then
// refresh the designer and the saved query menu. The steps after the import need the index it
// returns, and a missing choice or a failed import returns with the wizard still open.
void WizardForm::finishNewRecordTypePages()
{
    QTreeWidgetItem* chosen = frList1->SelectedItem();
    if (!chosen) {
        suMsgBox(txGetText(1961, 5), MsgBoxExclamation);
        return;
    }
    const int32_t templateId = suKeyNumber(ui::ListView::ItemKey(chosen));

    // A new database's blank record type and saved queries give way to the new type; they come
    // back when nothing could be added.
    std::vector<FormDef> blankForms;
    // The count is enough to bring the saved queries back, since setting it to 0 leaves the
    // entries in place. The record types are copied whole because the import stores the new type
    // among the same slots.
    const int16_t blankQueries = gDatabase.head.SavedQueryCount;
    if (gDialogsState.newDbFirstForm) {
        for (int32_t i = 0; i < gDatabase.head.FormCount; ++i)
            blankForms.push_back(formAt(i));
        gDatabase.head.FormCount = 0;
        gDatabase.head.SavedQueryCount = 0;
    }
    const int32_t index = wzImportTemplateForm(reportTemplatesPath(), templateId);
    if (index < 0) {
        if (gDialogsState.newDbFirstForm) {
            for (size_t i = 0; i < blankForms.size(); ++i)
                formAt(int32_t(i)) = blankForms[i];
            gDatabase.head.FormCount = int32_t(blankForms.size());
            gDatabase.head.SavedQueryCount = blankQueries;
        }
        return; // the import said why; the user may choose again or cancel
    }
    Hide();

    FormDef& form = formAt(index);
    ParSet(form.Params, QStringLiteral("just_created"), QStringLiteral("1"));
    // An emptied name box keeps the template's name: a record type needs one.
    if (!frText(NameText)->Text().isEmpty())
        form.Name = frText(NameText)->Text();
    // The folder is tried only when the box is checked, as the left test decides first. Unchecked
    // and refused end alike, with the parameter at 0; on success makeRecordTypeFolder has already
    // set it to 1.
    if (frCheck(FolderOption)->Value() != 1 || !makeRecordTypeFolder(index, frText(FolderText)->Text()))
        ParSet(formAt(index).Params, QStringLiteral("root_default_use"), QStringLiteral("0"));

    ui::ComboBox* others = frCombo(OtherTypeList);
    if (frCheck(RelationOption)->Value() == 1 && !gDialogsState.newDbFirstForm && others->ListIndex() >= 0) {
        const int32_t otherIndex = frFormIndex(others->ItemData(others->ListIndex()));
        const int kind = frCombo(RelationKindList)->ListIndex();
        if (otherIndex >= 0 && otherIndex != index) {
            // The kind gives each direction its own flag for multiple: 0 sets it on both sides, 1
            // on neither, 2 only on the new type's relation to the other, 3 only on the other's
            // relation to the new type.
            AddRelation(index, otherIndex, kind == 0 || kind == 2);
            AddRelation(otherIndex, index, kind == 0 || kind == 3);
        }
    }

    if (DesignerForm* designer = loadedDesignerForm(); designer && gDialogsState.designerOpen) {
        // Refreshed first so that the new type is in the list when the designer is switched to it.
        designer->SetFormsList();
        frSet(designer, int16_t(index), true);
        glSelectDesignerObject(-1, 0);
        edShowSelectionProperties();
    }

    // True after a new database's blank queries were dropped above, and also for a database that
    // had none. The query is made for the type at index 0, which need not be the one just added.
    if (gDatabase.head.SavedQueryCount == 0) {
        neAddFirstSavedQuery(formAt(0).Id);
        frFillSavedQueryMenu();
    }
}

} // namespace korva
