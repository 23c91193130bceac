/*
 * Serves a data file as tables held in memory, with a codec for its format doing the reading and
 * writing. openOutsideFile chooses the codec, lets it scan or read the file, and hands the sheets
 * to an OutsideFileDb. A codec that streams leaves the rows in the file until a call needs them
 * all; from then on memory, not the file, holds the current state. Changes only mark the object as
 * dirty, and flush or the destructor writes all sheets back in one go. The grid functions at the
 * end build sheets from plain rows of cells and check their size.
 */
#include "actions/OutsideFileDb.h"

#include "actions/OutsideCsvFile.h"
#include "actions/OutsideOdsFile.h"
#include "actions/OutsideXlsxFile.h"
#include "store/OutputFiles.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace korva {

namespace {

OutsideDbError noFileError(const QString& file)
{
    return {outsideErrNoFile, QStringLiteral("The file \"%1\" does not exist.").arg(file)};
}

// Writes the sheets into the file, which first gets the database file's permissions: what is
// written comes from the database.
bool writeSheets(const OutsideFileCodec& codec, const QString& path, const std::vector<OutsideSheet>& sheets,
    OutsideDbError& error)
{
    OutputFile file(path);
    if (!file.error().isEmpty()) {
        error = {outsideErrWrite, QStringLiteral("\"%1\" cannot be written: %2").arg(path, file.error())};
        return false;
    }
    if (!codec.write(path, sheets, error))
        return false;
    // Reached only when the codec has written all the sheets; after a failed write the function
    // returns without it.
    file.keep();
    return true;
}

// A connect text of a text file ("csv") that names no separator takes the one its first line
// shows: a semicolon or a tab outside quotes more often than a comma, as in the files of places
// that write a decimal comma, is the file's separator; otherwise the comma stays.
QString textFileConnect(const QString& file, const QString& connect)
{
    const QStringList parts = connect.split(QLatin1Char(';'));
    if (parts.value(0).trimmed().compare(QLatin1String("csv"), Qt::CaseInsensitive) != 0)
        return connect;
    for (const QString& part : parts)
        if (part.trimmed().startsWith(QLatin1String("sep="), Qt::CaseInsensitive))
            return connect;
    // Reached only for "csv" without a "sep=" part, as a separator that was named must win over
    // the guess.
    QFile text(file);
    if (!text.open(QIODevice::ReadOnly))
        return connect;
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    // At most 64 KB are read, so a file without line breaks is not loaded whole. Looking at single
    // bytes is enough, because in UTF-8 no byte of a longer character equals one of these signs. A
    // doubled quote flips quoted twice and so changes nothing.
    for (const char c : text.readLine(64 * 1024)) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted) {
            commas += c == ',';
            semicolons += c == ';';
            tabs += c == '\t';
        }
    }
    // A tie with commas leaves the comma, and a tie between semicolons and tabs goes to the
    // semicolon. The line a;b;"x,y,z" counts 2 semicolons and no comma, as those in quotes are
    // passed over, and gives "csv;sep=;".
    if (semicolons > commas && semicolons >= tabs)
        return QStringLiteral("csv;sep=;");
    if (tabs > commas)
        return QStringLiteral("csv;sep=tab");
    return connect;
}

OutsideDbError fileNoSqlError() { return {outsideErrNoSql, QStringLiteral("A data file answers no SQL statements.")}; }

// An open data file. While m_rowsRead is false, m_sheets tells names and scanned counts but holds
// no rows, so a method that needs rows must go through findWithRows, and one that needs only names
// or counts uses find. Both clear errors first.
class OutsideFileDb final : public OutsideDb {
public:
    // Sheets scanned by a codec that streams hold no rows yet (rowsRead false).
    OutsideFileDb(QString path, std::unique_ptr<OutsideFileCodec> codec, std::vector<OutsideSheet> sheets, bool rowsRead)
        : m_path(std::move(path)), m_codec(std::move(codec)), m_sheets(std::move(sheets)), m_rowsRead(rowsRead)
    {
    }
    ~OutsideFileDb() override
    {
        // Changes not yet written are stored here, but an error has nowhere to go: a caller that
        // must know whether the write worked has to call flush before.
        OutsideDbErrors ignored;
        flush(ignored);
    }
    OutsideFileDb(const OutsideFileDb&) = delete;
    OutsideFileDb& operator=(const OutsideFileDb&) = delete;

    QStringList tables(OutsideDbErrors& errors) override
    {
        errors.clear();
        QStringList names;
        for (const OutsideSheet& sheet : m_sheets)
            names << sheet.Name;
        return names;
    }

    std::vector<OutsideField> fields(const QString& table, OutsideDbErrors& errors) override
    {
        // find is enough here: listing the fields must not load the rows of a file that was only
        // scanned.
        const OutsideSheet* sheet = find(table, errors);
        if (!sheet)
            return {};
        std::vector<OutsideField> list;
        for (qsizetype i = 0; i < sheet->FieldNames.size(); ++i) {
            const OutsideFieldKind kind = columnKind(*sheet, size_t(i));
            list.push_back({sheet->FieldNames[i], kindName(kind), kind});
        }
        return list;
    }

    int64_t rowCount(const QString& table, OutsideDbErrors& errors) override
    {
        const OutsideSheet* sheet = find(table, errors);
        if (!sheet)
            return -1;
        // Once the rows are in memory their number is the right one, as it includes rows added or
        // deleted but not yet written.
        return m_rowsRead ? int64_t(sheet->Rows.size()) : sheet->ScannedRows;
    }

    bool readRows(const QString& table, std::vector<OutsideRow>& rows, OutsideDbErrors& errors) override
    {
        const OutsideSheet* sheet = findWithRows(table, errors);
        if (!sheet)
            return false;
        // A copy, so the caller may change or move its rows without touching the stored ones.
        rows = sheet->Rows;
        return true;
    }

    // Rows not read yet come from the file in batches; read ones (perhaps changed) from memory.
    bool readRowBatches(const QString& table, size_t batchRows, const OutsideRowSink& take, OutsideDbErrors& errors) override
    {
        const OutsideSheet* sheet = find(table, errors);
        if (!sheet)
            return false;
        // After the first full read the file may be behind the rows in memory, so it must not be
        // read again here.
        if (m_rowsRead)
            return outsideRowsInBatches(sheet->Rows, batchRows, take);
        OutsideDbError error;
        if (m_codec->readBatches(m_path, *sheet, batchRows, take, error))
            return true;
        // An error number of 0 means that take stopped the reading, which is answered by false
        // with errors left empty.
        if (error.Number != 0)
            errors.push_back(error);
        return false;
    }

    bool addRow(const QString& table, const OutsideFieldTexts& texts, OutsideRow& added, OutsideDbErrors& errors) override
    {
        OutsideSheet* sheet = findWithRows(table, errors);
        if (!sheet)
            return false;
        // Starts with a Null for each field, so a field without a text, or with one that does not
        // convert, stays Null.
        OutsideRow row(size_t(sheet->FieldNames.size()));
        setValues(*sheet, row, texts);
        // Copied before the row is moved into the sheet; after the move it would be empty.
        added = row;
        sheet->Rows.push_back(std::move(row));
        m_dirty = true;
        return true;
    }

    bool updateRow(const QString& table, OutsideRow& current, const OutsideFieldTexts& texts, OutsideDbErrors& errors) override
    {
        OutsideSheet* sheet = findWithRows(table, errors);
        if (!sheet)
            return false;
        // A data file has no key, so the row is known by its values alone: all of them must equal
        // those that the caller read earlier.
        const auto same = [&](const OutsideRow& row) { return row == current; };
        const auto found = std::find_if(sheet->Rows.begin(), sheet->Rows.end(), same);
        if (found == sheet->Rows.end()) {
            errors.push_back({outsideErrRowGone, QStringLiteral("The row of \"%1\" to change is not stored any more.").arg(table)});
            return false;
        }
        // Twins are equal in every value, so changing the first of them is changing "the" row.
        setValues(*sheet, *found, texts);
        // The caller's row must follow the change, or its next update would look for the old
        // values and find no row.
        current = *found;
        m_dirty = true;
        return true;
    }

    bool deleteAllRows(const QString& table, OutsideDbErrors& errors) override
    {
        OutsideSheet* sheet = findWithRows(table, errors);
        if (!sheet)
            return false;
        // The field names stay, so the file keeps its header. The columns of a typed sheet lose
        // their kind with their values, and the next texts added are guessed anew.
        sheet->Rows.clear();
        m_dirty = true;
        return true;
    }

    bool execute(const QString&, OutsideDbErrors& errors) override
    {
        errors = {fileNoSqlError()};
        return false;
    }

    bool query(const QString&, OutsideQueryResult& result, OutsideDbErrors& errors) override
    {
        result = {};
        errors = {fileNoSqlError()};
        return false;
    }

    bool flush(OutsideDbErrors& errors) override
    {
        errors.clear();
        // Without a change the file is not touched, so opening and closing a source never rewrites
        // it.
        if (!m_dirty)
            return true;
        OutsideDbError error;
        if (!writeSheets(*m_codec, m_path, m_sheets, error)) {
            errors.push_back(error);
            return false;
        }
        // Cleared only after a successful write: after a failure the changes stay marked, and the
        // next flush or the destructor tries again.
        m_dirty = false;
        return true;
    }

private:
    // Compares names exactly, upper and lower case included. The pointer leads into m_sheets and
    // is no longer valid once findWithRows has replaced the sheets, so it must not be kept between
    // calls.
    OutsideSheet* find(const QString& table, OutsideDbErrors& errors)
    {
        errors.clear();
        for (OutsideSheet& sheet : m_sheets)
            if (sheet.Name == table)
                return &sheet;
        errors.push_back({outsideErrNoTable, QStringLiteral("There is no table \"%1\".").arg(table)});
        return nullptr;
    }

    // The sheet with its rows, the file read whole first where it was only scanned; the file
    // is rewritten whole from these rows when they change.
    OutsideSheet* findWithRows(const QString& table, OutsideDbErrors& errors)
    {
        if (!m_rowsRead) {
            // Read into a list of its own, so that a failed read leaves the scanned sheets and
            // m_rowsRead as they were. All sheets are replaced together, because the one flag
            // stands for the whole file.
            std::vector<OutsideSheet> sheets;
            OutsideDbError error;
            if (!m_codec->read(m_path, sheets, error)) {
                errors = {error};
                return nullptr;
            }
            m_sheets = std::move(sheets);
            m_rowsRead = true;
        }
        return find(table, errors);
    }

    // A typed sheet's column takes the kind of its first value; a column without values, and
    // every column of a text file, is of no kind (Text).
    OutsideFieldKind columnKind(const OutsideSheet& sheet, size_t column) const
    {
        if (!m_codec->typed())
            return OutsideFieldKind::Text;
        // The first value that is not Null decides, whatever follows it: a column that begins with
        // 3.5 and holds "abc" further down is a Number column.
        for (const OutsideRow& row : sheet.Rows)
            if (column < row.size() && row[column].isValid())
                return outsideKindOf(row[column]);
        return OutsideFieldKind::Text;
    }

    // Tells an empty column from a column of texts, which columnKind both reports as Text.
    // setValues needs the difference to know when it may guess.
    bool hasValues(const OutsideSheet& sheet, size_t column) const
    {
        return std::any_of(sheet.Rows.cbegin(), sheet.Rows.cend(),
            [&](const OutsideRow& row) { return column < row.size() && row[column].isValid(); });
    }

    void setValues(const OutsideSheet& sheet, OutsideRow& row, const OutsideFieldTexts& texts) const
    {
        for (const auto& [position, text] : texts) {
            // Positions come from the caller; one outside the fields is passed over without an
            // error, and the other texts are still stored.
            if (position < 0 || position >= sheet.FieldNames.size())
                continue;
            const size_t column = size_t(position);
            // The first value put into an empty column of a typed sheet sets its kind. If "12" is
            // stored there as a number, a later "abc" does not convert and is skipped.
            if (m_codec->typed() && !hasValues(sheet, column)) {
                row[column] = outsideValueGuessed(text);
                continue;
            }
            QVariant value;
            // On a failed conversion the cell is left alone: Null in a new row, its former value
            // in a changed one. In a text file every column is Text, so each text is taken as it
            // is.
            if (outsideValueFromText(columnKind(sheet, column), text, value))
                row[column] = value;
        }
    }

    static QString kindName(OutsideFieldKind kind)
    {
        // Whole and real numbers share one name, and binary values are shown as Text. The exact
        // kind still reaches the caller in OutsideField::Kind.
        switch (kind) {
        case OutsideFieldKind::Integer:
        case OutsideFieldKind::Real:
            return QStringLiteral("Number");
        case OutsideFieldKind::Boolean:
            return QStringLiteral("Boolean");
        case OutsideFieldKind::Date:
            return QStringLiteral("Date");
        case OutsideFieldKind::DateTime:
            return QStringLiteral("DateTime");
        case OutsideFieldKind::Time:
            return QStringLiteral("Time");
        case OutsideFieldKind::Binary:
        case OutsideFieldKind::Text:
            break;
        }
        return QStringLiteral("Text");
    }

    QString m_path;
    std::unique_ptr<OutsideFileCodec> m_codec;
    // The tables in file order; their Rows count only while m_rowsRead is true.
    std::vector<OutsideSheet> m_sheets;
    bool m_rowsRead = true;
    // Set only after findWithRows has succeeded, so it is never true while the rows are still
    // unread. flush relies on this: writing sheets that were only scanned would empty the file.
    bool m_dirty = false;
};

// The first few of the row numbers, for a note.
QString namedRows(const std::vector<int64_t>& numbers)
{
    constexpr size_t rowsNamed = 10;
    QStringList rows;
    // Twelve row numbers give the first ten and then "...", which keeps the note short for a file
    // with thousands of such rows.
    for (size_t i = 0; i < std::min(numbers.size(), rowsNamed); ++i)
        rows << QString::number(numbers[i]);
    if (numbers.size() > rowsNamed)
        rows << QStringLiteral("...");
    return rows.join(QStringLiteral(", "));
}

// Names the first few wide rows of the sheet and the columns their extra fields went into.
QString wideRowsNote(const OutsideSheet& sheet)
{
    // HeaderCells, used as an index, is the first column past the header: with 3 header cells and
    // a widest row of 5, the note names the fourth column, "F4". The texts go in by one arg call,
    // so a "%4" within a sheet's name is not taken for a placeholder.
    return QStringLiteral("%1 rows of \"%2\" hold more fields than its first row names (rows %3); their extra "
                          "fields are in the columns from \"%4\" on.")
        .arg(sheet.WideRows.size())
        .arg(sheet.Name, namedRows(sheet.WideRows), sheet.FieldNames.value(sheet.HeaderCells));
}

// Names the first few rows of the sheet whose quoted field may have taken in the rows after it.
QString openQuoteNote(const OutsideSheet& sheet)
{
    return QStringLiteral("A quoted field of \"%1\" may lack its closing quote (rows %2): it runs over several "
                          "lines and would take in the rows that follow it as its own text. Check these rows "
                          "before importing.")
        .arg(sheet.Name, namedRows(sheet.OpenQuoteRows));
}

} // namespace

bool outsideGridFits(qint64 rows, qint64 width, QString& error, qint64 cellsBefore)
{
    // What the earlier sheets of the same file leave over. Dividing the room by the width avoids
    // rows * width, which could overflow with sizes taken from a damaged file. With room for 10
    // cells and a width of 3, 10 / 3 = 3 rows fit and a fourth does not. An empty grid fits even
    // when no room is left, and error is set only when the answer is false.
    const qint64 room = outsideMaxCells - cellsBefore;
    if (rows <= 0 || width <= 0 || (room > 0 && rows <= room / width))
        return true;
    if (cellsBefore > 0)
        error = QStringLiteral("With the %1 cells of the sheets before it, the sheet would hold %2 rows of %3 cells; "
                               "at most %4 cells can be read from one file.")
                    .arg(cellsBefore)
                    .arg(rows)
                    .arg(width)
                    .arg(outsideMaxCells);
    else
        error = QStringLiteral("The sheet would hold %1 rows of %2 cells; at most %3 cells can be read.")
                    .arg(rows)
                    .arg(width)
                    .arg(outsideMaxCells);
    return false;
}

qint64 outsideGridCells(const std::vector<OutsideRow>& grid)
{
    // Counts the cells as they will be held, not as they were given: outsideSheetFromGrid fills
    // each data row up to the widest one. Rows of 2, 5 and 1 cells count 3 * 5 = 15.
    size_t width = 0;
    for (const OutsideRow& row : grid)
        width = std::max(width, row.size());
    return qint64(grid.size()) * qint64(width);
}

QStringList outsideFieldNames(const OutsideRow& first, size_t width)
{
    QStringList names;
    for (size_t i = 0; i < width; ++i) {
        // A column without a title is named by its position, counted from 1: the titles "Id" and
        // "" with a width of 3 give "Id", "F2" and "F3".
        const QString title = i >= first.size() ? QString() : outsideValueText(first[i]);
        names << (title.isEmpty() ? QStringLiteral("F%1").arg(i + 1) : title);
    }
    return names;
}

bool OutsideFileCodec::readBatches(const QString& path, const OutsideSheet& sheet, size_t batchRows,
    const OutsideRowSink& take, OutsideDbError& error) const
{
    // The fallback for a codec without piecewise reading: the file is read whole and the sheet
    // found again by its name, as the one passed in may hold no rows. When take stops, error is
    // left unset, which is how the caller tells that from a failed read.
    std::vector<OutsideSheet> sheets;
    if (!read(path, sheets, error))
        return false;
    const auto same = [&](const OutsideSheet& read) { return read.Name == sheet.Name; };
    const auto found = std::find_if(sheets.begin(), sheets.end(), same);
    return found == sheets.end() || outsideRowsInBatches(found->Rows, batchRows, take);
}

OutsideSheet outsideSheetFromGrid(const QString& name, std::vector<OutsideRow> grid)
{
    OutsideSheet sheet{name, {}, {}};
    size_t width = 0;
    for (const OutsideRow& row : grid)
        width = std::max(width, row.size());
    // The first row gives the names, and the widest row decides how many there are. An empty grid
    // gives a sheet without fields or rows.
    sheet.FieldNames = outsideFieldNames(grid.empty() ? OutsideRow() : grid.front(), width);
    sheet.HeaderCells = grid.empty() ? 0 : qsizetype(grid.front().size());
    for (size_t r = 1; r < grid.size(); ++r) {
        // Must come before the resize below, which makes all rows equally wide. The number noted
        // counts from 1 with the header as row 1, so the row at index 4 is noted as row 5.
        if (qsizetype(grid[r].size()) > sheet.HeaderCells)
            sheet.WideRows.push_back(int64_t(r) + 1);
        grid[r].resize(width);
        sheet.Rows.push_back(std::move(grid[r]));
    }
    return sheet;
}

std::unique_ptr<OutsideFileCodec> outsideFileCodec(const QString& connect)
{
    // Empty parts are kept: in "csv;sep=;" the split takes the separator itself.
    const QStringList parts = connect.split(QLatin1Char(';'));
    // Only "xlsx" and "ods" are told apart here; any other text gets the codec for separated text.
    const QString selector = parts.value(0).trimmed().toLower();
    if (selector == QLatin1String("xlsx"))
        return xlsxFileCodec();
    if (selector == QLatin1String("ods"))
        return odsFileCodec();
    QChar separator = QLatin1Char(',');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString option = parts[i].trimmed();
        if (!option.startsWith(QLatin1String("sep="), Qt::CaseInsensitive))
            continue;
        // "csv;sep=;" splits into "csv", "sep=" and "", so an empty value with a part after it
        // means the semicolon. "csv;sep=" has no part after it and keeps the comma. A tab is given
        // by its word, as trimming would take the character itself away. If there are several
        // "sep=" parts, the last one that sets a separator wins.
        const QString value = option.mid(4);
        if (value.compare(QLatin1String("tab"), Qt::CaseInsensitive) == 0)
            separator = QLatin1Char('\t');
        else if (!value.isEmpty())
            separator = value.at(0);
        else if (i + 1 < parts.size())
            separator = QLatin1Char(';');
    }
    return csvFileCodec(separator);
}

bool createOutsideFile(const QString& file, const QString& connect, const QStringList& fieldNames, OutsideDbErrors& errors)
{
    errors.clear();
    const QString selector = connect.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    // Only a data file can be made from a list of field names; for any other kind of source the
    // missing file is reported as such.
    if (selector != QLatin1String("csv") && selector != QLatin1String("xlsx") && selector != QLatin1String("ods")) {
        errors.push_back(noFileError(file));
        return false;
    }
    OutsideDbError error;
    // The one sheet is named after the file without its last suffix: "sales.north.csv" gives
    // "sales.north". It has field names but no rows. There is no first line to look at yet, so a
    // "csv" without "sep=" is written with commas.
    if (!writeSheets(*outsideFileCodec(connect), file, {OutsideSheet{QFileInfo(file).completeBaseName(), fieldNames, {}}}, error)) {
        errors.push_back(error);
        return false;
    }
    return true;
}

std::unique_ptr<OutsideDb> openOutsideFile(const QString& file, const QString& connect, OutsideDbErrors& errors)
{
    errors.clear();
    if (!QFileInfo(file).isFile()) {
        errors.push_back(noFileError(file));
        return nullptr;
    }
    // textFileConnect has to look into the file first, because the codec is given its separator
    // when it is made.
    std::unique_ptr<OutsideFileCodec> codec = outsideFileCodec(textFileConnect(file, connect));
    std::vector<OutsideSheet> sheets;
    OutsideDbError error;
    const bool scanned = codec->streams();
    // A scan finds the sheets, their fields and the row counts without keeping the rows; the other
    // codecs read everything at once.
    if (!(scanned ? codec->scan(file, sheets, error) : codec->read(file, sheets, error))) {
        errors.push_back(error);
        return nullptr;
    }
    // These are notes, not failures: the source is returned although errors is not empty, so a
    // caller must judge by the pointer whether the file was opened.
    for (const OutsideSheet& sheet : sheets) {
        if (!sheet.WideRows.empty())
            errors.push_back({outsideErrWideRows, wideRowsNote(sheet)});
        if (!sheet.OpenQuoteRows.empty())
            errors.push_back({outsideErrOpenQuote, openQuoteNote(sheet)});
    }
    // The last argument tells the object whether the sheets already hold their rows; after a scan
    // they do not.
    return std::make_unique<OutsideFileDb>(file, std::move(codec), std::move(sheets), !scanned);
}

} // namespace korva
