/*
 * Turns the tables of an OpenDocument spreadsheet into OutsideSheet values and back. Reading takes
 * content.xml out of the zip archive, walks it with one forward-only XML reader, builds a grid of
 * cells for each table and hands that to outsideSheetFromGrid. The reading functions share this
 * reader, and on success each leaves it at the end of the element it was given; otherwise its
 * caller would lose its place in the nesting. Writing builds the manifest and the content in
 * memory and passes them to writeZipArchive. The codec keeps no state of its own: limits that span
 * tables travel as arguments.
 */
#include "actions/OutsideOdsFile.h"

#include "actions/SpreadsheetCells.h"
#include "actions/ZipArchive.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace korva {

namespace {

// Attributes are looked up by these URIs and not by prefix, so a document that binds other
// prefixes to them reads the same.
const QString officeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString tableNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString textNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString manifestNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
// Stands in two places of a written file, the mimetype entry and the manifest's root entry, which
// have to agree.
const QByteArray odsMimeType = QByteArrayLiteral("application/vnd.oasis.opendocument.spreadsheet");

// Documents repeat empty rows and cells up to the sheet's end; only repeats followed by a value
// are made real, and no sheet grows beyond these.
constexpr qint64 odsMaxRows = 1048576;
// Compared with a row's cells up to its last value, so a run of empty cells at the row's end does
// not count, however long.
constexpr qint64 odsMaxColumns = 16384;
// Row groups inside row groups: the reader follows them by recursion, so their nesting is held
// to a depth no sheet needs.
constexpr int odsMaxRowGroupDepth = 64;

// "PT12H30M05S" (hours may exceed 24 in durations; they are taken modulo a day).
QTime readDuration(const QString& text)
{
    // A sign and a day count are accepted but not captured, so they do not change the result.
    // Hours, minutes and seconds must all be present.
    static const QRegularExpression form(QStringLiteral(R"(^-?P(?:\d+D)?T(\d+)H(\d+)M(\d+(?:\.\d+)?)S$)"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return {};
    // Seconds are rounded to the nearest whole: PT12H30M05.5S gives 43200 + 1800 + 6 = 45006,
    // which is 12:30:06. PT25H00M00S gives 90000, and modulo 86400 leaves 3600, which is 01:00:00.
    const qint64 seconds = m.captured(1).toLongLong() * 3600 + m.captured(2).toLongLong() * 60 + qint64(m.captured(3).toDouble() + 0.5);
    return QTime(0, 0).addSecs(int(seconds % 86400));
}

// The parts in single quotes are literal letters: five past nine in the morning becomes
// PT09H05M00S, a form readDuration takes back. Milliseconds are dropped.
QString writeDuration(const QTime& time) { return time.toString(QStringLiteral("'PT'HH'H'mm'M'ss'S'")); }

// The text of a <text:p>: its characters, <text:s text:c="n"/> as n blanks, tabs and breaks.
QString paragraphText(QXmlStreamReader& xml)
{
    QString text;
    // The reader stands on the paragraph's start, which counts as depth 1, so the loop ends on the
    // matching end element. Text inside nested spans passes through the same loop and joins in
    // document order. Broken XML ends the loop through atEnd.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters()) {
            text += xml.text();
        } else if (xml.isStartElement()) {
            ++depth;
            if (xml.name() == QLatin1String("s")) {
                // A missing count converts to 0 and is raised to 1, the single blank. The upper
                // bound keeps a few bytes of XML from asking for a huge string.
                const int count = xml.attributes().value(textNs, QLatin1String("c")).toInt();
                text += QString(qBound(1, count, 1000), QLatin1Char(' '));
            } else if (xml.name() == QLatin1String("tab")) {
                text += QLatin1Char('\t');
            } else if (xml.name() == QLatin1String("line-break")) {
                text += QLatin1Char('\n');
            }
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    return text;
}

// The value of the <table:table-cell> the reader is on; its paragraphs are read to its end.
QVariant readOdsCell(QXmlStreamReader& xml)
{
    // Taken before the paragraphs are read, because the reader's attributes belong to the element
    // it stands on at that moment.
    const QXmlStreamAttributes a = xml.attributes();
    const QString type = a.value(officeNs, QLatin1String("value-type")).toString();
    QStringList paragraphs;
    // Runs for every value type, as it also brings the reader to the cell's end. Children other
    // than paragraphs are skipped along with their text.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("p"))
            paragraphs << paragraphText(xml);
        else
            xml.skipCurrentElement();
    }
    // The number comes from the attribute, not from the paragraphs, which show it formatted: a
    // percentage shown as 12% arrives as 0.12.
    if (type == QLatin1String("float") || type == QLatin1String("percentage") || type == QLatin1String("currency"))
        return a.value(officeNs, QLatin1String("value")).toDouble();
    if (type == QLatin1String("boolean"))
        return a.value(officeNs, QLatin1String("boolean-value")) == QLatin1String("true");
    if (type == QLatin1String("date")) {
        const QString text = a.value(officeNs, QLatin1String("date-value")).toString();
        if (text.size() <= 10)
            return QDate::fromString(text, Qt::ISODate);
        // The form yyyy-MM-ddTHH:mm:ss is 19 characters long, so a fraction of a second or a zone
        // behind it is cut off.
        return QDateTime::fromString(text.left(19), Qt::ISODate);
    }
    if (type == QLatin1String("time"))
        return readDuration(a.value(officeNs, QLatin1String("time-value")).toString());
    // The attribute wins when present, since it holds the exact text; otherwise the paragraphs are
    // joined with line breaks. A string cell with neither is still a valid, empty text and not a
    // missing cell.
    if (type == QLatin1String("string"))
        return a.hasAttribute(officeNs, QLatin1String("string-value")) ? a.value(officeNs, QLatin1String("string-value")).toString()
                                                                       : paragraphs.join(QLatin1Char('\n'));
    // A cell without a value type, or with one not listed above, counts as missing even if it has
    // paragraphs.
    return {};
}

// A repeat beyond the largest sheet is taken as that, so that counts stay far from overflow.
qint64 odsRepeatOf(const QXmlStreamReader& xml, const char* attribute)
{
    // A missing or unreadable attribute converts to 0, which the clamp raises to 1: one plain row
    // or cell.
    const qint64 n = xml.attributes().value(tableNs, QLatin1String(attribute)).toLongLong();
    return std::clamp<qint64>(n, 1, odsMaxRows);
}

// Reads the rows of the <table:table> (or row group, depth levels down) the reader is on.
bool readOdsTable(QXmlStreamReader& xml, std::vector<OutsideRow>& grid, qint64& width, QString& error, qint64 cellsBefore,
    int depth = 0)
{
    qint64 pendingRows = 0; // empty rows not yet made real
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("table-row-group") || xml.name() == QLatin1String("table-rows")
            || xml.name() == QLatin1String("table-header-rows")) {
            if (depth + 1 > odsMaxRowGroupDepth) {
                error = QStringLiteral("The row groups nest deeper than %1 levels.").arg(odsMaxRowGroupDepth);
                return false;
            }
            // The group's rows go into the same grid and widen the same width, so the size check
            // below covers them together with the rows outside the group. cellsBefore passes
            // unchanged, as it counts earlier tables only.
            if (!readOdsTable(xml, grid, width, error, cellsBefore, depth + 1))
                return false;
            continue;
        }
        if (xml.name() != QLatin1String("table-row")) {
            xml.skipCurrentElement();
            continue;
        }
        const qint64 rowRepeat = odsRepeatOf(xml, "number-rows-repeated");
        OutsideRow row;
        qint64 pendingCells = 0;
        while (xml.readNextStartElement()) {
            // Cells covered by a merged one are read like the others: they hold their columns, and
            // leaving them out would shift the cells to their right.
            if (xml.name() != QLatin1String("table-cell") && xml.name() != QLatin1String("covered-table-cell")) {
                xml.skipCurrentElement();
                continue;
            }
            const qint64 cellRepeat = odsRepeatOf(xml, "number-columns-repeated");
            const QVariant value = readOdsCell(xml);
            if (!value.isValid()) {
                pendingCells += cellRepeat;
                continue;
            }
            // Checked before the row grows, so an oversized repeat allocates nothing. With 3 cells
            // held, 2 pending and a value repeated 4 times, the row would be 9 wide: 3 cells, 2
            // missing ones, then the 4 copies.
            if (qint64(row.size()) + pendingCells + cellRepeat > odsMaxColumns) {
                error = QStringLiteral("A row holds more than %1 cells.").arg(odsMaxColumns);
                return false;
            }
            row.resize(size_t(qint64(row.size()) + pendingCells));
            pendingCells = 0;
            row.insert(row.end(), size_t(cellRepeat), value);
        }
        // Empty here means that no cell had a value, as cells without one are only counted. Such a
        // row takes no memory unless a row with a value follows in the same call.
        if (row.empty()) {
            pendingRows += rowRepeat;
            continue;
        }
        const qint64 rows = qint64(grid.size()) + pendingRows + rowRepeat;
        if (rows > odsMaxRows) {
            error = QStringLiteral("The table holds more than %1 rows.").arg(odsMaxRows);
            return false;
        }
        width = std::max(width, qint64(row.size()));
        // The bound takes each row as wide as the widest, so one wide row can make a long table
        // fail: 5,000 rows with a widest row of 3,000 cells count as 15,000,000, over the limit of
        // 10,000,000, even if the other rows hold one cell each.
        if (!outsideGridFits(rows, width, error, cellsBefore))
            return false;
        grid.resize(size_t(qint64(grid.size()) + pendingRows));
        pendingRows = 0;
        grid.insert(grid.end(), size_t(rowRepeat), row);
    }
    return true;
}

void writeOdsCell(QXmlStreamWriter& xml, const QVariant& value)
{
    xml.writeStartElement(tableNs, QStringLiteral("table-cell"));
    // A missing value still writes its empty cell element, so that the values after it stay in
    // their columns.
    if (!value.isValid()) {
        xml.writeEndElement();
        return;
    }
    const CellNumber number = cellNumberOf(value);
    const QString shown = xmlSafeText(outsideValueText(value));
    // The chosen value type is the one readOdsCell tests for, so booleans, dates and times come
    // back as such. Numbers of whatever type come back as double.
    switch (value.typeId()) {
    case QMetaType::Bool:
        xml.writeAttribute(officeNs, QStringLiteral("value-type"), QStringLiteral("boolean"));
        xml.writeAttribute(officeNs, QStringLiteral("boolean-value"), value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        break;
    case QMetaType::QDate:
        xml.writeAttribute(officeNs, QStringLiteral("value-type"), QStringLiteral("date"));
        xml.writeAttribute(officeNs, QStringLiteral("date-value"), value.toDate().toString(Qt::ISODate));
        break;
    case QMetaType::QDateTime:
        xml.writeAttribute(officeNs, QStringLiteral("value-type"), QStringLiteral("date"));
        // Written without milliseconds or zone, which is as much as readOdsCell takes from a date
        // with a time.
        xml.writeAttribute(officeNs, QStringLiteral("date-value"), value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
        break;
    case QMetaType::QTime:
        xml.writeAttribute(officeNs, QStringLiteral("value-type"), QStringLiteral("time"));
        xml.writeAttribute(officeNs, QStringLiteral("time-value"), writeDuration(value.toTime()));
        break;
    default:
        if (number.IsNumber) {
            xml.writeAttribute(officeNs, QStringLiteral("value-type"), QStringLiteral("float"));
            xml.writeAttribute(officeNs, QStringLiteral("value"), number.Text);
        } else {
            xml.writeAttribute(officeNs, QStringLiteral("value-type"), QStringLiteral("string"));
            // The value itself keeps leading blanks and line breaks that paragraphs would not.
            xml.writeAttribute(officeNs, QStringLiteral("string-value"), shown);
        }
        break;
    }
    // For display only: every type written above has its value in an attribute, and readOdsCell
    // prefers that.
    xml.writeTextElement(textNs, QStringLiteral("p"), shown);
    xml.writeEndElement();
}

QByteArray odsContentXml(const std::vector<OutsideSheet>& sheets)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    // Declared before the first element, the namespaces are written on document-content, and the
    // elements inside reuse their prefixes.
    xml.writeNamespace(officeNs, QStringLiteral("office"));
    xml.writeNamespace(tableNs, QStringLiteral("table"));
    xml.writeNamespace(textNs, QStringLiteral("text"));
    xml.writeStartElement(officeNs, QStringLiteral("document-content"));
    xml.writeAttribute(officeNs, QStringLiteral("version"), QStringLiteral("1.2"));
    xml.writeStartElement(officeNs, QStringLiteral("body"));
    xml.writeStartElement(officeNs, QStringLiteral("spreadsheet"));
    for (const OutsideSheet& sheet : sheets) {
        xml.writeStartElement(tableNs, QStringLiteral("table"));
        xml.writeAttribute(tableNs, QStringLiteral("name"), xmlSafeText(sheet.Name));
        const auto writeRow = [&](const OutsideRow& row) {
            xml.writeStartElement(tableNs, QStringLiteral("table-row"));
            for (const QVariant& value : row)
                writeOdsCell(xml, value);
            xml.writeEndElement();
        };
        // The names go out as the first row, where reading looks for them. A made-up name such as
        // F3 is thereby stored as a real one.
        OutsideRow titles;
        for (const QString& name : sheet.FieldNames)
            titles.push_back(name);
        writeRow(titles);
        for (const OutsideRow& row : sheet.Rows)
            writeRow(row);
        xml.writeEndElement();
    }
    // Also closes the elements still open: spreadsheet, body and document-content.
    xml.writeEndDocument();
    return out;
}

// Lists the document itself and its one content part. A further part added to the archive in write
// needs an entry here too.
QByteArray odsManifestXml()
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    xml.writeNamespace(manifestNs, QStringLiteral("manifest"));
    xml.writeStartElement(manifestNs, QStringLiteral("manifest"));
    xml.writeAttribute(manifestNs, QStringLiteral("version"), QStringLiteral("1.2"));
    const auto entry = [&](const QString& path, const QString& type) {
        xml.writeEmptyElement(manifestNs, QStringLiteral("file-entry"));
        xml.writeAttribute(manifestNs, QStringLiteral("full-path"), path);
        xml.writeAttribute(manifestNs, QStringLiteral("media-type"), type);
    };
    entry(QStringLiteral("/"), QString::fromLatin1(odsMimeType));
    entry(QStringLiteral("content.xml"), QStringLiteral("text/xml"));
    xml.writeEndDocument();
    return out;
}

// Leaves streams() at false, so there is no reading by pieces: the sheets are held with all their
// rows.
class OdsCodec final : public OutsideFileCodec {
public:
    bool read(const QString& path, std::vector<OutsideSheet>& sheets, OutsideDbError& error) const override
    {
        ZipReader zip(path);
        const std::optional<QByteArray> content = zip.isOpen() ? zip.read(QStringLiteral("content.xml")) : std::nullopt;
        if (!content) {
            error = {outsideErrUnreadable, QStringLiteral("\"%1\" is not a readable .ods file: %2").arg(path, zip.error())};
            return false;
        }
        sheets.clear();
        QXmlStreamReader xml(*content);
        QString problem;
        qint64 cellsBefore = 0; // of the tables read so far: the bound is the file's
        while (!xml.atEnd()) {
            xml.readNext();
            // The namespace is compared as well, so that an element of another vocabulary that is
            // also called table is passed over.
            if (!xml.isStartElement() || xml.name() != QLatin1String("table") || xml.namespaceUri() != tableNs)
                continue;
            const QString name = xml.attributes().value(tableNs, QLatin1String("name")).toString();
            std::vector<OutsideRow> grid;
            qint64 width = 0;
            if (!readOdsTable(xml, grid, width, problem, cellsBefore))
                break;
            // Has to come before the next line, which moves the grid away.
            cellsBefore += outsideGridCells(grid);
            sheets.push_back(outsideSheetFromGrid(name, std::move(grid)));
        }
        // Broken XML makes the loops in readOdsTable stop as if the table had ended, and it
        // returns true. Only this question to the reader tells a cut-off document from a complete
        // one. On failure the sheets read so far remain in sheets, so the caller must go by the
        // result.
        if (problem.isEmpty() && xml.hasError())
            problem = xml.errorString();
        if (!problem.isEmpty()) {
            error = {outsideErrUnreadable, QStringLiteral("\"%1\" cannot be read: %2").arg(path, problem)};
            return false;
        }
        return true;
    }

    bool write(const QString& path, const std::vector<OutsideSheet>& sheets, OutsideDbError& error) const override
    {
        std::vector<ZipEntry> entries;
        // The OpenDocument package format wants the mimetype entry first in the archive, so the
        // order of these entries matters.
        entries.push_back({QStringLiteral("mimetype"), odsMimeType, true});
        entries.push_back({QStringLiteral("META-INF/manifest.xml"), odsManifestXml()});
        entries.push_back({QStringLiteral("content.xml"), odsContentXml(sheets)});
        QString problem;
        if (!writeZipArchive(path, entries, problem)) {
            error = {outsideErrWrite, QStringLiteral("\"%1\" cannot be written: %2").arg(path, problem)};
            return false;
        }
        return true;
    }

    bool typed() const override { return true; }
};

} // namespace

std::unique_ptr<OutsideFileCodec> odsFileCodec() { return std::make_unique<OdsCodec>(); }

} // namespace korva
