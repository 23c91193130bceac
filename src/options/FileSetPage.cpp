/*
 * Edits a file set, text with one line per source and four fields in each line, through a list box
 * whose entries are those same lines. installFileSetDialog registers the function that takes a
 * form, fills the list with FilesSetList, shows it and reads the result with FilesGetFromList. In
 * between, the buttons add, remask or delete lines in the list itself, so the list is the only
 * working copy. Whenever a line is put in, describedFileSetLine has its fields described anew
 * first.
 */
#include "options/FileSetPage.h"

#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/FileSetEdit.h"
#include "dialogs/QueryPicker.h"
#include "dialogs/RecordPicker.h"
#include "options/FreeOptionsForm.h"
#include "options/OptionsForm.h"
#include "platform/ui/Application.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TabStrip.h"
#include "records/PickerState.h"
#include "store/RecordData.h"

namespace korva {

namespace {

// Ninety spaces and ">" part the fields, so a ">" or a few spaces inside a path or mask do not
// split it.
const QString fileSetSpacer = QString(90, QLatin1Char(' ')) + QLatin1Char('>');
const QString fileSetLineBreak = QStringLiteral("\r\n");
const QString everyFile = QStringLiteral("*");
constexpr int fileSetFieldCount = 4;

// The page's layout, in twips of FilesFrame.
constexpr double filesListWidth = 4095;
constexpr double filesListHeight = 2835;
constexpr double filesButtonLeft = 4335;
constexpr double filesButtonWidth = 1935;
constexpr double filesButtonHeight = 375;

QString joinFileSetFields(const FileSetFields& fields)
{
    return fields[0] + fileSetSpacer + fields[1] + fileSetSpacer + fields[2] + fileSetSpacer + fields[3];
}

} // namespace

// An empty line yields one part and is refused like any other count but four. The fields are, in
// order, description, kind, the source's path or number, and mask.
std::optional<FileSetFields> splitFileSetLine(const QString& line)
{
    const QStringList parts = line.split(fileSetSpacer);
    if (parts.size() != fileSetFieldCount)
        return std::nullopt;
    return FileSetFields { parts[0], parts[1], parts[2], parts[3] };
}

// fields is taken by value because pvDescribeFileSet works on it in place; the caller's copy stays
// as it was.
QString describedFileSetLine(FileSetFields fields)
{
    pvDescribeFileSet(fields);
    return joinFileSetFields(fields);
}

FileSetPage::FileSetPage(OptionsForm& form)
    : QObject(&form)
    , FilesAddButt(form.FilesFrame, QStringLiteral("FilesAddButt"))
    , m_form(form)
{
    setObjectName(QStringLiteral("FileSetPage"));
    ui::PictureBox* panel = form.FilesFrame;
    FilesList = ui::placeControl<ui::ListBox>(panel, "FilesList", 120, 120, filesListWidth, filesListHeight);
    // The spacer moves all but the description out of sight: no scrolling brings it back.
    FilesList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The lines are far wider than the list; eliding would put an ellipsis into the visible part.
    FilesList->setTextElideMode(Qt::ElideNone);
    FilesList->show();
    for (int16_t i = 0; i < 3; ++i)
        ui::placeMember(FilesAddButt, i, panel, filesButtonLeft, 120 + i * 450.0, filesButtonWidth, filesButtonHeight);
    // Hidden: at 120 + 2 * 450 = 1020 it would overlap FilesMaskButt at 1140. FilesAddButt_Click
    // does nothing for index 2.
    FilesAddButt(2)->hide();
    FilesMaskButt = ui::placeControl<ui::Button>(
        panel, "FilesMaskButt", filesButtonLeft, 1140, filesButtonWidth, filesButtonHeight);
    FilesDelButt = ui::placeControl<ui::Button>(
        panel, "FilesDelButt", filesButtonLeft, 1590, filesButtonWidth, filesButtonHeight);
    FilesMaskButt->show();
    FilesDelButt->show();

    FilesAddButt.on(&ui::Button::Click, this, &FileSetPage::FilesAddButt_Click);
    ui::on(FilesMaskButt, &ui::Button::Click, this, &FileSetPage::FilesMaskButt_Click);
    ui::on(FilesDelButt, &ui::Button::Click, this, &FileSetPage::FilesDelButt_Click);
}

void FileSetPage::setup()
{
    m_form.setCaption(txGetText(2240, 0));
    m_form.MainTab->AddTab(txGetText(2240, 1), QStringLiteral("fileset"));
    for (int16_t i = 0; i < 3; ++i)
        glSetCaptionOnPanel(*FilesAddButt(i), txGetText(2248, i));
    glSetCaptionOnPanel(*FilesMaskButt, txGetText(2250, 0));
    glSetCaptionOnPanel(*FilesDelButt, txGetText(2250, 1));
}

void FileSetPage::FilesSetList(const QString& fileSet)
{
    // Cleared before the test, so an empty file set also empties a list filled earlier on this
    // form.
    FilesList->Clear();
    if (fileSet.isEmpty())
        return;
    for (const QString& line : fileSet.split(fileSetLineBreak))
        if (const std::optional<FileSetFields> fields = splitFileSetLine(line))
            FilesList->AddItem(describedFileSetLine(*fields));
}

// Lines are joined with CR LF between them and none at the end, as FilesSetList splits them; an
// empty list gives an empty string.
QString FileSetPage::FilesGetFromList() const
{
    QStringList lines;
    for (int i = 0; i < FilesList->ListCount(); ++i)
        lines << FilesList->List(i);
    return lines.join(fileSetLineBreak);
}

void FileSetPage::FilesAddButt_Click(int16_t index)
{
    if (index == 0)
        addSourceFile();
    else if (index == 1)
        addRecordAttachments();
}

void FileSetPage::addSourceFile()
{
    const QString path = suInputBox(txGetText(2242, 0), QString(), false, QStringLiteral("*.*"));
    // A cancel is told by dialogCancelled, not by the returned text, so both are tested.
    if (gProgram.dialogCancelled == QLatin1String("1") || path.isEmpty())
        return;
    // The "-" holds the description's place until addLine has the fields described.
    addLine({ QStringLiteral("-"), fileSetKindFile, path, everyFile });
}

void FileSetPage::addRecordAttachments()
{
    const int16_t choice
        = suAskThreeChoices(txGetText(2244, 0), txGetText(2244, 1), txGetText(2244, 2), txGetText(2244, 3));
    if (choice == 0) {
        addLine({ QStringLiteral("-"), fileSetKindCurrentRecord, QString(), everyFile });
    } else if (choice == 1) {
        int32_t recordId = 0;
        int32_t anyForm = -1;
        int32_t noFolder = 0;
        QString recordList;
        const QString picked
            = suPickRecord(recordId, RecordData {}, anyForm, QString(), noFolder, false, false, QString(), recordList);
        // toInt gives 0 for text that is no number, so one test covers that and an empty answer.
        const int32_t id = picked.toInt();
        if (gPickerCancelTag == QLatin1String("1") || id <= 0)
            return;
        addLine({ QStringLiteral("-"), fileSetKindRecord, QString::number(id), everyFile });
    } else if (choice == 2) {
        const int32_t queryId = suPickQuery(-1, QString(), QString(), -1, false);
        if (queryId <= 0)
            return;
        addLine({ QStringLiteral("-"), fileSetKindQuery, QString::number(queryId), everyFile });
    }
}

// A line equal to one of the list is refused; a new one goes to the end.
void FileSetPage::addLine(const FileSetFields& fields)
{
    // The list holds described lines, so the new one is described before comparing. The mask is
    // part of the text: the same path with another mask counts as a new line.
    const QString line = describedFileSetLine(fields);
    for (int i = 0; i < FilesList->ListCount(); ++i) {
        if (FilesList->List(i) == line) {
            suMsgBox(txGetText(2246, 0), MsgBoxOkOnly | MsgBoxInformation);
            return;
        }
    }
    FilesList->AddItem(line);
    FilesList->setListIndex(FilesList->ListCount() - 1);
}

void FileSetPage::FilesMaskButt_Click()
{
    const int selected = FilesList->ListIndex();
    std::optional<FileSetFields> fields;
    if (selected >= 0)
        fields = splitFileSetLine(FilesList->List(selected));
    // No selection and a line that does not split into four fields end in the same message.
    if (!fields) {
        suMsgBox(txGetText(2246, 1), MsgBoxOkOnly | MsgBoxInformation);
        return;
    }
    // Cancel answers the mask as it was; an empty mask takes every file, as "*" does.
    const QString mask = suInputBox(txGetText(2246, 2), (*fields)[3]);
    (*fields)[3] = mask.isEmpty() ? everyFile : mask;
    FilesList->setList(selected, describedFileSetLine(*fields));
}

void FileSetPage::FilesDelButt_Click()
{
    const int selected = FilesList->ListIndex();
    if (selected < 0) {
        ui::Beep();
        return;
    }
    FilesList->RemoveItem(selected);
}

void installFileSetDialog()
{
    // An empty optional means no form was free or the dialog was cancelled; a confirmed empty list
    // comes back as an empty string, which the caller can tell apart.
    setFileSetDialog([](const QString& fileSet) -> std::optional<QString> {
        OptionsForm* window = takeFreeOptionsForm();
        if (!window)
            return std::nullopt;
        initOptionsMode(*window, optionsFileSetMode);
        window->fileSet->FilesSetList(fileSet);
        window->Show(true, nullptr);
        if (window->CancelButt->Tag() == QLatin1String("1"))
            return std::nullopt;
        return window->fileSet->FilesGetFromList();
    });
}

} // namespace korva
