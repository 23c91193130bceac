// Rule sets: the conditions of saved queries and of free-standing filters.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

inline constexpr int ruleLimit = 32; // rules a set holds when edited, the head rule included

struct Rule {
    int16_t Operator = 0;
    int32_t Field = 0;
    QString LeftText;
    QString Right;  // a mode digit 0..6 followed by the text
    QString Params; // "isor", "br_o", "br_c", "skip_if_empty", "comment"
};

struct RuleSet {
    int32_t Id = 0;
    int32_t FormId = 0;
    QString Name;
    int16_t Flag = 0; // Boolean
    int16_t RuleCount = 0;
    std::vector<Rule> Rules;
    QString Note;
};

extern std::vector<RuleSet> gRuleSets; // indexed from 0; slots beyond the count are free
extern int16_t gRuleSetCount;
extern int32_t gNextRuleSetId;

// A new empty set: the id, the form, Flag False, Name "RuleSet" + id, no rules.
void frInitRuleSet(RuleSet& set, int32_t formId, int32_t id);
// Fills the slot (growing the list when it lies beyond its end) with a new set taking
// gNextRuleSetId, which then grows by 1.
void frInitRuleSetSlot(int32_t& slot, int32_t formId);
// Appends a new empty set at gRuleSetCount; answers its id.
int32_t frAddRuleSet(int32_t formId);
// Brings a set of an older database up to date: with allOr every rule is joined by Or, and a
// set that is not nested gets a leading comment rule.
void qeUpgradeRuleSet(RuleSet& set, bool allOr, bool nested);

} // namespace korva
