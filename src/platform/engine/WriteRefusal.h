// Refusing the current file's writes the way a full disk refuses them, so that a caller's
// handling of a refused write can be run at every write of an operation in turn. Each of these
// is one write: an element created, updated, deleted or cloned, a stored file added or
// replaced, the head bytes written, and the commit of an outermost batch (refused, the batch is
// undone). A refused write fails as the disk would fail it, lastError() saying so.
#pragma once

#include <cstdint>

namespace korva::engine {

// Counts the writes from now on; the nth of them (1 the next one) is refused, and with andLater
// every write after it as well. 0 refuses nothing and only restarts the count.
void refuseWrites(int64_t nth, bool andLater);
// The writes counted since refuseWrites was last called, refused ones included.
int64_t writesCounted();

} // namespace korva::engine
