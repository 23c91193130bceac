// Sort texts ("form;field;fieldz;..."), their parsed form, and ordering lists of record ids by
// them: through the storage engine for plain fields, otherwise in memory by display-text keys.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace korva {

inline constexpr int maxSortKeys = 6;
// Lists longer than this, or shorter than 2, keep their order.
inline constexpr int32_t maxSortedRecords = 200000;
// Lists of at most this many records are always sorted in memory.
inline constexpr int32_t memorySortLimit = 10;

struct SortSpec {
    int32_t FormId = 0;
    int16_t KeyCount = 0;                       // 0..6
    std::array<int32_t, maxSortKeys> FieldIds{}; // -2: the form's main field
    std::array<int16_t, maxSortKeys> Descending{}; // -1 descending, 0 ascending
};

// A bare number names a form and sorts by its main field; otherwise the parts after the form
// id are the keys, a lower-case "z" in a part making it descending. More than six keys: the
// first six are kept.
SortSpec neParseSortSpec(const QString& sortText);
QString neSortSpecText(const SortSpec& spec);

// order gets count + 1 entries; entries 0..count-1 give, rank by rank, the position in ids of
// the record with that rank. ids is left as it is. With progress the progress display shows
// the keying of an in-memory sort.
void neSortRecords(const std::vector<int32_t>& ids, int32_t count, const QString& sortText, std::vector<int32_t>& order,
    bool progress);

// The two ways neSortRecords orders a list of more than ten records:
// The engine's sort text ("form;keys;" and "field;kind;descending;" per key, kind 1 number,
// 2 text, 3 date, 4 time) when every key is a plain stored value; keys -2 met on the way become
// the form's main field. "" when a key must be compared by its display text.
QString engineSortText(SortSpec& spec);
// The order by the keys of the fields' display texts (records are loaded one by one).
void sortRecordsInMemory(const std::vector<int32_t>& ids, int32_t count, const SortSpec& spec,
    std::vector<int32_t>& order, bool progress);

} // namespace korva
