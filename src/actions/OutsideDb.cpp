/*
 * Converts values between their stored types and texts, and opens an outside source from its
 * connect text. outsideValueText writes a value out, and outsideValueFromText reads a text back by
 * the kind of its column, leaving the parsing to the small readers above it. outsideValueGuessed
 * tries the same readings where a column has no kind yet. openOutsideDb looks at the connect text
 * before the first ";" and hands the file on to the data-file or the SQL side. The connect-string
 * functions share one password pattern, so hiding, reading and replacing a password agree on where
 * it stands.
 */
#include "actions/OutsideDb.h"

#include "actions/OutsideFileDb.h"
#include "actions/OutsideSqlDb.h"
#include "common/DateRead.h"
#include "common/NumberText.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

const QString isoDateForm = QStringLiteral("yyyy-MM-dd");
const QString isoTimeForm = QStringLiteral("HH:mm:ss");

bool readWholeNumber(const QString& text, qlonglong& number)
{
    bool ok = false;
    // The exact reading comes first because a double holds whole numbers exactly only up to 2^53:
    // 9007199254740993 would lose its last digit below.
    number = QLocale::c().toLongLong(text, &ok);
    if (ok)
        return true;
    const double real = QLocale::c().toDouble(text, &ok);
    // A whole-number column takes a fraction rounded, halves to the even neighbour.
    if (!ok || !std::isfinite(real) || std::abs(real) >= 9.2e18)
        return false;
    // The bound of 9.2e18 lies just under the largest qlonglong (about 9.223e18), so this cast
    // cannot overflow. "2.5" gives 2 and "3.5" gives 4.
    number = qlonglong(roundHalfEven(real));
    return true;
}

bool readFlag(const QString& text, bool& flag)
{
    static const QStringList yes{QStringLiteral("true"), QStringLiteral("yes"), QStringLiteral("on")};
    static const QStringList no{QStringLiteral("false"), QStringLiteral("no"), QStringLiteral("off")};
    const QString word = text.toLower();
    if (yes.contains(word) || no.contains(word)) {
        flag = yes.contains(word);
        return true;
    }
    bool ok = false;
    const double number = QLocale::c().toDouble(text, &ok);
    // flag is set to false when the text is no number either, so it means something only when the
    // answer is true.
    flag = ok && number != 0;
    return ok;
}

// An ISO date and time, or a date alone: ISO, or in the locale's short form, as an export
// writes a date field.
QDateTime parseDateTime(const QString& text)
{
    // Qt's ISO form has a "T" at position 10, right after the ten characters of the date:
    // "2024-03-05 14:30:00" becomes "2024-03-05T14:30:00". The change is made in a copy, as the
    // date forms below read the text as it came.
    QString iso = text;
    if (iso.size() > 10 && iso.at(10) == QLatin1Char(' '))
        iso[10] = QLatin1Char('T');
    QDateTime value = QDateTime::fromString(iso, Qt::ISODate);
    if (value.isValid())
        return value;
    QDate day = QDate::fromString(text, isoDateForm);
    if (!day.isValid())
        day = QLocale().toDate(text, shortDateForm());
    // A date alone counts as midnight of that day. An invalid QDateTime is the sign of failure
    // that the callers test for.
    return day.isValid() ? QDateTime(day, QTime(0, 0)) : QDateTime();
}

QTime parseTime(const QString& text)
{
    QTime value = QTime::fromString(text, isoTimeForm);
    // Seconds may be left out: "14:30" fails the first form and gives 14:30:00 by this one.
    if (!value.isValid())
        value = QTime::fromString(text, QStringLiteral("HH:mm"));
    return value;
}

// Key names of passwords in ODBC, PostgreSQL and our own connect strings, and the value (group
// 2); a value in braces (ODBC) may hold ";".
const QRegularExpression& connectPasswordPattern()
{
    // Built once, on the first call. The word boundary keeps the pattern from matching the end of
    // a longer key, such as the PASS in "BYPASS=1". A brace that is never closed takes the value
    // up to the end of the text.
    static const QRegularExpression secret(
        QStringLiteral(R"(\b(PWD|PASSWORD|PASS)\s*=\s*(\{[^}]*\}?|[^;\s]*))"), QRegularExpression::CaseInsensitiveOption);
    return secret;
}

} // namespace

QString outsideValueText(const QVariant& value)
{
    // A text file's cells, and most cells, are texts already.
    if (value.typeId() == QMetaType::QString)
        return value.value<QString>();
    // Null and "" both come out as an empty text, so a caller that must tell them apart has to
    // look at the QVariant.
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return cstr(value.toDouble());
    case QMetaType::QDate:
        return value.toDate().toString(isoDateForm);
    case QMetaType::QTime:
        return value.toTime().toString(isoTimeForm);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(isoDateForm + QLatin1Char(' ') + isoTimeForm);
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

bool outsideValueFromText(OutsideFieldKind kind, const QString& text, QVariant& value)
{
    // Only the parsed kinds use the trimmed text; in Text and Binary columns the spaces around a
    // text belong to the value. Where the answer is false, value is left as it was.
    const QString trimmed = text.trimmed();
    switch (kind) {
    case OutsideFieldKind::Text:
        // A null QString would be bound as Null: the empty text stays a text.
        value = text.isNull() ? QStringLiteral("") : text;
        return true;
    case OutsideFieldKind::Binary:
        value = text.toUtf8();
        return true;
    case OutsideFieldKind::Integer: {
        // A flag word gives 1 or 0, as sources without a flag type keep flags.
        qlonglong number = 0;
        bool flag = false;
        if (readWholeNumber(trimmed, number))
            value = number;
        else if (readFlag(trimmed, flag))
            value = flag ? 1LL : 0LL;
        else
            return false;
        return true;
    }
    case OutsideFieldKind::Real: {
        bool ok = false;
        const double number = QLocale::c().toDouble(trimmed, &ok);
        if (!ok || !std::isfinite(number))
            return false;
        value = number;
        return true;
    }
    case OutsideFieldKind::Boolean: {
        bool flag = false;
        if (!readFlag(trimmed, flag))
            return false;
        value = flag;
        return true;
    }
    case OutsideFieldKind::Date: {
        const QDateTime moment = parseDateTime(trimmed);
        if (!moment.isValid())
            return false;
        // A time of day in the text is dropped: "2024-03-05 14:30:00" gives 2024-03-05.
        value = moment.date();
        return true;
    }
    case OutsideFieldKind::DateTime: {
        const QDateTime moment = parseDateTime(trimmed);
        if (!moment.isValid())
            return false;
        value = moment;
        return true;
    }
    case OutsideFieldKind::Time: {
        const QTime time = parseTime(trimmed);
        if (!time.isValid())
            return false;
        value = time;
        return true;
    }
    }
    return false;
}

QVariant outsideValueGuessed(const QString& text)
{
    // The order decides: a text that reads as a number is never tried as a date. Boolean is left
    // out because readFlag also takes "yes", "on" and numbers; only the words True and False,
    // tested below, become flags, so "yes" stays a text.
    const OutsideFieldKind tries[]
        = {OutsideFieldKind::Real, OutsideFieldKind::DateTime, OutsideFieldKind::Time};
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    for (const OutsideFieldKind kind : tries) {
        QVariant value;
        if (!trimmed.isEmpty() && outsideValueFromText(kind, trimmed, value)) {
            // Midnight with no ":" in the text means that no time was typed: "2024-03-05" becomes
            // a date, while "2024-03-05 00:00" stays a date-time.
            if (kind == OutsideFieldKind::DateTime && value.toDateTime().time() == QTime(0, 0) && !trimmed.contains(u':'))
                return value.toDateTime().date();
            return value;
        }
    }
    // The text goes back untrimmed, since nothing was read from it.
    return text;
}

// An invalid (Null) QVariant has no type of its own and so counts as Text.
OutsideFieldKind outsideKindOf(const QVariant& value) { return outsideKindOfType(value.typeId()); }

OutsideFieldKind outsideKindOfType(int typeId)
{
    switch (typeId) {
    case QMetaType::Bool:
        return OutsideFieldKind::Boolean;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::ULong:
        return OutsideFieldKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return OutsideFieldKind::Real;
    case QMetaType::QDate:
        return OutsideFieldKind::Date;
    case QMetaType::QDateTime:
        return OutsideFieldKind::DateTime;
    case QMetaType::QTime:
        return OutsideFieldKind::Time;
    case QMetaType::QByteArray:
        return OutsideFieldKind::Binary;
    default:
        return OutsideFieldKind::Text;
    }
}

qint64 outsideValueBytes(const QVariant& value)
{
    // Each value counts at least the QVariant itself, so Nulls and numbers add up too. Where a
    // QVariant takes 32 bytes, a text of 10 characters counts 32 + 20 = 52.
    switch (value.typeId()) {
    case QMetaType::QString: return qint64(sizeof(QVariant)) + 2 * value.toString().size();
    case QMetaType::QByteArray: return qint64(sizeof(QVariant)) + value.toByteArray().size();
    default: return qint64(sizeof(QVariant));
    }
}

bool OutsideDb::readRowBatches(const QString& table, size_t batchRows, const OutsideRowSink& take, OutsideDbErrors& errors)
{
    // The fallback for a source that cannot read piecewise: the table is held whole while its
    // batches go out. When take stops, errors stays as readRows left it.
    std::vector<OutsideRow> rows;
    if (!readRows(table, rows, errors))
        return false;
    return outsideRowsInBatches(rows, batchRows, take);
}

bool outsideRowsInBatches(const std::vector<OutsideRow>& rows, size_t batchRows, const OutsideRowSink& take)
{
    // A batch size of 0 is taken as 1; with a step of 0 the loop would never end.
    const size_t step = std::max<size_t>(batchRows, 1);
    std::vector<OutsideRow> batch;
    for (size_t first = 0; first < rows.size(); first += step) {
        const size_t end = std::min(rows.size(), first + step);
        // Each batch is a copy, so take may move the rows out without emptying the caller's. Five
        // rows in batches of 2 go out as 2, 2 and 1; without rows take is not called at all.
        batch.assign(rows.begin() + std::ptrdiff_t(first), rows.begin() + std::ptrdiff_t(end));
        if (!take(batch))
            return false;
    }
    return true;
}

QString outsideConnectForDisplay(const QString& text)
{
    QString shown = text;
    // Replaces the value of each password key, not just the first, and keeps the key as it was
    // written: "PWD={a;b};DSN=x" becomes "PWD=***;DSN=x".
    shown.replace(connectPasswordPattern(), QStringLiteral("\\1=***"));
    return shown;
}

QString outsideConnectPassword(const QString& text) { return connectPasswordPattern().match(text).captured(2); }

QString outsideConnectWithPassword(const QString& text, const QString& password)
{
    const QRegularExpressionMatch found = connectPasswordPattern().match(text);
    if (!found.hasMatch())
        return text;
    // Replaced by position, not by pattern, so that only the first key changes and a "\1" within
    // the password goes in literally. A value from outsideConnectPassword, braces included, can be
    // put back as it is.
    QString changed = text;
    return changed.replace(found.capturedStart(2), found.capturedLength(2), password);
}

std::unique_ptr<OutsideDb> openOutsideDb(const QString& file, const QString& connect, OutsideDbErrors& errors)
{
    errors.clear();
    // Only the part before the first ";" chooses the source: "csv;sep=tab" gives "csv", and
    // "DSN=x;UID=y" gives "dsn=x", which no test below matches, so it goes to the SQL side.
    const QString selector = connect.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    if (selector == QLatin1String("excel 8.0")) {
        errors.push_back({outsideErrFormat, QStringLiteral("The old binary spreadsheet format (.xls) cannot be read; save the "
                                               "file as .xlsx or .ods.")});
        return nullptr;
    }
    if (selector == QLatin1String("csv") || selector == QLatin1String("xlsx") || selector == QLatin1String("ods"))
        return openOutsideFile(file, connect, errors);
    if (selector.isEmpty() || selector == QLatin1String("sqlite")) {
        // SQLite by default makes an empty database when it opens a missing file, so a mistyped
        // path has to be caught before that. A folder is refused as well. Server connect texts
        // pass without this test.
        if (!QFileInfo(file).isFile()) {
            errors.push_back({outsideErrNoFile, QStringLiteral("The file \"%1\" does not exist.").arg(file)});
            return nullptr;
        }
    }
    return openOutsideSql(file, connect, errors);
}

} // namespace korva
