// Files the program writes from the open database: exports, outputs, documents, saved-out files.
#pragma once

#include <QString>

namespace korva {

// Readies path to be written with content of the open database, before anything is written:
// it may not be the open database's own file, and
// it gets the database file's permissions (see engine::prepareFileLike), so an owner-only
// database never turns into an export readable to other users. Nothing is done while no local
// database file is open. A file it had to make goes again when the writing is not completed
// (keep() not called), so a failed export leaves no empty file behind.
class OutputFile {
public:
    explicit OutputFile(QString path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // "" when the file may be written, otherwise the reason.
    const QString& error() const { return m_error; }
    // The same for a writer that tells the user itself: when the file cannot be readied, says
    // why and answers false.
    [[nodiscard]] bool ready() const;
    // The file was written completely: it stays.
    void keep() { m_made = false; }

private:
    QString m_path;
    QString m_error;
    bool m_made = false;
};

// Readies a file that another part writes later (a printer's PDF file), telling the user when it
// cannot be readied; true when it may be written.
[[nodiscard]] bool readyOutputFile(const QString& path);

} // namespace korva
