// Compiling a rule set for a context (prompts asked, variables and fields of fixed records
// resolved, brackets and connectors turned into nested groups, known results folded) and
// testing records against the compiled set.
#pragma once

#include "common/CompiledRules.h"
#include "store/RuleSets.h"

#include <QString>

#include <vector>

namespace korva {

struct RecordData;
struct VarStore;

// The deepest the brackets of a set may nest: they become groups by recursion. A set nested
// deeper is refused (ErrorFlag, text 6764), as unpaired brackets are.
inline constexpr int ruleBracketMaxDepth = 64;

// Compiles the set. The context record resolves operands naming a field of "the current
// record"; with ask each prompt is put to the user, otherwise the supplied answers are taken in
// order (a prompt beyond them is answered with an empty text). In element-rule mode operands
// naming a field of the current record read the tested record instead. Test records only when
// ErrorFlag is False.
CompiledRuleSet qeCompileRuleSet(const RuleSet& set, const RecordData& context, const std::vector<QString>& answers,
    bool ask, const VarStore& vars, bool elementRules);

// True when the record meets the set; a record of another form fails unless FormIndex is -1.
// The only change a test makes to the set: a condition whose formula yields a date is marked to
// compare dates from then on.
bool qeTestRecord(const RecordData& record, CompiledRuleSet& compiled, const VarStore& vars);
bool qeTestGroup(const RecordData& record, CompiledRuleSet& compiled, int group, const VarStore& vars);
bool qeTestCondition(const RecordData& record, CompiledRuleSet& compiled, CompiledCondition& condition,
    const VarStore& vars);

// Turns the flat member list of one group into nested groups: bracket runs first, then And
// runs, so that And binds tighter than Or.
void qeBuildGroups(CompiledRuleSet& compiled, int group);
// Folds members of known result and merges groups of one member, until nothing changes; True
// when anything changed.
bool qeSimplifyGroups(CompiledRuleSet& compiled);
// Removes one member of a group.
void qeDropCondition(ConditionGroup& group, int position);

// 1 when the text is non-empty and a number, else 2.
int16_t qeConstantKind(const QString& text);
// Lists the field among the fields the set reads, once, when the set's form has it.
void qeNoteRuleField(CompiledRuleSet& compiled, int32_t fieldId);

// True when the record's value of the field was seen before in this run (the caller starts each
// run with an empty set of values); a field id of 0 or less is never a duplicate.
bool qeIsDistinctDuplicate(DistinctValues& seen, const RecordData& record, int32_t fieldId);

} // namespace korva
