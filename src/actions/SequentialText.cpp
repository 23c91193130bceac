/*
 * Walks one in-memory text with a single cursor, m_pos, which the reading calls move forward.
 * readItem takes an item together with the comma or line end behind it, readNumber converts what
 * readItem returns, and readLine takes what is left of the current line, so the three can be mixed
 * on the same text.
 */
#include "actions/SequentialText.h"

#include <utility>

namespace korva {

SequentialText::SequentialText(QString text)
    : m_text(std::move(text))
{
}

bool SequentialText::atLineEnd() const
{
    return m_pos < m_text.size() && (m_text.at(m_pos) == u'\r' || m_text.at(m_pos) == u'\n');
}

void SequentialText::skipLineEnd()
{
    if (m_pos < m_text.size() && m_text.at(m_pos) == u'\r')
        ++m_pos;
    if (m_pos < m_text.size() && m_text.at(m_pos) == u'\n')
        ++m_pos;
}

bool SequentialText::atEnd() const
{
    for (qsizetype i = m_pos; i < m_text.size(); ++i) {
        if (!m_text.at(i).isSpace())
            return false;
    }
    return true;
}

std::optional<QString> SequentialText::readItem()
{
    // An item may begin on a later line.
    while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
        ++m_pos;
    if (m_pos >= m_text.size())
        return std::nullopt;
    QString item;
    if (m_text.at(m_pos) == u'"') {
        const qsizetype close = m_text.indexOf(u'"', m_pos + 1);
        // Without a closing quote the item runs to the end of the text, across line ends. A
        // doubled quote is no escape: "a""b" gives a.
        const qsizetype end = close < 0 ? m_text.size() : close;
        item = m_text.mid(m_pos + 1, end - m_pos - 1);
        m_pos = close < 0 ? m_text.size() : close + 1;
        // Anything between the closing quote and the delimiter is not part of the item.
        while (m_pos < m_text.size() && m_text.at(m_pos) != u',' && !atLineEnd())
            ++m_pos;
    } else {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && m_text.at(m_pos) != u',' && !atLineEnd())
            ++m_pos;
        item = m_text.mid(start, m_pos - start).trimmed();
    }
    // One delimiter is consumed per item, so a,,b gives a, an empty item and b. After a comma that
    // ends its line, the next call skips the line end as leading blanks and yields no empty item.
    if (m_pos < m_text.size() && m_text.at(m_pos) == u',')
        ++m_pos;
    else
        skipLineEnd();
    return item;
}

std::optional<int32_t> SequentialText::readNumber()
{
    const std::optional<QString> item = readItem();
    if (!item)
        return std::nullopt;
    bool ok = false;
    const int32_t value = item->toInt(&ok);
    // An item that is no number has been consumed all the same; the next read continues behind it.
    return ok ? std::optional<int32_t>(value) : std::nullopt;
}

std::optional<QString> SequentialText::readLine()
{
    if (m_pos >= m_text.size())
        return std::nullopt;
    const qsizetype start = m_pos;
    while (m_pos < m_text.size() && !atLineEnd())
        ++m_pos;
    const QString line = m_text.mid(start, m_pos - start);
    skipLineEnd();
    return line;
}

int SequentialText::lineNumber() const
{
    if (m_pos < m_countedTo) {
        m_countedTo = 0;
        m_linesBefore = 0;
    }
    // Counts just the stretch since the previous call. A lone carriage return ends a line for
    // readLine but adds nothing here.
    m_linesBefore += int(QStringView(m_text).mid(m_countedTo, m_pos - m_countedTo).count(u'\n'));
    m_countedTo = m_pos;
    return m_linesBefore + 1;
}

} // namespace korva
