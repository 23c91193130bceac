#include "forms/FormBuild.h"

namespace korva {

// The form runtime does not build element controls yet, and has no save rules to apply.
void frSet(QWidget*, int16_t, bool) {}

void frUnloadObjs(QWidget*) {}

bool frCheckRecordBeforeSave(QWidget*, RecordData&) { return true; }

} // namespace korva
