// The progress callback of the engine's defragmenting, and where it reports.
#pragma once

#include <cstdint>

namespace korva {

class OptimizeDisplay;

// The display of the defragmenting run in progress; null when it runs without a window.
extern const OptimizeDisplay*& gDefragDisplay;

// Progress of ffProDefragment2: the display's box, label and stop button when there is one
// (neOptimizeProgress), else the main window's progress display and caption only.
void neDefragProgress(int32_t& control, int32_t& percent);

// Makes the display current for the scope of a run.
class DefragDisplayScope {
public:
    explicit DefragDisplayScope(const OptimizeDisplay* display);
    ~DefragDisplayScope();
    DefragDisplayScope(const DefragDisplayScope&) = delete;
    DefragDisplayScope& operator=(const DefragDisplayScope&) = delete;

private:
    const OptimizeDisplay* m_previous;
};

} // namespace korva
