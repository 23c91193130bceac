// The upgrade of record data that older versions stored in forms the store no longer reads: the
// access entry in field -25 becomes the record access fields, and the relation fields -30 to -39
// ("record id-form id*" entries) become packed link lists per linked form.
#pragma once

namespace korva {

// Upgrades every record of the open database, as one engine transaction, then defragments the
// file. False when a write was refused: the file is then as it was, and the user was told.
bool ieUpgradeRecordFields();

} // namespace korva
