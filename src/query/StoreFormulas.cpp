/*
 * Answers the store's formula link by passing each request on to the formula and rule functions.
 * The class keeps no state of its own; what it needs beyond the arguments comes from the global
 * database object and from empty variable stores.
 */
#include "query/StoreFormulas.h"

#include "formula/FormulaCompiler.h"
#include "formula/FormulaFields.h"
#include "query/RecordSelection.h"
#include "query/RuleTest.h"
#include "store/Database.h"
#include "store/FormulaLink.h"
#include "store/RecordData.h"
#include "store/VarStore.h"

namespace korva {

namespace {

class StoreFormulas final : public FormulaLink {
public:
    QString calcField(const RecordData& record, int32_t fieldId, const CompiledFormula& formula) override
    {
        return mathCalcField(record, fieldId, formula);
    }
    bool cachedResult(int32_t recordId, int32_t fieldId, double& value, int16_t& isDate) override
    {
        CalcCacheEntry cached;
        // On a miss, value and isDate stay as the caller had them.
        if (!lookUpCalcCache(recordId, fieldId, cached))
            return false;
        value = cached.Value;
        isDate = cached.IsDate;
        return true;
    }
    QString resultText(double value, int16_t isDate) override { return formulaResultText(value, isDate); }
    std::vector<int32_t> ruleSetFieldIds(const RuleSet& set) override
    {
        static const VarStore noVariables;
        // The set is compiled just for its list of field ids; the variable store is empty and
        // shared by all calls.
        return qeCompileRuleSet(set, gDatabase.curRecord, {}, false, noVariables, true).FieldIds;
    }

    void compileFormula(const QString& text, CompiledFormula& formula) override
    {
        mathCheckFormula(text, formula);
    }
    void selectRecords(int32_t folderId, bool withSubFolders, const RuleSet& set, int32_t& count,
        std::vector<int32_t>& ids) override
    {
        // A new, empty store for each call: rules that use script variables find none here.
        VarStore vars;
        qeSelectRecords(folderId, withSubFolders, set, gDatabase.curRecord, count, ids, vars, 0);
    }
};

} // namespace

void installStoreFormulas()
{
    // Static, so the pointer handed over stays valid after this function returns, and a second
    // call installs the same object.
    static StoreFormulas formulas;
    setFormulaLink(&formulas);
}

} // namespace korva
