// Messages from other programs to the open database: each message of number 74 (copy data),
// 176 or 1024 runs the database's "ipcmsg_script" with the message's values as script
// variables. Only programs of the same user reach the endpoint.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

namespace winapi {
struct WindowMessage;
}

// Starts taking messages (an older hook is removed first); false when no endpoint could be made.
bool winInstallIPCHook();
void winRemoveIPCHook();
// Where other programs send their messages (the script variable "hwnd"); "" without a hook.
QString ipcEndpoint();

// The variables a message gives its script: "wparam", "lparam", "dwdata", "lpdata".
struct IpcVariables {
    QString wparam;
    QString lparam;
    QString dwdata;
    QString lpdata;
};
IpcVariables ipcVariables(const winapi::WindowMessage& message);

// True while the open database has a message script that does something (the store gives
// every database at least the empty "script" action, which does not count).
bool ipcScriptDefined();

// Handles one message as the hooked window does: runs the script for the three message
// numbers while one is defined, and answers the window's own result (0).
int32_t winIPCWndProc(const winapi::WindowMessage& message);

} // namespace korva
