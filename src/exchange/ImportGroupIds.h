// User-group ids that objects from another database of ours carry, translated into the groups of
// the open database: the same number names unrelated groups in two databases, so groups are
// paired by name.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>

namespace korva {

// The source's groups: id -> name.
using SourceGroupNames = std::map<int32_t, QString>;

// The groups of the database in memory (the source, while it is open).
SourceGroupNames ieReadSourceGroups();

// The blank-separated source group ids with each replaced by the id of the group here of the same
// name (case ignored). A group that has no namesake here is left out, so that no unrelated group
// gains access; its name (or "#id" when the source has no such group) is appended to missing.
QString ieMapGroupIds(const QString& ids, const SourceGroupNames& source, QStringList& missing);

} // namespace korva
