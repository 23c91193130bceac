// Rule sets: the conditions of saved queries and of free-standing filters, the list of the
// saved queries' sets, and the text form every other owner stores its set in.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

inline constexpr int ruleLimit = 32;          // rules a set holds when edited, the head rule included
inline constexpr int convertedRuleLimit = 257; // rules a converted older set may grow to

// Fields of a rule.
inline constexpr int32_t ruleFieldHead = 0;
inline constexpr int32_t ruleFieldFormula = -101;
inline constexpr int32_t ruleFieldVariable = -102;
inline constexpr int32_t ruleFieldNestedSet = -103; // older data only

struct Rule {
    int16_t Operator = 0;
    int32_t Field = 0;
    QString LeftText;
    QString Right;  // a mode digit 0..6 followed by the payload
    QString Params; // "isor", "br_o", "br_c", "skip_if_empty", "comment"
};

struct RuleSet {
    int32_t Id = 0;
    int32_t FormId = 0;
    QString Name;
    int16_t Flag = 0; // Boolean
    int16_t RuleCount = 0;
    std::vector<Rule> Rules; // entries 0..RuleCount-1 in use; may hold spare entries
    QString Note;
};

// The index of the first set in gRuleSets with the id; -1 when none.
int32_t frFindRuleSet(int32_t ruleSetId);

// The brackets a rule opens or closes (key "br_o" or "br_c"): 0 or more, and a damaged stored
// count held to convertedRuleLimit, more than a set can pair.
int32_t qeRuleBrackets(const Rule& rule, const QString& key);

// A new empty set: the id, the form (the first form's id when no form has it, unless the id is
// -1), Flag False, Name "RuleSet" + id, no rules.
void frInitRuleSet(RuleSet& set, int32_t formId, int32_t id);
// Fills the slot (growing the list when it lies beyond its end) with a new set taking
// gNextRuleSetId, which then grows by 1.
void frInitRuleSetSlot(int32_t& slot, int32_t formId);
// Appends a new empty set at gRuleSetCount; answers its id.
[[nodiscard]] int32_t frAddRuleSet(int32_t formId);

// The set's text form (the current form, version "-10").
QString frRuleSetToText(const RuleSet& set);
// Reads a set from its text form, current or older; nested is True only for a set nested inside
// an older set. Fewer than three fields give an empty set. Answers False when the text holds
// fewer fields than its header and rule count need: the set then holds the rules that were
// complete and must not be taken for the whole condition.
[[nodiscard]] bool frRuleSetFromText(RuleSet& set, const QString& text, bool nested);

// Brings a set of an older database up to date: parameters from the all-or flag and the
// skip-if-empty marks, the older operators converted (each announced), a head rule put in front
// unless nested, and nested sets expanded in place between brackets.
void qeUpgradeRuleSet(RuleSet& set, bool allOr, bool nested);

// After forms changed: a saved query naming no form takes the first form, and its rule set is
// repaired.
void qeRepairSavedQuery(int32_t queryIndex);
// Rules whose field holds no data move to the form's main field.
void qeRepairRuleFields(int32_t ruleSetIndex);

} // namespace korva
