#include "dbprops/DbPropsPage.h"
#include "dbprops/DbPropsPages.h"

namespace korva {

// Stand-in: the backup page is not built yet; the window has no such page.
std::unique_ptr<DbPropsPage> createBackupPage(DBProps&)
{
    return nullptr;
}

} // namespace korva
