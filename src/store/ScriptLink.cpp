/*
 * Keeps a plain pointer to the installed link and answers with a shared default object while it is
 * null.
 */
#include "store/ScriptLink.h"

namespace korva {

namespace {

ScriptLink* installedScripts = nullptr;

} // namespace

ScriptLink& scriptLink()
{
    static ScriptLink none;
    return installedScripts ? *installedScripts : none;
}

void setScriptLink(ScriptLink* link) { installedScripts = link; }

} // namespace korva
