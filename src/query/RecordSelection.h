// Selecting the records of a folder, and optionally of the folders below it, that meet a rule
// set: through the storage engine's record query or record by record, with a distinct field,
// a limit on the number of records kept, and the unsaved state of the context record.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

struct CompiledRuleSet;
struct RecordData;
struct RuleSet;
struct VarStore;

// Searched folders holding fewer records than this are always tested record by record.
inline constexpr int32_t engineSelectionFrom = 11;

// True when the rule set compiled (the selection ran); the ids of the records found from index 0
// and their count. Prompts are answered by the supplied values.
bool qeSelectRecords(int32_t startFolder, bool withSubFolders, const RuleSet& ruleSet, const RecordData& context,
    int32_t& count, std::vector<int32_t>& ids, const VarStore& vars, int32_t distinctField);

// The same for the rule set with that id. A rule set whose selection is already running, or
// that does not exist, is refused with a message: False and nothing selected.
bool qeSelectByRuleSetId(int32_t startFolder, bool withSubFolders, int32_t ruleSetId, const RecordData& context,
    const std::vector<QString>& supplied, int32_t& count, std::vector<int32_t>& ids, const VarStore& vars, bool quiet,
    bool ask, int32_t distinctField);

// The whole request: compiles the rule set (False, count untouched, when it does not compile or
// a prompt was cancelled) and selects.
bool qeSelectRecordsCore(int32_t startFolder, bool withSubFolders, const RuleSet& ruleSet, const RecordData& context,
    const std::vector<QString>& supplied, bool ask, const VarStore& vars, bool quiet, int32_t distinctField, int32_t& count,
    std::vector<int32_t>& ids);

// How a compiled set is run over the records: Auto chooses as the selection does (the engine
// for 11 records or more when it can narrow anything down); the other two force one way, so the
// two can be compared.
enum class SelectionWay { Auto, RecordByRecord, Engine };

// Selects with a compiled set (steps after the compile).
void selectCompiled(int32_t startFolder, bool withSubFolders, CompiledRuleSet& compiled,
    const RecordData& context, const VarStore& vars, bool quiet, int32_t distinctField, int32_t& count,
    std::vector<int32_t>& ids, SelectionWay way = SelectionWay::Auto);

} // namespace korva
