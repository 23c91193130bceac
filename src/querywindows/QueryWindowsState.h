// The query windows' state for the whole run, held by one object. Each group of members belongs
// to the module whose header is named above it.
#pragma once

#include "querywindows/RuleListGrid.h"
#include "querywindows/SavedQueryRun.h"

namespace korva {

struct QueryWindowsState {
    // querywindows/RuleListGrid.h
    // Rules copied in any rule list, for pasting into any other.
    std::array<Rule, ruleClipboardSlots> ruleClipboard{};
    int16_t ruleClipboardCount = 0;

    // querywindows/SavedQueryRun.h
    // The saved query shown in the result pane (0) and in the large result area (1).
    std::array<int32_t, 2> resultQueryId{};
    // The folders each list's saved query covers (its start folder, and below it when it takes
    // sub-folders); no folder (0) for a list that no saved query filled.
    std::array<int32_t, 2> resultStartFolder{};
    std::array<bool, 2> resultWithSubFolders{};
    // The place (0 pane, 1 large area) and the grid of the most recent run that found records.
    int16_t lastResultKind = 0;
    // Empty once the grid is gone with its window.
    QPointer<grid::Grid> resultGrid;
};

extern QueryWindowsState gQueryWindowsState;

} // namespace korva
