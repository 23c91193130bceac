// One step of an import from another database (one importer's run): everything it writes to the
// open database is kept together or not at all. A step that is not committed (an error, a
// refusal, a full disk, an exception) leaves the file as it was when the step began, and the
// model is read back from it.
#pragma once

#include "platform/engine/Engine.h"

#include <memory>

namespace korva {

class ImportStep {
public:
    // Asks about a low disk, saves the open database (so that going back loses nothing the user
    // did before) and begins the step. Call it with the open database current, not the source.
    ImportStep();
    // Rolls back unless committed.
    ~ImportStep();
    ImportStep(const ImportStep&) = delete;
    ImportStep& operator=(const ImportStep&) = delete;

    // False when the step could not begin: no database is open, the user declined the low-disk
    // question or the save failed (with its own message). Nothing may be written then.
    bool begun() const { return m_batch != nullptr; }
    // Keeps the step's writes. A source still open is closed first. False when the file refused
    // them; the step is then undone as by a rollback.
    bool commit();
    // Undoes the step's writes and reads the model back from the file.
    void rollback();

private:
    std::unique_ptr<engine::Batch> m_batch;
};

} // namespace korva
