#include "reportdesigner/AreaForm.h"

namespace korva {

// Stand-in: no element is added, copied, pasted, deleted or moved in the z-order until built.
void AreaForm::AddElement(int16_t, const QString&) { }
std::vector<ReportElement> AreaForm::GetSelectedElements()
{
    return {};
}
void AreaForm::CopyElements() { }
void AreaForm::CutElements() { }
void AreaForm::PasteElements() { }
void AreaForm::DeleteElements() { }
void AreaForm::UpdatePasteState() { }
void AreaForm::AddElBar_ButtonClick(int16_t, int16_t) { }
void AreaForm::ElOpBar_ButtonClick(const QString&) { }
void AreaForm::mnuEdit2_Click(int16_t) { }
void AreaForm::BringToFront() { }
void AreaForm::SendToBack() { }

} // namespace korva
