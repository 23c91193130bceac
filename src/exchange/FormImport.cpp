#include "exchange/FormImport.h"

#include "exchange/ImportIdMaps.h"

namespace korva {

// Stand-in: the map is emptied and the source is not read.
bool ieFormIdMapBuild(const QString&)
{
    txIntMapClear(gImportFormIdMap);
    return false;
}

// Stand-in: no form is imported.
bool ieImportForm(const QString&, int32_t, bool, bool, bool, bool) { return false; }

} // namespace korva
