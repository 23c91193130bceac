// Reading the program's comma-separated data files item by item: a text item in double quotes
// may hold commas, an unquoted item runs to the next comma or line end with its surrounding
// blanks dropped; an item ends at a comma or at the end of its line. Whole lines can be read
// between items.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace korva {

class SequentialText {
public:
    explicit SequentialText(QString text);

    // True when nothing but blanks and line ends is left.
    bool atEnd() const;
    // The next item; nullopt at the end of the text.
    std::optional<QString> readItem();
    // The next item read as a decimal whole number; nullopt at the end or when the item is
    // no whole number.
    std::optional<int32_t> readNumber();
    // The rest of the current line, unchanged, without its line end; nullopt at the end.
    std::optional<QString> readLine();
    // Number (from 1) of the line the reader is in.
    int lineNumber() const;

private:
    bool atLineEnd() const;
    void skipLineEnd();

    QString m_text;
    qsizetype m_pos = 0;
    // The line count up to a position, carried on from there since reading only goes forward.
    mutable qsizetype m_countedTo = 0;
    mutable int m_linesBefore = 0;
};

} // namespace korva
