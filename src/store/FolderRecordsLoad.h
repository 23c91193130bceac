// Reading every record of a large folder in one pass, straight from the file.
#pragma once

#include <functional>

namespace korva {

struct FolderInfo;
struct RecordData;

// Reads the folder's first RecordCount records in its order, bypassing the caches and the pool,
// for the logged-in user, and hands each to visit as neLoadQeRec(id, record, true, true) would
// give it: one the user may not read comes back without values and NoAccess set, a missing or
// damaged one without values with its id and form 0. visit answers false to end the pass. The
// level of each folder the records lie in is computed once, so the pass costs one engine read
// per record.
void neLoadFolderRecords(const FolderInfo& folder, const std::function<bool(RecordData&)>& visit);

} // namespace korva
