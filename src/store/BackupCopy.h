// The backup copy that exists while a database is open, and the progress callbacks of the
// engine's whole-file operations (copying and defragmenting).
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace korva {

// The copy made by neMakeBackupCopy; "" when there is none.

// Beside the database: its folder, n, "~" and its file name, for the first n from 1 whose
// file does not exist.
QString backupCopyName(const QString& dbPath);

// Copies the open database to target through the engine, with the progress display (text
// 815 item 1) closed afterwards. True when the copy is complete; a failed copy leaves no file
// at target.
[[nodiscard]] bool copyOpenDatabase(const QString& target);

// Copies the open database beside itself (not while shared or opened from a server),
// deleting the previous copy first. A copy that cannot be made is reported in the log.
void neMakeBackupCopy();
// Deletes the copy (a failure is ignored) and forgets its name.
void neDeleteBackupCopy();

// Progress of the engine's copy: the progress display at the percentage. The control word is
// left as it is.
void neBackupProgress(int32_t& control, int32_t& percent);

// Where the defragmenting run shows its progress (the database-properties window).
class OptimizeDisplay {
public:
    virtual ~OptimizeDisplay() = default;
    // Draws the progress bar up to the percentage and shows the text beside it.
    virtual void showProgress(int32_t percent, const QString& text) const = 0;
    // The control word the stop button asks for (1 stops the run); nothing without a button.
    virtual std::optional<int32_t> stopControl() const = 0;
};

// Progress of the defragmenting run: redraws at most every 0.3 seconds; always sets the
// control word from the display's stop button.
void neOptimizeProgress(int32_t& control, int32_t& percent, const OptimizeDisplay& display);

} // namespace korva
