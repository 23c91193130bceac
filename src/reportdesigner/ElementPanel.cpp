#include "reportdesigner/AreaForm.h"

namespace korva {

// Stand-in: the property panel is not made or loaded until built; properties are not written.
void AreaForm::buildPanel() { }
void AreaForm::ShowElProps() { }
void AreaForm::ShowPropPage() { }
void AreaForm::SetElProp(const QString&, const QString&, bool) { }

} // namespace korva
