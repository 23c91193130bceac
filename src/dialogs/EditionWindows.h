// The windows the edition's hooks reach: the form designer.
#pragma once

#include "base/EditionLink.h"

namespace korva {

// The link that runs the edition's designer commands.
EditionLink& editionWindows();

} // namespace korva
