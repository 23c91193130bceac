#include "actions/OutsideCsvFile.h"

#include "actions/OutsideDb.h"
#include "common/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace korva {

namespace {

// A text file larger than this is refused rather than read into memory whole; a file read in
// batches (an import) may be of any size.
constexpr qint64 maxCsvBytes = qint64(512) * 1024 * 1024;
// The bytes decoded at a time.
constexpr qint64 readChunkBytes = qint64(1) << 20;

// Reads the rows of a text file one at a time, a chunk of the file decoded at a time, so that
// what it holds is one chunk and one row. Lines end in LF or CR LF; a field may be quoted
// (quotes inside doubled).
class CsvRowReader {
public:
    CsvRowReader(QFile& file, QChar separator) : m_file(file), m_separator(separator) { }

    enum class Step { Row, End, Failed };

    // The next row: a cell empty and without quotes is Null, any other a text. Failed, with the
    // reason in problem, when the file ends inside a quoted field, a row holds more cells than
    // a sheet may, or the file cannot be read.
    Step next(OutsideRow& row, QString& problem)
    {
        row.clear();
        QString cell;
        bool quoted = false;   // the cell began with a quote
        bool inQuotes = false; // inside its quotes now
        bool rowStarted = false;
        const auto endCell = [&] {
            row.push_back(quoted || !cell.isEmpty() ? QVariant(cell) : QVariant());
            cell.clear();
            quoted = false;
            return outsideGridFits(1, qint64(row.size()), problem);
        };
        while (m_at < m_text.size() || fill()) {
            if (inQuotes) {
                const qsizetype quote = m_text.indexOf(QLatin1Char('"'), m_at);
                if (quote < 0) {
                    cell += QStringView(m_text).mid(m_at);
                    m_at = m_text.size();
                    continue;
                }
                cell += QStringView(m_text).mid(m_at, quote - m_at);
                m_at = quote + 1;
                if (nextIs(QLatin1Char('"'))) {
                    cell += QLatin1Char('"');
                    ++m_at;
                } else {
                    inQuotes = false;
                }
                continue;
            }
            const qsizetype plain = plainRun();
            if (plain > 0) {
                cell += QStringView(m_text).mid(m_at, plain);
                m_at += plain;
                rowStarted = true;
                continue;
            }
            const QChar c = m_text.at(m_at++);
            if (c == QLatin1Char('"') && cell.isEmpty() && !quoted) {
                quoted = inQuotes = rowStarted = true;
            } else if (c == m_separator) {
                if (!endCell())
                    return Step::Failed;
                rowStarted = true;
            } else if (c == QLatin1Char('\n')) {
                if (rowStarted) // blank lines hold no row
                    return endRow(endCell());
            } else if (c != QLatin1Char('\r') || !nextIs(QLatin1Char('\n'))) {
                cell += c;
                rowStarted = true;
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
        return rowStarted ? endRow(endCell()) : Step::End;
    }

    // The rows read so far, the first row (the header) included.
    int64_t rowsRead() const { return m_rows; }

private:
    Step endRow(bool fits)
    {
        if (!fits)
            return Step::Failed;
        ++m_rows;
        return Step::Row;
    }

    // True when the character after the one read is c (the next chunk is read for it).
    bool nextIs(QChar c)
    {
        return (m_at < m_text.size() || fill()) && m_text.at(m_at) == c;
    }

    // The characters from the current one on that end no cell or row and start no quote.
    qsizetype plainRun() const
    {
        qsizetype end = m_at;
        while (end < m_text.size()) {
            const QChar c = m_text.at(end);
            if (c == m_separator || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('"'))
                break;
            ++end;
        }
        return end - m_at;
    }

    // Decodes the next chunk of the file; false at its end.
    bool fill()
    {
        m_text.clear();
        m_at = 0;
        while (m_text.isEmpty()) {
            const QByteArray bytes = m_file.read(readChunkBytes);
            if (bytes.isEmpty())
                return false;
            m_text = m_decoder.decode(bytes);
        }
        return true;
    }

    QFile& m_file;
    QChar m_separator;
    QStringDecoder m_decoder{QStringDecoder::Utf8}; // drops a byte order mark at the start
    QString m_text;
    qsizetype m_at = 0;
    int64_t m_rows = 0;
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
        OutsideRow row;
        size_t width = 0;
        QString problem;
        if (reader.next(header, problem) == CsvRowReader::Step::Row) {
            width = header.size();
            while (reader.next(row, problem) == CsvRowReader::Step::Row) {
                if (row.size() > header.size())
                    sheet.WideRows.push_back(reader.rowsRead());
                width = std::max(width, row.size());
            }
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
        std::vector<OutsideRow> batch;
        OutsideRow row;
        QString problem;
        for (CsvRowReader::Step step; (step = reader.next(row, problem)) != CsvRowReader::Step::End;) {
            if (step == CsvRowReader::Step::Failed) {
                error = unreadable(path, problem);
                return false;
            }
            if (reader.rowsRead() == 1)
                continue; // the header
            batch.push_back(std::move(row));
            if (batch.size() >= batchRows) {
                if (!take(batch))
                    return false;
                batch.clear();
            }
        }
        return batch.empty() || take(batch);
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
