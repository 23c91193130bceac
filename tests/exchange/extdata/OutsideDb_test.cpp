// Outside data sources: every kind of value through every backend (SQLite, ODBC, PostgreSQL,
// CSV, .xlsx, .ods), spreadsheets as other programs write them, changing rows, and connect
// strings shown without their passwords.
#include "OutsideServers.h"

#include "actions/OutsideDb.h"
#include "actions/OutsideFileDb.h"
#include "actions/ZipArchive.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "dbprops/StructureExport.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "textout/TextOutputKinds.h"

#include <QDir>
#include <QTemporaryDir>

#include <utility>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

QString errorText(const OutsideDbErrors& errors)
{
    QStringList lines;
    for (const OutsideDbError& e : errors)
        lines << QStringLiteral("%1 %2").arg(e.Number).arg(e.Description);
    return lines.join(QLatin1Char('\n'));
}

// One row of values as texts, Null shown as "<null>".
QStringList shown(const OutsideRow& row)
{
    QStringList texts;
    for (const QVariant& value : row)
        texts << (value.isValid() ? outsideValueText(value) : QStringLiteral("<null>"));
    return texts;
}

// Every row of a table, read in batches of two.
std::vector<QStringList> batchedRows(OutsideDb& db, const QString& table, OutsideDbErrors& errors, bool& read)
{
    std::vector<QStringList> rows;
    read = db.readRowBatches(table, 2, [&](std::vector<OutsideRow>& batch) {
        EXPECT_LE(batch.size(), 2u);
        for (const OutsideRow& row : batch)
            rows.push_back(shown(row));
        return true;
    }, errors);
    return rows;
}

// A file of the folder holding the bytes; its path.
QString writtenFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// The entries of an .xlsx file: a workbook of one sheet "Stock" whose part is at target (in xl/,
// or from the archive's root with a leading "/"), then the parts given.
std::vector<ZipEntry> workbookOfOneSheet(const char* target, std::vector<ZipEntry> parts)
{
    std::vector<ZipEntry> entries{
        {QStringLiteral("xl/workbook.xml"),
            R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Stock" sheetId="3" r:id="rId7"/></sheets></workbook>)"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
            QByteArray(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target=")")
                + target + R"("/></Relationships>)"},
    };
    entries.insert(entries.end(), parts.begin(), parts.end());
    return entries;
}

// The columns every backend gets: text, whole number, number, flag, date, date and time, time.
const QStringList columnNames{"name", "count", "amount", "done", "day", "moment", "clock"};

// Rows given as texts (a missing position stays Null).
const std::vector<OutsideFieldTexts> givenRows{
    {{0, QStringLiteral("O'Brien; \"quoted\", two\nlines")}, {1, QStringLiteral("-42")}, {2, QStringLiteral("12.5")},
        {3, QStringLiteral("True")}, {4, QStringLiteral("2024-02-29")}, {5, QStringLiteral("2024-02-29 13:45:10")},
        {6, QStringLiteral("13:45:10")}},
    {}, // every value Null (a spreadsheet holds such a row only between others)
    {{0, QString()}, {1, QStringLiteral("7")}, {2, QStringLiteral("-0.125")}, {3, QStringLiteral("False")},
        {4, QStringLiteral("1899-12-30")}, {5, QStringLiteral("2000-01-01 00:00:01")}, {6, QStringLiteral("00:00:00")}},
};

class OutsideBackends : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // A source with the table "items" of the seven columns and no rows, opened afresh.
    std::unique_ptr<OutsideDb> makeSource(const QString& kind)
    {
        OutsideDbErrors errors;
        if (kind == QLatin1String("csv") || kind == QLatin1String("xlsx") || kind == QLatin1String("ods")) {
            file = dir.filePath(QStringLiteral("items.") + kind);
            OutsideDbError error;
            EXPECT_TRUE(outsideFileCodec(kind)->write(file, {OutsideSheet{QStringLiteral("items"), columnNames, {}}}, error))
                << error.Description.toStdString();
            connect = kind;
            return reopen();
        }
        if (kind == QLatin1String("pgsql")) {
            if (!postgres.start(dir.path()))
                return nullptr;
            file.clear();
            connect = postgres.connectString();
        } else {
            file = dir.filePath(QStringLiteral("items.sqlite"));
            makeSqliteFile(file);
            connect = kind == QLatin1String("odbc") ? odbcSqliteConnect(file) : QString();
        }
        auto db = reopen();
        if (!db)
            return nullptr;
        const QString create = kind == QLatin1String("sqlite") || kind == QLatin1String("odbc")
            ? QStringLiteral("CREATE TABLE items (name TEXT, count INTEGER, amount REAL, done BOOLEAN, day DATE, moment "
                             "TIMESTAMP, clock TIME)")
            : QStringLiteral("CREATE TABLE items (name text, count bigint, amount double precision, done boolean, day "
                             "date, moment timestamp, clock time)");
        EXPECT_TRUE(db->execute(create, errors)) << errorText(errors).toStdString();
        return db;
    }

    std::unique_ptr<OutsideDb> reopen()
    {
        OutsideDbErrors errors;
        auto db = openOutsideDb(file, connect, errors);
        EXPECT_TRUE(db) << errorText(errors).toStdString();
        return db;
    }

    QTemporaryDir dir;
    QString file;
    QString connect;
    PostgresServer postgres;
};

TEST_P(OutsideBackends, EveryKindOfValueComesBackAsItWasGiven)
{
    const QString kind = QString::fromLatin1(GetParam());
    auto db = makeSource(kind);
    if (kind == QLatin1String("pgsql") && !db)
        GTEST_SKIP() << postgres.whyNot().toStdString();
    ASSERT_TRUE(db);
    OutsideDbErrors errors;
    for (const OutsideFieldTexts& texts : givenRows) {
        OutsideRow added;
        ASSERT_TRUE(db->addRow(QStringLiteral("items"), texts, added, errors)) << errorText(errors).toStdString();
    }
    ASSERT_TRUE(db->flush(errors));
    db.reset();

    db = reopen();
    ASSERT_TRUE(db);
    EXPECT_TRUE(db->tables(errors).contains(QStringLiteral("items")));
    std::vector<OutsideField> fields = db->fields(QStringLiteral("items"), errors);
    QStringList names;
    for (const OutsideField& f : fields)
        names << f.Name;
    EXPECT_EQ(names, columnNames);
    EXPECT_EQ(db->rowCount(QStringLiteral("items"), errors), 3);
    // First in batches, as an import reads (a text file from the file itself), then whole.
    bool read = false;
    const std::vector<QStringList> batched = batchedRows(*db, QStringLiteral("items"), errors, read);
    EXPECT_TRUE(read) << errorText(errors).toStdString();
    std::vector<OutsideRow> rows;
    ASSERT_TRUE(db->readRows(QStringLiteral("items"), rows, errors)) << errorText(errors).toStdString();
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(batched.size(), 3u);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(batched[i], shown(rows[i])) << i;

    // SQLite keeps flags as the numbers 1 and 0 (it has no flag type; its ODBC driver calls the
    // column a whole number).
    const bool numericFlags = kind == QLatin1String("sqlite") || kind == QLatin1String("odbc");
    const QStringList first{QStringLiteral("O'Brien; \"quoted\", two\nlines"), "-42", "12.5", numericFlags ? "1" : "True",
        "2024-02-29", "2024-02-29 13:45:10", "13:45:10"};
    const QStringList second{QString(), "7", "-0.125", numericFlags ? "0" : "False", "1899-12-30", "2000-01-01 00:00:01",
        "00:00:00"};
    EXPECT_EQ(shown(rows[0]), first);
    EXPECT_EQ(shown(rows[1]), QStringList(7, QStringLiteral("<null>")));
    EXPECT_EQ(shown(rows[2]), second);
    EXPECT_TRUE(rows[2][0].isValid()) << "the empty text is not Null";
}

INSTANTIATE_TEST_SUITE_P(Sources, OutsideBackends, ::testing::Values("sqlite", "odbc", "pgsql", "csv", "xlsx", "ods"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Spreadsheets as other programs write them: shared strings, date styles and rich text (.xlsx);
// repeated cells and rows up to the sheet's end, spaces and typed cells (.ods).
TEST(OutsideSpreadsheets, FilesOfOtherProgramsAreReadAsTheyShowThem)
{
    QTemporaryDir dir;
    QString error;
    const QString xlsx = dir.filePath(QStringLiteral("other.xlsx"));
    ASSERT_TRUE(writeZipArchive(xlsx,
        workbookOfOneSheet("/xl/worksheets/data.xml",
            {{QStringLiteral("xl/sharedStrings.xml"),
                R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>Item</t></si><si><t>When</t></si><si><r><t>bo</t></r><r><t>lt</t></r><rPh><t>X</t></rPh></si></sst>)"},
            {QStringLiteral("xl/styles.xml"),
                R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><numFmts><numFmt numFmtId="170" formatCode="&quot;on&quot; dd/mm/yyyy"/></numFmts><cellXfs><xf numFmtId="0"/><xf numFmtId="170"/><xf numFmtId="4"/></cellXfs></styleSheet>)"},
            {QStringLiteral("xl/worksheets/data.xml"),
                R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
                R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="D1" t="str"><v>Total</v></c></row>)"
                R"(<row r="2"><c r="A2" t="s"><v>2</v></c><c r="B2" s="1"><v>45351</v></c><c r="D2" s="2"><f>1+1</f><v>1234.5</v></c></row>)"
                R"(<row r="4"><c r="A4" t="b"><v>1</v></c></row><row r="9" s="2"/></sheetData></worksheet>)"}}),
        error))
        << error.toStdString();

    const QString ods = dir.filePath(QStringLiteral("other.ods"));
    ASSERT_TRUE(writeZipArchive(ods,
        {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet", true},
            {QStringLiteral("content.xml"),
                R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet>)"
                R"(<table:table table:name="Stock"><table:table-column table:number-columns-repeated="1024"/>)"
                R"(<table:table-row><table:table-cell office:value-type="string"><text:p>Item</text:p></table:table-cell><table:table-cell table:number-columns-repeated="2"/><table:table-cell office:value-type="string"><text:p>Count</text:p></table:table-cell><table:table-cell table:number-columns-repeated="16380"/></table:table-row>)"
                R"(<table:table-row><table:table-cell office:value-type="string"><text:p>a<text:s text:c="2"/>b</text:p><text:p>c</text:p></table:table-cell><table:table-cell office:value-type="date" office:date-value="2024-02-29"/><table:table-cell office:value-type="time" office:time-value="PT13H45M10S"/><table:table-cell office:value-type="float" office:value="3" table:number-columns-repeated="1"><text:p>3</text:p></table:table-cell></table:table-row>)"
                R"(<table:table-row table:number-rows-repeated="2"><table:table-cell office:value-type="boolean" office:boolean-value="true"/></table:table-row>)"
                R"(<table:table-row table:number-rows-repeated="1048570"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>)"
                R"(</table:table></office:spreadsheet></office:body></office:document-content>)"}},
        error))
        << error.toStdString();

    const struct {
        QString file;
        const char* connect;
        QStringList fields;
        std::vector<QStringList> rows;
    } cases[] = {
        {xlsx, "xlsx", {"Item", "When", "F3", "Total"},
            {{"bolt", "2024-02-29", "<null>", "1234.5"}, {"<null>", "<null>", "<null>", "<null>"},
                {"True", "<null>", "<null>", "<null>"}}},
        {ods, "ods", {"Item", "F2", "F3", "Count"},
            {{"a  b\nc", "2024-02-29", "13:45:10", "3"}, {"True", "<null>", "<null>", "<null>"},
                {"True", "<null>", "<null>", "<null>"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.connect);
        OutsideDbErrors errors;
        auto db = openOutsideDb(c.file, QString::fromLatin1(c.connect), errors);
        ASSERT_TRUE(db) << errorText(errors).toStdString();
        EXPECT_EQ(db->tables(errors), QStringList{"Stock"});
        QStringList names;
        for (const OutsideField& f : db->fields(QStringLiteral("Stock"), errors))
            names << f.Name;
        EXPECT_EQ(names, c.fields);
        std::vector<OutsideRow> rows;
        ASSERT_TRUE(db->readRows(QStringLiteral("Stock"), rows, errors));
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(shown(rows[i]), c.rows[i]) << i;
    }
}

// A price of 499.99 was written into the sheet as 499.99000000000001.
TEST(OutsideSpreadsheets, NumbersAreWrittenAsTheShortestTextThatReadsBackTheSame)
{
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("prices.xlsx"));
    OutsideDbErrors errors;
    ASSERT_TRUE(createOutsideFile(xlsx, QStringLiteral("xlsx"), {QStringLiteral("Price")}, errors));
    auto db = openOutsideDb(xlsx, QStringLiteral("xlsx"), errors);
    ASSERT_TRUE(db);
    for (const char* price : {"499.99", "0.1", "1e-07", "123456789012"}) {
        OutsideRow added;
        ASSERT_TRUE(db->addRow(QStringLiteral("prices"), {{0, QString::fromLatin1(price)}}, added, errors))
            << errorText(errors).toStdString();
    }
    ASSERT_TRUE(db->flush(errors));
    db.reset();
    ZipReader zip(xlsx);
    const std::optional<QByteArray> sheet = zip.read(QStringLiteral("xl/worksheets/sheet1.xml"));
    ASSERT_TRUE(sheet) << zip.error().toStdString();
    for (const char* written : {"<v>499.99</v>", "<v>0.1</v>", "<v>1e-07</v>", "<v>123456789012</v>"})
        EXPECT_TRUE(sheet->contains(written)) << written << "\n" << sheet->toStdString();
}

TEST(OutsideFiles, DamagedOrForeignFilesGiveAnErrorNotACrash)
{
    QTemporaryDir dir;
    const QString junk = writtenFile(dir, QStringLiteral("junk.xlsx"), "PK\x03\x04 not really a zip");
    const struct {
        QString file;
        const char* connect;
        int32_t number;
    } cases[] = {
        {junk, "xlsx", outsideErrUnreadable},
        {junk, "ods", outsideErrUnreadable},
        {dir.filePath(QStringLiteral("missing.csv")), "csv", outsideErrNoFile},
        {dir.filePath(QStringLiteral("missing.sqlite")), "", outsideErrNoFile},
        {junk, "Excel 8.0", outsideErrFormat},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.connect);
        OutsideDbErrors errors;
        EXPECT_FALSE(openOutsideDb(c.file, QString::fromLatin1(c.connect), errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].Number, c.number) << errors[0].Description.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("missing.sqlite")))) << "no empty database is made";
}

// Small files whose cells, made real, would fill the memory: a far cell widens every row, a
// repeat multiplies a row, a long line of separators widens the rows below it. Each is refused
// with the reason before its cells are made; the text file only when it is read whole, since
// it is opened by a scan and read in batches of rows as wide as they are written.
TEST(OutsideFiles, SheetsOfTooManyCellsAreRefusedWithTheReason)
{
    QTemporaryDir dir;
    QString error;
    const QString xlsx = dir.filePath(QStringLiteral("far.xlsx"));
    ASSERT_TRUE(writeZipArchive(xlsx,
        workbookOfOneSheet("worksheets/sheet1.xml",
            {{QStringLiteral("xl/worksheets/sheet1.xml"),
                R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
                R"(<row r="1"><c r="XFD1" t="str"><v>far</v></c></row><row r="1048576"><c r="A1048576"><v>1</v></c></row>)"
                R"(</sheetData></worksheet>)"}}),
        error))
        << error.toStdString();
    const QString ods = dir.filePath(QStringLiteral("repeated.ods"));
    ASSERT_TRUE(writeZipArchive(ods,
        {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet", true},
            {QStringLiteral("content.xml"),
                R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"><office:body><office:spreadsheet>)"
                R"(<table:table table:name="Big"><table:table-row table:number-rows-repeated="1048576">)"
                R"(<table:table-cell office:value-type="float" office:value="1" table:number-columns-repeated="16384"/>)"
                R"(</table:table-row></table:table></office:spreadsheet></office:body></office:document-content>)"}},
        error))
        << error.toStdString();
    const QString csv = dir.filePath(QStringLiteral("wide.csv"));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1000000, ',') + '\n');
    for (int i = 0; i < 200000; ++i)
        file.write("a,b\n");
    file.close();

    const struct {
        QString file;
        const char* connect;
    } cases[] = {{xlsx, "xlsx"}, {ods, "ods"}, {csv, "csv"}};
    const auto refused = [](const OutsideDbErrors& errors) {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].Number, outsideErrUnreadable);
        EXPECT_TRUE(errors[0].Description.contains(QStringLiteral("at most 10000000 cells"))) << errors[0].Description.toStdString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.connect);
        OutsideDbErrors errors;
        const std::unique_ptr<OutsideDb> db = openOutsideDb(c.file, QString::fromLatin1(c.connect), errors);
        if (c.file != csv) {
            EXPECT_FALSE(db);
            refused(errors);
            continue;
        }
        ASSERT_TRUE(db);
        EXPECT_EQ(db->rowCount(QStringLiteral("wide"), errors), 200000);
        std::vector<OutsideRow> rows;
        EXPECT_FALSE(db->readRows(QStringLiteral("wide"), rows, errors));
        refused(errors);
        size_t read = 0;
        size_t widest = 0;
        const auto take = [&](std::vector<OutsideRow>& batch) {
            read += batch.size();
            for (const OutsideRow& row : batch)
                widest = std::max(widest, row.size());
            return true;
        };
        EXPECT_TRUE(db->readRowBatches(QStringLiteral("wide"), 1000, take, errors));
        EXPECT_EQ(read, 200000u);
        EXPECT_EQ(widest, 2u);
    }
}

// The bound on cells is the file's, not each sheet's: sheets that fit one by one but not together
// are refused with the reason, and the sheets before them are not kept.
TEST(OutsideFiles, ManySheetsOfAFileShareOneBoundOfCells)
{
    QTemporaryDir dir;
    QString error;
    // Each sheet: rows 1 to 100,000, 40 cells wide (4 million cells); three pass the bound.
    const QByteArray sheet = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
                             R"(<row r="1"><c r="AN1" t="str"><v>far</v></c></row><row r="100000"><c r="A100000"><v>1</v></c></row>)"
                             R"(</sheetData></worksheet>)";
    QByteArray sheetList;
    QByteArray relations;
    std::vector<ZipEntry> entries;
    for (int i = 1; i <= 3; ++i) {
        const QByteArray n = QByteArray::number(i);
        sheetList += R"(<sheet name="S)" + n + R"(" sheetId=")" + n + R"(" r:id="r)" + n + R"("/>)";
        relations += R"(<Relationship Id="r)" + n + R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/s)" + n + R"(.xml"/>)";
        entries.push_back({QStringLiteral("xl/worksheets/s%1.xml").arg(i), sheet});
    }
    entries.push_back({QStringLiteral("xl/workbook.xml"),
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
            + sheetList + "</sheets></workbook>"});
    entries.push_back({QStringLiteral("xl/_rels/workbook.xml.rels"),
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" + relations + "</Relationships>"});
    const QString xlsx = dir.filePath(QStringLiteral("sheets.xlsx"));
    ASSERT_TRUE(writeZipArchive(xlsx, entries, error)) << error.toStdString();

    QByteArray tables;
    for (int i = 1; i <= 3; ++i)
        tables += R"(<table:table table:name="T)" + QByteArray::number(i) + R"("><table:table-row table:number-rows-repeated="100000">)"
                  R"(<table:table-cell office:value-type="float" office:value="1" table:number-columns-repeated="40"/>)"
                  R"(</table:table-row></table:table>)";
    const QString ods = dir.filePath(QStringLiteral("tables.ods"));
    ASSERT_TRUE(writeZipArchive(ods,
        {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet", true},
            {QStringLiteral("content.xml"),
                R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"><office:body><office:spreadsheet>)"
                    + tables + R"(</office:spreadsheet></office:body></office:document-content>)"}},
        error))
        << error.toStdString();

    for (const auto& [file, connect] : {std::pair{xlsx, "xlsx"}, std::pair{ods, "ods"}}) {
        SCOPED_TRACE(connect);
        OutsideDbErrors errors;
        EXPECT_FALSE(openOutsideDb(file, QString::fromLatin1(connect), errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].Number, outsideErrUnreadable);
        EXPECT_TRUE(errors[0].Description.contains(QStringLiteral("sheets before it"))) << errors[0].Description.toStdString();
    }
}

// A text file is decoded a megabyte at a time: a doubled quote, a CR LF and characters of
// several bytes that the chunk's end splits read as anywhere else, in batches as when read
// whole; a byte order mark is no part of the first name.
TEST(OutsideFiles, TextFilesReadTheSameWhereverTheirChunksEnd)
{
    QTemporaryDir dir;
    const QByteArray split = "\"a\"\"b\",\xc3\xa9\xe2\x82\xac\r\n";
    const QByteArray head = "\xef\xbb\xbfname,sign\n"; // a byte order mark first
    for (qsizetype shift = 1; shift <= split.size(); ++shift) {
        SCOPED_TRACE(shift);
        const QByteArray padding = "p," + QByteArray((1 << 20) - head.size() - 3 - shift, 'x') + "\n";
        const QString path = writtenFile(dir, QStringLiteral("chunk%1.csv").arg(shift), head + padding + split + "z,\n");
        const std::vector<QStringList> expected{{"p", QString((1 << 20) - head.size() - 3 - shift, QLatin1Char('x'))},
            {QStringLiteral("a\"b"), QStringLiteral("\u00e9\u20ac")}, {"z", "<null>"}};

        OutsideDbErrors errors;
        const auto db = openOutsideDb(path, QStringLiteral("csv"), errors);
        ASSERT_TRUE(db) << errorText(errors).toStdString();
        EXPECT_EQ(db->rowCount(QStringLiteral("chunk%1").arg(shift), errors), 3);
        QStringList names;
        for (const OutsideField& field : db->fields(QStringLiteral("chunk%1").arg(shift), errors))
            names << field.Name;
        EXPECT_EQ(names, (QStringList{"name", "sign"}));
        bool read = false;
        EXPECT_EQ(batchedRows(*db, QStringLiteral("chunk%1").arg(shift), errors, read), expected);
        EXPECT_TRUE(read) << errorText(errors).toStdString();
        std::vector<OutsideRow> rows;
        ASSERT_TRUE(db->readRows(QStringLiteral("chunk%1").arg(shift), rows, errors));
        ASSERT_EQ(rows.size(), expected.size());
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(shown(rows[i]), expected[i]) << i;
    }
}

// What the rows of a text file hold, counted by the scan and read whole or in batches alike:
// quotes around a cell and doubled inside it, a quote within a cell, Null apart from "", blank
// lines, CR LF and a lone CR, other separators (one of two bytes too, beside a character that
// shares its first byte, and split by the end of the file's first megabyte).
TEST(OutsideFiles, TextRowsReadAsWrittenWithAnySeparator)
{
    QTemporaryDir dir;
    const QByteArray longCell((1 << 20) - 6, 'x');
    const struct {
        const char* connect;
        QByteArray bytes;
        std::vector<QStringList> rows;
    } cases[] = {
        {"csv", "a,b\n\"x,y\",\"say \"\"hi\"\"\nthere\"\n",
            {{QStringLiteral("x,y"), QStringLiteral("say \"hi\"\nthere")}}},
        {"csv", "a,b,c\n,\"\",\n", {{"<null>", "", "<null>"}}},
        {"csv", "a,b\nx\"y,\"ab\"cd\n", {{QStringLiteral("x\"y"), QStringLiteral("abcd")}}},
        {"csv", "a,b\r\n\r\n1,2\r\n\n3,4", {{"1", "2"}, {"3", "4"}}},
        {"csv", "a\nx\ry\n", {{QStringLiteral("x\ry")}}},
        {"csv", "a,b\n1,\n,\n", {{"1", "<null>"}, {"<null>", "<null>"}}},
        {"csv;sep=;", "a;b\n1,5;2\n", {{"1,5", "2"}}},
        // A plain "csv" takes the separator its first line shows most, quoted text not counted.
        {"csv", "a;b,c;d\n1,5;2,5;\"x;y\"\n", {{"1,5", "2,5", QStringLiteral("x;y")}}},
        {"csv", "a\tb\n1,5\t2\n", {{"1,5", "2"}}},
        {"csv", "\"a;b;c\",d\n1;2,3\n", {{"1;2", "3"}}},
        {"csv;sep=,", "a;b,c\n1;2,3\n", {{"1;2", "3"}}},
        {"csv;sep=tab", "a\tb\n1 2\t3\n", {{"1 2", "3"}}},
        {"csv;sep=\u00a7", "a\xc2\xa7" "b\n1\xc2\xa7" "2\xc2\xa9\n", {{"1", QStringLiteral("2\u00a9")}}},
        {"csv;sep=\u00a7", "a\xc2\xa7" "b\n" + longCell + "\xc2\xa7" "2\n",
            {{QString::fromLatin1(longCell), "2"}}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        const QString table = QStringLiteral("rows%1").arg(n++);
        const QString path = writtenFile(dir, table + QStringLiteral(".csv"), c.bytes);
        OutsideDbErrors errors;
        const auto db = openOutsideDb(path, QString::fromUtf8(c.connect), errors);
        ASSERT_TRUE(db) << errorText(errors).toStdString();
        EXPECT_EQ(db->rowCount(table, errors), int64_t(c.rows.size()));
        bool read = false;
        EXPECT_EQ(batchedRows(*db, table, errors, read), c.rows);
        EXPECT_TRUE(read) << errorText(errors).toStdString();
        std::vector<OutsideRow> rows;
        ASSERT_TRUE(db->readRows(table, rows, errors));
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(shown(rows[i]), c.rows[i]) << i;
    }
}

// A file that ends inside a quoted field lost its closing quote: it is not read as one long
// last field, whether read whole or in batches, and the error names the row.
TEST(OutsideFiles, AnUnclosedQuoteIsAnErrorNamingItsRow)
{
    QTemporaryDir dir;
    const QString path = writtenFile(dir, QStringLiteral("open.csv"), "name,note\nok,1\nbad,\"begun\nand on\n");

    OutsideDbErrors errors;
    const auto db = openOutsideDb(path, QStringLiteral("csv"), errors);
    ASSERT_TRUE(db);
    std::vector<OutsideRow> rows;
    EXPECT_FALSE(db->readRows(QStringLiteral("open"), rows, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Number, outsideErrUnreadable);
    EXPECT_TRUE(errors[0].Description.contains(QStringLiteral("row 3 "))) << errors[0].Description.toStdString();
    bool read = true;
    batchedRows(*db, QStringLiteral("open"), errors, read);
    EXPECT_FALSE(read);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].Description.contains(QStringLiteral("row 3 "))) << errors[0].Description.toStdString();
}

// An outside SQLite file of its own, opened, for each test.
class OutsideSqlRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        makeSqliteFile(path);
        db = openOutsideDb(path, QString(), errors);
        ASSERT_TRUE(db);
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.sqlite"));
    OutsideDbErrors errors;
    std::unique_ptr<OutsideDb> db;
};

// A row is changed only where it can be told apart: by its primary key, else by all its values
// when no twin holds them too.
TEST_F(OutsideSqlRows, AChangeReachesOneRowOnly)
{
    ASSERT_TRUE(db->execute(QStringLiteral("CREATE TABLE keyed (id INTEGER PRIMARY KEY, name TEXT)"), errors));
    ASSERT_TRUE(db->execute(QStringLiteral("CREATE TABLE loose (name TEXT, note TEXT)"), errors));
    ASSERT_TRUE(db->execute(QStringLiteral("INSERT INTO loose VALUES ('twin', NULL), ('twin', NULL), ('one', NULL)"), errors));

    OutsideRow added;
    ASSERT_TRUE(db->addRow(QStringLiteral("keyed"), {{1, QStringLiteral("first")}}, added, errors));
    EXPECT_EQ(shown(added), (QStringList{"1", "first"})) << "the counter's value is read back";
    ASSERT_TRUE(db->updateRow(QStringLiteral("keyed"), added, {{1, QStringLiteral("renamed")}}, errors));
    EXPECT_EQ(shown(added), (QStringList{"1", "renamed"}));

    std::vector<OutsideRow> rows;
    ASSERT_TRUE(db->readRows(QStringLiteral("loose"), rows, errors));
    EXPECT_FALSE(db->updateRow(QStringLiteral("loose"), rows[0], {{1, QStringLiteral("x")}}, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Number, outsideErrRowGone);
    ASSERT_TRUE(db->updateRow(QStringLiteral("loose"), rows[2], {{1, QStringLiteral("x")}}, errors));
    OutsideQueryResult result;
    ASSERT_TRUE(db->query(QStringLiteral("SELECT count(*) FROM loose WHERE note IS NULL"), result, errors));
    EXPECT_EQ(shown(result.Rows.at(0)), QStringList{"2"});

    // Names with quotes are quoted by the driver; values are bound.
    ASSERT_TRUE(db->execute(QStringLiteral(R"(CREATE TABLE "odd ""name" ("a""b" TEXT))"), errors));
    ASSERT_TRUE(db->addRow(QStringLiteral("odd \"name"), {{0, QStringLiteral("'); DROP TABLE keyed; --")}}, added, errors))
        << errorText(errors).toStdString();
    EXPECT_EQ(db->rowCount(QStringLiteral("keyed"), errors), 1);
    ASSERT_TRUE(db->deleteAllRows(QStringLiteral("odd \"name"), errors));
    EXPECT_EQ(db->rowCount(QStringLiteral("odd \"name"), errors), 0);
}

// A script's SQL runs as written, but one statement at a time: a value spliced into it cannot
// add a second.
TEST_F(OutsideSqlRows, OneStatementAtATime)
{
    const struct {
        const char* sql;
        bool runs;
    } cases[] = {
        {"SELECT ';' AS a", true},
        {"SELECT 'it''s; fine' AS a  -- done; really", true},
        {"SELECT 1 AS a /* ; */ ;", true},
        {"SELECT \"a;b\" FROM (SELECT 1 AS \"a;b\")", true},
        {"SELECT 1 AS a; SELECT 2", false},
        {"SELECT 'x' AS a; DROP TABLE t; --'", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        OutsideQueryResult result;
        EXPECT_EQ(db->query(QString::fromLatin1(c.sql), result, errors), c.runs) << errorText(errors).toStdString();
        if (!c.runs) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].Number, outsideErrSeveralStatements);
        }
    }
}

TEST_F(OutsideSqlRows, AResultOfMoreValuesThanTheLimitIsRefused)
{
    // 1,000 columns of generated rows: the limit is reached at row 1,001, the file holds nothing.
    QStringList columns;
    for (int i = 0; i < 1000; ++i)
        columns << QStringLiteral("x AS c%1").arg(i);
    const auto rows = [&columns](int count) {
        return QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n LIMIT %1) SELECT %2 FROM n")
            .arg(count)
            .arg(columns.join(QStringLiteral(", ")));
    };
    OutsideQueryResult result;
    EXPECT_TRUE(db->query(rows(1000), result, errors)) << errorText(errors).toStdString();
    EXPECT_EQ(result.Rows.size(), 1000u);
    EXPECT_FALSE(db->query(rows(1001), result, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Number, outsideErrTooLarge);
    EXPECT_TRUE(result.Rows.empty());
}

TEST_F(OutsideSqlRows, AResultOfMoreBytesThanTheLimitIsRefused)
{
    // Rows of one text of a million characters (two megabytes each).
    const auto rows = [](qint64 count) {
        return QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n LIMIT %1) "
                              "SELECT printf('%.*c', 1000000, 'x') FROM n")
            .arg(count);
    };
    const qint64 fitting = outsideMaxQueryBytes / outsideValueBytes(QString(1000000, u'x'));
    OutsideQueryResult result;
    EXPECT_TRUE(db->query(rows(fitting), result, errors)) << errorText(errors).toStdString();
    EXPECT_EQ(qint64(result.Rows.size()), fitting);
    EXPECT_FALSE(db->query(rows(fitting + 1), result, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Number, outsideErrTooLarge);
    EXPECT_TRUE(result.Rows.empty());
}

TEST(OutsideConnect, PasswordsAreNotShown)
{
    const struct {
        const char* given;
        const char* shown;
    } cases[] = {
        {"DSN=stock;UID=me;PWD=secret;", "DSN=stock;UID=me;PWD=***;"},
        {"DRIVER={x};pwd={se;cret};DATABASE=a", "DRIVER={x};pwd=***;DATABASE=a"},
        {"pgsql;host=127.0.0.1;user=me;password=p@ss", "pgsql;host=127.0.0.1;user=me;password=***"},
        {"/home/me/passwords.sqlite", "/home/me/passwords.sqlite"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outsideConnectForDisplay(QString::fromLatin1(c.given)), QString::fromLatin1(c.shown));
}

} // namespace

// Every writer of a file the user or a template names refuses the open database's file, which
// it would otherwise put its own content in place of.
TEST(OutsideFiles, NoWriterPutsItsFileInTheOpenDatabasesPlace)
{
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("stock.korva"));
    {
        QFile file(database);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the database");
    }
    const QString pathBefore = gDatabase.head.FilePath;
    const int16_t closedBefore = gDbClosed;
    const QString paramsBefore = gDbHead.Params;
    gDatabase.head.FilePath = database;
    gDbClosed = 0;
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("1")); // messages answered unseen
    // Written as the user may type it: another spelling of the same file.
    const QString typed = dir.path() + QStringLiteral("/./stock.korva");
    OutsideDbErrors errors;
    QString error;
    EXPECT_FALSE(createOutsideFile(typed, QStringLiteral("csv"), {QStringLiteral("a")}, errors)) << "csv";
    EXPECT_FALSE(createOutsideFile(typed, QStringLiteral("xlsx"), {QStringLiteral("a")}, errors)) << "xlsx";
    EXPECT_FALSE(createOutsideFile(typed, QStringLiteral("ods"), {QStringLiteral("a")}, errors)) << "ods";
    EXPECT_FALSE(writeZipArchive(typed, {{QStringLiteral("a.txt"), QByteArray("a")}}, error)) << "zip";
    EXPECT_FALSE(writeOutputFile(typed, QStringLiteral("text output"))) << "text output";
    EXPECT_FALSE(StructExportToFile(typed)) << "structure export";
    gDatabase.head.FilePath = pathBefore;
    gDbClosed = closedBefore;
    gDbHead.Params = paramsBefore;

    QFile file(database);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("the database"));
    // Any other file is written as before.
    EXPECT_TRUE(createOutsideFile(dir.filePath(QStringLiteral("out.csv")), QStringLiteral("csv"), {QStringLiteral("a")}, errors));
}
