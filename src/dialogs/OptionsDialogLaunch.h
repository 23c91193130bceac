// The launchers of the settings dialog's modes that other parts of the program open: the
// settings of an input record, a value format, the database's view settings, and the window
// shown while the connection to the sharing server is lost. The dialog window installs itself
// here.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace korva {

// The dialog's modes opened from here.
inline constexpr int16_t optionsFormEditorMode = 1;
inline constexpr int16_t optionsAreaEditorMode = 2;
inline constexpr int16_t optionsFieldFormatMode = 5;
inline constexpr int16_t optionsInputRecordMode = 11;
inline constexpr int16_t optionsViewSettingsMode = 14;
inline constexpr int16_t optionsUpdatePackageMode = 17;
inline constexpr int16_t optionsReconnectMode = 19;

struct OptionsDialogRequest {
    int16_t mode = 0;
    QString text; // the settings handed in; the dialog leaves its result here
    int16_t kind = 0; // the input record's kind, the format's type
    bool firstInstance = false; // the dialog's first instance rather than the first one not shown
};

// The dialog: shows the mode modally and answers whether it was confirmed; nothing when the
// instance asked for is already shown (or all of them are).
struct OptionsDialogWindow {
    std::function<std::optional<bool>(OptionsDialogRequest& request)> show;
    std::function<void()> unloadFirst; // unloads the first instance
};
void setOptionsDialogWindow(OptionsDialogWindow window);

// The input record's settings as the dialog's first instance left them (the input when the
// dialog could not be shown); the instance is unloaded afterwards.
QString suEditInputRecordSettings(const QString& params, int16_t kind);

// Unloads the dialog's first instance; any failure is ignored.
void suUnloadOptionsForm();

// The format as the dialog left it. Type 100 has no format to set: the message says so and the
// input is answered, as it is when no dialog can be shown.
QString suEditFieldFormat(const QString& format, int16_t type);

// The database's view settings in the dialog's first instance, which stays loaded afterwards.
void showViewSettings();

// The form designer's settings (its grid and the standard font of new elements) in the dialog's
// first instance, which is unloaded afterwards; true when confirmed.
bool suEditFormEditorOptions();

// The report designer's settings (the unit, its grid and the default font) likewise. The unit
// and the grid step change while the dialog is open and go back on a cancel: the caller lays its
// canvas out again either way.
bool suEditAreaEditorOptions();

// The title and version rules of an update file, asked in the dialog's first instance with the
// update's content shown: a parameter string of "update_title", "update_from_ver",
// "update_from_ver_val", "update_to_ver" and "update_to_ver_val". Nothing when cancelled or
// when the dialog could not be shown. The instance is unloaded afterwards.
std::optional<QString> suEditUpdatePackage(const QString& content);

// Shows the window of a lost connection to the sharing server; always false.
bool suShowReconnectWindow();

void resetOptionsDialogLaunch();

} // namespace korva
