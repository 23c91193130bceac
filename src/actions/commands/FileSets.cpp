#include "actions/commands/FileSets.h"

#include "actions/FileSetDescription.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "base/Paths.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "common/WildcardMask.h"
#include "query/SavedQueryRecords.h"
#include "store/Attachments.h"
#include "store/FileElements.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace korva {

namespace {

const QString crlf = QStringLiteral("\r\n");

// What ends a collection early: the number and description the user is shown.
struct FileSetFailure {
    int number;
    QString description;
};

// The list of paths being filled: the count is where the next path goes.
class PathList {
public:
    PathList(int16_t& count, QStringList& paths)
        : m_count(count)
        , m_paths(paths)
    {
        m_count = std::max<int16_t>(m_count, 0);
    }

    bool full() const { return m_count >= fileSetMaxFiles; }

    void add(const QString& path)
    {
        while (m_paths.size() < m_count)
            m_paths.append(QString());
        if (m_paths.size() > m_count)
            m_paths[m_count] = path;
        else
            m_paths.append(path);
        ++m_count;
    }

private:
    int16_t& m_count;
    QStringList& m_paths;
};

bool matchesAnyMask(const QString& name, const QString& masks)
{
    const QStringList alternatives = masks.split(u'|');
    return std::any_of(alternatives.begin(), alternatives.end(),
        [&name](const QString& mask) { return glMatchMask(name, mask, true); });
}

int32_t idArgument(const QString& argument)
{
    bool ok = false;
    const int32_t id = argument.trimmed().toInt(&ok);
    if (!ok)
        throw FileSetFailure { 13, QStringLiteral("Type mismatch") };
    return id;
}

// The record's attachments whose names match the mask, each written to the temporary folder
// under its own name (or a free variant of it).
void collectAttachments(const RecordData& record, const QString& mask, PathList& list)
{
    const QString attachments = qeGetData(record, fieldAttachments);
    const int32_t count = attachmentCount(attachments);
    for (int32_t i = 0; i < count; ++i) {
        const QString from = ParGet(attachments, QStringLiteral("file%1addedfrom").arg(i));
        if (matchesAnyMask(glFileName(from), mask)) {
            const QString path
                = neExtractFileValue(attachments, i, QString(), QStringLiteral("try_save_old_name"));
            if (path.isEmpty())
                txLogEvent(QStringLiteral("File set: attachment %1 of record %2 (%3) could not be written")
                               .arg(i + 1)
                               .arg(record.Id)
                               .arg(glFileName(from)),
                    QStringLiteral("warning"));
            else
                list.add(path);
        }
        if (list.full())
            return;
    }
}

void collectRecordById(const QString& argument, const QString& mask, PathList& list)
{
    const int32_t id = idArgument(argument);
    RecordData record;
    // A record that is missing, damaged or not readable by the user adds nothing.
    if (!neLoadQeRec(id, record, false, true)) {
        txLogEvent(QStringLiteral("File set: record %1 cannot be read; its attachments are left out").arg(id),
            QStringLiteral("warning"));
        return;
    }
    collectAttachments(record, mask, list);
}

// The normal files the argument names (a folder, or a folder and a wildcard name), in the order
// of the listing, that match the mask. Stored sets may name folders with "\".
void collectFiles(const QString& argument, const QString& mask, PathList& list)
{
    // An empty argument names nothing (not the working folder of the program).
    if (argument.trimmed().isEmpty())
        return;
    const QString path = QString(argument).replace(u'\\', u'/');
    const QFileInfo named(path);
    const bool folder = path.endsWith(u'/') || named.isDir();
    const QString dir = folder ? path : glFileDir(path);
    const QString pattern = folder ? QString() : named.fileName();
    const QDir listing(dir.isEmpty() ? QStringLiteral(".") : dir);
    if (!listing.exists())
        throw FileSetFailure { 76, QStringLiteral("Path not found") };
    if (!QFileInfo(listing.path()).isReadable())
        throw FileSetFailure { 75, QStringLiteral("Path/File access error") };
    const QStringList names = listing.entryList(
        pattern.isEmpty() ? QStringList() : QStringList { pattern }, QDir::Files, QDir::Name);
    const QString prefix = folder && !dir.endsWith(u'/') ? dir + u'/' : dir;
    for (const QString& name : names) {
        if (!matchesAnyMask(name, mask))
            continue;
        list.add(prefix + name);
        if (list.full())
            return;
    }
}

// The entries of the query's records, one "rec_by_id" entry each, in the order the query shows
// them; none (after a message) when there is no such query.
QStringList queryEntries(const QString& argument, const QString& mask, RecordData& current, VarStore& vars)
{
    const int32_t index = qeFindSavedQuery(idArgument(argument), true);
    if (index < 0) {
        suMsgBox(QStringLiteral("Error: Query for record attachments was not found"), MsgBoxExclamation);
        return {};
    }
    QueryRecords found;
    qeSavedQueryRecords(index, found, vars, current, noPromptValue, noPromptValue);
    QStringList entries;
    const QString separator = fileSetFieldSeparator();
    for (int32_t i = 0; i < found.count; ++i) {
        const bool ordered = size_t(i) < found.order.size();
        const int32_t at = ordered ? found.order[size_t(i)] : i;
        if (at < 0 || size_t(at) >= found.ids.size())
            continue;
        entries << QStringLiteral("-") + separator + QStringLiteral("rec_by_id") + separator
                + QString::number(found.ids[size_t(at)]) + separator + mask;
    }
    return entries;
}

QString fileSetEntry(const QString& kind, const QString& argument)
{
    const QString separator = fileSetFieldSeparator();
    return QStringLiteral("-") + separator + kind + separator + argument + separator + QStringLiteral("*");
}

} // namespace

void ieCollectFileSet(
    const QString& fileSet, RecordData& record, int16_t& count, QStringList& paths, VarStore& vars)
{
    PathList list(count, paths);
    if (fileSet.isEmpty() || list.full())
        return;
    QStringList entries = fileSet.split(crlf);
    try {
        // Query entries add their records' entries at the end, so the list grows while it is read.
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (!entries[i].contains(fileSetFieldSeparator()))
                continue;
            const FileSetFields fields = fileSetFields(entries[i]);
            const QString& kind = fields[1];
            if (kind == QLatin1String("current_rec"))
                collectAttachments(record, fields[3], list);
            else if (kind == QLatin1String("rec_by_id"))
                collectRecordById(fields[2], fields[3], list);
            else if (kind == QLatin1String("file"))
                collectFiles(fields[2], fields[3], list);
            else if (kind == QLatin1String("recs_by_query"))
                entries << queryEntries(fields[2], fields[3], record, vars);
            if (list.full())
                return;
        }
    } catch (const FileSetFailure& failure) {
        suMsgBox(QStringLiteral("Error while creating fileset: ") + crlf + QString::number(failure.number)
                + QStringLiteral(": ") + failure.description,
            MsgBoxOkOnly);
    }
}

void ieConvertMailAttachSettings(QString& settings)
{
    if (!ParGet(settings, QStringLiteral("fileset")).isEmpty())
        return;
    QStringList entries;
    const QString folders = ParGet(settings, QStringLiteral("mail_add_files"));
    if (!folders.isEmpty()) {
        for (const QString& line : folders.split(crlf)) {
            const qsizetype marker = line.indexOf(u'>');
            if (line.trimmed().isEmpty())
                continue;
            if (marker < 0)
                entries << fileSetEntry(QStringLiteral("file"), line);
            else
                suMsgBox(
                    glFillPlaceholder(txGetText(2246, 3), line.left(marker).trimmed()), MsgBoxExclamation);
        }
    }
    if (ParGetNum(settings, QStringLiteral("mail_add_rec_att")) != 0)
        entries << fileSetEntry(QStringLiteral("current_rec"), QString());
    ParSet(settings, QStringLiteral("fileset"), entries.join(crlf));
}

} // namespace korva
