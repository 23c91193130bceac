// The record forms' state for the whole run, held by one object. Each group of members belongs to
// the module whose header is named above it.
#pragma once

#include "forms/FormTabs.h"
#include "forms/GridVisibility.h"
#include "forms/RecordSaveCheck.h"
#include "forms/RecordSelectAction.h"
#include "forms/RelationGrids.h"
#include "forms/SimpleElements.h"
#include "forms/TextElements.h"
#include "forms/UpdateBatch.h"

namespace korva {

struct FormsState {
    // forms/FormTabs.h
    // Kept per form and part, shared by every window showing the form, recomputed at each drawing.
    // The entry after the last part holds the position just past the last tab.
    std::array<std::array<int16_t, maxTabParts + 1>, tabFormSlots> tabLeft{};
    std::array<std::array<int16_t, maxTabParts + 1>, tabFormSlots> tabWidth{}; // 0: hidden
    std::array<std::array<bool, maxTabParts + 1>, tabFormSlots> tabShown{};
    std::array<double, tabFormSlots> tabScale{}; // how far the tabs were narrowed to fit, 1 when they fit
    int32_t tabStripColor = 0; // the strip colour drawn last; captions follow it

    // forms/GridVisibility.h
    // Keyed by the window's handle and the grid's handle (decimal texts each followed by "_", so that
    // no two pairs give one key; handles are never reused)
    // followed by "v" (-1 while hidden, 1 while shown) or "t" (the top it had before hiding).
    QString gridVisibilityParSS;

    // forms/RecordSaveCheck.h
    // The field id of the element that made the last save check fail; -1 when none did. The
    // table views put the cell cursor on its column.
    int32_t saveCheckFailedField = -1;

    // forms/RecordSelectAction.h
    // The record for which the on-select action ran last; 0 at start.
    int32_t onSelectLastRecordId = 0;

    // forms/RelationGrids.h
    GridMousePoint relationGridMouse{};

    // forms/SimpleElements.h
    // True while the commit of a multi-line (rich-text) element runs the spell check: a commit of
    // that kind then does nothing.
    bool spellCheckingMultiText = false;
    bool spellCheckingRichText = false;

    // forms/TextElements.h
    int16_t lastTextKey = 0; // the key code last pressed in any text element
    bool editingTextValue = false; // true while the value editor of a text element runs

    // forms/UpdateBatch.h
    int32_t updateBatchDepth = 0;
    std::vector<QueuedChange> updateQueue;
    bool updateFlushing = false;
    std::vector<FlushAppliedEntry> flushApplied;
};

extern FormsState gFormsState;

} // namespace korva
