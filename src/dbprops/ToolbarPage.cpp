#include "dbprops/DbPropsPage.h"
#include "dbprops/DbPropsPages.h"

namespace korva {

// Stand-in: the user toolbar editor is not built yet; the window has no such page.
std::unique_ptr<DbPropsPage> createToolbarPage(DBProps&)
{
    return nullptr;
}

} // namespace korva
