#include "store/DefragProgress.h"

#include "store/BackupCopy.h"

namespace korva {

namespace {

// The run without a window: progress in the main window only, and no stop button.
class WindowlessDisplay final : public OptimizeDisplay {
public:
    void showProgress(int32_t, const QString&) const override { }
    std::optional<int32_t> stopControl() const override { return std::nullopt; }
};

const OptimizeDisplay* defragDisplayValue = nullptr;

} // namespace

const OptimizeDisplay*& gDefragDisplay = defragDisplayValue;

void neDefragProgress(int32_t& control, int32_t& percent)
{
    static const WindowlessDisplay windowless;
    neOptimizeProgress(control, percent, gDefragDisplay ? *gDefragDisplay : windowless);
}

DefragDisplayScope::DefragDisplayScope(const OptimizeDisplay* display)
    : m_previous(gDefragDisplay)
{
    gDefragDisplay = display;
}

DefragDisplayScope::~DefragDisplayScope() { gDefragDisplay = m_previous; }

} // namespace korva
