/*
 * Turns one sheet into separated text and back, keeping Null apart from an empty text: Null is an
 * empty cell without quotes, an empty text is a pair of quotes. Reading decodes the whole file as
 * UTF-8 and splits it in one pass, character by character, into a grid that becomes a single sheet
 * named after the file. Writing puts the titles first and then the rows, with the content of a
 * cell deciding whether it is quoted.
 */
#include "exchange/OutsideCsvFile.h"

#include "common/WholeFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace korva {

namespace {

// A text file larger than this is refused rather than read into memory whole.
constexpr qint64 maxCsvBytes = qint64(512) * 1024 * 1024;

class CsvCodec final : public OutsideFileCodec {
public:
    explicit CsvCodec(QChar separator) : m_separator(separator) { }

    bool read(const QString& path, std::vector<OutsideSheet>& sheets, OutsideDbError& error) const override
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            error = {outsideErrUnreadable, file.errorString()};
            return false;
        }
        if (file.size() > maxCsvBytes) {
            error = {outsideErrUnreadable, QStringLiteral("The file \"%1\" is too large to be read.").arg(path)};
            return false;
        }
        QString text = QString::fromUtf8(file.readAll());
        // A byte order mark left at the start would become part of the first cell, and a quote
        // after it would no longer open a quoted cell.
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        std::vector<OutsideRow> grid;
        QString problem;
        if (!parse(text, grid, problem)) {
            error = {outsideErrUnreadable, QStringLiteral("\"%1\" cannot be read: %2").arg(path, problem)};
            return false;
        }
        sheets = {outsideSheetFromGrid(QFileInfo(path).completeBaseName(), std::move(grid))};
        return true;
    }

    bool write(const QString& path, const std::vector<OutsideSheet>& sheets, OutsideDbError& error) const override
    {
        QString text;
        // Only the first sheet is written; with no sheets the file becomes empty.
        if (!sheets.empty()) {
            const OutsideSheet& sheet = sheets.front();
            QStringList titles;
            for (const QString& name : sheet.FieldNames)
                titles << quotedIfNeeded(name, false);
            text += titles.join(m_separator) + QStringLiteral("\r\n");
            for (const OutsideRow& row : sheet.Rows) {
                QStringList cells;
                // With a semicolon as separator, the cells Null, empty text and a;b become
                // ;"";"a;b".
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
    // Lines end in LF or CR LF; a field may be quoted (quotes inside doubled). False when the
    // sheet would hold more cells than a sheet may (see outsideGridFits).
    bool parse(const QString& text, std::vector<OutsideRow>& grid, QString& error) const
    {
        OutsideRow row;
        qint64 width = 0; // the widest row so far
        QString cell;
        bool quoted = false;   // the cell began with a quote
        bool inQuotes = false; // inside its quotes now
        bool rowStarted = false;
        // Ends a cell and checks the size at once, so an oversized sheet stops the parse early.
        // The row under way is counted too: after 99 finished rows the check is for 100.
        const auto endCell = [&] {
            if (quoted)
                row.push_back(cell);
            else
                row.push_back(cell.isEmpty() ? QVariant() : QVariant(cell));
            cell.clear();
            quoted = false;
            width = std::max(width, qint64(row.size()));
            return outsideGridFits(qint64(grid.size()) + 1, width, error);
        };
        const auto endRow = [&] {
            if (!endCell())
                return false;
            grid.push_back(std::move(row));
            row = {};
            rowStarted = false;
            return true;
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (inQuotes) {
                // Line breaks and separators inside quotes are text. Of two quotes in a row one is
                // kept and the other skipped, so "a""b" reads as a"b.
                if (c != QLatin1Char('"'))
                    cell += c;
                else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"'))
                    cell += text.at(++i);
                else
                    inQuotes = false;
                continue;
            }
            // A quote opens a quoted cell only at its start: 5"x keeps the quote as text.
            if (c == QLatin1Char('"') && cell.isEmpty() && !quoted) {
                quoted = inQuotes = rowStarted = true;
            } else if (c == m_separator) {
                if (!endCell())
                    return false;
                // Makes a line of a single separator a row of two Null cells rather than a blank
                // line.
                rowStarted = true;
            } else if (c == QLatin1Char('\n')) {
                if (rowStarted && !endRow()) // blank lines hold no row
                    return false;
            } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
                // A CR without an LF after it goes on to the next branch and becomes part of the
                // cell.
                continue;
            } else {
                cell += c;
                rowStarted = true;
            }
        }
        // A last line without a line break is still a row.
        return !rowStarted || endRow();
    }

    // Quotes a cell that holds the separator, a quote or a line break, or leading or trailing
    // blanks; an empty text is written "" so that it reads back apart from Null.
    QString quotedIfNeeded(const QString& value, bool quoteEmpty) const
    {
        const bool needed = (quoteEmpty && value.isEmpty()) || value.contains(m_separator) || value.contains(QLatin1Char('"'))
            || value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'))
            || (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
        if (!needed)
            return value;
        // Works on a copy, as replace changes its string in place: say "hi" becomes "say ""hi""".
        return QLatin1Char('"') + QString(value).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    }

    QChar m_separator;
};

} // namespace

std::unique_ptr<OutsideFileCodec> csvFileCodec(QChar separator) { return std::make_unique<CsvCodec>(separator); }

} // namespace korva
