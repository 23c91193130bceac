// The queries' state for the whole run, held by one object. Each group of members belongs to the
// module whose header is named above it.
#pragma once

#include "query/RecordSelection.h"
#include "query/RecordSets.h"
#include "query/RuleTest.h"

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

    // query/RuleTest.h
    // Set when a prompt is put to the user; cleared at the start of every compile.
    bool promptAsked = false;
};

extern QueryState gQueryState;

} // namespace korva
