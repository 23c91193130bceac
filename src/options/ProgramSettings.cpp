// The program's own settings in the settings dialog: the form designer (mode 1), the report-area
// editor (mode 2) and the view settings of the program and the database (mode 14). Every opening,
// whatever its mode, loads the designer page, the font working copies and the area page, so
// that these controls always hold the current values.
#include "options/ProgramSettings.h"

#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "base/MainWindowLink.h"
#include "base/MsgBox.h"
#include "base/OptionsFile.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "designer/window/DesignerForm.h"
#include "dialogs/OptionsDialogLaunch.h"
#include "folderview/FolderShow.h"
#include "folderview/HtmlPage.h"
#include "folderview/MainLayout.h"
#include "forms/FormBuild.h"
#include "forms/MainRecordShow.h"
#include "mainwindow/MainWindowSettings.h"
#include "mainwindow/UserButtonBars.h"
#include "options/AdvancedViewPage.h"
#include "options/AreaEditorPage.h"
#include "options/EditorPage.h"
#include "options/OptionsForm.h"
#include "options/OptionsModes.h"
#include "options/ProgramFontsPage.h"
#include "platform/ui/Application.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"

namespace korva {

namespace {

// The form designer's window when it is loaded; its canvas is not built for nothing.
DesignerForm* loadedDesigner()
{
    for (ui::Form* form : ui::Forms())
        if (auto* designer = qobject_cast<DesignerForm*>(form))
            return designer;
    return nullptr;
}

} // namespace

bool optionsProgramMode(int16_t mode)
{
    return mode == optionsFormEditorMode || mode == optionsAreaEditorMode || mode == optionsViewMode;
}

void OptionsForm::createProgramPages()
{
    programEditor = new EditorPage(*feFrame);
    areaEditor = new AreaEditorPage(*arFrame);
    programFonts = new ProgramFontsPage(*FontsFrame);
    advancedView = new AdvancedViewPage(*AdvViewFrame);
}

// The mode's caption, tabs and the values only its opening loads.
void OptionsForm::setupProgramMode()
{
    if (OptTypeNow == optionsFormEditorMode) {
        setCaption(txGetText(300, 2));
        MainTab->AddTab(txGetText(240, 0), QStringLiteral("editor"));
    } else if (OptTypeNow == optionsAreaEditorMode) {
        setCaption(txGetText(1653, 0));
        MainTab->AddTab(txGetText(240, 0), QStringLiteral("areaeditor"));
        areaEditor->setup();
    } else if (OptTypeNow == optionsViewMode) {
        setupViewMode();
    }
}

void OptionsForm::setupViewMode()
{
    setCaption(txGetText(305, 1));
    MainTab->AddTab(txGetText(240, 1), QStringLiteral("fonts"));
    MainTab->AddTab(txGetText(306, 0), QStringLiteral("va"));
    MainTab->AddTab(txGetText(4300, 0), QStringLiteral("advv"));
    VAText->setText(ParGet(gDbHead.Params, QStringLiteral("treeview_html")));
    VACheck->setValue(ParGetNum(gDbHead.Params, QStringLiteral("treeview_wb")) > 0 ? 1 : 0);
}

// Loaded on every opening; the mode that shows a page reports what of it is damaged.
void OptionsForm::loadProgramPages()
{
    QStringList editorDamaged;
    QStringList fontsDamaged;
    QStringList areaDamaged;
    programEditor->load(editorDamaged);
    programFonts->load(fontsDamaged);
    areaEditor->load(areaDamaged);
    QStringList damaged;
    if (OptTypeNow == optionsFormEditorMode) {
        damaged = editorDamaged;
    } else if (OptTypeNow == optionsAreaEditorMode) {
        damaged = areaDamaged;
    } else if (OptTypeNow == optionsViewMode) {
        damaged = fontsDamaged;
        advancedView->load(damaged);
    }
    if (!damaged.isEmpty())
        suMsgBox(glFillPlaceholder(txGetText(300, 7), damaged.join(QStringLiteral("\r\n"))),
            MsgBoxOkOnly | MsgBoxExclamation);
}

void OptionsForm::applyProgramMode()
{
    if (OptTypeNow == optionsViewMode) {
        applyViewMode();
        return;
    }
    if (OptTypeNow == optionsFormEditorMode) {
        programEditor->apply();
        if (DesignerForm* designer = loadedDesigner())
            frSet(designer, gCurFormIndex >= 0 ? gCurFormIndex : 0, true);
    } else {
        areaEditor->apply();
    }
    suApplyMainWindowSettings(false);
    suSaveOptions();
}

// The fonts, the folder-tree page and the view settings into the program and the database; the
// main window shows them at once.
void OptionsForm::applyViewMode()
{
    ParSet(gDbHead.Params, QStringLiteral("treeview_html"), VAText->Text());
    ParSet(gDbHead.Params, QStringLiteral("treeview_wb"), QString::number(VACheck->Value() > 0 ? 1 : 0));
    advancedView->apply();
    VarStore none;
    frShowHtmlPage(mainWindowLink().treeHtmlView(), VAText->Text(), none);
    programFonts->apply();
    frSetRoot(gDatabase.curFolder.Id, gDatabase.curRecord.Id, false);
    suSaveOptions();
    suApplyMainWindowSettings(true);
    for (int bar = 0; bar < userButtonBarCount; ++bar)
        pvLayoutButtonBar(bar);
    if (gDatabase.curRecord.Id != -1) {
        if (QWidget* main = mainWindowLink().window())
            frSet(main, gCurFormIndex, false);
        frSetRecord(gDatabase.curRecord.Id, false, false, false);
    }
    frLayoutMainWindow(0);
}

void OptionsForm::cancelProgramMode()
{
    if (OptTypeNow == optionsAreaEditorMode)
        areaEditor->cancel();
}

} // namespace korva
