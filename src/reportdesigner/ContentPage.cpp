#include "reportdesigner/AreaForm.h"

namespace korva {

// Stand-in: the record source is never changed until the content page is built.
bool AreaForm::ChangeRecSource(QString&, bool)
{
    return false;
}

} // namespace korva
