/*
 * Reads and writes .xlsx workbooks, which are zip archives of XML parts, as lists of OutsideSheet.
 * Reading goes from the workbook's sheet list through its relationships to each sheet's part; the
 * shared strings and the style kinds are loaded first, because cells hold only indexes into them.
 * A sheet is gathered as a sparse grid of rows and then handed to outsideSheetFromGrid. Writing
 * builds all parts in memory and passes them to writeZipArchive together, with text stored inline
 * in the cells. On writing, a sheet's position from 1 ties together its part name, relation id and
 * content type.
 */
#include "actions/OutsideXlsxFile.h"

#include "actions/SpreadsheetCells.h"
#include "actions/ZipArchive.h"

#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

// Namespace names are compared as plain text and must match to the letter. relNs serves both
// directions: it finds the id attribute of a sheet on reading, whatever prefix the file uses, and
// qualifies it on writing.
const QString mainNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString relNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString packageRelNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");

// The largest sheet the format allows.
constexpr qint64 xlsxMaxRows = 1048576;
constexpr qint64 xlsxMaxColumns = 16384;

// The cell styles this writer puts in styles.xml, by their index in cellXfs.
enum WrittenStyle { StyleGeneral = 0, StyleDate = 1, StyleDateTime = 2, StyleTime = 3 };

// A sheet as workbook.xml lists it. The name stands there but the part's path does not, so
// RelationId has to be looked up in the workbook's relationships.
struct XlsxSheetRef {
    QString Name;
    QString RelationId;
};

// The text of the current element and its descendants' <t> elements, phonetic runs left out.
QString xlsxItemText(QXmlStreamReader& xml)
{
    QString text;
    // Counts the open elements, starting with the one the reader is on. At 0 the reader stands on
    // that element's end tag, where the callers' loops can carry on with the next sibling.
    int depth = 1;
    bool phonetic = false;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            // The flag covers everything up to the closing rPh, so the t elements inside it are
            // passed over and only counted in depth.
            if (xml.name() == QLatin1String("rPh"))
                phonetic = true;
            else if (xml.name() == QLatin1String("t") && !phonetic)
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements), --depth;
        } else if (xml.isEndElement()) {
            --depth;
            if (xml.name() == QLatin1String("rPh"))
                phonetic = false;
        }
    }
    return text;
}

// The shared strings; bytes counts the part's unpacked size.
std::vector<QString> readSharedStrings(ZipReader& zip, qint64& bytes)
{
    // Cells refer to these strings by position, so an si without text must still add its empty
    // string; otherwise the later indexes would shift. A workbook without this part gives an empty
    // list, which is no error.
    std::vector<QString> strings;
    const std::optional<QByteArray> data = zip.read(QStringLiteral("xl/sharedStrings.xml"));
    if (!data)
        return strings;
    bytes += data->size();
    QXmlStreamReader xml(*data);
    while (!xml.atEnd()) {
        xml.readNext();
        // xlsxItemText joins the pieces of a string split into several formatted runs and leaves
        // the reader on the closing si.
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            strings.push_back(xlsxItemText(xml));
    }
    return strings;
}

// Whether a number format shows a date, a time or both: built-in ids, else the letters of its
// code outside quotes and brackets.
CellTimeKind timeKindOfFormat(int id, const QString& code)
{
    // Built-in formats are known by id alone and need no numFmt entry in the file. They are
    // decided first, so a code that the file gives for one of these ids has no effect.
    if ((id >= 14 && id <= 17) || id == 22)
        return id == 22 ? CellTimeKind::DateTime : CellTimeKind::Date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return CellTimeKind::Time;
    if (code.isEmpty())
        return CellTimeKind::None;
    // Example: "yyyy-mm-dd hh:mm:ss" sets both flags and gives DateTime. "[Red]0.00" sets neither,
    // because the d of Red lies within brackets.
    bool date = false;
    bool time = false;
    bool inQuotes = false;
    int brackets = 0;
    for (const QChar c : code) {
        if (c == QLatin1Char('"'))
            inQuotes = !inQuotes;
        else if (!inQuotes && c == QLatin1Char('['))
            ++brackets;
        else if (!inQuotes && c == QLatin1Char(']'))
            --brackets;
        else if (!inQuotes && brackets == 0) {
            // The letter m is not tested, since it stands for months as well as minutes. The other
            // letters decide: "mm:ss" is a time through its s, "dd/mm" a date through its d.
            const QChar l = c.toLower();
            date = date || l == QLatin1Char('y') || l == QLatin1Char('d');
            time = time || l == QLatin1Char('h') || l == QLatin1Char('s');
        }
    }
    if (date && time)
        return CellTimeKind::DateTime;
    return date ? CellTimeKind::Date : (time ? CellTimeKind::Time : CellTimeKind::None);
}

// The time kind of each cell style (cellXfs) of the workbook.
std::vector<CellTimeKind> readStyleKinds(ZipReader& zip)
{
    // The position in this list is the number that a cell's s attribute holds, so each xf of
    // cellXfs must add exactly one entry, even when its kind is None.
    std::vector<CellTimeKind> kinds;
    const std::optional<QByteArray> data = zip.read(QStringLiteral("xl/styles.xml"));
    if (!data)
        return kinds;
    QHash<int, QString> codes;
    // xf elements also occur in cellStyleXfs. Counting those too would shift the indexes that the
    // cells use.
    bool inCellXfs = false;
    QXmlStreamReader xml(*data);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("numFmt"))
                codes.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                    xml.attributes().value(QLatin1String("formatCode")).toString());
            else if (xml.name() == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                // The code is looked up as the xf is met, which relies on the numFmt elements
                // coming before cellXfs. An id without a code gives an empty string, and
                // timeKindOfFormat then goes by the id alone.
                const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
                kinds.push_back(timeKindOfFormat(id, codes.value(id)));
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    return kinds;
}

// "BC12" gives column 54 (from 0) and row 11 (from 0); false for a malformed reference.
bool readCellReference(QStringView ref, qint64& column, qint64& row)
{
    qsizetype i = 0;
    column = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        // Letters are digits of base 26 that run from 1 to 26, with no zero. For "BC", B gives 2
        // and C gives 2 * 26 + 3 = 55, which becomes 54 once the count starts at 0.
        column = column * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        ++i;
        // Checked within the loop, so that a long run of letters stops early instead of
        // overflowing column. The last column accepted is XFD, which is 16384 here and 16383 after
        // the decrement.
        if (column > xlsxMaxColumns)
            return false;
    }
    bool ok = false;
    row = ref.mid(i).toLongLong(&ok);
    --column;
    --row;
    // At least one letter and a row number from 1 are needed, so "12", "BC" and "A0" all fail. The
    // outputs are already changed by then and mean nothing when the result is false.
    return i > 0 && ok && column >= 0 && row >= 0 && row < xlsxMaxRows;
}

// The reverse of the letter part of readCellReference, from a column counted from 0. The n - 1
// makes up for the missing zero digit: column 54 starts with n = 55, where 54 % 26 = 2 gives C,
// then n = 54 / 26 = 2 gives B, so the result is "BC". Column 25 gives "Z" and column 26 "AA".
QString columnLetters(qint64 column)
{
    QString letters;
    for (qint64 n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(char16_t('A' + (n - 1) % 26)));
    return letters;
}

// The workbook-wide tables that cells index into. It holds references only, so both vectors must
// outlive it; in XlsxCodec::read they are locals declared before it.
struct XlsxCellContext {
    const std::vector<QString>& Strings;
    const std::vector<CellTimeKind>& Styles;
};

// The value of the <c> element the reader is on.
QVariant readXlsxCell(QXmlStreamReader& xml, const XlsxCellContext& context)
{
    const QString type = xml.attributes().value(QLatin1String("t")).toString();
    // A cell without an s attribute gives 0, the first style of cellXfs.
    const int style = xml.attributes().value(QLatin1String("s")).toInt();
    QString raw;
    bool hasValue = false;
    QString inlineText;
    bool hasInline = false;
    // Runs to the closing c, so the caller's loop finds the next cell. The type is applied only
    // afterwards, when both possible places of a value have been seen. Other children, such as the
    // formula, are skipped; for a formula cell the result stored in v counts.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("v")) {
            raw = xml.readElementText();
            hasValue = true;
        } else if (xml.name() == QLatin1String("is")) {
            inlineText = xlsxItemText(xml);
            hasInline = true;
        } else {
            xml.skipCurrentElement();
        }
    }
    if (type == QLatin1String("inlineStr"))
        return hasInline ? QVariant(inlineText) : QVariant();
    // A cell that has only a style is empty. The invalid QVariant tells the caller not to store
    // it.
    if (!hasValue)
        return {};
    if (type == QLatin1String("s")) {
        // For type s the v element holds a position in the shared strings, not the text. A
        // position outside the list gives an empty cell and does not fail the sheet.
        const qsizetype index = raw.toLongLong();
        return index >= 0 && size_t(index) < context.Strings.size() ? QVariant(context.Strings[size_t(index)]) : QVariant();
    }
    if (type == QLatin1String("b"))
        return raw.trimmed() == QLatin1String("1");
    // Type str is the text result of a formula and e an error such as #DIV/0!; both keep their
    // text unchanged.
    if (type == QLatin1String("str") || type == QLatin1String("e"))
        return raw;
    bool ok = false;
    const double number = raw.toDouble(&ok);
    // Text that does not parse as a number is kept as text, so the content is not lost.
    if (!ok)
        return raw;
    // Dates and times are stored as plain numbers; only the style tells them apart. A style index
    // outside the list counts as no time kind.
    const CellTimeKind kind = style >= 0 && size_t(style) < context.Styles.size() ? context.Styles[size_t(style)] : CellTimeKind::None;
    return cellValueOfSerial(number, kind);
}

// Fills grid so that its indexes are the sheet's row and column from 0. Rows missing from the XML
// stay as empty rows, and a row's vector reaches only to its last cell with a value. On false,
// grid may hold part of the sheet. cellsBefore is the count of the sheets already read, so the
// limit applies to the whole file.
bool readXlsxSheet(const QByteArray& data, const XlsxCellContext& context, std::vector<OutsideRow>& grid, QString& error,
    qint64 cellsBefore)
{
    QXmlStreamReader xml(data);
    qint64 nextRow = 0;
    qint64 width = 0; // the widest row so far
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("row"))
            continue;
        const QStringView rowRef = xml.attributes().value(QLatin1String("r"));
        // The r attribute is optional; a row without it follows the one before. Text that is no
        // number parses to 0 and becomes -1, which the range check rejects.
        const qint64 row = rowRef.isEmpty() ? nextRow : rowRef.toLongLong() - 1;
        if (row < 0 || row >= xlsxMaxRows) {
            error = QStringLiteral("A row number is out of range.");
            return false;
        }
        nextRow = row + 1;
        if (grid.size() <= size_t(row)) {
            // Asked before the resize, because a single row element with a high number would
            // otherwise allocate all the rows up to it.
            if (!outsideGridFits(row + 1, width, error, cellsBefore))
                return false;
            grid.resize(size_t(row) + 1);
        }
        // The reference stays valid while the cells are read because grid grows only above,
        // between rows.
        OutsideRow& cells = grid[size_t(row)];
        qint64 nextColumn = 0;
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("c")) {
                xml.skipCurrentElement();
                continue;
            }
            // A cell without a reference takes the column after the previous cell. With one, only
            // its column is used; the row element alone decides the row.
            qint64 column = nextColumn;
            qint64 ignoredRow = 0;
            const QStringView ref = xml.attributes().value(QLatin1String("r"));
            if (!ref.isEmpty() && !readCellReference(ref, column, ignoredRow)) {
                error = QStringLiteral("A cell reference is malformed.");
                return false;
            }
            // Advanced before the empty check below, so an empty cell still takes up its column.
            nextColumn = column + 1;
            const QVariant value = readXlsxCell(xml, context);
            if (!value.isValid())
                continue;
            if (cells.size() <= size_t(column)) {
                // The bound is taken on the full rectangle of rows by widest row, although short
                // rows use less memory. With 1000 rows, one value in column index 99 makes width
                // 100, and 1000 and 100 are passed to the check.
                width = std::max(width, column + 1);
                if (!outsideGridFits(qint64(grid.size()), width, error, cellsBefore))
                    return false;
                cells.resize(size_t(column) + 1);
            }
            cells[size_t(column)] = value;
        }
    }
    // Malformed XML also ends the loop, since atEnd turns true on an error. Without this test a
    // truncated sheet would pass as a shorter one.
    if (xml.hasError()) {
        error = xml.errorString();
        return false;
    }
    // Styled rows without values at the end are no rows.
    while (!grid.empty() && grid.back().empty())
        grid.pop_back();
    return true;
}

// Turns a relationship target into an entry name of the archive. Targets are relative to the
// folder of the workbook part: "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml". A
// leading slash means the archive root and is dropped, since entry names have none.
QString targetPath(const QString& target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return QStringLiteral("xl/") + target;
}

// Holds no state: read and write work on their arguments and locals alone, so one codec can serve
// any number of files in turn.
class XlsxCodec final : public OutsideFileCodec {
public:
    bool read(const QString& path, std::vector<OutsideSheet>& sheets, OutsideDbError& error) const override
    {
        ZipReader zip(path);
        // Each step runs only if the one before succeeded, so the single test of rels covers an
        // archive that does not open and either part missing. It also guarantees that workbook has
        // a value when it is dereferenced below.
        const std::optional<QByteArray> workbook = zip.isOpen() ? zip.read(QStringLiteral("xl/workbook.xml")) : std::nullopt;
        const std::optional<QByteArray> rels = workbook ? zip.read(QStringLiteral("xl/_rels/workbook.xml.rels")) : std::nullopt;
        if (!rels) {
            error = {outsideErrUnreadable, QStringLiteral("\"%1\" is not a readable .xlsx file: %2").arg(path, zip.error())};
            return false;
        }
        // Kept in the order of workbook.xml, which is the order of the resulting sheets; the part
        // names need not follow it.
        std::vector<XlsxSheetRef> refs;
        QXmlStreamReader wb(*workbook);
        while (!wb.atEnd()) {
            wb.readNext();
            if (wb.isStartElement() && wb.name() == QLatin1String("sheet"))
                refs.push_back({wb.attributes().value(QLatin1String("name")).toString(), wb.attributes().value(relNs, QLatin1String("id")).toString()});
        }
        QHash<QString, QString> targets;
        QXmlStreamReader rx(*rels);
        while (!rx.atEnd()) {
            rx.readNext();
            if (rx.isStartElement() && rx.name() == QLatin1String("Relationship"))
                targets.insert(rx.attributes().value(QLatin1String("Id")).toString(), rx.attributes().value(QLatin1String("Target")).toString());
        }
        qint64 bytesRead = 0;
        const std::vector<QString> strings = readSharedStrings(zip, bytesRead);
        const std::vector<CellTimeKind> styles = readStyleKinds(zip);
        const XlsxCellContext context{strings, styles};
        // From here on a failure leaves the sheets read so far in the list, so the result counts
        // only when true is returned. The failure above leaves the caller's list untouched.
        sheets.clear();
        // The bounds are the file's: the cells and the unpacked bytes of all its sheets together.
        qint64 cellsBefore = 0;
        for (const XlsxSheetRef& ref : refs) {
            const std::optional<QByteArray> data = zip.read(targetPath(targets.value(ref.RelationId)));
            std::vector<OutsideRow> grid;
            // Holds the most specific reason known: first the archive's error, then the size
            // message, and finally whatever readXlsxSheet reports.
            QString problem = zip.error();
            bytesRead += data ? data->size() : 0;
            if (bytesRead > outsideMaxPartBytes)
                problem = QStringLiteral("the sheets unpack to more than %1 bytes together.").arg(outsideMaxPartBytes);
            // The order matters: the sheet is parsed only when its data exists and the byte total,
            // shared strings included, is within the limit.
            if (!data || bytesRead > outsideMaxPartBytes || !readXlsxSheet(*data, context, grid, problem, cellsBefore)) {
                error = {outsideErrUnreadable, QStringLiteral("The sheet \"%1\" of \"%2\" cannot be read: %3").arg(ref.Name, path, problem)};
                return false;
            }
            // Must come before the next line, which moves the grid away.
            cellsBefore += outsideGridCells(grid);
            sheets.push_back(outsideSheetFromGrid(ref.Name, std::move(grid)));
        }
        return true;
    }

    bool write(const QString& path, const std::vector<OutsideSheet>& sheets, OutsideDbError& error) const override
    {
        // The parts refer to each other by name, so the names here must agree with those in
        // contentTypes, packageRels and workbookRels. For the first sheet that is sheet1.xml, rId1
        // and sheetId 1.
        std::vector<ZipEntry> entries;
        entries.push_back({QStringLiteral("[Content_Types].xml"), contentTypes(sheets.size())});
        entries.push_back({QStringLiteral("_rels/.rels"), packageRels()});
        entries.push_back({QStringLiteral("xl/workbook.xml"), workbookXml(sheets)});
        entries.push_back({QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRels(sheets.size())});
        entries.push_back({QStringLiteral("xl/styles.xml"), stylesXml()});
        for (size_t i = 0; i < sheets.size(); ++i)
            entries.push_back({QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1), sheetXml(sheets[i])});
        QString problem;
        if (!writeZipArchive(path, entries, problem)) {
            error = {outsideErrWrite, QStringLiteral("\"%1\" cannot be written: %2").arg(path, problem)};
            return false;
        }
        return true;
    }

    bool typed() const override { return true; }

private:
    // Gives each part its content type, by extension or, where that is too general, by name. Part
    // names start with a slash here, unlike the entry names in write. A new kind of part needs an
    // entry here as well.
    static QByteArray contentTypes(size_t sheetCount)
    {
        QByteArray out;
        QXmlStreamWriter xml(&out);
        xml.writeStartDocument();
        xml.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
        xml.writeStartElement(QStringLiteral("Types"));
        const auto byDefault = [&](const char* extension, const char* type) {
            // An empty element stays open for attributes until the next element is written, so the
            // attributes have to follow directly.
            xml.writeEmptyElement(QStringLiteral("Default"));
            xml.writeAttribute(QStringLiteral("Extension"), QLatin1String(extension));
            xml.writeAttribute(QStringLiteral("ContentType"), QLatin1String(type));
        };
        const auto overridden = [&](const QString& part, const char* type) {
            xml.writeEmptyElement(QStringLiteral("Override"));
            xml.writeAttribute(QStringLiteral("PartName"), part);
            xml.writeAttribute(QStringLiteral("ContentType"), QLatin1String(type));
        };
        byDefault("rels", "application/vnd.openxmlformats-package.relationships+xml");
        byDefault("xml", "application/xml");
        overridden(QStringLiteral("/xl/workbook.xml"), "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
        overridden(QStringLiteral("/xl/styles.xml"), "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
        for (size_t i = 0; i < sheetCount; ++i)
            overridden(QStringLiteral("/xl/worksheets/sheet%1.xml").arg(i + 1),
                "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
        // Closes the elements still open, which is why the root has no end call of its own.
        xml.writeEndDocument();
        return out;
    }

    // Adds one entry to the Relationships element that the caller has opened. The target is
    // relative to the folder of the part that the relationships belong to.
    static void relationship(QXmlStreamWriter& xml, const QString& id, const char* type, const QString& target)
    {
        xml.writeEmptyElement(QStringLiteral("Relationship"));
        xml.writeAttribute(QStringLiteral("Id"), id);
        xml.writeAttribute(QStringLiteral("Type"), QLatin1String(type));
        xml.writeAttribute(QStringLiteral("Target"), target);
    }

    // The entry point of the package: it leads a program that opens the file to the workbook part.
    static QByteArray packageRels()
    {
        QByteArray out;
        QXmlStreamWriter xml(&out);
        xml.writeStartDocument();
        xml.writeDefaultNamespace(packageRelNs);
        xml.writeStartElement(QStringLiteral("Relationships"));
        relationship(xml, QStringLiteral("rId1"), "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument",
            QStringLiteral("xl/workbook.xml"));
        xml.writeEndDocument();
        return out;
    }

    static QByteArray workbookRels(size_t sheetCount)
    {
        QByteArray out;
        QXmlStreamWriter xml(&out);
        xml.writeStartDocument();
        xml.writeDefaultNamespace(packageRelNs);
        xml.writeStartElement(QStringLiteral("Relationships"));
        for (size_t i = 0; i < sheetCount; ++i)
            relationship(xml, QStringLiteral("rId%1").arg(i + 1),
                "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet",
                QStringLiteral("worksheets/sheet%1.xml").arg(i + 1));
        // The styles take the first id after the sheets, for example rId4 with three sheets, so
        // ids stay unique and rId1 to rId3 match those in workbookXml.
        relationship(xml, QStringLiteral("rId%1").arg(sheetCount + 1),
            "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles", QStringLiteral("styles.xml"));
        xml.writeEndDocument();
        return out;
    }

    static QByteArray workbookXml(const std::vector<OutsideSheet>& sheets)
    {
        QByteArray out;
        QXmlStreamWriter xml(&out);
        xml.writeStartDocument();
        xml.writeDefaultNamespace(mainNs);
        // The prefix must be declared before the sheet elements, so that their id attribute is
        // written as r:id.
        xml.writeNamespace(relNs, QStringLiteral("r"));
        xml.writeStartElement(mainNs, QStringLiteral("workbook"));
        xml.writeStartElement(mainNs, QStringLiteral("sheets"));
        for (size_t i = 0; i < sheets.size(); ++i) {
            xml.writeEmptyElement(mainNs, QStringLiteral("sheet"));
            xml.writeAttribute(QStringLiteral("name"), xmlSafeText(sheets[i].Name));
            xml.writeAttribute(QStringLiteral("sheetId"), QString::number(i + 1));
            xml.writeAttribute(relNs, QStringLiteral("id"), QStringLiteral("rId%1").arg(i + 1));
        }
        xml.writeEndDocument();
        return out;
    }

    // The order of the xf elements in cellXfs is what WrittenStyle counts, so both must change
    // together. Format 164 is the one defined in numFmts; 14 and 21 are built in. timeKindOfFormat
    // maps the three back to DateTime, Date and Time.
    static QByteArray stylesXml()
    {
        // Styles 0..3 of WrittenStyle: general, date, date and time, time.
        return QByteArrayLiteral(
            R"(<?xml version="1.0" encoding="UTF-8"?>)"
            R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
            R"(<numFmts count="1"><numFmt numFmtId="164" formatCode="yyyy\-mm\-dd\ hh:mm:ss"/></numFmts>)"
            R"(<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>)"
            R"(<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>)"
            R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
            R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
            R"(<cellXfs count="4">)"
            R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)"
            R"(<xf numFmtId="14" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
            R"(<xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
            R"(<xf numFmtId="21" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
            R"(</cellXfs></styleSheet>)");
    }

    // Writes one cell that readXlsxCell can take back: numbers, dates and booleans in v,
    // everything else as inline text. The attributes must come before the child elements, because
    // the writer cannot add them to c once a child has begun.
    static void writeCell(QXmlStreamWriter& xml, const QString& ref, const QVariant& value)
    {
        xml.writeStartElement(QStringLiteral("c"));
        xml.writeAttribute(QStringLiteral("r"), ref);
        const CellNumber number = cellNumberOf(value);
        if (number.IsNumber) {
            static const int styles[] = {StyleGeneral, StyleDate, StyleDateTime, StyleTime};
            // The array is indexed by the numeric value of CellTimeKind. The assertion catches a
            // change that moves Time, but not a swap of the kinds before it.
            static_assert(int(CellTimeKind::Time) == 3, "styles follow CellTimeKind");
            const int style = styles[int(number.Kind)];
            if (style != StyleGeneral)
                xml.writeAttribute(QStringLiteral("s"), QString::number(style));
            // Without this mark a boolean would be read back as a number.
            if (value.typeId() == QMetaType::Bool)
                xml.writeAttribute(QStringLiteral("t"), QStringLiteral("b"));
            xml.writeTextElement(QStringLiteral("v"), number.Text);
        } else {
            xml.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
            xml.writeStartElement(QStringLiteral("is"));
            xml.writeStartElement(QStringLiteral("t"));
            // Keeps leading and trailing spaces, which spreadsheet programs may otherwise drop.
            xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            xml.writeCharacters(xmlSafeText(outsideValueText(value)));
            xml.writeEndElement();
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }

    static QByteArray sheetXml(const OutsideSheet& sheet)
    {
        QByteArray out;
        QXmlStreamWriter xml(&out);
        xml.writeStartDocument();
        xml.writeDefaultNamespace(mainNs);
        xml.writeStartElement(QStringLiteral("worksheet"));
        xml.writeStartElement(QStringLiteral("sheetData"));
        // index counts from 0, while the row number and the cell references in the file count from
        // 1. Invalid values write no cell; the reference on the remaining ones keeps them in their
        // columns. A row without any valid value still writes an empty row element, but at the end
        // of a sheet readXlsxSheet drops it again.
        const auto writeRow = [&](qint64 index, const OutsideRow& row) {
            xml.writeStartElement(QStringLiteral("row"));
            xml.writeAttribute(QStringLiteral("r"), QString::number(index + 1));
            for (size_t c = 0; c < row.size(); ++c)
                if (row[c].isValid())
                    writeCell(xml, columnLetters(qint64(c)) + QString::number(index + 1), row[c]);
            xml.writeEndElement();
        };
        OutsideRow titles;
        for (const QString& name : sheet.FieldNames)
            titles.push_back(name);
        // The field names take the first row, so record r goes to index r + 1: the first record
        // has the row number 2 in the file.
        writeRow(0, titles);
        for (size_t r = 0; r < sheet.Rows.size(); ++r)
            writeRow(qint64(r) + 1, sheet.Rows[r]);
        xml.writeEndDocument();
        return out;
    }
};

} // namespace

std::unique_ptr<OutsideFileCodec> xlsxFileCodec() { return std::make_unique<XlsxCodec>(); }

} // namespace korva
