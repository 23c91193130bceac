// The links through which the core (base services, store, formula, query, actions and the
// sharing protocol) reaches the windows. The core declares each link as a small interface that
// answers as a program without windows; the window layer installs its implementations here, at
// start-up and before every test of a program that links the subsystems.
#pragma once

namespace korva {

void installWindowLinks();

} // namespace korva
