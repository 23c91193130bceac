/*
 * Sorts dropped data into files, plain text and the program's own record drags. Files are attached
 * to the current record after checks of rights and capacity, and text goes to the keyword parser.
 * Record drags are recognised by a token that markRecordListDrag writes and isRecordListDrag
 * compares, both taking it from runToken.
 */
#include "mainwindow/RecordDrops.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/ProgramGlobals.h"
#include "parser/KeywordParse.h"
#include "store/Attachments.h"
#include "store/Database.h"
#include "store/FileChecks.h"
#include "store/RecordData.h"

#include <QMimeData>
#include <QUuid>
#include <QUrl>

namespace korva {

namespace {

constexpr int rightChangeRecords = 2;
constexpr int rightAddAttachments = 48;

QStringList droppedFiles(const QMimeData& data)
{
    QStringList files;
    for (const QUrl& url : data.urls()) {
        // Web addresses and other non-local links are left out, so a drop of only such links
        // counts as having no files.
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

const QByteArray& runToken()
{
    // Created on first use and then kept, so marking and checking see the same bytes throughout
    // the run.
    static const QByteArray token = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    return token;
}

} // namespace

void markRecordListDrag(QMimeData& data)
{
    data.setData(QString::fromLatin1(recordListMimeType), runToken());
}

QMimeData* recordListData()
{
    auto* data = new QMimeData;
    markRecordListDrag(*data);
    return data;
}

bool isRecordListDrag(const QMimeData& data)
{
    // Data without this type yields an empty array, which cannot equal the token.
    return data.data(QString::fromLatin1(recordListMimeType)) == runToken();
}

bool qeDropFilesOnRecord(const QMimeData& data)
{
    if (!suHasRight(rightChangeRecords) || !suHasRight(rightAddAttachments))
        return false;
    const QStringList files = droppedFiles(data);
    if (files.isEmpty() || !qeCanAddAttachments(gDatabase.curRecord, int32_t(files.size())))
        return false;
    // A refusal of the record (a full disk) would be told again for every further file.
    for (const QString& file : files) {
        if (neCheckFile(file, true, true, false)
            && qeAttachFile(gDatabase.curRecord, file) == AttachOutcome::RecordRefused)
            break;
    }
    // Means the drop was taken up, not that each file was attached: some may have been skipped or
    // refused.
    return true;
}

void qeOleDrop(const QMimeData& data, bool force, const QString& sourceName)
{
    if (!force && gDatabase.curRecord.Id == -1)
        return;
    // With force set and no record shown, attaching is skipped but the text below is still
    // handled.
    if (gDatabase.curRecord.Id != -1)
        qeDropFilesOnRecord(data);
    // Plain text only: Qt also counts dropped files as text.
    if (!data.hasFormat(QStringLiteral("text/plain")))
        return;
    const QString text = data.text();
    if (text.isEmpty()) {
        if (sourceName == QLatin1String("mainlist"))
            suMsgBox(txGetText(516, 0), MsgBoxInformation);
    } else if (!isRecordListDrag(data)) {
        ieParseByKeywords(text, gDatabase.curRecord);
    }
}

} // namespace korva
