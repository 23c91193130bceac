// How long a test waits for something that must happen (an answer, an event, a process to
// start). A wait ends as soon as its condition holds, so the limit costs nothing on a good run;
// it only bounds a broken one. It is generous because a machine under heavy load (a load of 30+
// on a few cores) may take many times longer than an idle one for the same step.
#pragma once

namespace korva::testing {

constexpr int eventWaitMs = 180000;

} // namespace korva::testing
