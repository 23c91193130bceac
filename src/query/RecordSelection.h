// Selecting the records of a folder (and of its sub-folders) that meet a rule set.
#pragma once

#include <cstdint>
#include <vector>

namespace korva {

struct RecordData;
struct RuleSet;
struct VarStore;

// The ids of the records that meet the rule set (its rule 0 is never tested), folder by folder
// (the start folder, then with sub-folders those below it depth first that the user may read),
// each folder's records in its own order; records the user may not read are left out. A
// distinct field above 0 keeps only the first record of each display text of that field. The
// context record counts as it is in memory when it has unsaved changes. False, with count and
// ids untouched, when the rule set does not compile.
bool qeSelectRecords(int32_t folderId, bool withSubFolders, const RuleSet& set, const RecordData& context,
    int32_t& count, std::vector<int32_t>& ids, VarStore& vars, int32_t distinctField);

} // namespace korva
