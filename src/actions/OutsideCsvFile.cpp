#include "actions/OutsideCsvFile.h"

#include "actions/OutsideDb.h"
#include "common/WholeFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace korva {

namespace {

// A text file larger than this is refused rather than read into memory whole; a file read in
// batches (an import) may be of any size.
constexpr qint64 maxCsvBytes = qint64(512) * 1024 * 1024;
// The bytes read at a time.
constexpr qint64 readChunkBytes = qint64(1) << 20;

// Reads the rows of a text file one at a time, a chunk of its bytes at a time, so that what it
// holds is one chunk and one row. Lines end in LF or CR LF; a field may be quoted (quotes inside
// doubled). The rows are found in the bytes: in UTF-8 the quote, the line ends and the
// separator's bytes are no part of another character, so each cell is decoded once, whole.
class CsvRowReader {
public:
    CsvRowReader(QFile& file, QChar separator)
        : m_file(file)
        , m_separator(QString(separator).toUtf8())
    {
        for (const char c : {'"', '\n', '\r', m_separator.front()})
            m_special[uint8_t(c)] = true;
    }

    enum class Step { Row, End, Failed };

    // The next row: a cell empty and without quotes is Null, any other a text. Failed, with the
    // reason in problem, when the file ends inside a quoted field, a row holds more cells than
    // a sheet may, or the file cannot be read.
    Step next(OutsideRow& row, QString& problem)
    {
        row.clear();
        row.reserve(m_width);
        const Step step = read(&row, problem);
        m_width = row.size();
        return step;
    }

    // The next row as next() finds it, its cells only counted: cells tells how many.
    Step skip(size_t& cells, QString& problem)
    {
        m_cells = 0;
        const Step step = read(nullptr, problem);
        cells = m_cells;
        return step;
    }

    // The rows read so far, the first row (the header) included.
    int64_t rowsRead() const { return m_rows; }

    // Of the quoted fields of the row read last: the most line breaks one of them holds, and the
    // most separators one that holds a line break holds. A quote left open takes in the rows
    // that follow, which shows as a field of many lines or of a whole row's separators.
    int64_t quotedLines() const { return m_quotedLines; }
    int64_t quotedSeparators() const { return m_quotedSeparators; }

private:
    // Reads a row into row, or only counts its cells in m_cells when row is null.
    Step read(OutsideRow* row, QString& problem)
    {
        if (!m_begun && ahead("\xef\xbb\xbf"))
            m_at += 3; // a byte order mark
        m_begun = true;
        m_cell.truncate(0);
        m_runSize = 0;
        bool cellText = false; // the cell holds a character
        bool quoted = false;   // the cell began with a quote
        bool inQuotes = false; // inside its quotes now
        bool rowStarted = false;
        int64_t lines = 0;      // line breaks of the quoted field being read
        int64_t separators = 0; // and its separators
        m_quotedLines = m_quotedSeparators = 0;
        // The size bytes of the chunk at at join the cell.
        const auto take = [&](qsizetype at, qsizetype size) {
            if (row)
                takeChunkBytes(at, size);
            cellText = cellText || size > 0;
        };
        // A row only counted holds no cells: its width is checked at its end.
        const auto endCell = [&] {
            if (quoted) {
                m_quotedLines = std::max(m_quotedLines, lines);
                if (lines > 0)
                    m_quotedSeparators = std::max(m_quotedSeparators, separators);
                lines = separators = 0;
            }
            const bool text = quoted || cellText;
            cellText = quoted = false;
            if (!row) {
                ++m_cells;
                return true;
            }
            row->push_back(text ? QVariant(takeCellText()) : QVariant());
            // A row fits while it holds no more cells than a sheet may: the reason is written
            // only past that.
            return qint64(row->size()) <= outsideMaxCells || outsideGridFits(1, qint64(row->size()), problem);
        };
        const auto endRow = [&] {
            if (!endCell() || (!row && !outsideGridFits(1, qint64(m_cells), problem)))
                return Step::Failed;
            ++m_rows;
            return Step::Row;
        };
        while (m_at < m_bytes.size() || more()) {
            const QByteArrayView rest = QByteArrayView(m_bytes).sliced(m_at);
            if (inQuotes) {
                const qsizetype quote = rest.indexOf('"');
                const QByteArrayView inside = rest.first(quote < 0 ? rest.size() : quote);
                lines += inside.count('\n');
                separators += inside.count(QByteArrayView(m_separator));
                take(m_at, inside.size());
                if (quote < 0) {
                    m_at = m_bytes.size();
                    continue;
                }
                m_at += quote + 1;
                if (ahead("\"")) {
                    take(m_at, 1); // the second quote of the pair stands for one
                    ++m_at;
                } else {
                    inQuotes = false;
                }
                continue;
            }
            const qsizetype plain = plainLength(rest);
            if (plain > 0) {
                take(m_at, plain);
                m_at += plain;
                rowStarted = true;
                if (plain == rest.size())
                    continue;
            }
            const char c = rest[plain];
            if (c == '"' && !cellText && !quoted) {
                ++m_at;
                quoted = inQuotes = rowStarted = true;
            } else if (c == m_separator.front() && (m_separator.size() == 1 || ahead(m_separator))) {
                m_at += m_separator.size();
                if (!endCell())
                    return Step::Failed;
                rowStarted = true;
            } else {
                ++m_at;
                if (c == '\n') {
                    if (rowStarted) // blank lines hold no row
                        return endRow();
                } else if (c != '\r' || !ahead("\n")) {
                    // Read ahead may have let go of the byte: it joins the cell as a copy.
                    if (row) {
                        takeChunkBytes(0, 0);
                        m_cell.append(c);
                    }
                    cellText = rowStarted = true;
                }
            }
        }
        if (m_file.error() != QFileDevice::NoError) {
            problem = m_file.errorString();
            return Step::Failed;
        }
        if (inQuotes) {
            problem = QStringLiteral("row %1 ends inside a quoted field: its closing quote is missing.").arg(m_rows + 1);
            return Step::Failed;
        }
        return rowStarted ? endRow() : Step::End;
    }

    // The length of the bytes at the start of rest that end no cell or row and start no quote.
    qsizetype plainLength(QByteArrayView rest) const
    {
        qsizetype end = 0;
        while (end < rest.size() && !m_special[uint8_t(rest[end])])
            ++end;
        return end;
    }

    // The cell's bytes are those of m_cell followed by the m_runSize bytes of the chunk at
    // m_runAt: a cell that is one run of the chunk, as most are, is decoded from the chunk with
    // no copy. A run that does not follow the last goes after it into m_cell.
    void takeChunkBytes(qsizetype at, qsizetype size)
    {
        if (m_runSize > 0 && m_runAt + m_runSize == at) {
            m_runSize += size;
            return;
        }
        if (m_runSize > 0)
            m_cell.append(QByteArrayView(m_bytes).sliced(m_runAt, m_runSize));
        m_runAt = at;
        m_runSize = size;
    }

    // The text of the cell read, which starts the next cell afresh.
    QString takeCellText()
    {
        const QByteArrayView run = QByteArrayView(m_bytes).sliced(m_runAt, m_runSize);
        m_runSize = 0;
        if (m_cell.isEmpty())
            return QString::fromUtf8(run);
        m_cell.append(run);
        QString text = QString::fromUtf8(m_cell);
        m_cell.truncate(0);
        return text;
    }

    // True when the bytes from the current one on begin with text (more of the file is read for
    // it).
    bool ahead(QByteArrayView text)
    {
        while (m_bytes.size() - m_at < text.size())
            if (!more())
                return false;
        return QByteArrayView(m_bytes).sliced(m_at, text.size()) == text;
    }

    // Reads the next chunk of the file after the bytes not read yet; false at its end.
    bool more()
    {
        takeChunkBytes(0, 0); // the cell's run moves into m_cell before the chunk lets go of it
        m_bytes.remove(0, m_at);
        m_at = 0;
        const qsizetype kept = m_bytes.size();
        m_bytes.resize(kept + readChunkBytes);
        const qint64 got = m_file.read(m_bytes.data() + kept, readChunkBytes);
        m_bytes.resize(kept + std::max<qint64>(got, 0));
        return got > 0;
    }

    QFile& m_file;
    const QByteArray m_separator; // as UTF-8
    std::array<bool, 256> m_special{}; // the bytes that may end a cell or row or start a quote
    QByteArray m_bytes;           // the chunk
    qsizetype m_at = 0;           // the next byte of the chunk
    QByteArray m_cell;            // the bytes of the cell being read before m_runAt
    qsizetype m_runAt = 0;
    qsizetype m_runSize = 0;
    bool m_begun = false;         // past a byte order mark
    size_t m_width = 0;           // the cells of the last row read
    size_t m_cells = 0;           // the cells of the row being skipped
    int64_t m_rows = 0;
    int64_t m_quotedLines = 0;
    int64_t m_quotedSeparators = 0;
};

OutsideDbError unreadable(const QString& path, const QString& problem)
{
    return {outsideErrUnreadable, QStringLiteral("\"%1\" cannot be read: %2").arg(path, problem)};
}

bool openText(QFile& file, OutsideDbError& error)
{
    if (file.open(QIODevice::ReadOnly))
        return true;
    error = {outsideErrUnreadable, file.errorString()};
    return false;
}

class CsvCodec final : public OutsideFileCodec {
public:
    explicit CsvCodec(QChar separator) : m_separator(separator) { }

    // The whole file, as a sheet that holds at most outsideMaxCells cells.
    bool read(const QString& path, std::vector<OutsideSheet>& sheets, OutsideDbError& error) const override
    {
        QFile file(path);
        if (!openText(file, error))
            return false;
        if (file.size() > maxCsvBytes) {
            error = {outsideErrUnreadable, QStringLiteral("The file \"%1\" is too large to be read.").arg(path)};
            return false;
        }
        CsvRowReader reader(file, m_separator);
        std::vector<OutsideRow> grid;
        OutsideRow row;
        qint64 width = 0; // the widest row so far
        QString problem;
        for (CsvRowReader::Step step; (step = reader.next(row, problem)) != CsvRowReader::Step::End;) {
            width = std::max(width, qint64(row.size()));
            if (step == CsvRowReader::Step::Failed || !outsideGridFits(qint64(grid.size()) + 1, width, problem)) {
                error = unreadable(path, problem);
                return false;
            }
            grid.push_back(std::move(row));
        }
        sheets = {outsideSheetFromGrid(QFileInfo(path).completeBaseName(), std::move(grid))};
        return true;
    }

    bool streams() const override { return true; }

    // Reads the file through, keeping only the first row, the widest row and the wide rows. A
    // row that cannot be read ends the scan; reading the rows then says why.
    bool scan(const QString& path, std::vector<OutsideSheet>& sheets, OutsideDbError& error) const override
    {
        QFile file(path);
        if (!openText(file, error))
            return false;
        CsvRowReader reader(file, m_separator);
        OutsideSheet sheet;
        sheet.Name = QFileInfo(path).completeBaseName();
        OutsideRow header;
        size_t cells = 0;
        size_t width = 0;
        QString problem;
        // The row whose quoted field spans the most lines, and the most lines of any other.
        int64_t longestRow = 0;
        int64_t longest = 0;
        int64_t nextLongest = 0;
        if (reader.next(header, problem) == CsvRowReader::Step::Row) {
            width = header.size();
            const auto recordOfSeparators = int64_t(std::max<size_t>(header.size(), 2) - 1);
            while (reader.skip(cells, problem) == CsvRowReader::Step::Row) {
                if (cells > header.size())
                    sheet.WideRows.push_back(reader.rowsRead());
                width = std::max(width, cells);
                if (reader.quotedSeparators() >= recordOfSeparators)
                    sheet.OpenQuoteRows.push_back(reader.rowsRead());
                if (reader.quotedLines() > longest) {
                    nextLongest = longest;
                    longest = reader.quotedLines();
                    longestRow = reader.rowsRead();
                } else {
                    nextLongest = std::max(nextLongest, reader.quotedLines());
                }
            }
        }
        if (longest > nextLongest && longest > 0
            && std::find(sheet.OpenQuoteRows.cbegin(), sheet.OpenQuoteRows.cend(), longestRow) == sheet.OpenQuoteRows.cend()) {
            sheet.OpenQuoteRows.push_back(longestRow);
            std::sort(sheet.OpenQuoteRows.begin(), sheet.OpenQuoteRows.end());
        }
        sheet.FieldNames = outsideFieldNames(header, width);
        sheet.HeaderCells = qsizetype(header.size());
        sheet.ScannedRows = std::max<int64_t>(reader.rowsRead() - 1, 0);
        sheets = {std::move(sheet)};
        return true;
    }

    bool readBatches(const QString& path, const OutsideSheet&, size_t batchRows, const OutsideRowSink& take,
        OutsideDbError& error) const override
    {
        QFile file(path);
        if (!openText(file, error))
            return false;
        CsvRowReader reader(file, m_separator);
        // Each row is read into its place of the batch, whose rows keep their room from one
        // batch to the next.
        batchRows = std::max<size_t>(batchRows, 1);
        std::vector<OutsideRow> batch(batchRows);
        size_t filled = 0;
        size_t headerCells = 0;
        QString problem;
        for (CsvRowReader::Step step = reader.skip(headerCells, problem); step != CsvRowReader::Step::End;
             step = reader.next(batch[filled], problem)) {
            if (step == CsvRowReader::Step::Failed) {
                error = unreadable(path, problem);
                return false;
            }
            if (reader.rowsRead() == 1)
                continue; // the header
            if (++filled == batchRows) {
                if (!take(batch))
                    return false;
                batch.resize(batchRows); // as it was, whatever the sink did with it
                filled = 0;
            }
        }
        batch.resize(filled);
        return filled == 0 || take(batch);
    }

    bool write(const QString& path, const std::vector<OutsideSheet>& sheets, OutsideDbError& error) const override
    {
        QString text;
        if (!sheets.empty()) {
            const OutsideSheet& sheet = sheets.front();
            QStringList titles;
            for (const QString& name : sheet.FieldNames)
                titles << quotedIfNeeded(name, false);
            text += titles.join(m_separator) + QStringLiteral("\r\n");
            for (const OutsideRow& row : sheet.Rows) {
                QStringList cells;
                for (const QVariant& value : row)
                    cells << (value.isValid() ? quotedIfNeeded(outsideValueText(value), true) : QString());
                text += cells.join(m_separator) + QStringLiteral("\r\n");
            }
        }
        QString why;
        if (!writeWholeFile(path, text.toUtf8(), &why)) {
            error = {outsideErrWrite, why};
            return false;
        }
        return true;
    }

    bool typed() const override { return false; }

private:
    // Quotes a cell that holds the separator, a quote or a line break, or leading or trailing
    // blanks; an empty text is written "" so that it reads back apart from Null.
    QString quotedIfNeeded(const QString& value, bool quoteEmpty) const
    {
        const bool needed = (quoteEmpty && value.isEmpty()) || value.contains(m_separator) || value.contains(QLatin1Char('"'))
            || value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'))
            || (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
        if (!needed)
            return value;
        return QLatin1Char('"') + QString(value).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    }

    QChar m_separator;
};

} // namespace

std::unique_ptr<OutsideFileCodec> csvFileCodec(QChar separator) { return std::make_unique<CsvCodec>(separator); }

} // namespace korva
