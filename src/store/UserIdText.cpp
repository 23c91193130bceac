#include "store/UserIdText.h"

#include <array>
#include <utility>

namespace korva {

QString userIdText(int32_t id)
{
    thread_local std::array<std::pair<int32_t, QString>, 2> kept{ { { INT32_MIN, {} }, { INT32_MIN, {} } } };
    for (const auto& [keptId, text] : kept) {
        if (keptId == id)
            return text;
    }
    kept[1] = std::move(kept[0]);
    kept[0] = { id, QString::number(id) };
    return kept[0].second;
}

} // namespace korva
