#include "store/UserIdText.h"

#include <array>
#include <utility>

namespace korva {

namespace {

// Kept for the store's one thread (its state is the program's, not a thread's): a thread's own
// copy would cost a look-up of the thread's storage at every call, as much as the rest of it.
std::array<std::pair<int32_t, QString>, 2> gKept{ { { INT32_MIN, {} }, { INT32_MIN, {} } } };

} // namespace

QString userIdText(int32_t id)
{
    for (const auto& [keptId, text] : gKept) {
        if (keptId == id)
            return text;
    }
    gKept[1] = std::move(gKept[0]);
    gKept[0] = { id, QString::number(id) };
    return gKept[0].second;
}

} // namespace korva
