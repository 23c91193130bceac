// Defragmenting the open database: the engine writes a compacted copy beside the file, the
// copy is checked and takes the file's place, and the file as it was stays beside it under a
// "-before_opt" name. Run from the statistics page, and without a window by the upgrade of
// older databases.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace korva {

class OptimizeDisplay;

// What a run ended with.
enum class OptimizeOutcome {
    Optimized,  // the compacted copy is the database now
    NoSpace,    // too little free space beside the database; nothing was done
    Stopped,    // the user stopped it; the database is as it was
    Failed,     // the copy could not be written or could not take the file's place
};

// Runs one defragmenting of the open database. display (null without a window) shows the
// progress and gives the stop request; busy(true) is called once the run starts and
// busy(false) when it has ended. Unless skipCompleteMsg, a successful run says so; failures
// always say why. The database is open under its path afterwards, whatever the outcome.
OptimizeOutcome optimizeDatabase(bool skipCompleteMsg, const OptimizeDisplay* display = nullptr,
    const std::function<void(bool)>& busy = {});

// The name under which the file as it was stays: the database's path, "-before_opt" and a
// number from 0 to 9999 that no file beside it has yet.
QString keptBeforeOptimizeName(const QString& dbPath);

} // namespace korva
