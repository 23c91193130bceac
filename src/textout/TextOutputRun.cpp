/*
 * Prepares and dispatches one text output. ieRunTextOutput fills an OutputRun with the records,
 * the expanded path and the export folder, publishes the record list in the output globals, and
 * then calls the writer of the template's kind. The writers come back to the OutputRun methods to
 * expand parts, build paths per record, show progress and open results. The globals and settings
 * have to be in place before the first part is expanded.
 */
#include "textout/TextOutputRun.h"

#include "actions/TextFormula.h"
#include "base/DesktopOpen.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "base/Paths.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "common/WholeFile.h"
#include "formula/OutputRunState.h"
#include "platform/winapi/WinApi.h"
#include "store/FormDef.h"
#include "store/OutputFiles.h"
#include "store/RecordData.h"
#include "textout/OutputPaths.h"
#include "textout/TextOutputKinds.h"


namespace korva {

namespace {

// Used for the blank record that stands in when there is nothing to output.
constexpr int32_t emptyRecordFolder = 3; // the main folder
// Lies beyond the values OutputRun::progress shows, which stay below 100.
constexpr double progressEnd = 200;

// Kinds whose parts are written as text or HTML files: their file fields are exported beside
// the output and linked from it.
bool writesFiles(int16_t kind)
{
    return kind >= 0 && kind <= 3;
}

QString withSlashes(QString path)
{
    path.replace(u'\\', u'/');
    return path;
}

// Ends the progress display and forgets the output's records, however the run ends.
struct RunEnd {
    ~RunEnd()
    {
        // Just the count is reset here; the id list is cleared when the next run starts.
        gOutputRecCount = 0;
        suShowProgress(progressEnd);
    }
};

} // namespace

QString OutputRun::expand(int part, int32_t m) const
{
    return ieExpandTextFormula(Output.Parts[size_t(part)], Records[size_t(m)], LinkFolder, ExportFolder,
        Output.Settings, Test, ExportFiles, Vars, false);
}

QString OutputRun::folder() const
{
    return withSlashes(glFileDir(Path));
}

bool OutputRun::pathFor(int32_t m, QString& path) const
{
    // The values go through safeFileNamePart as they are put in, while the separators written in
    // the path itself stay. The path is assigned even when the check below fails, so callers must
    // look at the result before using it.
    path = withSlashes(
        ieExpandTextFormula(Path, Records[size_t(m)], {}, {}, {}, false, false, Vars, true, safeFileNamePart));
    // The folder the path names before its first placeholder holds every file of the run.
    const qsizetype placeholder = Path.indexOf(u'[');
    // For "out/[Name]/a.txt" this is the folder of "out/", so the check covers folders made from
    // record values as well. Without a placeholder it is the file's own folder.
    const QString base = withSlashes(glFileDir(placeholder < 0 ? Path : Path.left(placeholder)));
    // A path that names no folder has nothing to be held in and is accepted.
    if (base.isEmpty() || pathInFolder(path, base))
        return true;
    suMsgBox(glFillPlaceholder(txGetText(523, 0), path), MsgBoxExclamation);
    return false;
}

void OutputRun::progress(int32_t m) const
{
    // With no records nothing is shown, which also avoids a division by zero. Record 1 of 4 gives
    // 25.
    if (Count > 0)
        suShowProgress(100.0 * m / Count);
}

bool OutputRun::opensFile(const QString& path) const
{
    return mathSafeVal(ParGet(Output.Settings, QStringLiteral("noopen")), true) == 0 && openableOutput(path);
}

void OutputRun::logNotOpened(const QString& path) const
{
    // Logged just when the file type is what prevents opening; a template set to "noopen" asked
    // for silence.
    if (mathSafeVal(ParGet(Output.Settings, QStringLiteral("noopen")), true) == 0)
        txLogEvent(QStringLiteral("The text output wrote %1; files of this type are not opened.").arg(path),
            QStringLiteral("info"), true);
}

bool OutputRun::open(const QString& path, const std::function<void()>& onFailed) const
{
    if (!opensFile(path)) {
        logNotOpened(path);
        return false;
    }
    // Results above 32 mean success, as with ShellExecute. The callback is captured by copy
    // because it may run after this call has returned.
    return winapi::shellOpen(path, [onFailed](int) { onFailed(); }) > 32;
}

void OutputRun::openOrTell(const QString& path) const
{
    if (opensFile(path))
        suOpenSavedFile(path);
    else
        logNotOpened(path);
}

bool writeOutputFile(const QString& path, const QString& text)
{
    OutputFile output(path);
    QString error = output.error();
    // A failure to set up the target and a failure to write end in the same report below; keep is
    // reached after a complete write alone.
    if (error.isEmpty()) {
        if (writeWholeFile(path, text.toUtf8(), &error)) {
            output.keep();
            return true;
        }
    }
    txLogEvent(QStringLiteral("The text output could not write %1: %2").arg(path, error),
        QStringLiteral("error"), true);
    suMsgBox(glFillPlaceholder(txGetText(523, 0), path), MsgBoxExclamation);
    return false;
}

void ieRunTextOutput(const QString& path, std::vector<RecordData>& records, int32_t count, TextOutput& output,
    const VarStore& vars, bool test)
{
    // One record must exist even for an empty output, because records[0] is read and filled below.
    if (records.empty())
        records.emplace_back();
    count = std::clamp<int32_t>(count, 0, int32_t(records.size()));
    // The values follow the order in which OutputRun declares its members, so a new member has to
    // go after Test or be added here too.
    OutputRun run { path, records, count, output, vars, test };
    // For "out/list.html" the link folder is "list.files" and the export folder "out/list.files".
    const QString name = glFileNameNoExt(path) + QStringLiteral(".files");
    run.LinkFolder = name;
    run.ExportFolder = withSlashes(glFileDir(path)) + name;
    run.ExportFiles = writesFiles(output.Kind);
    run.EffectivePath = withSlashes(path);
    bool pathKept = true;
    if (count > 0) {
        pathKept = run.pathFor(0, run.EffectivePath);
        // Any difference after expansion means the path holds placeholders, and the per-record
        // kinds then name each file from its own record.
        run.PerRecordNaming = run.EffectivePath != withSlashes(path);
    }

    suShowProgress(0);
    // Declared before the early return below, so that way out also ends the progress display.
    const RunEnd end;
    gOutputRecCount = count;
    // Taken before the blank record replaces records[0], which would lose the form id.
    gOutputFormId = records[0].FormId;
    gOutputRecIds.clear();
    for (int32_t m = 0; m < count; ++m)
        gOutputRecIds.push_back(records[size_t(m)].Id);
    if (output.Kind != 0 && output.Kind != 1) {
        // This changes the caller's template, not a copy.
        ParSet(output.Settings, QStringLiteral("htmlrep"), QString());
        ParSet(output.Settings, QStringLiteral("brreturn"), QString());
    }
    run.Ext = safeFileNamePart(ParGet(output.Settings, QStringLiteral("ext")));
    if (count == 0) {
        records[0] = RecordData {};
        records[0].Id = 0;
        records[0].FolderId = emptyRecordFolder;
    }
    if (!pathKept && writesFiles(output.Kind))
        return; // the path left its folder (reported)

    switch (output.Kind) {
    case 0:
    case 2:
        writeOneFile(run);
        break;
    case 1:
    case 3:
        writeFilePerRecord(run);
        break;
    case 4:
        writeOneDocument(run);
        break;
    case 5:
        writeDocumentPerRecord(run);
        break;
    case 6:
        copyToClipboard(run);
        break;
    case 7:
        sendMailPerRecord(run);
        break;
    case 8:
        sendOneMail(run);
        break;
    default:
        break;
    }
}

} // namespace korva
