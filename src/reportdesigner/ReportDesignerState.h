// The report designer's state for the whole run, held by one object. Each group of members belongs
// to the module whose header is named above it.
#pragma once

#include "reportdesigner/AreaForm.h"

namespace korva {

struct ReportDesignerState {
    // reportdesigner/AreaForm.h
    std::array<int16_t, areaSelectedSize> areaSelected{};
    // How many times in this run the designer was activated; the first activation centres and
    // maximises it, the later ones leave its place alone.
    int32_t areaFormActivations = 0;
};

extern ReportDesignerState gReportDesignerState;

} // namespace korva
