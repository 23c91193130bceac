/*
 * Keeps one reusable record window per form index and lends it out while it is not on screen. The
 * marks in gDialogsState.recWindowInUse decide between the cached window and the caller's own, so
 * setRecordWindowShown must be kept in step with what is displayed.
 */
#include "dialogs/RecordWindows.h"

#include "dialogs/DialogsState.h"
#include "records/RecordForm.h"
#include "store/Database.h"
#include "store/DatabaseOpen.h"

namespace korva {

namespace {

struct CachedRecordWindows {
    std::array<RecordForm*, recordWindowSlots> windows{};
    std::array<bool, recordWindowSlots> used{};
};

CachedRecordWindows& cache()
{
    static CachedRecordWindows windows;
    return windows;
}

RecordForm* cachedWindow(int16_t formIndex)
{
    // Expects an index already checked against recordWindowSlots. The cache owns the window until
    // resetRecordWindows deletes it.
    RecordForm*& window = cache().windows[size_t(formIndex)];
    if (!window) {
        window = new RecordForm();
        window->IsStatic = true;
    }
    return window;
}

} // namespace

void suGetRecordWindow(int16_t formIndex, RecordForm* defaultWindow, RecordForm*& window)
{
    CachedRecordWindows& c = cache();
    if (gDatabase.recWindowsStale) {
        // Only slots already lent out are visited, as cachedWindow would otherwise create a window
        // for every form. Clearing FormInited makes each one build its form anew.
        for (int16_t i = 0; i < recordWindowSlots; ++i)
            if (c.used[size_t(i)])
                cachedWindow(i)->FormInited = false;
        gDatabase.recWindowsStale = false;
    }
    window = defaultWindow;
    if (formIndex < 0 || formIndex >= recordWindowSlots)
        return;
    // The marks are shifted by one: form index 0 uses entry 1, and 256 uses entry 257.
    if (gDialogsState.recWindowInUse[size_t(formIndex) + 1] == 0) {
        c.used[size_t(formIndex)] = true;
        window = cachedWindow(formIndex);
    }
}

void setRecordWindowShown(int16_t formIndex, bool shown)
{
    if (formIndex >= 0 && formIndex < recordWindowSlots)
        gDialogsState.recWindowInUse[size_t(formIndex) + 1] = shown ? 1 : 0;
}

void resetRecordWindows()
{
    CachedRecordWindows& c = cache();
    for (RecordForm*& window : c.windows) {
        delete window;
        window = nullptr;
    }
    c.used.fill(false);
    gDialogsState.recWindowInUse.fill(0);
    resetRecordWindowRects();
}

} // namespace korva
