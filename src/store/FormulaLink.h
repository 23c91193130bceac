// What the store asks of the formulas and rules: the value of a formula field, its cached
// result, and the fields a rule set reads. The formula and rule layers install their link at
// start-up; until then the link answers as a program without formulas.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

struct CompiledFormula;
struct RecordData;
struct RuleSet;

class FormulaLink {
public:
    virtual ~FormulaLink() = default;

    // The text of a formula field's value on a record.
    virtual QString calcField(
        const RecordData& /*record*/, int32_t /*fieldId*/, const CompiledFormula& /*formula*/)
    {
        return QString();
    }
    // A formula field's cached result on a record; false when none is cached.
    virtual bool cachedResult(
        int32_t /*recordId*/, int32_t /*fieldId*/, double& /*value*/, int16_t& /*isDate*/)
    {
        return false;
    }
    // The text of a formula's result (isDate: the value is a day number).
    virtual QString resultText(double /*value*/, int16_t /*isDate*/) { return QString(); }
    // The fields an element's rule set reads, as the rule is compiled for the current record.
    virtual std::vector<int32_t> ruleSetFieldIds(const RuleSet& /*set*/) { return {}; }

    // Checks and compiles the formula text into the formula; on a syntax error the formula is
    // left as it was.
    virtual void compileFormula(const QString& /*text*/, CompiledFormula& /*formula*/) { }
    // The records below the folder (withSubFolders: and its sub-folders) that pass the rule set
    // on the current record: their count and ids.
    virtual void selectRecords(int32_t /*folderId*/, bool /*withSubFolders*/, const RuleSet& /*set*/,
        int32_t& count, std::vector<int32_t>& /*ids*/)
    {
        count = 0;
    }
};

// The installed link, or the one without formulas.
FormulaLink& formulaLink();
// The formula and rule layers install their link at start-up; nullptr goes back to none.
void setFormulaLink(FormulaLink* link);

} // namespace korva
