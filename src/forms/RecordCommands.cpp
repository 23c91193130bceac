/*
 * Carries out the commands on a record's attachments and links, from picking files or records to
 * storing the result. Both lists are kept as text in the record under negative field ids; the
 * attachment manager and the link commands read them with qeGetData and write them back whole with
 * qeSetData. Adding files and adding or deleting links first ask qeCanEditRecord and stop when it
 * refuses. Commands that change a list finish in refreshRecordMenus, so the menus and the main
 * window's record bar follow the new state.
 */
#include "forms/RecordCommands.h"

#include "actions/RecordTitle.h"
#include "base/LanguageTexts.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/ListPicker.h"
#include "dialogs/RecordPicker.h"
#include "dialogs/SmallServices.h"
#include "forms/FormHost.h"
#include "forms/RecordMenus.h"
#include "platform/ui/Button.h"
#include "records/AttachmentManagerForm.h"
#include "records/PickerState.h"
#include "records/SelectFieldForm.h"
#include "store/Attachments.h"
#include "store/CloneRecords.h"
#include "store/FileElements.h"
#include "store/HeadLists.h"
#include "store/IdList.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"

#include <QWidget>

namespace korva {

namespace {

constexpr int32_t recordAttachmentsField = -10;
constexpr int32_t recordLinksField = -20;
// One answer of the file dialog names at most this many files.
constexpr int maxAttachedAtOnce = 501;
// The right to change attachments.
constexpr int attachmentsRight = 48;

// The window's menus follow the record; the main window also redraws its record bar.
void refreshRecordMenus(QWidget* window, RecordData& record)
{
    frBuildRecordMenus(window, record);
    if (isMainWindow(window))
        frDrawRecordBar(record);
}

// The full paths of an open-file answer: one path, or the folder and the file names separated
// by the null character.
QStringList chosenFilePaths(const QString& answer)
{
    if (!answer.contains(QChar(0)))
        return {answer};
    // An answer holding "/docs", "a.txt" and "b.txt" gives "/docs/a.txt" and "/docs/b.txt".
    QStringList parts = answer.split(QChar(0));
    const QString folder = parts.takeFirst();
    QStringList paths;
    for (const QString& name : parts) {
        // Trailing null characters leave empty parts, which are skipped and do not count towards
        // the limit.
        if (name.isEmpty())
            continue;
        if (paths.size() == maxAttachedAtOnce)
            break;
        // A drive root such as "C:\" already ends in a separator and must not get a second one.
        const bool separated = folder.endsWith(u'/') || folder.endsWith(u'\\');
        paths << (separated ? QString(folder + name) : QString(folder + u'/' + name));
    }
    return paths;
}

} // namespace

void elsAddFilesToRecord(QWidget* window, RecordData& record)
{
    if (!frCheckDiskSpace() || !qeCanEditRecord(record, false) || !qeSaveOpenRecord(record.Id))
        return;
    const QString answer = suOpenFileDialog(QStringLiteral("*.*|*.*"), txGetText(1100, 1), true, QString());
    if (answer == QLatin1String("cancel") || answer.isEmpty())
        return;
    // A refused file is told and skipped; a refused record (a full disk) ends the adding.
    for (const QString& path : chosenFilePaths(answer)) {
        if (qeAttachFile(record, path) == AttachOutcome::RecordRefused)
            break;
    }
    // Runs after a broken-off loop too, because files before the refused one may already be
    // attached.
    refreshRecordMenus(window, record);
}

void elsShowAttachmentManager(QWidget* window, RecordData& record)
{
    AttForm& manager = gAttForm();
    // AttFileSS carries the list both ways: it is set before the manager is shown and read back,
    // with the user's changes, once Show returns.
    manager.AttFileSS = qeGetData(record, recordAttachmentsField);
    manager.AttRecID = record.Id;
    manager.AttCanEdit = qeCanEditRecord(record, true) && suHasRight(attachmentsRight);
    manager.SetAttForm();
    if (FormHost* host = formHost(window))
        suSafeSetFocus(host->BackPic);
    manager.Show(true);
    // The database may have been closed while the manager was open; the record is then not written
    // and the menus are not rebuilt.
    if (gDbClosed)
        return;
    if (!qeSetData(record, recordAttachmentsField, manager.AttFileSS, false, QString()))
        return;
    refreshRecordMenus(window, record);
}

void elsOpenAttachment(RecordData& record, int16_t attachment)
{
    const QString list = qeGetData(record, recordAttachmentsField);
    // Attachments are numbered from 0, so with three entries 0 to 2 are accepted and other numbers
    // do nothing.
    if (attachment < 0 || attachment >= attachmentCount(list))
        return;
    const auto elementId = ParGetNum(list, attachmentEntryKey(attachment, QStringLiteral("id")));
    const QString path = neExtractFileValue(list, attachment, QString(), QStringLiteral("try_save_old_name"));
    if (!path.isEmpty())
        qeOpenAttachment(elementId, path, record.Id);
}

void elsAddRecordLink(QWidget* window, RecordData& record)
{
    if (!qeCanEditRecord(record, false))
        return;
    int32_t picked = 0;
    int32_t anyForm = -1;
    int32_t folder = 0;
    QString recordList;
    const QString answer
        = suPickRecord(picked, record, anyForm, QString(), folder, false, false, QString(), recordList);
    if (gPickerCancelTag == QLatin1String("1"))
        return;
    const int32_t id = idFromText(answer);
    if (id <= 0)
        return;
    QString links = qeGetData(record, recordLinksField);
    // When pvAddIdToList answers false, the record is not written and the menus stay as they are.
    if (!pvAddIdToList(links, id))
        return;
    if (!qeSetData(record, recordLinksField, links, false, QString()))
        return;
    elsRefreshLinkMenus(window, record);
}

void elsDeleteRecordLinks(QWidget* window, RecordData& record)
{
    if (!qeCanEditRecord(record, false))
        return;
    std::vector<int32_t> ids;
    int32_t count = 0;
    pvParseIdList(qeGetData(record, recordLinksField), ids, count, QStringLiteral(" "));
    QStringList keys;
    QStringList captions;
    QStringList icons;
    int32_t items = 0;
    // Each key carries the linked record's id, "rrrr42" for record 42, so that suKeyNumber can get
    // the id back from the answer below.
    for (int32_t i = 0; i < count; ++i)
        suAddListItem(keys, captions, icons, items, QStringLiteral("rrrr") + QString::number(ids[size_t(i)]),
            QStringLiteral("\b1") + frRecordTitleById(ids[size_t(i)]), QStringLiteral("dbnext"));
    const QString answer = suPickFromList(
        captions, keys, icons, int16_t(items), true, QString(), txGetText(1181, 0), txGetText(1181, 1));
    // Without this return, a cancelled dialog would go on to overwrite the stored links with
    // whatever the answer holds.
    if (items == 0 || gSelectFieldForm().CancelButt->Tag() == QLatin1String("1"))
        return;
    // The list is built afresh from the keys in the answer: a link whose key is not among them is
    // dropped, and an empty answer clears the field.
    QString links;
    for (const QString& key : answer.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        pvAddIdToList(links, suKeyNumber(key));
    if (!qeSetData(record, recordLinksField, links, false, QString()))
        return;
    refreshRecordMenus(window, record);
}

// Gives other files access to refreshRecordMenus, which is local to this one.
void elsRefreshLinkMenus(QWidget* window, RecordData& record) { refreshRecordMenus(window, record); }

} // namespace korva
