// The cycles of a script: "for_list", "for_recs", "for_int", "for_sql" and "for_regexp" run
// their body once a pass, each pass a run of its own.
#pragma once

#include <cstdint>
#include <vector>

class QWidget;

namespace korva {

struct RecordData;
struct ScriptLine;
struct VarStore;

// Runs the cycle whose line is at the index (levels: the nesting level of every line) and
// answers the index of its cycle-end line, where the calling run goes on. A cycle without
// its end does nothing and answers the index itself, so the lines after it run once.
int32_t runCycle(const std::vector<ScriptLine>& lines, const std::vector<int32_t>& levels, int32_t index,
    RecordData& record, QWidget* form, VarStore& vars);

} // namespace korva
