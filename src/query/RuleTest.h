// Reading a rule set from its text form, compiling it against a context record and the script
// variables, and testing records with it. This is the least version the action language needs
// for its conditions: rules on script variables and on the tested record's fields, constant and
// text-formula operands, And, Or and brackets.
#pragma once

#include "query/RuleSets.h"

#include <QString>

#include <vector>

namespace korva {

struct RecordData;
struct VarStore;

// One rule with its right operand worked out for the context.
struct CompiledRule {
    int16_t Operator = 0;
    int32_t Field = 0;
    QString LeftText;
    int RightMode = 1;
    QString Right;        // the operand (mode 3: the field id of the tested record)
    bool Or = false;      // joined to the next rule by Or
    int OpenBrackets = 0; // brackets opening after this rule
    int CloseBrackets = 0;
};

struct CompiledRuleSet {
    int32_t FormId = 0;
    std::vector<CompiledRule> Rules; // the head rule included; it is never tested
};

// Reads a rule set written by frRuleSetToText; fewer than three fields give an empty set.
void frRuleSetFromText(RuleSet& set, const QString& text, bool nested);

// False when the brackets do not pair up.
bool qeCompileRuleSet(CompiledRuleSet& compiled, const RuleSet& set, const RecordData& context, const VarStore& vars);

// True when the record meets the rules; a set without rules to test holds for every record.
bool qeTestRecord(const RecordData& record, const CompiledRuleSet& compiled, const VarStore& vars);

} // namespace korva
