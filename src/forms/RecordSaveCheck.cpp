#include "forms/RecordSaveCheck.h"

namespace korva {

// Stand-in: every record may be saved.
bool frCheckRecordBeforeSave(QWidget*, RecordData&) { return true; }

// Stand-in: no confirm action runs yet.
bool frRunOnConfirm(RecordData&, QWidget*, const QString&) { return true; }

// Stand-in: no add action runs yet.
int16_t frRunOnAdd(int16_t, const QString&) { return -1; }

// Stand-in: there are no pending edits to commit yet.
void frCommitTextElements(QWidget*, RecordData&) {}

} // namespace korva
