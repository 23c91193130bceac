/*
 * Builds a path in the temporary folder from the template's own extension, then hands made-up
 * records and that path to ieRunTextOutput with its test argument set.
 */
#include "textout/TextOutPreview.h"

#include "actions/ScriptVars.h"
#include "base/ProgramFolders.h"
#include "common/ParamString.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "textout/TextOutputRun.h"

#include <vector>

namespace korva {

namespace {

constexpr int32_t sampleRecordCount = 5;

} // namespace

QString textOutputPreviewPath(const TextOutput& output)
{
    QString extension = ParGet(output.Settings, QStringLiteral("ext"));
    extension.removeIf([](QChar c) { return c == u'/' || c == u'\\' || c.category() == QChar::Other_Control; });
    return suGetTempFolder() + QStringLiteral("preview.") + extension;
}

void previewTextOutput(TextOutput& output, int32_t formId)
{
    std::vector<RecordData> records(static_cast<size_t>(sampleRecordCount));
    for (int32_t i = 0; i < sampleRecordCount; ++i) {
        // Ids begin at 1, which keeps the samples apart from the blank record with id 0 that
        // ieRunTextOutput puts in when it has nothing to output.
        records[size_t(i)].Id = i + 1;
        records[size_t(i)].FolderId = 0;
        records[size_t(i)].FormId = formId;
    }
    const VarStore noVariables;
    ieRunTextOutput(textOutputPreviewPath(output), records, sampleRecordCount, output, noVariables, true);
}

} // namespace korva
