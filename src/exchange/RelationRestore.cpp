#include "exchange/RelationRestore.h"

#include "report/ReportModel.h"

namespace korva {

// Stand-in: imported objects keep the ids of the source.
void korvaImportRestoreRelations() {}

// Stand-in: the area's pictures are not copied.
void ieQueueAreaPictures(const ReportArea&) {}

} // namespace korva
