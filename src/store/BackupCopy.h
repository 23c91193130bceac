// The backup copy that exists while a database is open, and the progress callbacks of the
// engine's whole-file operations (copying and defragmenting).
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

namespace ui {
class Control;
class Label;
class PictureBox;
} // namespace ui

// The copy made by neMakeBackupCopy; "" when there is none.
extern QString& gBackupCopyPath;

// Beside the database: its folder, n, "~" and its file name, for the first n from 1 whose
// file does not exist.
QString neBackupCopyName(const QString& dbPath);

// Copies the open database beside itself (not while shared or opened from a server),
// deleting the previous copy first.
void neMakeBackupCopy();
// Deletes the copy (a failure is ignored) and forgets its name.
void neDeleteBackupCopy();

// Progress of the engine's copy: the progress display at the percentage. The control word is
// left as it is.
void neBackupProgress(int32_t& control, int32_t& percent);

// The database-properties window's parts the defragmenting run reports into.
struct OptimizeControls {
    ui::PictureBox* StatInfo = nullptr; // the progress box
    ui::Label* StatLab2 = nullptr;      // the progress label
    ui::Control* StatButt2 = nullptr;   // the stop button: its Tag is "1" once pressed
};

// Progress of the defragmenting run: redraws at most every 0.3 seconds; always sets the
// control word from the stop button's Tag (1 stops the run).
void neOptimizeProgress(int32_t& control, int32_t& percent, const OptimizeControls& window);

} // namespace korva
