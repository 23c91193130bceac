// A colour-rule list as its owner (a table style's column, a report element, a calendar folder)
// keeps it in its parameter string: under the prefix "cr_" + the list's identifier + "_", the
// count "n", and for each rule i its rule-set text "rule"i, colour A "cola"i and colour B "colb"i.
// Keys numbered at or above the count may remain from deleted rules; they are ignored.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace korva {

inline constexpr int32_t colourRuleAddLimit = 16; // the page adds no rule beyond this many
// A count above this is taken for damage rather than a list (no page shows more rows).
inline constexpr int32_t colourRuleCountLimit = 1005;

// The key of a rule's entry: "cr_" + id + "_" + name + index ("" for the count "n").
QString colourRuleKey(const QString& listId, const QString& name, std::optional<int32_t> index = {});

// The stored count: 0 when absent; nothing when it is not a whole number from 0 to the limit.
std::optional<int32_t> colourRuleCount(const QString& par, const QString& listId);

// The 16-colour palette of new rules' colour B, by position 0..15 (0x00BBGGRR).
int32_t colourRulePalette(int32_t position);
// Colour A of a new rule: red 255, green 255, blue 180.
int32_t newColourRuleColourA();

// Appends a rule after the count n: its rule-set text, colour A, colour B from the palette at
// (n + 1) mod 16, then the count n + 1, in this order.
void appendColourRule(QString& par, const QString& listId, int32_t count, const QString& ruleSetText);

// Deletes rule i of the count n: every later rule moves one place up, then the count drops by
// one. The former last rule's keys stay in the string.
void deleteColourRule(QString& par, const QString& listId, int32_t count, int32_t index);

} // namespace korva
