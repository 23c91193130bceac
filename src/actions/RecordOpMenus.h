// The captions of the record operations in the menus.
#pragma once

namespace korva {

// Sets the record operations' captions for one selected record or for several.
void pvSetRecordOpMenuCaptions(bool onlyOneSelected);

} // namespace korva
