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
    virtual QString calcField(const RecordData& /*record*/, int32_t /*fieldId*/, const CompiledFormula& /*formula*/)
    {
        return QString();
    }
    // A formula field's cached result on a record; false when none is cached.
    virtual bool cachedResult(int32_t /*recordId*/, int32_t /*fieldId*/, double& /*value*/, int16_t& /*isDate*/)
    {
        return false;
    }
    // The text of a formula's result (isDate: the value is a day number).
    virtual QString resultText(double /*value*/, int16_t /*isDate*/) { return QString(); }
    // The fields an element's rule set reads, as the rule is compiled for the current record.
    virtual std::vector<int32_t> ruleSetFieldIds(const RuleSet& /*set*/) { return {}; }
};

// The installed link, or the one without formulas.
FormulaLink& formulaLink();
// The formula and rule layers install their link at start-up; nullptr goes back to none.
void setFormulaLink(FormulaLink* link);

} // namespace korva
