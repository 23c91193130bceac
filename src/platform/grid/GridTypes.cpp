/*
 * Layers one cell style over another: a member set in the overlaid style replaces the one below
 * it, so callers apply the lowest style first and the cell's last.
 */
#include "platform/grid/GridTypes.h"

namespace korva::grid {

void CellStyle::overlay(const CellStyle& over)
{
    if (over.backColor)
        backColor = over.backColor;
    if (over.foreColor)
        foreColor = over.foreColor;
    if (over.font)
        font = over.font;
    if (over.alignment)
        alignment = over.alignment;
    if (over.gradient)
        gradient = over.gradient;
    if (over.border)
        border = over.border;
    if (over.opacity)
        opacity = over.opacity;
    if (over.underline)
        underline = over.underline;
}

} // namespace korva::grid
