/*
 * Splits a file-set entry into its four fields and words its description from the other three.
 * fileSetFields does the cutting, and pvDescribeFileSet then rewrites field 0 in place from the
 * kind, the value and the mask.
 */
#include "actions/FileSetDescription.h"

#include "actions/ParValueDescription.h"
#include "actions/RecordTitle.h"
#include "base/Paths.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"

#include <QStringList>

namespace korva {

namespace {

constexpr int fileSetPathLength = 50;
constexpr int16_t savedQueryParType = 104;

} // namespace

QString fileSetFieldSeparator()
{
    // The blanks are part of the separator, so a plain ">" inside a value does not cut it.
    return QString(90, u' ') + u'>';
}

FileSetFields fileSetFields(const QString& entry)
{
    FileSetFields fields;
    const QStringList parts = entry.split(fileSetFieldSeparator());
    // Pieces past the fourth are dropped.
    for (size_t i = 0; i < fields.size() && i < size_t(parts.size()); ++i)
        fields[i] = parts[qsizetype(i)];
    return fields;
}

void pvDescribeFileSet(FileSetFields& fields)
{
    const QString& kind = fields[1];
    const QString& value = fields[2];
    if (kind == QLatin1String("current_rec"))
        fields[0] = QStringLiteral("Current Record");
    else if (kind == QLatin1String("file"))
        fields[0] = glPathForDisplay(value, fileSetPathLength);
    else if (kind == QLatin1String("rec_by_id"))
        fields[0] = QStringLiteral("Attachments of '")
            + frRecordTitleById(repRoundToLong(mathSafeVal(value, false))) + u'\'';
    else if (kind == QLatin1String("recs_by_query"))
        fields[0]
            = QStringLiteral("Attachments by query '") + pvDescribeParValue(savedQueryParType, value) + u'\'';
    // An entry without a mask (an older or damaged one) takes every file.
    const QString& mask = fields[3];
    // A known kind has just rebuilt field 0, so describing the same entry again does not stack a
    // second mask in front.
    if (!mask.isEmpty() && mask != QLatin1String("*"))
        fields[0] = QStringLiteral("Mask '") + mask + QStringLiteral("', ") + fields[0];
}

} // namespace korva
