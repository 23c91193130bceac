#include "dbprops/DbPropsPage.h"
#include "dbprops/DbPropsPages.h"

namespace korva {

// Stand-in: the rights page is not built yet; the window has no such page.
std::unique_ptr<DbPropsPage> createRightsPage(DBProps&)
{
    return nullptr;
}

} // namespace korva
