// Upgrades of the data of databases written with older head versions, run by the open
// sequence in this order after the head and the forms were read.
#pragma once

#include <cstdint>

namespace korva {

// Head versions that select the upgrades.
inline constexpr int32_t headTagFormDefaults = 0x10000004;   // defaults kept in the forms
inline constexpr int32_t headTagReportSlots = 0x10000005;    // last head before six own areas
inline constexpr int32_t headTagRecordIcon = 0x10000009;     // default record icon replaced
inline constexpr int32_t headTagGlobalVars = 0x10000011;     // first head with its global variables
inline constexpr int32_t headTagTableStyleSort = 0x10000013; // grids and queries sort themselves

// First-version databases: icons made transparent, form backgrounds moved into the picture
// library, forms that laid out a report turned into report styles.
void neUpgradeFirstVersion();
// Every variable that an action of a script assigns becomes global, as heads without a list of
// global variables had them; when the list is then not empty, the user is told (and may open
// the help on variables).
void neUpgradeGlobalVars();
// Default values of each form read from their separate element into the form; the element is
// deleted.
void neUpgradeFormDefaults();
// Every report style gets six areas of its own (a shared area is copied, unused areas are
// deleted); the forms element is written. Does nothing above headTagReportSlots.
void neUpgradeReportStyles();
// Grids of report areas and saved queries get their sort texts, saved queries a
// default table style.
void upgradeSortSpecs();

} // namespace korva
