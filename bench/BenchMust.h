// A benchmark times only work that was done: a step the store or the engine refuses ends the
// run with its name, instead of timing a refusal.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace korva::bench {

inline void must(bool done, const char* step)
{
    if (done)
        return;
    std::fprintf(stderr, "benchmark stopped: %s was refused\n", step);
    std::abort();
}

} // namespace korva::bench
