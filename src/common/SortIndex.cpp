/*
 * Builds a sorted list of row numbers by inserting the rows one after another into the part
 * already sorted, finding each place by halving. The key texts never move; only row numbers do,
 * and the text sort reads its result back through them.
 */
#include "common/SortIndex.h"

namespace korva {

namespace {

int compareRows(const std::vector<QStringList>& keys, int32_t keyCount, const std::vector<bool>& descending,
    int32_t r, int32_t s)
{
    for (int32_t k = 0; k < keyCount; ++k) {
        const int c = QString::compare(keys[k].at(r), keys[k].at(s), Qt::CaseSensitive);
        if (c != 0) {
            const int result = c > 0 ? 1 : -1;
            const bool down = static_cast<std::size_t>(k) < descending.size() && descending[k];
            return down ? -result : result;
        }
    }
    return 0;
}

} // namespace

void txSortIndex(const std::vector<QStringList>& keys, int32_t rowCount, std::vector<int32_t>& order,
    int32_t keyCount, const std::vector<bool>& descending)
{
    // The zero fill already puts row 0 in its place, so insertion starts at row 1.
    order.assign(static_cast<std::size_t>(std::max(rowCount, 0)) + 1, 0);
    for (int32_t i = 1; i < rowCount; ++i) {
        int32_t lo = 0;
        int32_t hi = i - 1;
        int32_t at = 0;
        for (;;) {
            const int32_t j = (lo + hi) / 2;
            const int c = compareRows(keys, keyCount, descending, i, order[j]);
            if (lo == hi) {
                at = c == 1 ? j + 1 : j;
                break;
            }
            // Four equal rows therefore end up as 2, 3, 1, 0.
            if (c == 0) {  // an equal row goes directly in front of the one this probe met
                at = j;
                break;
            }
            // With lo 0 and hi 1 the probe is 0 and j - 1 would be -1; the clamp keeps hi at lo.
            if (c == 1)
                lo = std::min(j + 1, hi);
            else
                hi = std::max(j - 1, lo);
        }
        std::move_backward(order.begin() + at, order.begin() + i, order.begin() + i + 1);
        order[at] = i;
    }
}

void txSortStrings(QStringList& texts, bool descending)
{
    // The sort and the write-back both read this copy, since the texts are overwritten one by one.
    const std::vector<QStringList> keys{texts};
    std::vector<int32_t> order;
    const auto count = static_cast<int32_t>(texts.size());
    txSortIndex(keys, count, order, 1, {descending});
    for (int32_t p = 0; p < count; ++p)
        texts[p] = keys[0].at(order[p]);
}

} // namespace korva
