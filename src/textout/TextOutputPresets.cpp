/*
 * Parses the presets file into kinds and templates and keeps them in gTextOutState, where the
 * count and caption lookups find them. The bytes are decoded to text first, then a forward-moving
 * reader hands out lines, fields and template parts in the order the file holds them. Kinds have
 * to be read before templates, since a template's kind number decides how many parts follow it.
 * Damage is thrown as an exception inside the parser and turned into an error text at its border,
 * so callers get whatever was complete by then.
 */
#include "textout/TextOutputPresets.h"

#include "base/Log.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "textout/TextOutState.h"

#include <QFile>
#include <QStringDecoder>

#include <optional>

namespace korva {

// The cast cannot overflow for loaded lists, because readKinds refuses a count above maxKinds;
// readPresets sets the same bound for templates.
int16_t gTextOutputKindCount()
{
    return int16_t(gTextOutState.textOutputKinds.size());
}

int16_t gTextOutputPresetCount()
{
    return int16_t(gTextOutState.textOutputPresets.size());
}

namespace {

// More kinds than the kind numbers of a template can hold would only come from a damaged file.
constexpr int maxKinds = 0x7fff;
// Matched as the start of a line, so an end line may carry more text after the asterisks.
const QString partEndMark = QStringLiteral("*****");

// Thrown from any depth of the parser and caught in readTextOutputPresets, which passes the text
// on as the file's error.
struct PresetsDamaged {
    QString what;
};

// The presets file, as its writer laid it out: heading lines that are skipped whole, fields
// separated by commas or line ends (a text may stand in double quotes), and the template parts
// as lines up to an end line.
class PresetsReader {
public:
    explicit PresetsReader(QString text)
        : m_text(std::move(text))
    {
    }

    bool atEnd() const { return m_at >= m_text.size(); }

    // The rest of the current line, without its line end.
    QString line()
    {
        // An empty line is a valid result; only a read that starts at the very end of the text is
        // damage.
        if (atEnd())
            throw PresetsDamaged { QStringLiteral("the file ends early") };
        const qsizetype start = m_at;
        while (m_at < m_text.size() && m_text[m_at] != u'\r' && m_text[m_at] != u'\n')
            ++m_at;
        const QString read = m_text.mid(start, m_at - start);
        skipLineEnd();
        return read;
    }

    // One field: up to the next comma or line end, which is passed; a quoted text is taken
    // without its quotes.
    QString field()
    {
        // Blanks are skipped so that a quote after them is still recognised. Line ends are not, so
        // an empty line reads as one empty field.
        while (m_at < m_text.size() && (m_text[m_at] == u' ' || m_text[m_at] == u'\t'))
            ++m_at;
        if (atEnd())
            throw PresetsDamaged { QStringLiteral("the file ends early") };
        QString read;
        if (m_text[m_at] == u'"') {
            // The next quote closes the text, with no escape for a quote inside it. Commas and
            // line ends between the quotes belong to the value.
            const qsizetype close = m_text.indexOf(u'"', m_at + 1);
            if (close < 0)
                throw PresetsDamaged { QStringLiteral("a quoted text is not closed") };
            read = m_text.mid(m_at + 1, close - m_at - 1);
            m_at = close + 1;
            // Anything between the closing quote and the delimiter is dropped: "List, short" x,3
            // gives List, short and leaves the reader at 3.
            while (m_at < m_text.size() && !isDelimiter(m_text[m_at]))
                ++m_at;
        } else {
            const qsizetype start = m_at;
            while (m_at < m_text.size() && !isDelimiter(m_text[m_at]))
                ++m_at;
            read = m_text.mid(start, m_at - start).trimmed();
        }
        // Exactly one delimiter is passed. After a comma at the end of a line the next field is
        // therefore empty, and it is that field which passes the line end.
        if (m_at < m_text.size() && m_text[m_at] == u',')
            ++m_at;
        else
            skipLineEnd();
        return read;
    }

    int32_t number(int32_t low, int32_t high, const char* what)
    {
        // An empty field fails here too, because toInt does not accept an empty text.
        const QString read = field();
        bool ok = false;
        const int value = read.toInt(&ok);
        if (!ok || value < low || value > high)
            throw PresetsDamaged { QStringLiteral("%1 \"%2\" is not a number from %3 to %4")
                                       .arg(QLatin1String(what), read)
                                       .arg(low)
                                       .arg(high) };
        return value;
    }

    // The lines up to the next end line, joined with CR LF; empty lines before the first
    // non-empty one are dropped.
    QString part()
    {
        QString joined;
        for (;;) {
            if (atEnd())
                throw PresetsDamaged { QStringLiteral("a template part has no end line") };
            // The line comes without its own end, so the result has CR LF between lines whatever
            // the file uses, and none after the last. The lines "", "a", "", "b" and the end mark
            // give a, an empty line and b.
            const QString read = line();
            if (read.startsWith(partEndMark))
                return joined;
            if (!joined.isEmpty())
                joined += QStringLiteral("\r\n");
            joined += read;
        }
    }

private:
    static bool isDelimiter(QChar c) { return c == u',' || c == u'\r' || c == u'\n'; }

    // Passes one line end in any of the forms CR LF, CR or LF, and does nothing elsewhere,
    // including at the end of the text.
    void skipLineEnd()
    {
        if (m_at < m_text.size() && m_text[m_at] == u'\r')
            ++m_at;
        if (m_at < m_text.size() && m_text[m_at] == u'\n')
            ++m_at;
    }

    QString m_text;
    qsizetype m_at = 0;
};

QString decodePresets(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // This decoder depends on the codecs Qt has at hand, hence the validity check. Latin-1 is the
    // last resort: it accepts any byte but differs from Windows-1252 between 0x80 and 0x9F.
    QStringDecoder ansi("windows-1252");
    if (ansi.isValid())
        return ansi.decode(bytes);
    return QString::fromLatin1(bytes);
}

void readKinds(PresetsReader& reader, TextOutputPresetsFile& file)
{
    reader.line(); // heading
    const int32_t count = reader.number(0, maxKinds, "the number of kinds");
    for (int32_t k = 0; k < count; ++k) {
        TextOutputKind kind;
        kind.Name = reader.field();
        const int32_t parts = reader.number(0, textOutputParts, "the number of parts of a kind");
        kind.RepeatedPart = reader.number(-1, textOutputParts - 1, "the repeated part of a kind");
        for (int32_t p = 0; p < parts; ++p)
            kind.PartCaptions.append(reader.field());
        // Added once all its captions are read, so damage in the middle of a kind leaves just the
        // complete ones before it.
        file.kinds.push_back(std::move(kind));
    }
}

void readPresets(PresetsReader& reader, TextOutputPresetsFile& file)
{
    reader.line(); // heading of the templates
    const int32_t count = reader.number(0, 0x7fff, "the number of templates");
    for (int32_t t = 0; t < count; ++t) {
        TextOutputPreset preset;
        reader.field(); // the template's number, not used
        preset.Name = reader.field();
        // The upper bound is the last kind read, which makes the index below valid. With no kinds
        // the range is empty and any template counts as damage.
        preset.Kind = int16_t(reader.number(0, int32_t(file.kinds.size()) - 1, "the kind of a template"));
        // Takes whatever follows the kind number: the rest of the same line after a comma, or the
        // next line when the number ended its line.
        reader.line(); // the template's description
        // The file does not repeat the number of parts here. It cannot exceed the size of Parts,
        // because readKinds limits it to textOutputParts.
        const qsizetype parts = file.kinds[size_t(preset.Kind)].PartCaptions.size();
        for (qsizetype p = 0; p < parts; ++p)
            preset.Parts[size_t(p)] = reader.part();
        file.presets.push_back(std::move(preset));
    }
}

// No value means the file could not be opened. An empty file gives empty bytes, which the parser
// then reports as ending early.
std::optional<QByteArray> readFile(const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    return in.readAll();
}

} // namespace

int16_t textOutputPartCount(int32_t kind)
{
    if (kind < 0 || size_t(kind) >= gTextOutState.textOutputKinds.size())
        return 0;
    return int16_t(gTextOutState.textOutputKinds[size_t(kind)].PartCaptions.size());
}

QString textOutputPartCaption(int32_t kind, int32_t part)
{
    if (kind < 0 || size_t(kind) >= gTextOutState.textOutputKinds.size())
        return {};
    const QStringList& captions = gTextOutState.textOutputKinds[size_t(kind)].PartCaptions;
    return part >= 0 && part < captions.size() ? captions[part] : QString();
}

TextOutputPresetsFile readTextOutputPresets(const QByteArray& bytes)
{
    TextOutputPresetsFile file;
    PresetsReader reader(decodePresets(bytes));
    try {
        // Damage among the kinds skips the templates altogether.
        readKinds(reader, file);
        readPresets(reader, file);
    } catch (const PresetsDamaged& damage) {
        file.error = damage.what;
    }
    return file;
}

void ieLoadTextOutputPresets()
{
    // Cleared before reading, so a failed load leaves empty lists and the lookups answer with 0
    // and "".
    gTextOutState.textOutputKinds.clear();
    gTextOutState.textOutputPresets.clear();
    QString path
        = gProgram.appPath + QStringLiteral("data/textout_") + gProgram.langCode + QStringLiteral(".dat");
    std::optional<QByteArray> bytes = readFile(path);
    // The general file is tried just when the language file cannot be opened; a damaged language
    // file is used as far as it goes.
    if (!bytes) {
        path = gProgram.appPath + QStringLiteral("data/textout.dat");
        bytes = readFile(path);
    }
    if (!bytes) {
        txLogEvent(QStringLiteral("The text-output kinds and templates cannot be read: ") + path,
            QStringLiteral("error"));
        return;
    }
    TextOutputPresetsFile file = readTextOutputPresets(*bytes);
    if (!file.error.isEmpty())
        txLogEvent(QStringLiteral("The text-output kinds and templates file is damaged (%1): %2")
                       .arg(file.error, path),
            QStringLiteral("error"));
    gTextOutState.textOutputKinds = std::move(file.kinds);
    gTextOutState.textOutputPresets = std::move(file.presets);
}

} // namespace korva
