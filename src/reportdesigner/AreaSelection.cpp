#include "reportdesigner/AreaForm.h"

namespace korva {

// Stand-in: selection and mouse editing do nothing until built; nothing is ever hit.
void AreaForm::RefreshView(int16_t) { }
int16_t AreaForm::HitTest(double, double)
{
    return -1;
}
void AreaForm::SelectElements(int16_t, const std::vector<ReportElement>&) { }
void AreaForm::ClearMultiSelection() { }
void AreaForm::UpdateSelectionControls() { }
void AreaForm::MoveSelected(double, double) { }
void AreaForm::SnapToGrid(double&) { }
double AreaForm::Snapped(double value)
{
    return value;
}
void AreaForm::SetDragLinePics(int16_t, ui::Label*) { }

} // namespace korva
