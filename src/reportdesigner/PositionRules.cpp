#include "reportdesigner/AreaForm.h"

namespace korva {

// Stand-in: positions are never changed by the rules until they are built.
int16_t AreaForm::SetElementX(int16_t, double, double)
{
    return 0;
}
int16_t AreaForm::SetElementY(int16_t, double, double)
{
    return 0;
}
void AreaForm::ApplyAutoSize(int16_t) { }
void AreaForm::CheckAlignCycle(const QString&) { }
void AreaForm::VarXCheck_Click() { }
void AreaForm::VarYCheck_Click() { }
void AreaForm::ElAlignXCheck_Click() { }
void AreaForm::ElAlignYCheck_Click() { }
void AreaForm::ElFixPosCheck_Click() { }
void AreaForm::taMarText_Change(int16_t) { }

} // namespace korva
