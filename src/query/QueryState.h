// The queries' state for the whole run, held by one object. Each group of members belongs to the
// module whose header is named above it.
#pragma once

#include "query/RecordSelection.h"
#include "query/RecordSets.h"
#include "querywindows/RuleListGrid.h"
#include "query/RuleTest.h"
#include "querywindows/SavedQueryRun.h"

namespace korva {

struct QueryState {
    // query/RecordSelection.h
    // Records a selection keeps at most (200,000); more found are cut with a message. A variable,
    // so that tests can lower it.
    int32_t selectionLimit = 200000;
    // Rule sets whose selection runs, keyed by their id in decimal: "1" running, "0" finished.
    QString runningRuleSets;

    // query/RecordSets.h
    // The index in gDatabase.head.SavedQueries of the saved query the last resolution of a "10 Q id" text
    // ran; -1 after any other resolution.
    int32_t recSetQueryIndex = -1;

    // query/RuleListGrid.h
    // Rules copied in any rule list, for pasting into any other.
    std::array<Rule, ruleClipboardSlots> ruleClipboard{};
    int16_t ruleClipboardCount = 0;

    // query/RuleTest.h
    // Set when a prompt is put to the user; cleared at the start of every compile.
    bool promptAsked = false;

    // query/SavedQueryRun.h
    // The saved query shown in the result pane (0) and in the large result area (1).
    std::array<int32_t, 2> resultQueryId{};
    // The place (0 pane, 1 large area) and the grid of the most recent run that found records.
    int16_t lastResultKind = 0;
    // Empty once the grid is gone with its window.
    QPointer<grid::Grid> resultGrid;
};

extern QueryState gQueryState;

} // namespace korva
