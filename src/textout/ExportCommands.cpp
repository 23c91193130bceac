/*
 * Puts three commands into the action table and carries them out. Exporting through a template
 * resolves the template, settles the target path, gathers the records and hands them to the text
 * output run; its answer is "0" on every path. The two exchanges with an outside database only
 * translate their parameters and pass on the number they get back.
 */
#include "textout/ExportCommands.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/commands/WholeNumber.h"
#include "base/ProgramFolders.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "dialogs/DatabaseToolLaunchers.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/WizardLaunch.h"
#include "query/RecordSets.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/TextOutputRefs.h"
#include "textout/TextOutputRun.h"
#include "textout/WordDocument.h"

namespace korva {

namespace {

constexpr int16_t documentPerRecordKind = 5;

void offerExportWizard()
{
    // Leaving the choice of kind empty ends the offer without opening the wizard.
    const std::optional<int16_t> kind = suPickTextOutputKind();
    if (!kind)
        return;
    QString params;
    QString tag = QString::number(*kind);
    suOpenWizardPage(wizardExportPage, params, tag);
}

} // namespace

QString actExportTo(ActionContext& c)
{
    const QString& reference = c.Action.P[0];
    if (!neTextOutValid(reference)) {
        // Only a positive number is logged as a missing template; an empty or zero reference goes
        // straight to the wizard.
        if (c.number(0) > 0)
            pvLogScriptError(QStringLiteral("Custom Export Template with ID=") + reference + QStringLiteral(" was not found"));
        offerExportWizard();
        return QStringLiteral("0");
    }
    FormDef& form = formAt(neTextOutFormIndex(reference));
    TextOutput& output = form.TextOutputs[size_t(neTextOutIndex(reference))];
    QString path = c.Action.P[2];
    // A file the script names may be anywhere: writing it needs the user's grant, as the other
    // commands that change files do. The temporary folder is the program's own.
    if (!path.isEmpty() && !pvAskFileSystemGrant(c.Action.Code))
        return QStringLiteral("0");
    if (path.isEmpty()) {
        // Documents per record take the fixed document extension; other kinds take "ext" from the
        // template's settings, so "csv" gives out.csv. The name is the same on each run, so a
        // script that needs to keep a result has to name its own path.
        const QString extension = output.Kind == documentPerRecordKind ? QString(documentExtension)
                                                                        : ParGet(output.Settings, QStringLiteral("ext"));
        path = suGetTempFolder() + QStringLiteral("out.") + extension;
    }
    std::vector<RecordData> all;
    int32_t allCount = 0;
    const ProgressEnd progressEnd;
    pvRecSetToHeadersEx(c.Action.P[1], all, allCount, c.Vars, c.Record);
    std::vector<RecordData> kept;
    int32_t keptCount = 0;
    // A template belongs to one form, so the record set is narrowed to that form's records before
    // the run. The run is started even when none are left.
    pvFilterHeadersByForm(form.Id, all, allCount, kept, keptCount);
    ieRunTextOutput(path, kept, keptCount, output, c.Vars, false);
    return QStringLiteral("0");
}

QString actExport(ActionContext& c)
{
    // Any third parameter other than "nop", an empty one included, passes true here.
    return QString::number(
        pvExportOutsideDb(c.expanded(0), wholeNumberOf(c.number(1)), c.sub(2) != QLatin1String("nop")));
}

QString actImport(ActionContext& c)
{
    return QString::number(
        pvImportOutsideDb(c.expanded(0), wholeNumberOf(c.number(1)), c.sub(2) != QLatin1String("nop")));
}

void installExportCommands()
{
    registerAction(QStringLiteral("exportto"), actExportTo);
    registerAction(QStringLiteral("export"), actExport);
    registerAction(QStringLiteral("import"), actImport);
}

} // namespace korva
