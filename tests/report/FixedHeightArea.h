// A report area that measures a given height: one rectangle from its top, as tall as the area.
#pragma once

#include "common/ParamString.h"
#include "store/ReportModel.h"

namespace korva::testing {

inline void setAreaHeight(ReportArea& area, int32_t height)
{
    area.Height = height;
    ReportElement box;
    box.Id = 1;
    box.Kind = 5;
    box.Width = 100;
    box.Height = height;
    ParSet(box.Props, QStringLiteral("fig_i"), QStringLiteral("1"));
    area.Elements = {box};
    area.ElementCount = height > 0 ? 1 : 0;
}

} // namespace korva::testing
