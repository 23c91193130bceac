#include "platform/winapi/WinApi.h"

namespace korva::winapi {

namespace {

// Characters that may be altered on their way through the Internet (RFC 1738's unsafe
// set, without "~", which RFC 3986 made unreserved). "#" never gets here: it ends the
// escaped part.
bool isUnsafe(unsigned char c, bool escapePercent)
{
    if (c <= 0x20 || c >= 0x7F)
        return true;
    switch (c) {
    case '"': case '<': case '>': case '\\': case '^': case '`':
    case '{': case '|': case '}': case '[': case ']':
        return true;
    case '%':
        return escapePercent;
    default:
        return false;
    }
}

} // namespace

QString urlEscape(const QString& url, bool escapePercent)
{
    const QByteArray bytes = url.toUtf8();
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(bytes.size() * 3 / 2);
    qsizetype i = 0;
    // The query and fragment, from the first "?" or "#", pass through as they stand.
    for (; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '?' || c == '#')
            break;
        if (isUnsafe(c, escapePercent)) {
            out += '%';
            out += hexDigits[c >> 4];
            out += hexDigits[c & 0x0F];
        } else {
            out += static_cast<char>(c);
        }
    }
    out += bytes.mid(i);
    return QString::fromUtf8(out);
}

} // namespace korva::winapi
