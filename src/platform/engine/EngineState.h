// The engine's current file and session, shared by the modules behind the engine's calls.
#pragma once

#include "platform/engine/Engine.h"

#include <QString>

namespace korva::engine {

class EngineFile;

EngineFile* currentFile(); // nullptr when no file is open (or the session reads a server's)
void setLastError(const QString& text);

// The state of the session the calls act on.
Session::State* currentState();
// Makes a session's state current for a scope; the one current before comes back after it.
class StateScope {
public:
    explicit StateScope(Session::State* state);
    ~StateScope();
    StateScope(const StateScope&) = delete;
    StateScope& operator=(const StateScope&) = delete;

private:
    Session::State* m_previous;
};
// Told when a session's state goes away, so that the network layer serves it no more.
void forgetSessionState(Session::State* state);

} // namespace korva::engine
