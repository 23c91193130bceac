// The engine's current file, shared by the modules behind the engine's calls.
#pragma once

#include <QString>

namespace korva::engine {

class EngineFile;

EngineFile* currentFile(); // nullptr when no file is open
void setLastError(const QString& text);

} // namespace korva::engine
