// The totals line under a saved query's result list: sums, averages, counts, minimums and
// maximums of chosen fields over the records found.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace korva {

inline constexpr int totalsSlots = 7;

// Operations of a summary.
namespace TotalsOp {
constexpr int16_t Sum = 0;
constexpr int16_t Average = 1;
constexpr int16_t Count = 2;
constexpr int16_t Minimum = 3;
constexpr int16_t Maximum = 4;
} // namespace TotalsOp

struct TotalsSet {
    int32_t Count = 0; // summaries in use
    std::array<int32_t, totalsSlots> FieldIds{};
    std::array<int16_t, totalsSlots> Ops{};
    std::array<double, totalsSlots> Values{};
    std::array<QString, totalsSlots> Titles;
};

// Reads the summaries 0..6 of the group ("ts_grcalc" group "f" i, "o" i, "t" i) and keeps, in
// order, those whose field id is above 0.
void loadTotalsSet(const QString& params, int32_t group, TotalsSet& totals);

// Computes the values over the first count records and answers the text: each summary's title
// followed by its value in the field's display format, without separators. Over no records the
// values are 0 and shown unformatted.
QString qeTotalsText(int32_t count, const std::vector<int32_t>& ids, TotalsSet& totals);

} // namespace korva
