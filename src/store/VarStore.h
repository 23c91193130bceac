// A store of script variables: the running script's own, and the database's globals and statics
// that the open database keeps.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

struct VarEntry {
    QString Name;   // trimmed, lower case
    QString Key1;   // mathTextHash of the name
    QString Key2;   // mathTextDigest13 of the name (13 characters)
    QString Value;
};

// A store of variables. Entries 0 .. Count - 1 are in use, in order of creation; clearing keeps
// the slots allocated so that later sets reuse them.
struct VarStore {
    QString Tag;
    std::vector<VarEntry> Entries;
    int32_t Count = 0;
};

} // namespace korva
