// Whether a file can be written before a long output is written into it, and telling that it cannot.
#pragma once

#include <QString>

namespace korva {

// True when the file can be opened for writing; opening it creates a missing file. An existing
// file is opened for appending and keeps its content. On failure, unless silent, the user is
// told which file cannot be written.
bool glCanWriteFile(const QString& path, bool silent);

// A file an output is about to write, tried with glCanWriteFile. Unless the output keeps it, a
// file the try created goes again when this ends, so a failed output leaves no empty file
// that looks written.
class ProbedFile {
public:
    explicit ProbedFile(QString path);
    ~ProbedFile();
    ProbedFile(const ProbedFile&) = delete;
    ProbedFile& operator=(const ProbedFile&) = delete;

    // glCanWriteFile, telling the user when the file cannot be written.
    bool writable();
    // The output is complete: the file stays.
    void keep() { m_made = false; }

private:
    QString m_path;
    bool m_made = false;
};
// Tells the user that the file cannot be written.
void glTellFileNotWritten(const QString& path);

} // namespace korva
