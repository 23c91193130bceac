#include "net/NetQueue.h"

namespace korva {

// Stand-in: events are not taken yet; nothing to set up.
void netInit() {}
// Stand-in: events are dropped until the queue exists.
void netQueueAdd(int32_t, int32_t) {}
// Stand-in: there is no queue to work off.
void netDrainQueue() {}
// Stand-in: no event is handled yet.
void netDispatchEvent(int32_t, int32_t) {}
// Stand-in: nothing was set up to undo.
void netTerm() {}

} // namespace korva
