// No window draws form-page tabs yet.
#include "forms/FormTabs.h"

namespace korva {

void pvDrawFormTabs(QWidget*, const RecordData&) {}

} // namespace korva
