#include "dialogs/DesignerEntry.h"

#include "base/EditionHooks.h"
#include "common/ParamString.h"
#include "designer/model/DesignerSelection.h"
#include "designer/model/DesignerState.h"
#include "designer/model/FormsSnapshot.h"
#include "designer/window/DesignerForm.h"
#include "dialogs/DialogsState.h"
#include "folderview/FolderShow.h"
#include "folderview/FormMenus.h"
#include "folderview/SavedQueryMenu.h"
#include "forms/ElementControls.h"
#include "forms/FormBuild.h"
#include "forms/MainRecord.h"
#include "forms/MainRecordShow.h"
#include "mainwindow/MainForm.h"
#include "net/DbAction.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ScrollBar.h"
#include "report/RichTextToolbar.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DatabaseOpen.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/UserRights.h"

namespace korva {

namespace {

// A toolbar list selects the entry the database setting names, when it has one.
void selectSetting(ui::ComboBox* combo, const char* key)
{
    const int32_t index = ParGetNum(gDbHead.Params, QLatin1String(key));
    if (index >= 0 && index < combo->count())
        combo->setListIndex(index);
}

} // namespace

void dmPrepareDesigner(DesignerForm& designer)
{
    // What leaving the designer compares with, and puts back when the changes are discarded.
    designer.OpeningForms = std::make_unique<FormsSnapshot>();
    designer.load();
    designer.mnuForms->setVisible(true);
    designer.PlaceHerePic->hide();
    designer.msSelPic->hide();
    for (int16_t i = 0; i < designerSelectionHandles; ++i) {
        ui::PictureBox* handle = (*designer.SelPic)(i);
        handle->show();
        handle->Move(-200, handle->Top());
    }
    designer.HScroll1->setValue(0);
    designer.VScroll1->setValue(0);

    frSet(&designer, gCurFormIndex >= 0 ? gCurFormIndex : 0, true);

    designer.ElPropPic->show();
    gDesignerState.propElementType = -1;
    gDesignerState.propObjectId = -1;
    glUpdatePasteEnabled();
    glSelectDesignerObject(-1, 0);
    edShowSelectionProperties();
    designer.SetFormsList();

    selectSetting((*designer.RTFCombo)(0), "rtfbox_pos");
    selectSetting((*designer.RTFCombo)(1), "rtfbox_butt");
}

namespace {

// What the closed designer changed reaches the main window: the forms are saved and the
// folder that was shown is shown again, so that its record form is built anew.
void afterDesigner()
{
    glClearJustCreated();
    gDialogsState.designerOpen = false;
    MainForm* main = MainForm::loaded();
    rtfLayoutToolbar(main);
    frBuildFormMenus();
    frFillSavedQueryMenu();
    const int32_t shownFolder = gDatabase.curFolder.Id;
    gDatabase.curFolder.Id = -1;
    gCurFormIndex = -1;
    (void)neSaveAll(); // a refusal was told; the edits stay in memory for the next save
    if (shownFolder > 0)
        frSetRoot(shownFolder, 0, false);
}

} // namespace

void dmHandleCommand(const QString& command)
{
    if (command == QLatin1String("designerPrepareEditMode"))
        dmOpenFormDesigner();
}

void dmOpenFormDesigner()
{
    if (!netRequireLocal(false) || !neIsAdmin(true) || !frLeaveMainRecord(true))
        return;
    if (MainForm* main = MainForm::loaded()) {
        main->MainPic->hide();
        main->FormsSwitch->hide();
        frUnloadObjs(main);
    }
    gDialogsState.designerOpen = true;
    DesignerForm& designer = designerForm();
    dmPrepareDesigner(designer);
    designer.Show(true);
    afterDesigner();
}

void suOpenFormDesigner()
{
    gDatabase.recWindowsStale = true;
    akOnEvent(QStringLiteral("designer"), QStringLiteral("designerPrepareEditMode"));
}

} // namespace korva
