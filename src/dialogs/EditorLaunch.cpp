/*
 * Launches four editors in the same way: check the rights, hand over the input, run the window
 * modally and read the answer back. Installed windows sit in one shared record that the setters
 * fill and resetEditorLaunch empties; the query editor and the report-style designer have a
 * built-in window to fall back on, the other two do not. Outcomes also travel through shared
 * state, the Tag of the select-field form's CancelButt and gTableStyleDialogCancelled, so a caller
 * has to read them before the next launch overwrites them.
 */
#include "dialogs/EditorLaunch.h"

#include "base/LanguageTexts.h"
#include "base/MainWindowLink.h"
#include "base/MsgBox.h"
#include "base/ProgramGlobals.h"
#include "common/TextHelpers.h"
#include "dialogs/FormActivation.h"
#include "dialogs/PickList.h"
#include "dialogs/SmallServices.h"
#include "dialogs/WindowNotAvailable.h"
#include "dialogs/WizardLaunch.h"
#include "forms/MainRecordShow.h"
#include "net/DbAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextBox.h"
#include "querywindows/ReportForm.h"
#include "records/SelectFieldForm.h"
#include "reportdesigner/AreaForm.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "store/ReportModel.h"
#include "store/UserRights.h"

namespace korva {

bool gTableStyleDialogCancelled = false;

namespace {

constexpr int rightQueryEditor = 0;
constexpr int16_t textOutputKinds = 5;
constexpr int16_t reportStyleWizardPage = 3;
constexpr int16_t textOutputWizardPage = 8;

struct EditorWindows {
    QueryEditorWindow queryEditor;
    PrintAreaEditorWindow printAreaEditor;
    TextOutputEditorWindow textOutputEditor;
    TableStyleWindow tableStyle;
};

EditorWindows& editorWindows()
{
    static EditorWindows w;
    return w;
}

// The user is told when the editor a command opens is not part of this build.
void logEditorMissing(const char* window) { tellWindowNotAvailable(QLatin1String(window)); }

// The administrator check runs only once netRequireLocal has succeeded, so a request is refused by
// one of the two, not both.
bool localAdministratorForEditor()
{
    return netRequireLocal(false) && neIsAdmin(true);
}

// The first report area of the current form; -1 when there is none or no form is current.
int32_t currentFormArea()
{
    if (gCurFormIndex < 0)
        return -1;
    // gCurFormIndex is a position in the form list, while areas name their form by Id, so the
    // index is translated first.
    const int32_t formId = formAt(gCurFormIndex).Id;
    for (int32_t i = 0; i < gDatabase.reportAreaCount && i < int32_t(gDatabase.reportAreas.size()); ++i) {
        if (gDatabase.reportAreas[size_t(i)].FormId == formId)
            return gDatabase.reportAreas[size_t(i)].Id;
    }
    return -1;
}

// The saved-query editor, activated for the request and shown modally; true when a query was
// chosen with OK.
bool showQueryEditor(QueryEditorRequest& request)
{
    ReportForm& editor = gReportForm();
    editor.load();
    // The ids go in before actText changes, because that change starts the set-up that works with
    // them.
    editor.FilterFormID = request.filterFormId;
    editor.DefaultQueryID = request.defaultQueryId;
    // The box's change sets the window up, so the stamp must differ from what it holds.
    QString stamp = activationStamp();
    if (stamp == editor.actText->Text())
        stamp += QLatin1Char('0');
    editor.actText->setText(stamp);
    editor.TestButt->setVisible(!request.chooseMode);
    editor.OkButt->setVisible(request.chooseMode);
    // Every edit takes effect at once and closing keeps it: in edit mode the button closes.
    editor.CancelButt->setCaption(txGetText(8, request.chooseMode ? 0 : 2));
    editor.setCaption(request.caption);
    editor.Show(true, mainWindowLink().window());
    // Read before unload, and after a cancel too: only the return value tells whether the id was
    // chosen.
    request.defaultQueryId = editor.DefaultQueryID;
    // Tag "1" marks a cancel; anything else, an empty tag included, counts as chosen.
    const bool chosen = editor.CancelButt->Tag() != QLatin1String("1");
    editor.unload();
    return chosen;
}

} // namespace

void setQueryEditorWindow(QueryEditorWindow window)
{
    editorWindows().queryEditor = std::move(window);
}
void setPrintAreaEditorWindow(PrintAreaEditorWindow window)
{
    editorWindows().printAreaEditor = std::move(window);
}
void setTextOutputEditorWindow(TextOutputEditorWindow window)
{
    editorWindows().textOutputEditor = std::move(window);
}
void setTableStyleWindow(TableStyleWindow window)
{
    editorWindows().tableStyle = std::move(window);
}

int32_t suOpenQueryEditor(
    int32_t defaultQueryId, bool chooseMode, const QString& caption, int32_t filterFormId, bool* cancelled)
{
    // Set before the checks, so a refusal already reports a cancel.
    if (cancelled)
        *cancelled = true;
    if (!suHasRight(rightQueryEditor) || !neIsAdmin(true))
        return 0;
    QueryEditorRequest request;
    request.filterFormId = filterFormId;
    request.defaultQueryId = defaultQueryId;
    request.chooseMode = chooseMode;
    // The caller's caption counts only in choose mode; in edit mode, or when it is empty, text
    // 1201 is shown.
    request.caption = chooseMode && !caption.isEmpty() ? caption : txGetText(1201, 0);
    const bool confirmed = editorWindows().queryEditor ? editorWindows().queryEditor(request) : showQueryEditor(request);
    if (cancelled)
        *cancelled = !confirmed;
    // The outcome is left in the select-field form's tag as well, "1" for cancelled. A refused
    // launch returns earlier and does not touch the tag.
    gSelectFieldForm().CancelButt->setTag(confirmed ? QString() : QStringLiteral("1"));
    // After a cancel this is still the id the editor closed on, not 0, so callers need cancelled
    // to tell the cases apart.
    return request.defaultQueryId;
}

void suOpenPrintAreaEditor(int32_t& areaId)
{
    if (!localAdministratorForEditor())
        return;
    // Either list being empty leads to the wizard; declining the question or leaving the wizard
    // without success ends the launch.
    if (gDatabase.reportStyleCount <= 0 || gDatabase.reportAreaCount <= 0) {
        if (suMsgBox(txGetText(1551, 0), MsgBoxYesNo | MsgBoxQuestion) != AnswerYes)
            return;
        QString params;
        QString tag;
        if (!suOpenWizardPage(reportStyleWizardPage, params, tag))
            return;
    }
    // Looked up after the wizard, so that an area it has just made can be found. The result is
    // written to the caller's variable and stays -1 when the current form has no area.
    if (areaId == -1)
        areaId = currentFormArea();
    if (editorWindows().printAreaEditor)
        editorWindows().printAreaEditor(areaId);
    else
        showAreaDesigner(areaId);
}

std::optional<int16_t> suPickTextOutputKind()
{
    PickList list(textOutputKinds);
    // The keys are the kind numbers as text, "0" to "4", which lets the answer be turned straight
    // back into a kind below.
    for (int16_t kind = 0; kind < textOutputKinds; ++kind)
        list.add(QString::number(kind), txGetText(3650, kind));
    const QString answer = list.pick(QString(), txGetText(3653, 0), QString());
    if (gSelectFieldForm().CancelButt->Tag() == QLatin1String("1") || answer.isEmpty())
        return std::nullopt;
    const int32_t chosen = suKeyNumber(answer);
    // Only 0 to 4 pass, so the cast to int16_t cannot lose anything; a 5 would give no kind.
    if (chosen < 0 || chosen >= textOutputKinds)
        return std::nullopt;
    return int16_t(chosen);
}

void suOpenTextOutputEditor(int16_t askedKind, int16_t& formIndex, int16_t& templateIndex)
{
    // Each round either ends or has just made a template with the wizard, and starts again with
    // the arguments as given: a kind left to the user is asked again.
    for (;;) {
        if (!localAdministratorForEditor())
            return;
        int16_t kind = askedKind;
        if (kind == -1) {
            const std::optional<int16_t> chosen = suPickTextOutputKind();
            if (!chosen)
                return;
            kind = *chosen;
        }
        const TextOutputEditorWindow& editor = editorWindows().textOutputEditor;
        // An editor with only one of its two callbacks counts as not installed.
        if (!editor.init || !editor.showModal) {
            logEditorMissing("Text-output templates");
            return;
        }
        // showModal runs only when init found a template. If init answers 2 and the user deletes
        // both before closing, showModal answers 0 and the question below follows, just as for a
        // kind that was empty from the start.
        if (editor.init(kind, formIndex, templateIndex) > 0 && editor.showModal() > 0)
            return;
        const QString question = glFillPlaceholder(txGetText(1752, 0), txGetText(3650, kind));
        if (suMsgBox(question, MsgBoxYesNoCancel | MsgBoxQuestion) != AnswerYes)
            return;
        QString params = QStringLiteral("1");
        // The wizard page is told the kind as text, for example "3" for kind 3.
        QString tag = QString::number(kind);
        if (!suOpenWizardPage(textOutputWizardPage, params, tag))
            return;
    }
}

QString suEditTableViewSettings(
    const QString& params, bool showSort, bool showGroup, bool forPrint, bool bufferButton, int16_t tab)
{
    // Assumed cancelled until the dialog is confirmed, so the early returns below need not set it.
    gTableStyleDialogCancelled = true;
    if (!neIsAdmin(true))
        return params;
    if (!editorWindows().tableStyle) {
        logEditorMissing("Table style");
        return params;
    }
    // Filled by position: the four flags in a row must keep the order of the struct's members,
    // since a swapped pair would still compile.
    TableStyleRequest request { params, showSort, showGroup, forPrint, bufferButton, tab };
    // The dialog edits the request's own string, so changes made before a cancel are dropped and
    // the caller gets its input back.
    if (!editorWindows().tableStyle(request))
        return params;
    gTableStyleDialogCancelled = false;
    return request.params;
}

void resetEditorLaunch()
{
    // A fresh record empties the callbacks together, which brings back the state at program start.
    editorWindows() = EditorWindows {};
    gTableStyleDialogCancelled = false;
}

} // namespace korva
