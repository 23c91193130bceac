// Editing one user function in a script editor window of its own.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace korva {

// What the user did in a user function's editor window: its CancelButt Tag ("del" the user
// deleted the function, "1" cancelled, anything else confirmed) and, when confirmed, the edited
// action text.
struct UserFunctionEdit {
    QString cancelTag;
    QString actionText;
};

// The script editor windows as the launcher needs them: whether the shared editor is open as
// the script designer showing the user function, and a new editor window for the function,
// shown modally, 400 twips right of and below the shared one.
struct UserFunctionEditorWindow {
    std::function<bool(int32_t id)> designerShows;
    std::function<UserFunctionEdit(int32_t id)> edit;
};
// Tests put their own windows here; an empty member goes back to the script editor's.
void setUserFunctionEditorWindow(UserFunctionEditorWindow window);

// Opens the user function in an editor window of its own, modally, and stores what it left:
// the edited action text, or the function removed from the table when the user deleted it
// there. Refused with a message when no function has the id, or when the function is open
// already (in another such window or in the script designer).
void suOpenUserFunctionEditor(int32_t id);

} // namespace korva
