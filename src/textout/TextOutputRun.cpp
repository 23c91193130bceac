#include "textout/TextOutputRun.h"

#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "platform/winapi/WinApi.h"
#include "shell/FileTests.h"
#include "shell/Log.h"
#include "shell/Progress.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "textout/OutputRunState.h"
#include "textout/TextFormulaVars.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSaveFile>

namespace korva {

namespace {

constexpr int32_t emptyRecordFolder = 3;

// The template's text for the records: part 0 for the first, part 1 for each, part 2 for the first.
QString joinedParts(const TextOutput& output, const std::vector<RecordData>& records, int32_t count, const VarStore& vars)
{
    QString text = ieExpandTextFormula(output.Parts[0], records[0], vars);
    for (int32_t m = 0; m < count; ++m) {
        suShowProgress(100.0 * m / count);
        text += ieExpandTextFormula(output.Parts[1], records[size_t(m)], vars);
    }
    return text + ieExpandTextFormula(output.Parts[2], records[0], vars);
}

void writeOneFile(const QString& path, const QString& text, const TextOutput& output)
{
    if (!glCanWriteFile(path, false))
        return;
    // Written complete under a temporary name, then renamed: a failed run leaves no half file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        txLogEvent(QStringLiteral("The text output could not write %1: %2").arg(path, file.errorString()),
            QStringLiteral("error"), true);
        return;
    }
    if (mathSafeVal(ParGet(output.Settings, QStringLiteral("noopen")), true) == 0)
        winapi::shellOpen(path);
}

} // namespace

// Stand-in: writes the one-file kinds (0 and 2) and the clipboard (6) with placeholders of
// variables expanded; the kinds with a file per record, word-processor documents and mails are
// logged as not available until the text-output engine is joined.
void ieRunTextOutput(const QString& path, std::vector<RecordData>& records, int32_t count, TextOutput& output,
    const VarStore& vars, bool)
{
    if (records.empty())
        records.emplace_back();
    if (count < 1) {
        count = 0;
        records[0] = RecordData{};
        records[0].FolderId = emptyRecordFolder;
    }
    suShowProgress(0);
    gOutputRecCount = count;
    gOutputFormId = records[0].FormId;
    gOutputRecIds.clear();
    for (int32_t m = 0; m < count; ++m)
        gOutputRecIds.push_back(records[size_t(m)].Id);
    switch (output.Kind) {
    case 0:
    case 2: writeOneFile(ieExpandTextFormula(path, records[0], vars), joinedParts(output, records, count, vars), output); break;
    case 6:
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            clipboard->setText(joinedParts(output, records, count, vars));
        break;
    default:
        txLogEvent(QStringLiteral("Text outputs of kind %1 are not available in this version.").arg(output.Kind),
            QStringLiteral("warning"), true);
        break;
    }
    gOutputRecCount = 0;
    suShowProgress(200);
}

} // namespace korva
