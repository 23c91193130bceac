// The export run: the chosen records become new rows of the outside table, or the export script
// works on the table instead.
#include "exchange/ImForm.h"

#include "actions/ActionExecutor.h"
#include "actions/ExtDbConnection.h"
#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "base/MainWindowLink.h"
#include "base/Progress.h"
#include "common/SafeVal.h"
#include "query/RecordSets.h"
#include "store/Database.h"
#include "store/FieldText.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormLookups.h"
#include "store/RecordElement.h"
#include "store/RecordReadPlan.h"

namespace korva {

namespace {

constexpr int32_t exportProgressEvery = 10;

// The records of the target that are of the record type: a record set ("rg" and its
// specification) or the records of a folder, in the folder's order.
std::vector<RecordData> recordsToExport(const QString& target, int32_t formId)
{
    std::vector<RecordData> chosen;
    if (target.startsWith(recordSetMark)) {
        std::vector<RecordData> records;
        int32_t count = 0;
        VarStore vars;
        pvRecSetToHeadersEx(target.mid(2), records, count, vars, gDatabase.curRecord);
        int32_t chosenCount = 0;
        pvFilterHeadersByForm(formId, records, count, chosen, chosenCount);
        chosen.resize(size_t(std::max(chosenCount, 0)));
        return chosen;
    }
    FolderInfo folder;
    neLoadRoot(int32_t(mathSafeVal(target, true)), folder, false);
    folder.RecordIds.resize(std::min(folder.RecordIds.size(), size_t(std::max(folder.RecordCount, 0))));
    const RecordReadPlan plan(folder.RecordIds);
    for (const int32_t id : folder.RecordIds) {
        RecordData record;
        // A record the user may not read comes back empty: it is not written as an empty row.
        if (neLoadQeRec(id, record, false, true) && record.FormId == formId)
            chosen.push_back(std::move(record));
    }
    return chosen;
}

} // namespace

void ImForm::ExportRecords()
{
    m_failure = {};
    if (!ExtDatabase)
        return;
    const int32_t formId = MapFormIndex >= 0 ? formIdAt(MapFormIndex) : 0;
    std::vector<RecordData> records = recordsToExport(WhereButt->Tag(), formId);
    const QString& table = ExtTableDef.Name;
    OutsideDbErrors errors;
    const int32_t exportedBefore = ExportedN;

    if (ClearCheck->Value() == 1 && !ExtDatabase->deleteAllRows(table, errors))
        remember(errors);

    extDbPublishRecordset(ExtDatabase, table);
    if (ScriptCheck->Value() == 1) {
        // The script works on the table through the scripts' cursor, which shares this source.
        VarStore vars;
        pvRunActionLine(
            ScriptButt->Tag(), gDatabase.curRecord, mainWindowLink().window(), vars, false, false);
    } else {
        const int32_t count = int32_t(records.size());
        const size_t columns = std::min(ExtTableDef.Fields.size(), size_t(columnMapSize));
        // The user's stop ends the run before the next record; the rows written stay.
        for (int32_t k = 0; k < count && !m_stopRequested; ++k) {
            if (k % exportProgressEvery == 0)
                suShowProgress(98.0 * k / (count + 1), txGetText(830, 1));
            OutsideFieldTexts texts;
            for (size_t i = 0; i < columns; ++i) {
                if (ColumnMap[i] == 0)
                    continue;
                const QString text = qeFieldText(records[size_t(k)], ColumnMap[i], false, false, QString());
                if (!text.isEmpty())
                    texts[int32_t(i)] = text;
            }
            errors.clear();
            OutsideRow stored;
            const bool added = ExtDatabase->addRow(table, texts, stored, errors);
            remember(errors);
            if (added)
                ++ExportedN;
        }
    }
    extDbReleaseRecordset();
    // Data files are written whole here: rows that never reach the file are not counted.
    errors.clear();
    if (!ExtDatabase->flush(errors)) {
        remember(errors);
        ExportedN = exportedBefore;
    }
    suShowProgress(200, QString());
    reportFailure(0);
}

} // namespace korva
