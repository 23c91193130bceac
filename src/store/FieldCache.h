// The per-form field caches built from the forms after they are loaded.
#pragma once

namespace korva {

// Rebuilds the field caches of every form. The forms hold no cached state yet, so there is
// nothing to rebuild until the form lookups keep their caches.
void ieRebuildFieldCache();

} // namespace korva
