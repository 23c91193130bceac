// Outside data files read and written whole: CSV/text files and .xlsx and .ods spreadsheets.
// Each sheet (a CSV file has one, named after the file) is a table whose first row names its
// fields; its rows are held in memory and the file is rewritten when flushed or closed. A CSV
// file is only scanned when opened: its rows are read whole when first asked for, or in
// batches by readRowBatches (an import), which never holds the file whole.
#pragma once

#include "actions/OutsideDb.h"

namespace korva {

// One sheet of a data file: the first row's texts name the fields; an empty name is "F" and
// the column's number from 1. A missing cell is Null; a cell holding "" is the empty text.
struct OutsideSheet {
    QString Name;
    QStringList FieldNames;
    std::vector<OutsideRow> Rows;
    // As read: the cells of the first row, and the rows (1 the first row) holding more.
    qsizetype HeaderCells = 0;
    std::vector<int64_t> WideRows;
    // The rows of a text file whose quoted field may have lost its closing quote (one that spans
    // more lines than any other, or holds a whole row's separators and a line break).
    std::vector<int64_t> OpenQuoteRows;
    // A sheet scanned rather than read (see OutsideFileCodec::scan) holds no rows: how many the
    // file holds.
    int64_t ScannedRows = 0;
};

// The most cells the sheets read from one file may hold together, each sheet counted as its rows
// times its widest row (every row is widened to that): the sheets are held in memory whole, and
// a few bytes naming a far cell or a long repeat would otherwise ask for billions of cells, once
// for every sheet. At 32 bytes an empty cell, the cells of a file take about 320 MB at most.
constexpr qint64 outsideMaxCells = 10'000'000;
// The most bytes of a spreadsheet's parts, as unpacked, that are read for its sheets together
// (the texts of the cells come from them): with the cells and the one part being read, opening
// a spreadsheet holds about 1 GB at most, whatever the file.
constexpr qint64 outsideMaxPartBytes = qint64(256) * 1024 * 1024;

// False with the reason in error when a sheet of that many rows and that widest row would hold
// more than outsideMaxCells cells together with the cells of the file's sheets read before it.
// The readers ask before their grid grows.
bool outsideGridFits(qint64 rows, qint64 width, QString& error, qint64 cellsBefore = 0);

// The cells a sheet read as this grid holds (outsideSheetFromGrid widens every row).
qint64 outsideGridCells(const std::vector<OutsideRow>& grid);

// The sheet of a grid of cells as read: its first row names the fields, the others are its
// rows, each as wide as the widest row of the grid (which fits, see outsideGridFits); the
// fields beyond the first row's names are "F" and their number.
OutsideSheet outsideSheetFromGrid(const QString& name, std::vector<OutsideRow> grid);

// The field names of a sheet width columns wide whose first row is first.
QStringList outsideFieldNames(const OutsideRow& first, size_t width);

// Reads and writes one kind of data file.
class OutsideFileCodec {
public:
    virtual ~OutsideFileCodec() = default;
    virtual bool read(const QString& path, std::vector<OutsideSheet>& sheets, OutsideDbError& error) const = 0;
    // Writes the whole file: to a temporary file first, renamed onto the path when complete.
    virtual bool write(const QString& path, const std::vector<OutsideSheet>& sheets, OutsideDbError& error) const = 0;
    // True when the cells keep types (spreadsheets); false when every value is text (CSV).
    virtual bool typed() const = 0;

    // True when the format can be read piece by piece: the file is then scanned when opened
    // and its rows read only when asked for, in batches where the caller can take them so.
    virtual bool streams() const { return false; }
    // The sheets as read, but without their rows (ScannedRows tells how many), for a codec that
    // streams.
    virtual bool scan(const QString& path, std::vector<OutsideSheet>& sheets, OutsideDbError& error) const
    {
        return read(path, sheets, error);
    }
    // The rows of a scanned sheet, read from the file, each as wide as it is there.
    virtual bool readBatches(const QString& path, const OutsideSheet& sheet, size_t batchRows,
        const OutsideRowSink& take, OutsideDbError& error) const;
};

// The codec of a connect text "csv[;sep=X]" ("sep=tab" for a tab), "xlsx" or "ods".
std::unique_ptr<OutsideFileCodec> outsideFileCodec(const QString& connect);

// Writes a new data file of the connect text's kind ("csv...", "xlsx" or "ods") with one table,
// named after the file, whose first row holds the field names. False, with the reason, for
// another kind (a SQLite file needs a table made by its own program) or a failed write.
bool createOutsideFile(const QString& file, const QString& connect, const QStringList& fieldNames, OutsideDbErrors& errors);

// Opens a data file that exists, with the codec of the connect text. A file whose rows hold
// more fields than their header names opens with a note in errors (outsideErrWideRows) naming
// those rows, so that the user hears where the fields without a name went; a text file whose
// quoted field may lack its closing quote with a note naming its row.
std::unique_ptr<OutsideDb> openOutsideFile(const QString& file, const QString& connect, OutsideDbErrors& errors);

} // namespace korva
