#include "forms/ElementRules.h"

#include <QWidget>

namespace korva {

// Stand-in: every rule holds.
bool frEvalElementRule(const RecordData&, const QString&, int16_t, const QString&) { return true; }

// Stand-in: every element shows.
bool frApplyElementVisibility(QWidget*, const RecordData&, QWidget* control, int16_t)
{
    if (control)
        control->show();
    return true;
}

// Stand-in: every element may be edited.
bool frCanEditElement(const RecordData&, int16_t, int16_t, bool) { return true; }

} // namespace korva
