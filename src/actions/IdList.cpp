#include "actions/IdList.h"

#include "common/SafeVal.h"

#include <QStringList>

#include <cmath>

namespace korva {

namespace {

int32_t idOf(const QString& piece)
{
    const double v = mathSafeVal(piece, false);
    return std::isfinite(v) && std::fabs(v) < 2147483648.0 ? int32_t(v) : 0;
}

} // namespace

void pvParseIdList(const QString& text, std::vector<int32_t>& ids, int32_t& count, const QString& delimiter)
{
    ids.clear();
    if (!text.isEmpty()) {
        if (text.contains(u' ') && !delimiter.isEmpty()) {
            for (const QString& piece : text.split(delimiter))
                ids.push_back(idOf(piece));
        } else {
            ids.push_back(idOf(text));
        }
    }
    count = int32_t(ids.size());
}

} // namespace korva
