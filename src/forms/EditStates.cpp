#include "forms/EditStates.h"

namespace korva {

// Stand-in: the controls keep their states.
void frApplyPartEditStates(QWidget*, const RecordData&, int16_t, int16_t&) {}

// Stand-in: the control keeps its state.
void frSetElementReadOnly(QWidget*, const RecordData&, int16_t, bool) {}

} // namespace korva
