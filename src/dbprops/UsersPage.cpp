#include "dbprops/DbPropsPage.h"
#include "dbprops/DbPropsPages.h"

namespace korva {

// Stand-in: the users page is not built yet; the window has no such page.
std::unique_ptr<DbPropsPage> createUsersPage(DBProps&)
{
    return nullptr;
}

} // namespace korva
