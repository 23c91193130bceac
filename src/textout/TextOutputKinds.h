// The run of one text output as its kinds see it, and the writers of the kinds (used by the
// run only).
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace korva {

struct RecordData;
struct TextOutput;
struct VarStore;

struct OutputRun {
    QString Path; // the path the caller gave, unexpanded
    std::vector<RecordData>& Records;
    int32_t Count = 0;
    TextOutput& Output;
    const VarStore& Vars;
    bool Test = false;
    QString LinkFolder; // the name of the output's file folder, for links written into it
    QString ExportFolder; // that folder beside the output, where file fields are written
    bool ExportFiles = false;
    QString EffectivePath; // the path expanded for the first record
    bool PerRecordNaming = false;
    QString Ext; // the template's "ext", safe as part of a file name

    // Part i of the template expanded for record m.
    QString expand(int part, int32_t m) const;
    // The path expanded for record m, its values made safe as file names; false (reported)
    // when it would leave the folder the path names.
    bool pathFor(int32_t m, QString& path) const;
    // The folder of the given path, with "/" separators and a final "/".
    QString folder() const;
    // Progress before record m of the file and document kinds.
    void progress(int32_t m) const;
    // Whether a finished file is to be opened: the settings do not say "noopen" and its type
    // holds no program.
    bool opensFile(const QString& path) const;
    // Opens a finished file with the desktop's program when opensFile says so. True when the
    // desktop's launcher took it; onFailed runs when it did not, at once or once the launcher
    // gave up (never for a file that is not to be opened).
    bool open(const QString& path, const std::function<void()>& onFailed) const;
    // Opens a finished file as open does, and tells the user where it is when no program of
    // the desktop opened it.
    void openOrTell(const QString& path) const;

private:
    void logNotOpened(const QString& path) const;
};

// Writes the text whole (UTF-8) or reports, with the message of a file that cannot be written,
// why it could not; false then.
bool writeOutputFile(const QString& path, const QString& text);

void writeOneFile(const OutputRun& run);
void writeFilePerRecord(const OutputRun& run);
void writeOneDocument(const OutputRun& run);
void writeDocumentPerRecord(const OutputRun& run);
void copyToClipboard(const OutputRun& run);
void sendMailPerRecord(OutputRun& run);
void sendOneMail(OutputRun& run);

} // namespace korva
