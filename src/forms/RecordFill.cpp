#include "forms/RecordFill.h"

namespace korva {

// Stand-in: records are not shown on forms yet.
void frFillWindow(QWidget*, RecordData&) {}

// Stand-in: every element keeps its visibility.
void frApplyPartVisibility(QWidget*, RecordData&, int16_t, int16_t) {}

// Stand-in: no values are shown yet.
void frFillPartValues(QWidget*, RecordData&, int16_t) {}

// Stand-in: no field is shown yet.
QString frShowFieldValue(QWidget*, RecordData&, int16_t, int32_t) { return {}; }

// Stand-in: no picture is loaded yet.
void frLoadPictureValue(QWidget*, const QString&) {}

} // namespace korva
