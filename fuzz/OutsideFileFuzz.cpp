// Outside data files read as a data source: CSV text, and the XML parts of .xlsx and .ods
// spreadsheets packed into their archives by the entry point (an archive's checksums would
// stop nearly every changed byte before the readers).
#include "FuzzTargets.h"

#include "actions/OutsideFileDb.h"
#include "actions/ZipArchive.h"

#include <QFile>
#include <QTemporaryDir>

namespace korva::fuzz {

namespace {

const QTemporaryDir& dataFileFolder()
{
    static const QTemporaryDir dir;
    return dir;
}

QByteArray bytesOf(const uint8_t* data, size_t size) { return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)); }

// Opens the file as a source and reads every table's fields and rows, in small batches as an
// import reads them and then whole; nothing is written back.
void readSource(const QString& path, const QString& connect)
{
    OutsideDbErrors errors;
    std::unique_ptr<OutsideDb> db = openOutsideFile(path, connect, errors);
    if (!db)
        return;
    for (const QString& table : db->tables(errors)) {
        db->fields(table, errors);
        db->readRowBatches(table, 7, [](std::vector<OutsideRow>&) { return true; }, errors);
        std::vector<OutsideRow> rows;
        db->readRows(table, rows, errors);
    }
}

// The input's parts, split at zero bytes: at most count of them, the last taking the rest.
QList<QByteArray> partsOf(const uint8_t* data, size_t size, qsizetype count)
{
    const QByteArray bytes = bytesOf(data, size);
    QList<QByteArray> parts;
    qsizetype from = 0;
    while (parts.size() + 1 < count) {
        const qsizetype zero = bytes.indexOf('\0', from);
        if (zero < 0)
            break;
        parts << bytes.mid(from, zero - from);
        from = zero + 1;
    }
    parts << bytes.mid(from);
    return parts;
}

void readArchive(const QString& name, const std::vector<ZipEntry>& entries, const QString& connect)
{
    const QString path = dataFileFolder().filePath(name);
    QString error;
    if (writeZipArchive(path, entries, error))
        readSource(path, connect);
    QFile::remove(path);
}

} // namespace

void readCsvFile(const uint8_t* data, size_t size)
{
    prepareProgram();
    const QString path = dataFileFolder().filePath(QStringLiteral("input.csv"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write(bytesOf(data, size));
    }
    readSource(path, QStringLiteral("csv"));
    readSource(path, QStringLiteral("csv;sep=;"));
    QFile::remove(path);
}

void readXlsxFile(const uint8_t* data, size_t size)
{
    prepareProgram();
    const QList<QByteArray> parts = partsOf(data, size, 3);
    std::vector<ZipEntry> entries{
        {QStringLiteral("xl/workbook.xml"),
            R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Sheet" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
            R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)"},
        {QStringLiteral("xl/worksheets/sheet1.xml"), parts.value(0)},
    };
    if (parts.size() > 1)
        entries.push_back({QStringLiteral("xl/sharedStrings.xml"), parts.value(1)});
    if (parts.size() > 2)
        entries.push_back({QStringLiteral("xl/styles.xml"), parts.value(2)});
    readArchive(QStringLiteral("input.xlsx"), entries, QStringLiteral("xlsx"));
}

void readOdsFile(const uint8_t* data, size_t size)
{
    prepareProgram();
    readArchive(QStringLiteral("input.ods"),
        {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet", true},
            {QStringLiteral("content.xml"), bytesOf(data, size)}},
        QStringLiteral("ods"));
}

} // namespace korva::fuzz
