/*
 * Turns mouse presses and moves on the split bars into pane sizes, written straight to the global
 * view, database and store state. A press records the pointer and the starting size; each later
 * move works out the size anew from those two, not from the previous move, so rounding does not
 * add up. Moves count only between beginSplitDrag and endSplitDrag.
 */
#include "mainwindow/SplitDrag.h"

#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "folderview/FolderViewState.h"
#include "folderview/PaneSizes.h"
#include "forms/MainRecordShow.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/StoreState.h"

#include <cmath>
#include <cstdlib>

namespace korva {

namespace {

// Moves closer together than this are dropped: at most 100 layouts a second.
constexpr double moveSpacing = 0.01;
// A tree narrower than this closes the folder column.
constexpr double treeCloseWidth = 200;

int32_t& sizeOfBar(int16_t bar)
{
    switch (bar) {
    case 0:
        return gFolderViewState.folderTreeHeight;
    case 1:
        return gDatabase.head.FolderPaneWidth;
    case 2:
        return gDatabase.head.FormAreaHeight;
    default:
        return gStoreState.formAreaWidth;
    }
}

} // namespace

void beginSplitDrag(SplitDragState& drag, int16_t bar, double x, double y)
{
    drag.dragging = true;
    drag.pressX = int32_t(std::lround(x));
    drag.pressY = int32_t(std::lround(y));
    // The stored size can differ from the one the last layout used, so the used one becomes the
    // start; otherwise the bar would jump on the first move. Bar 1 starts from its stored width.
    if (bar == 0)
        gFolderViewState.folderTreeHeight = gFolderViewState.folderTreeHeightUsed;
    else if (bar == 2)
        gDatabase.head.FormAreaHeight = gFolderViewState.formAreaHeightUsed;
    else if (bar == 3)
        gStoreState.formAreaWidth = gDbHead.FormWidth = gFolderViewState.formAreaWidthUsed;
    drag.startSize = sizeOfBar(bar);
}

bool moveSplitDrag(SplitDragState& drag, int16_t bar, double x, double y, bool leftButton, double now)
{
    // Midnight passed since the last move: the clock started again.
    if (drag.lastMoveTime > 1000 && now < 1000)
        drag.lastMoveTime = 0;
    if (!leftButton || !drag.dragging)
        return false;
    if (now - drag.lastMoveTime < moveSpacing)
        return false;
    // Noted before the distance test, so a move too short to count still uses up the 10 ms slot.
    drag.lastMoveTime = now;
    const double dx = x - drag.pressX;
    const double dy = y - drag.pressY;
    if (std::abs(dx) <= gProgram.twipsPerPixelX && std::abs(dy) <= gProgram.twipsPerPixelY)
        return false;
    switch (bar) {
    case 0:
        gFolderViewState.folderTreeHeight = int32_t(std::lround(drag.startSize + dy));
        break;
    case 1:
        gDatabase.head.FolderPaneWidth = int32_t(std::lround(drag.startSize + dx));
        break;
    case 2:
        // The form area grows as the pointer goes up, hence the minus: a start of 3000 with dy
        // -200 gives 3200.
        gDatabase.head.FormAreaHeight = int32_t(std::lround(drag.startSize - dy));
        // The record type shown keeps its own form height.
        if (gCurFormIndex >= 0 && gCurFormIndex < gDatabase.head.FormCount)
            ParSet(formAt(gCurFormIndex).Params, QStringLiteral("h_for_mainform"),
                QString::number(gDatabase.head.FormAreaHeight));
        break;
    default:
        // The head keeps the width with the database ("view_formwidth").
        gStoreState.formAreaWidth = gDbHead.FormWidth = int32_t(std::lround(drag.startSize - dx));
        break;
    }
    return true;
}

void endSplitDrag(SplitDragState& drag) { drag.dragging = false; }

int32_t treeGripWidth(double w, double windowWidth)
{
    if (w < 0)
        w = 0;
    // Tested before the narrow case, so it wins in a small window: w 150 gives -1 in a window of
    // 1100, but 0 in one of 5000.
    if (w >= windowWidth - 1000)
        return -1;
    if (w < treeCloseWidth)
        w = 0;
    return int32_t(std::lround(w));
}

} // namespace korva
