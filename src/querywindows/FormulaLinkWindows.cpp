/*
 * Answers the formula link with a saved query's records, the state of the report run, the records
 * selected in the table view and the error bar. The class stores nothing itself and reads the
 * report globals afresh on each call.
 */
#include "querywindows/FormulaLinkWindows.h"

#include "common/ParamString.h"
#include "formula/FormulaLink.h"
#include "mainwindow/CalcErrorBar.h"
#include "query/SavedQueryRecords.h"
#include "report/ReportRunState.h"
#include "tableview/SelectedRecords.h"

namespace korva {

namespace {

class FormulaLinkWindows final : public FormulaLink {
public:
    void savedQueryRecords(int32_t queryIndex, const VarStore& vars, const RecordData& context, const QString& value1,
        const QString& value2, std::vector<int32_t>& ids, int32_t& count) override
    {
        QueryRecords found;
        qeSavedQueryRecords(queryIndex, found, vars, context, value1, value2);
        // Callers get the ids in selection order; the display order is left behind with found.
        ids = std::move(found.ids);
        count = found.count;
    }

    int32_t reportRecordCount() override { return gRepRecCount; }
    const std::vector<int32_t>& reportRecordIds() override { return gRepRecIds; }
    int32_t reportFormId() override { return ParGetNum(gRepStyle.Options, QStringLiteral("formid")); }
    void reportGroup(int32_t& first, int32_t& last) override
    {
        // Both ends come from the report run's globals and are handed over unchanged.
        first = gRepGroupFirst;
        last = gRepGroupLast;
    }

    void selectedRecordIds(std::vector<int32_t>& ids, int32_t& count, bool accessibleOnly) override
    {
        tsGetSelectedRecordIds(ids, count, accessibleOnly);
    }

    // Without the namespace the name would find this method again and recurse.
    void showCalcErrorBar(const QString& message) override { korva::showCalcErrorBar(message); }
    void hideCalcErrorBar() override { korva::hideCalcErrorBar(); }
};

} // namespace

void installFormulaLinkWindows()
{
    // The static object outlives the call, as the link keeps being used through its pointer.
    static FormulaLinkWindows link;
    setFormulaLink(&link);
}

} // namespace korva
