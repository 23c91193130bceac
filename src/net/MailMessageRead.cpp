/*
 * Turns the raw bytes of a mail into a MailMessage and can cut attachments out of those bytes
 * again. readEntity splits a stretch of bytes into header fields and body, and collectLeaves
 * applies it again to each part of a multipart body until a flat list of decoded leaves remains.
 * readMailMessage picks one text leaf as the body and turns the others into attachments, except
 * further unnamed inline texts. Positions are offsets into the whole raw message at every depth,
 * which is what lets mailWithoutAttachments cut a nested part directly.
 */
#include "net/MailMessageRead.h"

#include <QMap>
#include <QStringDecoder>
#include <QTextDocumentFragment>

#include <algorithm>

namespace korva {

namespace {

// Multipart bodies nest; a deeper message is read as far as this and no further, so a crafted
// message cannot exhaust the stack.
constexpr int maxMimeDepth = 32;

struct HeaderField {
    QByteArray Name; // lower case
    QByteArray Value; // unfolded, without the line end
};

// A header and its body, as offsets into the raw message; the body bytes are not copied. BodyBegin
// equals BodyEnd when there is no body.
struct Entity {
    QList<HeaderField> Fields;
    qsizetype HeadBegin = 0;
    qsizetype BodyBegin = 0;
    qsizetype BodyEnd = 0;

    // The name must be given in lower case, as the stored names are. Of a repeated field the first
    // one counts; for "received" that is the newest, since each mail server puts its own on top.
    QByteArray field(const char* name) const
    {
        for (const HeaderField& f : Fields)
            if (f.Name == name)
                return f.Value;
        return {};
    }
};

// A structured field's value and its parameters (names in lower case), RFC 2231 continuations
// and character sets applied.
struct FieldParams {
    QByteArray Value; // lower case
    QMap<QByteArray, QString> Params;
};

// One part that is not split further, with its transfer encoding undone. The part offsets stay -1
// when the leaf is the whole body of the message.
struct Leaf {
    QByteArray Type; // "text/plain"
    QByteArray Charset;
    QString FileName;
    bool AttachmentDisposition = false;
    QByteArray Data;
    qsizetype PartBegin = -1;
    qsizetype PartEnd = -1;
};

// The position of the line feed that ends the line, or end when the stretch stops first. A line
// feed beyond end belongs to other content and is not used.
qsizetype lineEnd(const QByteArray& raw, qsizetype from, qsizetype end)
{
    const qsizetype at = raw.indexOf('\n', from);
    return at < 0 || at >= end ? end : at;
}

QByteArray chompLine(const QByteArray& raw, qsizetype from, qsizetype to)
{
    QByteArray line = raw.mid(from, to - from);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

// Reads fields up to the first empty line; what follows, up to end, is the body. A line that has
// no colon, or starts with one, is skipped.
Entity readEntity(const QByteArray& raw, qsizetype begin, qsizetype end)
{
    Entity entity;
    entity.HeadBegin = begin;
    qsizetype pos = begin;
    while (pos < end) {
        const qsizetype eol = lineEnd(raw, pos, end);
        const QByteArray line = chompLine(raw, pos, eol);
        // Steps past the line feed, or stops at end when the last line has none; without this the
        // loop would not finish.
        pos = eol < end ? eol + 1 : end;
        if (line.isEmpty()) {
            entity.BodyBegin = pos;
            entity.BodyEnd = end;
            return entity;
        }
        // A line that starts with a blank continues the field before it: "Subject: a" followed by
        // " b" gives "a b".
        if ((line.startsWith(' ') || line.startsWith('\t')) && !entity.Fields.isEmpty()) {
            entity.Fields.last().Value += ' ' + line.trimmed();
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            entity.Fields.append({ line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed() });
    }
    // A head without a body.
    entity.BodyBegin = end;
    entity.BodyEnd = end;
    return entity;
}

// Tries the named character set, then UTF-8, then Latin-1. The last cannot fail, as each byte is a
// character there, so wrongly labelled text still gives something readable.
QString bytesAsText(const QByteArray& bytes, const QByteArray& charset)
{
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid()) {
            QString text = decoder.decode(bytes);
            if (!decoder.hasError())
                return text;
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// The value of a hex digit in either case, or -1; callers test for -1 before they combine two
// digits.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Undoes "=XX" escapes: "=E4" becomes the byte 14 * 16 + 4 = 228. The underscore stands for a
// blank only in header words; in a body it is an ordinary character.
QByteArray decodeQuotedPrintable(const QByteArray& data, bool underscoreIsBlank)
{
    QByteArray out;
    out.reserve(data.size());
    for (qsizetype i = 0; i < data.size(); ++i) {
        const char c = data[i];
        if (c == '_' && underscoreIsBlank) {
            out += ' ';
        } else if (c != '=') {
            out += c;
        } else if (i + 2 < data.size() && hexDigit(data[i + 1]) >= 0 && hexDigit(data[i + 2]) >= 0) {
            out += char(hexDigit(data[i + 1]) * 16 + hexDigit(data[i + 2]));
            i += 2;
        } else {
            // A soft line break ("=" at the end of a line, blanks allowed before the break).
            qsizetype j = i + 1;
            while (j < data.size() && (data[j] == ' ' || data[j] == '\t'))
                ++j;
            if (j < data.size() && data[j] == '\r')
                ++j;
            // i is left on the line feed, or past the end, and the loop's own step goes beyond it,
            // so the break vanishes and the two lines join. An "=" that starts neither an escape
            // nor a break is kept as text.
            if (j < data.size() && data[j] == '\n')
                i = j;
            else if (j >= data.size())
                i = j;
            else
                out += c;
        }
    }
    return out;
}

// Other encodings, such as 7bit, 8bit or a missing field, leave the bytes as they are.
QByteArray decodeTransfer(const QByteArray& data, const QByteArray& encoding)
{
    const QByteArray e = encoding.trimmed().toLower();
    if (e == "base64")
        return QByteArray::fromBase64(data);
    if (e == "quoted-printable")
        return decodeQuotedPrintable(data, false);
    return data;
}

// Removes the outer quotes and the backslash of each escaped character. A value that is not quoted
// at both ends comes back only trimmed.
QByteArray unquote(QByteArray value)
{
    value = value.trimmed();
    if (value.size() < 2 || !value.startsWith('"') || !value.endsWith('"'))
        return value;
    QByteArray out;
    for (qsizetype i = 1; i + 1 < value.size(); ++i) {
        // The bound keeps a backslash right before the closing quote from taking that quote in as
        // text.
        if (value[i] == '\\' && i + 2 < value.size())
            ++i;
        out += value[i];
    }
    return out;
}

// Splits at the separator where it is outside quotes, angle brackets and comments.
QList<QByteArray> splitOutside(const QByteArray& value, char separator)
{
    QList<QByteArray> pieces;
    QByteArray current;
    bool quoted = false;
    int angle = 0;
    int comment = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // An escaped character is copied with its backslash, so an escaped quote does not end the
        // quoted text; unquote removes the backslash later.
        if (quoted && c == '\\' && i + 1 < value.size()) {
            current += c;
            current += value[++i];
            continue;
        }
        if (c == '"' && comment == 0)
            quoted = !quoted;
        else if (!quoted && c == '(')
            ++comment;
        else if (!quoted && c == ')' && comment > 0)
            --comment;
        else if (!quoted && comment == 0 && c == '<')
            ++angle;
        else if (!quoted && comment == 0 && c == '>' && angle > 0)
            --angle;
        // The separator itself is dropped. A comma in a quoted name such as "Doe, Jane" is copied
        // like any other character, so the address stays whole.
        if (c == separator && !quoted && angle == 0 && comment == 0) {
            pieces.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // The last piece has no separator behind it; an empty value therefore still gives one, empty,
    // piece.
    pieces.append(current);
    return pieces;
}

// A "%" without two hex digits behind it is kept as it stands.
QByteArray percentDecode(const QByteArray& text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            out += char(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

FieldParams readFieldParams(const QByteArray& field)
{
    FieldParams result;
    const QList<QByteArray> pieces = splitOutside(field, ';');
    result.Value = pieces.value(0).trimmed().toLower();
    // RFC 2231: "name*" holds charset'language'%-encoded bytes; "name*0", "name*1*" ... are the
    // pieces of one long value, the starred ones %-encoded.
    struct Section {
        QByteArray value;
        bool encoded;
    };
    // Keyed by name, then by section number. QMap runs through its keys in ascending order, so the
    // sections are joined correctly even when the mail lists them out of order.
    QMap<QByteArray, QMap<int, Section>> sections;
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const qsizetype eq = pieces[i].indexOf('=');
        if (eq <= 0)
            continue;
        QByteArray name = pieces[i].left(eq).trimmed().toLower();
        const QByteArray value = unquote(pieces[i].mid(eq + 1));
        // The last star is taken off before the number is read: "filename*1*" becomes encoded,
        // name "filename", number 1. Without a number the section is 0.
        bool encoded = name.endsWith('*');
        if (encoded)
            name.chop(1);
        int number = 0;
        const qsizetype star = name.indexOf('*');
        if (star > 0) {
            bool ok = false;
            number = name.mid(star + 1).toInt(&ok);
            if (!ok)
                continue;
            name.truncate(star);
        }
        sections[name].insert(number, { value, encoded });
    }
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        // The sections are joined as bytes and decoded afterwards, since a character of several
        // bytes may be divided between two sections.
        QByteArray bytes;
        QByteArray charset;
        bool anyEncoded = false;
        for (auto s = it.value().cbegin(); s != it.value().cend(); ++s) {
            QByteArray piece = s.value().value;
            if (s.value().encoded) {
                anyEncoded = true;
                // Only section 0 names the character set: UTF-8'de'%C3%A4 gives the set "UTF-8"
                // and the piece "%C3%A4". Later quote marks belong to the text, hence the join.
                if (s.key() == 0) {
                    const QList<QByteArray> parts = piece.split('\'');
                    if (parts.size() >= 3) {
                        charset = parts[0];
                        piece = parts.mid(2).join('\'');
                    }
                }
                piece = percentDecode(piece);
            }
            bytes += piece;
        }
        // Without an encoded section the value may still hold encoded words, which many mail
        // programs write in file names.
        result.Params.insert(it.key(), anyEncoded ? bytesAsText(bytes, charset) : decodeMailHeaderText(bytes));
    }
    return result;
}

// Understands a name followed by the address in angle brackets, an address followed by the name in
// parentheses, and a bare address. Empty entries, as between two commas, are left out.
QList<MailAddress> readAddresses(const QByteArray& value)
{
    QList<MailAddress> list;
    for (QByteArray piece : splitOutside(value, ',')) {
        // A group ("team: a@x, b@y;") lists its members; its name is dropped.
        const QList<QByteArray> group = splitOutside(piece, ':');
        if (group.size() > 1)
            piece = group.mid(1).join(':');
        piece = piece.trimmed();
        // The split at commas leaves the end of a group on its last member: "team: a@x, b@y;"
        // arrives as "team: a@x" and "b@y;".
        while (piece.endsWith(';'))
            piece.chop(1);
        piece = piece.trimmed();
        if (piece.isEmpty())
            continue;
        MailAddress address;
        // The last opening bracket is taken, because a quoted name in front may contain one as
        // well. If the closing bracket is missing, the address runs to the end of the piece.
        const qsizetype open = piece.lastIndexOf('<');
        const qsizetype paren = piece.indexOf('(');
        if (open >= 0) {
            const qsizetype close = piece.indexOf('>', open);
            address.Address = QString::fromUtf8(piece.mid(open + 1, (close < 0 ? piece.size() : close) - open - 1).trimmed());
            address.Name = decodeMailHeaderText(unquote(piece.left(open)));
        } else if (paren > 0) {
            const qsizetype close = piece.lastIndexOf(')');
            address.Address = QString::fromUtf8(piece.left(paren).trimmed());
            address.Name = decodeMailHeaderText(piece.mid(paren + 1, (close < paren ? piece.size() : close) - paren - 1));
        } else {
            address.Address = QString::fromUtf8(unquote(piece));
        }
        address.Name = address.Name.trimmed();
        list.append(address);
    }
    return list;
}

QDateTime readDate(QByteArray value)
{
    // Comments such as "(CEST)" are not part of the date.
    const qsizetype paren = value.indexOf('(');
    if (paren >= 0)
        value.truncate(paren);
    // simplified() reduces the runs of blanks that folding can leave; a date Qt cannot read gives
    // an invalid QDateTime.
    return QDateTime::fromString(QString::fromLatin1(value.simplified()), Qt::RFC2822Date);
}

// An Importance field decides alone, even with an unknown value. Only without it does X-Priority
// count, by its first digit, so that "1 (Highest)" is read as high.
MailImportance readImportance(const Entity& head)
{
    const QByteArray importance = head.field("importance").trimmed().toLower();
    if (importance == "high")
        return MailImportance::High;
    if (importance == "low")
        return MailImportance::Low;
    if (!importance.isEmpty())
        return MailImportance::Normal;
    const QByteArray priority = head.field("x-priority").trimmed();
    if (priority.startsWith('1') || priority.startsWith('2'))
        return MailImportance::High;
    if (priority.startsWith('4') || priority.startsWith('5'))
        return MailImportance::Low;
    return MailImportance::Normal;
}

// Appends the leaves of this entity in the order they stand in the mail. partBegin and partEnd are
// the range to cut for the entity as a whole; parts found inside it get their own range. A
// multipart without a boundary, or nested too deep, becomes a single leaf.
void collectLeaves(const QByteArray& raw, const Entity& entity, qsizetype partBegin, qsizetype partEnd, int depth,
    QList<Leaf>& leaves)
{
    const FieldParams type = readFieldParams(entity.field("content-type"));
    // A part that names no type is plain text by the MIME standard.
    const QByteArray mediaType = type.Value.isEmpty() ? QByteArray("text/plain") : type.Value;
    const QString boundary = type.Params.value("boundary");
    if (mediaType.startsWith("multipart/") && !boundary.isEmpty() && depth < maxMimeDepth) {
        const QByteArray delimiter = "--" + boundary.toLatin1();
        qsizetype openLine = -1; // where the current part's delimiter line begins
        qsizetype contentBegin = -1;
        qsizetype pos = entity.BodyBegin;
        while (pos < entity.BodyEnd) {
            const qsizetype eol = lineEnd(raw, pos, entity.BodyEnd);
            const QByteArray line = chompLine(raw, pos, eol);
            const qsizetype next = eol < entity.BodyEnd ? eol + 1 : entity.BodyEnd;
            if (line.startsWith(delimiter)) {
                const QByteArray rest = line.mid(delimiter.size());
                const bool closing = rest.startsWith("--");
                // Only blanks may follow the delimiter. With an outer boundary "ab" and an inner
                // one "abc", the line "--abc" leaves "c" and is not mistaken for the outer
                // delimiter.
                if (closing || rest.trimmed().isEmpty()) {
                    // Still -1 at the first delimiter: the text before it is a preamble and
                    // belongs to no part.
                    if (contentBegin >= 0) {
                        // The line break before a delimiter belongs to the delimiter.
                        qsizetype contentEnd = pos;
                        // Takes off one line break, CR LF or LF alone. The comparisons with
                        // contentBegin keep an empty part from reaching back into its own
                        // delimiter line.
                        if (contentEnd > contentBegin && raw[contentEnd - 1] == '\n')
                            --contentEnd;
                        if (contentEnd > contentBegin && raw[contentEnd - 1] == '\r')
                            --contentEnd;
                        // The range runs from the part's own delimiter line up to the next one.
                        // Cutting it leaves the following delimiter in place, so the remaining
                        // parts still read correctly.
                        collectLeaves(raw, readEntity(raw, contentBegin, contentEnd), openLine, pos, depth + 1, leaves);
                    }
                    // Whatever follows the closing delimiter is not part of the mail's content.
                    if (closing)
                        return;
                    openLine = pos;
                    contentBegin = next;
                }
            }
            pos = next;
        }
        // A mail cut short: its last part runs to the end.
        if (contentBegin >= 0)
            collectLeaves(raw, readEntity(raw, contentBegin, entity.BodyEnd), openLine, entity.BodyEnd, depth + 1, leaves);
        return;
    }
    Leaf leaf;
    leaf.Type = mediaType;
    leaf.Charset = type.Params.value("charset").toLatin1();
    const FieldParams disposition = readFieldParams(entity.field("content-disposition"));
    leaf.AttachmentDisposition = disposition.Value == "attachment";
    leaf.FileName = disposition.Params.value("filename");
    // Some senders give the name only in the Content-Type field.
    if (leaf.FileName.isEmpty())
        leaf.FileName = type.Params.value("name");
    leaf.Data = decodeTransfer(raw.mid(entity.BodyBegin, entity.BodyEnd - entity.BodyBegin),
        entity.field("content-transfer-encoding"));
    leaf.PartBegin = partBegin;
    leaf.PartEnd = partEnd;
    leaves.append(leaf);
}

// A text with a file name counts as an attachment even when it is marked inline.
bool isTextBody(const Leaf& leaf, const char* type)
{
    return leaf.Type == type && !leaf.AttachmentDisposition && leaf.FileName.isEmpty();
}

} // namespace

// An encoded word is "=?charset?B?data?=" or the same with Q. Text outside such words is gathered
// in plain and decoded just before the next word, or at the end.
QString decodeMailHeaderText(const QByteArray& value)
{
    QString text;
    QByteArray plain; // bytes outside encoded words, decoded together
    qsizetype pos = 0;
    bool lastWasEncoded = false;
    while (pos < value.size()) {
        const qsizetype start = value.indexOf("=?", pos);
        const qsizetype q1 = start < 0 ? -1 : value.indexOf('?', start + 2);
        const qsizetype q2 = q1 < 0 ? -1 : value.indexOf('?', q1 + 1);
        // The search starts behind the third question mark: in "=?utf-8?Q?=C3=A4?=" that mark and
        // the "=" after it would otherwise pass for the end of the word.
        const qsizetype end = q2 < 0 ? -1 : value.indexOf("?=", q2 + 1);
        if (start < 0) {
            plain += value.mid(pos);
            break;
        }
        // Not a complete encoded word: the "=?" is kept as text and the scan goes on behind it.
        // The encoding must be exactly one character, hence q1 + 2.
        if (q1 < 0 || q2 != q1 + 2 || end < 0) {
            plain += value.mid(pos, start + 2 - pos);
            pos = start + 2;
            lastWasEncoded = false;
            continue;
        }
        const QByteArray between = value.mid(pos, start - pos);
        // Blanks between two encoded words are not part of the text.
        if (!(lastWasEncoded && between.trimmed().isEmpty()))
            plain += between;
        text += bytesAsText(plain, {});
        plain.clear();
        QByteArray charset = value.mid(start + 2, q1 - start - 2);
        // The character set may carry a language, as in "utf-8*en", which the decoder would not
        // know.
        const qsizetype star = charset.indexOf('*');
        if (star >= 0)
            charset.truncate(star);
        const char encoding = char(QChar::toUpper(uint(value[q1 + 1])));
        const QByteArray data = value.mid(q2 + 1, end - q2 - 1);
        // Anything but B is read as Q.
        const QByteArray bytes = encoding == 'B' ? QByteArray::fromBase64(data) : decodeQuotedPrintable(data, true);
        text += bytesAsText(bytes, charset);
        pos = end + 2;
        lastWasEncoded = true;
    }
    text += bytesAsText(plain, {});
    return text;
}

MailMessage readMailMessage(const QByteArray& raw)
{
    MailMessage message;
    const Entity head = readEntity(raw, 0, raw.size());
    message.Subject = decodeMailHeaderText(head.field("subject"));
    message.From = readAddresses(head.field("from"));
    message.To = readAddresses(head.field("to"));
    message.Cc = readAddresses(head.field("cc"));
    message.Bcc = readAddresses(head.field("bcc"));
    message.ReplyTo = readAddresses(head.field("reply-to"));
    message.Date = readDate(head.field("date"));
    const QByteArray received = head.field("received");
    // The date of a Received field stands behind its last semicolon; what comes before tells the
    // mail's route.
    if (!received.isEmpty())
        message.Received = readDate(received.mid(received.lastIndexOf(';') + 1));
    message.Importance = readImportance(head);
    message.Status = QString::fromLatin1(head.field("status").trimmed());

    QList<Leaf> leaves;
    // The -1 offsets reach a leaf only when the message is not split into parts, and so mark an
    // attachment that is the whole body.
    collectLeaves(raw, head, -1, -1, 0, leaves);
    qsizetype bodyIndex = -1;
    // All leaves are searched for plain text before any HTML is considered, so the order of the
    // two in the mail does not matter.
    for (const char* type : { "text/plain", "text/html" }) {
        const auto it = std::find_if(leaves.cbegin(), leaves.cend(), [type](const Leaf& l) { return isTextBody(l, type); });
        if (it != leaves.cend()) {
            bodyIndex = it - leaves.cbegin();
            break;
        }
    }
    if (bodyIndex >= 0) {
        const Leaf& body = leaves[bodyIndex];
        const QString text = bytesAsText(body.Data, body.Charset);
        message.Body = body.Type == "text/html" ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    }
    for (qsizetype i = 0; i < leaves.size(); ++i) {
        // A leaf without a file name still becomes an attachment when it is not text, such as an
        // inline picture. A forwarded mail is kept whole, as one leaf.
        const Leaf& leaf = leaves[i];
        // Other inline texts (the HTML form of the text) are not attachments.
        if (i == bodyIndex || (leaf.Type.startsWith("text/") && !leaf.AttachmentDisposition && leaf.FileName.isEmpty()))
            continue;
        QString name = leaf.FileName;
        if (name.isEmpty() && leaf.Type == "message/rfc822")
            name = QStringLiteral("message.eml");
        message.Attachments.append({ name, leaf.Data, leaf.PartBegin, leaf.PartEnd });
    }
    return message;
}

// The offsets come from message, so raw must be the very bytes it was read from. Indexes outside
// the attachment list are ignored.
QByteArray mailWithoutAttachments(const QByteArray& raw, const MailMessage& message, const QList<qsizetype>& indexes)
{
    QList<std::pair<qsizetype, qsizetype>> cuts;
    bool wholeBody = false;
    for (const qsizetype i : indexes) {
        if (i < 0 || i >= message.Attachments.size())
            continue;
        const MailAttachment& a = message.Attachments[i];
        if (a.PartBegin < 0)
            wholeBody = true;
        else
            cuts.append({ a.PartBegin, a.PartEnd });
    }
    if (wholeBody) {
        // The body was the attachment: the header stays without its content fields.
        const Entity head = readEntity(raw, 0, raw.size());
        QByteArray out;
        qsizetype pos = 0;
        // Carried from line to line, so that the continuation lines of a dropped field go with it:
        // a folded "name=" line below Content-Type is dropped too.
        bool skipping = false;
        while (pos < head.BodyBegin) {
            const qsizetype eol = lineEnd(raw, pos, head.BodyBegin);
            const QByteArray line = chompLine(raw, pos, eol);
            pos = eol < head.BodyBegin ? eol + 1 : head.BodyBegin;
            if (line.isEmpty())
                break;
            if (!line.startsWith(' ') && !line.startsWith('\t'))
                skipping = line.toLower().startsWith("content-");
            // Each kept line gets CR LF, whatever line end it had.
            if (!skipping)
                out += line + "\r\n";
        }
        return out + "Content-Type: text/plain; charset=utf-8\r\n\r\n";
    }
    // Cutting from the back leaves the offsets in front valid: with parts at 100-200 and 300-400,
    // removing the first one first would move the second to 200-300.
    std::sort(cuts.begin(), cuts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QByteArray out = raw;
    for (const auto& [begin, end] : cuts)
        out.remove(begin, end - begin);
    return out;
}

} // namespace korva
