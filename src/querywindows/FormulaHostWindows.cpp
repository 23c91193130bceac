/*
 * Answers the formula host link with data from the layers above: saved queries, script variables,
 * the report run, the import id maps and the error bar. The class holds no data, so each answer
 * reflects the globals at the moment of the call. The report answers are meaningful for the run
 * whose state those globals hold.
 */
#include "querywindows/FormulaHostWindows.h"

#include "actions/ScriptVars.h"
#include "common/IntMap.h"
#include "common/ParamString.h"
#include "exchange/ImportIdMaps.h"
#include "formula/FormulaHostLink.h"
#include "formula/MathCatalogue.h"
#include "mainwindow/CalcErrorBar.h"
#include "query/SavedQueryRecords.h"
#include "report/ReportRunState.h"

namespace korva {

namespace {

class FormulaHostWindows final : public FormulaHostLink {
public:
    void savedQueryRecords(int32_t queryIndex, const VarStore& vars, const RecordData& context,
        const QString& value1, const QString& value2, std::vector<int32_t>& ids, int32_t& count) override
    {
        QueryRecords found;
        qeSavedQueryRecords(queryIndex, found, vars, context, value1, value2);
        // The ids are moved out, not copied; the display order in found is dropped, so callers get
        // selection order.
        ids = std::move(found.ids);
        count = found.count;
    }

    QString variableValue(const VarStore& vars, const QString& name, bool byKey, bool quiet) override
    {
        return pvGetVarValue(vars, name, byKey, false, quiet);
    }

    int32_t reportRecordCount() override { return gRepRecCount; }
    const std::vector<int32_t>& reportRecordIds() override { return gRepRecIds; }
    // Read from the option text of the report style on each call.
    int32_t reportFormId() override { return ParGetNum(gRepStyle.Options, QStringLiteral("formid")); }
    void reportGroup(int32_t& first, int32_t& last) override
    {
        first = gRepGroupFirst;
        last = gRepGroupLast;
    }

    int32_t importedId(int argKind, int32_t id) override
    {
        // Each kind of id has its own lookup; a kind that is not listed gives -1.
        switch (argKind) {
        case ArgForm:
            return txIntMapGet(gImportFormIdMap, id, false);
        case ArgRecord:
            return txIntMapGet(gImportRecIdMap, id, false);
        case ArgFolder:
            return ieMapImportedId(id);
        default:
            return -1;
        }
    }

    // The namespace is needed: inside the class the plain name means this method, which would call
    // itself.
    void showCalcErrorBar(const QString& message) override { korva::showCalcErrorBar(message); }
    void hideCalcErrorBar() override { korva::hideCalcErrorBar(); }
};

} // namespace

void installFormulaHostWindows()
{
    static FormulaHostWindows link;
    setFormulaHostLink(&link);
}

} // namespace korva
