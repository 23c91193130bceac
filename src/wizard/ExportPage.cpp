// The wizard's export page (mode 7): the records to export (a source, then a record type among
// its records), a text-output template of that record type in the page's group and, for the
// templates that write a file, the output file. Finish runs the template and leaves the page
// open for the next export.
#include "wizard/WizardForm.h"

#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Paths.h"
#include "base/ProgramFolders.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/TextServices.h"
#include "dialogs/WizardLaunch.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Placement.h"
#include "query/RecordSets.h"
#include "querywindows/RecordFormsCombo.h"
#include "querywindows/RecordSourceList.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FileChecks.h"
#include "store/FileNames.h"
#include "store/FormDef.h"
#include "store/UserRights.h"
#include "store/ValueType.h"
#include "textout/TextOutputRun.h"
#include "textout/TextOutputTemplates.h"
#include "textout/WordDocument.h"

namespace korva {

namespace {

// Indexes into the toLabel array. CountLab stands beside the type list; HintLab takes the place of
// TemplateLab when the record type has no template.
enum ExportLabel : int16_t {
    SourceLab = 0,
    TypeLab = 1,
    CountLab = 2,
    TemplateLab = 3,
    HintLab = 4,
    FileLab = 5
};
enum ExportCombo : int16_t { SourceCombo = 0, TypeCombo = 1, TemplateCombo = 2 };
enum ExportButton : int16_t { EditButton = 0, NewButton = 1, FileButton = 2 };

// Places inside the page (twips).
constexpr double exportLeft = 120;
// The right edge is 120 + 5055 = 5175, which leaves the same 120 free on the right of the 5295
// wide inner frame.
constexpr double exportWidth = 5055;
constexpr double exportTypeWidth = 3135;
constexpr double exportLabelHeight = 225;
constexpr double exportBoxHeight = 315;
constexpr double exportButtonHeight = 345;
constexpr double exportInnerTop = 1860;
constexpr int exportPathShown = 30; // characters of the output path shown

// For this kind the file extension is documentExtension; the other kinds that write a file name
// theirs in the template's "ext" setting.
constexpr int16_t documentDocumentsKind = 5;
// Item data in the type list that stands for no record type. It is not the same as an empty list,
// which exportTypeChosen reads as 0.
constexpr int32_t noRecordsItem = -1;

// The kinds that write no file of their own: documents left open, the clipboard and mails.
bool writesNoFile(int16_t kind)
{
    // Kind 5 is left out on purpose: it writes a file, so the path controls must show for it.
    return kind == 4 || kind == 6 || kind == 7 || kind == 8;
}

// Places the label at the left margin; a label that belongs elsewhere is moved by the caller
// afterwards.
ui::Label* exportLabel(
    ui::ControlArray<ui::Label>& labels, int16_t index, QWidget* page, double top, double width)
{
    ui::Label* label = ui::placeMember(labels, index, page, exportLeft, top, width, exportLabelHeight);
    label->setBackStyle(0);
    label->setUseMnemonic(false);
    return label;
}

} // namespace

void WizardForm::createExportPage()
{
    exportLabel(toLabel, SourceLab, toFrame, 480, exportWidth);
    ui::placeMember(toCombo, SourceCombo, toFrame, exportLeft, 720, exportWidth, exportBoxHeight);
    exportLabel(toLabel, TypeLab, toFrame, 1140, exportWidth);
    ui::placeMember(toCombo, TypeCombo, toFrame, exportLeft, 1380, exportTypeWidth, exportBoxHeight);
    // The count fills what the type list leaves of the row: 5055 - 3135 - 120 = 1800 wide. The
    // helper puts it at the left margin, so the next line moves it to 120 + 3135 + 120 = 3375.
    ui::Label* count = exportLabel(toLabel, CountLab, toFrame, 1425, exportWidth - exportTypeWidth - 120);
    count->Move(exportLeft + exportTypeWidth + 120, 1425);

    // Holds everything that depends on a record type, so that exportTypeChosen can show or hide it
    // all in one call.
    toFrameIn = ui::placeControl<ui::PictureBox>(toFrame, "toFrameIn", 0, exportInnerTop, 5295, 1815);
    toFrameIn->setBorderStyle(0);
    toFrameIn->setBackColor(pageColor);
    exportLabel(toLabel, TemplateLab, toFrameIn, 0, exportWidth);
    ui::placeMember(toCombo, TemplateCombo, toFrameIn, exportLeft, 240, exportWidth, exportBoxHeight);
    // Shares its place with the template label and list. The two are never meant to show together:
    // the list needs entries, the hint needs an empty list. Its height of 555 ends above the
    // buttons at 630.
    ui::Label* hint = exportLabel(toLabel, HintLab, toFrameIn, 0, exportWidth);
    hint->setHeight(555);
    hint->setWordWrap(true);
    ui::placeMember(toButton, EditButton, toFrameIn, exportLeft, 630, 2460, exportButtonHeight);
    ui::placeMember(toButton, NewButton, toFrameIn, exportLeft + 2595, 630, 2460, exportButtonHeight);
    exportLabel(toLabel, FileLab, toFrameIn, 1140, exportWidth);
    toText = ui::placeControl<ui::TextBox>(
        toFrameIn, "toText", exportLeft, 1380, exportWidth - 480, exportBoxHeight);
    toText->setLocked(true); // it shows the path; keys open the file dialog
    ui::placeMember(
        toButton, FileButton, toFrameIn, exportLeft + exportWidth - 420, 1380, 420, exportBoxHeight);
    // Style 2 lets the user pick from the list but not type, so the handlers can rely on ListIndex
    // and ItemData alone.
    for (ui::ComboBox* list : toCombo.members())
        list->setStyle(2);

    toCombo.on(&ui::ComboBox::Click, this, &WizardForm::toCombo_Click);
    toButton.on(&ui::Button::Click, this, &WizardForm::toButton_Click);
    ui::on(toText->events(), &ui::ControlEvents::KeyPress, this, &WizardForm::toText_KeyPress);
}

// The window's Load: the captions, the administrators' buttons and the first output path.
void WizardForm::loadExportPage()
{
    toLabel(SourceLab)->setCaption(txGetText(2000, 0));
    toLabel(TypeLab)->setCaption(txGetText(2000, 1));
    toLabel(TemplateLab)->setCaption(txGetText(2000, 2));
    toLabel(HintLab)->setCaption(txGetText(1755, 2));
    toLabel(FileLab)->setCaption(txGetText(2000, 3));
    toButton(EditButton)->setCaption(txGetText(2001, 1));
    toButton(NewButton)->setCaption(txGetText(2001, 0));
    toButton(FileButton)->setCaption(QStringLiteral("..."));
    // Visibility by rights is settled here once; later steps only enable or disable the edit
    // button and leave the new button alone.
    const bool admin = neIsAdmin(false);
    toButton(EditButton)->setVisible(admin);
    toButton(NewButton)->setVisible(admin);
    // The full path lives in the Tag. The box stays empty until setupExportPage shows a shortened
    // form of it.
    toText->setTag(txMakeUniquePath(suUserDocumentsFolder() + QStringLiteral("out.txt")));
}

// Runs the whole chain from source to template before it shows the path, because the first
// template may have changed the path's extension by then.
void WizardForm::setupExportPage()
{
    // The template list depends on toGroupNowI as well as on the record type, and the tag names
    // only the type. Without this reset, a page opened for another group could keep the earlier
    // group's templates.
    toCombo(TemplateCombo)->setTag(QString());
    glFillRecSetCombo(*toCombo(SourceCombo), gDatabase.curRecord.Id, QString(), QString());
    // An empty source list has no entry to choose, so the records of an earlier visit are cleared
    // by the direct call below.
    if (toCombo(SourceCombo)->ListCount() > 0)
        toCombo(SourceCombo)->setListIndex(0);
    else
        exportRecordsChosen();
    setCaption(txGetText(3650, toGroupNowI));
    // An earlier export may have written to the remembered path, so a new name is derived from it
    // before the page is used again.
    showExportPath(txMakeUniquePath(toText->Tag()));
}

// Keeps the Tag and the visible text in step. Code that needs the path must read the Tag, since
// the text may be shortened.
void WizardForm::showExportPath(const QString& path)
{
    toText->setTag(path);
    toText->setText(glPathForDisplay(path, exportPathShown));
}

// The three lists form a chain: a source refills the types, a type refills the templates, and a
// template sets the output file. Each handler therefore also runs the steps after it.
void WizardForm::toCombo_Click(int16_t Index)
{
    if (Index == SourceCombo)
        exportRecordsChosen();
    else if (Index == TypeCombo)
        exportTypeChosen();
    else
        exportTemplateChosen();
}

// Reads the chosen source into ExportRecs and rebuilds the type list from it. Finish is disabled
// first and comes back only when exportTemplateChosen finds a template.
void WizardForm::exportRecordsChosen()
{
    FinButt->setEnabled(false);
    const ui::ComboBox& sources = *toCombo(SourceCombo);
    ExportRecs.clear();
    ExportRecCount = 0;
    if (sources.ListIndex() >= 0) {
        // Lives only in this block, so its destructor runs once the records are read, also when
        // reading throws.
        const ProgressEnd progressEnd;
        pvRecSetToHeaders(QString::number(sources.ItemData(sources.ListIndex())), ExportRecs, ExportRecCount);
    }
    pvFillFormsOfRecsCombo(*toCombo(TypeCombo), ExportRecs, ExportRecCount);
    if (toCombo(TypeCombo)->ListCount() > 0)
        toCombo(TypeCombo)->setListIndex(0);
    // Called directly so that an empty type list, where no entry can be chosen, also updates the
    // count and the templates.
    exportTypeChosen();
}

// Narrows the records to the chosen type and brings the template list up to date. ExportRecs stays
// whole, so switching types needs no second reading of the source.
void WizardForm::exportTypeChosen()
{
    const ui::ComboBox& types = *toCombo(TypeCombo);
    const int32_t formId = types.ListIndex() >= 0 ? types.ItemData(types.ListIndex()) : 0;
    FinButt->setEnabled(false);
    // Finish stays disabled on this branch, because exportTemplateChosen is not reached.
    if (formId == noRecordsItem) {
        toLabel(CountLab)->setCaption(QString());
        ExportFormRecs.clear();
        ExportFormRecCount = 0;
    } else {
        pvFilterHeadersByForm(formId, ExportRecs, ExportRecCount, ExportFormRecs, ExportFormRecCount);
        toLabel(CountLab)->setCaption(txGetText(340, 5) + QString::number(ExportFormRecCount));
        ui::ComboBox& templates = *toCombo(TemplateCombo);
        // The tag names the record type listed, also when it has no template: a list left
        // empty by one record type is filled again for the next.
        if (templates.Tag() != QString::number(formId)) {
            // Reached only for a type other than the one listed, or after the tag was cleared.
            // When a new source leads to the same type, the list is left alone and the user's
            // template stays chosen.
            templates.Clear();
            if (frFormIndex(formId) >= 0)
                ieFillTextOutputCombo(templates, frFormIndex(formId), toGroupNowI, -1, -1);
            if (templates.ListCount() > 0)
                templates.setListIndex(0);
            templates.setTag(QString::number(formId));
        }
        const bool any = templates.ListCount() > 0;
        templates.setVisible(any);
        toLabel(TemplateLab)->setVisible(any);
        // Needed also when the list was not refilled: Finish was disabled above, and this call
        // enables it again.
        exportTemplateChosen();
    }
    toFrameIn->setVisible(formId != noRecordsItem);
}

// The template of the chosen entry; none when the list is empty.
TextOutput* WizardForm::chosenExportTemplate()
{
    // The result points into the record type's own TextOutputs, so fetch it anew after anything
    // that may change the templates, such as the editor, and do not store it.
    ui::ComboBox& templates = *toCombo(TemplateCombo);
    if (templates.ListCount() == 0 || templates.ListIndex() < 0)
        return nullptr;
    // Both start at -1, so an entry that cannot be decoded fails the range check below instead of
    // reaching the arrays.
    int32_t formIndex = -1;
    int32_t outputIndex = -1;
    ieDecodeTextOutputItem(templates, formIndex, outputIndex);
    if (formIndex < 0 || formIndex >= gDatabase.head.FormCount || outputIndex < 0
        || size_t(outputIndex) >= formAt(formIndex).TextOutputs.size())
        return nullptr;
    return &formAt(formIndex).TextOutputs[size_t(outputIndex)];
}

// Fits the buttons, the hint and the file controls to the chosen template, and gives the output
// path that template's extension.
void WizardForm::exportTemplateChosen()
{
    const bool any = toCombo(TemplateCombo)->ListCount() > 0;
    FinButt->setEnabled(any);
    toButton(EditButton)->setEnabled(any); // nothing to edit in an empty list
    // Only administrators see the hint, as only they have the button for a new template.
    toLabel(HintLab)->setVisible(!any && neIsAdmin(false));
    const TextOutput* chosen = chosenExportTemplate();
    const bool file = chosen && !writesNoFile(chosen->Kind);
    toText->setVisible(file);
    toLabel(FileLab)->setVisible(file);
    toButton(FileButton)->setVisible(file);
    if (!file)
        return;
    // Not reached for kinds that write no file, so ExportExt then keeps the value of the last
    // template that did.
    ExportExt = chosen->Kind == documentDocumentsKind ? QString(documentExtension)
                                                      : ParGet(chosen->Settings, QStringLiteral("ext"));
    const QString path = toText->Tag();
    // With a matching extension the path stays as it is, so a file the user picked survives a
    // change between templates of one extension.
    if (qeFileExt(path) == ExportExt) {
        showExportPath(path);
        return;
    }
    // A template without an extension gives a name without one, not a name ending in ".".
    const QString base = glFileDir(path) + glFileNameNoExt(glFileName(path));
    // For example, "out.txt" with the extension "csv" becomes "out.csv" in the same folder, then
    // passes through txMakeUniquePath.
    showExportPath(txMakeUniquePath(ExportExt.isEmpty() ? base : base + u'.' + ExportExt));
}

void WizardForm::toButton_Click(int16_t Index)
{
    ui::ComboBox& templates = *toCombo(TemplateCombo);
    if (Index == EditButton) {
        // With no template chosen there is nothing to edit.
        if (templates.ListIndex() < 0)
            return;
        // Refilling the list chooses its first entry, so the position is kept to return to the
        // edited template.
        const int position = templates.ListIndex();
        int32_t formIndex = -1;
        int32_t outputIndex = -1;
        ieDecodeTextOutputItem(templates, formIndex, outputIndex);
        int16_t form = int16_t(formIndex);
        int16_t output = int16_t(outputIndex);
        suOpenTextOutputEditor(toGroupNowI, form, output);
        // No record type's number equals an empty tag, so exportTypeChosen has to fill the list
        // again and picks up what the editor changed.
        templates.setTag(QString());
        exportTypeChosen();
        // The list may be shorter after editing; the first entry then stays chosen.
        if (position < templates.ListCount())
            templates.setListIndex(position);
    } else if (Index == NewButton) {
        const ui::ComboBox& types = *toCombo(TypeCombo);
        QString formId = QString::number(types.ListIndex() >= 0 ? types.ItemData(types.ListIndex()) : 0);
        QString group = QString::number(toGroupNowI);
        suOpenWizardPage(wizardNewTemplatePage, formId, group);
        templates.setTag(QString());
        exportTypeChosen();
        // A new template is expected at the end of the list, so the last entry is chosen.
        if (templates.ListCount() > 0)
            templates.setListIndex(templates.ListCount() - 1);
    } else {
        chooseExportFile();
    }
}

// Codes below 32, such as Tab and Enter, pass through so that the keyboard still works for moving
// about.
void WizardForm::toText_KeyPress(int& KeyAscii)
{
    // The path changes only through the file dialog, which any character key opens.
    if (KeyAscii < 32)
        return;
    // Zero swallows the key, so it does not also reach the box.
    KeyAscii = 0;
    chooseExportFile();
}

// True when the user gave a path, false on cancel, which leaves the old path in place;
// finishExportPage relies on this to stop.
bool WizardForm::chooseExportFile()
{
    const QString path = toText->Tag();
    // For "csv" the filter reads "*.csv| *.csv"; without an extension it offers every file.
    const QString pattern = ExportExt.isEmpty() ? QStringLiteral("*") : QStringLiteral("*.") + ExportExt;
    const QString answer = suSaveFileDialog(pattern + QStringLiteral("| ") + pattern, QString(),
        glFileDir(path) + glFileNameNoExt(glFileName(path)), false);
    if (answer == QLatin1String("cancel"))
        return false;
    showExportPath(answer);
    return true;
}

// Asks before replacing a file, then runs the template on the records of the chosen type. The path
// box is visible just for templates that write a file, so its visibility decides whether to ask.
void WizardForm::finishExportPage()
{
    // Only an output that writes the file at the path can replace one there.
    if (toText->isVisibleTo(toFrame) && neFileExists(toText->Tag())) {
        const int32_t answer = suMsgBox(
            glFillPlaceholder(txGetText(515, 0), toText->Tag()), MsgBoxYesNoCancel | MsgBoxQuestion);
        // Yes keeps the path, No goes on only with a path from the file dialog, and Cancel ends
        // the export. A path chosen there is not asked about again here.
        if (answer == AnswerCancel || (answer == AnswerNo && !chooseExportFile()))
            return;
    }
    // Fetched after the dialogs, just before use; without a template nothing runs.
    TextOutput* chosen = chosenExportTemplate();
    if (!chosen)
        return;
    // The run may change what it is given; the page keeps its records for the next export.
    std::vector<RecordData> records = ExportFormRecs;
    ieRunTextOutput(toText->Tag(), records, ExportFormRecCount, *chosen, VarStore {}, false);
}

} // namespace korva
