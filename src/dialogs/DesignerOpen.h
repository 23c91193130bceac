// Whether the form designer is open.
#pragma once

namespace korva {

extern bool gDesignerOpen;

} // namespace korva
