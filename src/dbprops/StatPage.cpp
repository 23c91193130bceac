#include "dbprops/DbPropsPage.h"
#include "dbprops/DbPropsPages.h"

namespace korva {

// Stand-in: the statistics page is not built yet; the window has no such page.
std::unique_ptr<DbPropsPage> createStatPage(DBProps&)
{
    return nullptr;
}

} // namespace korva
