// The store's file operations in client mode go to the server through the engine's network layer.
#include "store/NetFileOperation.h"

#include "platform/engine/Network.h"

namespace korva {

void ffnFileOperation(int16_t operation, const QString& path, int32_t& elementId, int32_t& result)
{
    engine::ffnFileOperation(operation, path, elementId, result);
}

} // namespace korva
