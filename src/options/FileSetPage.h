// The file-set page of the settings dialog (tab "fileset"): the sources of files an operation
// takes (a path, the current record's attachments, one record's, or those of the records a
// saved query finds), each with a file-name mask. The page holds the whole lines in FilesList;
// the text hands them in and out joined by CR LF.
#pragma once

#include "actions/FileSetDescription.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlArray.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

namespace korva {

namespace ui {
class ListBox;
} // namespace ui

class OptionsForm;

inline constexpr int16_t optionsFileSetMode = 12;

// The kinds of source a file-set line names.
inline const QString fileSetKindFile = QStringLiteral("file");
inline const QString fileSetKindCurrentRecord = QStringLiteral("current_rec");
inline const QString fileSetKindRecord = QStringLiteral("rec_by_id");
inline const QString fileSetKindQuery = QStringLiteral("recs_by_query");

// The fields of a line, split at the column spacer (90 blanks and ">"); nothing for a line
// without all four fields.
std::optional<FileSetFields> splitFileSetLine(const QString& line);
// The line of the fields with its description made afresh from the others.
QString describedFileSetLine(FileSetFields fields);

class FileSetPage final : public QObject {
    Q_OBJECT
public:
    // The page's controls on the form's FilesFrame.
    explicit FileSetPage(OptionsForm& form);

    ui::ListBox* FilesList {};
    ui::ControlArray<ui::Button> FilesAddButt; // 0 a file path, 1 record attachments, 2 never shown
    ui::Button* FilesMaskButt {};
    ui::Button* FilesDelButt {};

    // Mode 12 set-up: the captions and the one tab; the list is left as FilesSetList made it.
    void setup();
    // Fills the list from the file-set text, each description made afresh. Lines without all
    // four fields are left out.
    void FilesSetList(const QString& fileSet);
    // The lines of the list joined by CR LF; "" for an empty list.
    QString FilesGetFromList() const;

private:
    void FilesAddButt_Click(int16_t index);
    void FilesMaskButt_Click();
    void FilesDelButt_Click();
    void addSourceFile();
    void addRecordAttachments();
    void addLine(const FileSetFields& fields);

    OptionsForm& m_form;
};

// Installs the page as the dialog of suEditFileSet (at program start, with the settings dialog).
void installFileSetDialog();

} // namespace korva
