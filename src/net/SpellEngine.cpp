/*
 * Splits text into checkable words, finds an installed hunspell dictionary and wraps it so that
 * callers deal only in QString. A language code becomes a base path, a SpellEngine is built on
 * that path, and the words of a text then go to spell and suggest. Words pass into hunspell
 * through encode and come back through decode, in the encoding the dictionary names. User words
 * are held twice, in m_userWords for saving and in hunspell for checking, and add keeps the two in
 * step.
 */
#include "net/SpellEngine.h"

#include "common/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextBoundaryFinder>

#include <hunspell/hunspell.hxx>

namespace korva {

namespace {

const char* const hunspellFolders[] = { "/usr/share/hunspell", "/usr/share/myspell/dicts", "/usr/share/myspell" };

// The program's three-letter language codes and the dictionary each prefers.
struct SpellLanguage {
    const char* code;
    const char* dictionary;
};
const SpellLanguage spellLanguages[] = {
    { "eng", "en_US" }, { "spa", "es_ES" }, { "deu", "de_DE" }, { "ger", "de_DE" }, { "fra", "fr_FR" },
    { "fre", "fr_FR" }, { "ita", "it_IT" }, { "por", "pt_PT" }, { "nld", "nl_NL" }, { "dut", "nl_NL" },
};

bool hunspellDictionaryExists(const QString& base)
{
    return QFileInfo::exists(base + QStringLiteral(".aff")) && QFileInfo::exists(base + QStringLiteral(".dic"));
}

bool spellHasLetter(const QString& text)
{
    for (const QChar c : text)
        if (c.isLetter())
            return true;
    return false;
}

bool spellHasDigit(const QString& text)
{
    for (const QChar c : text)
        if (c.isDigit())
            return true;
    return false;
}

} // namespace

QList<SpellWord> spellWords(const QString& text)
{
    QList<SpellWord> words;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    qsizetype start = 0;
    // The finder also stops around spaces and punctuation, so those come out as pieces too and the
    // letter test drops them. "Hi, Bob" has boundaries at 2, 3, 4 and 7, which gives "Hi" at 0 and
    // "Bob" at 4. At the end, or at once for an empty text, the finder answers -1 and the loop
    // stops.
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        const QString word = text.mid(start, end - start);
        if (spellHasLetter(word) && !spellHasDigit(word))
            words.append({ word, int(start) });
        start = end;
    }
    return words;
}

QString spellDictionaryBase(const QString& langCode)
{
    QStringList names;
    for (const SpellLanguage& entry : spellLanguages)
        if (langCode.compare(QLatin1String(entry.code), Qt::CaseInsensitive) == 0)
            names.append(QLatin1String(entry.dictionary));
    // Folders are the outer loop, so another country's dictionary in an earlier folder wins over
    // the preferred one in a later folder. An unknown code leaves names empty, and the result is
    // then "".
    for (const char* folder : hunspellFolders) {
        const QDir dir(QString::fromLatin1(folder));
        for (const QString& name : names)
            if (hunspellDictionaryExists(dir.filePath(name)))
                return dir.filePath(name);
        // Another country's dictionary of the same language ("en_GB" when there is no "en_US").
        for (const QString& name : names)
            for (const QString& aff : dir.entryList({ name.left(3) + QStringLiteral("*.aff") }, QDir::Files, QDir::Name))
                if (hunspellDictionaryExists(dir.filePath(aff.chopped(4))))
                    return dir.filePath(aff.chopped(4));
    }
    return {};
}

SpellEngine::SpellEngine(const QString& base)
    : m_hunspell(std::make_unique<Hunspell>(QFile::encodeName(base + QStringLiteral(".aff")).constData(),
          QFile::encodeName(base + QStringLiteral(".dic")).constData()))
{
    const QByteArray encoding = QByteArray::fromStdString(m_hunspell->get_dict_encoding());
    m_encoder = std::make_unique<QStringEncoder>(encoding.constData());
    m_decoder = std::make_unique<QStringDecoder>(encoding.constData());
    // Both converters are replaced together, even when just one is invalid, so that encode and
    // decode keep to the same encoding.
    if (!m_encoder->isValid() || !m_decoder->isValid()) {
        // Dictionaries without a SET line are in ISO 8859-1.
        m_encoder = std::make_unique<QStringEncoder>(QStringConverter::Latin1);
        m_decoder = std::make_unique<QStringDecoder>(QStringConverter::Latin1);
    }
}

// Defined here, where Hunspell and the Qt converters are complete types, which unique_ptr needs to
// delete them.
SpellEngine::~SpellEngine() = default;

std::string SpellEngine::encode(const QString& word) const
{
    return QByteArray(m_encoder->encode(word)).toStdString();
}

QString SpellEngine::decode(const std::string& word) const
{
    return m_decoder->decode(QByteArray::fromStdString(word));
}

bool SpellEngine::spell(const QString& word) const
{
    // A typographic apostrophe is checked as the plain one the dictionaries use.
    QString plain = word;
    plain.replace(QChar(0x2019), QLatin1Char('\''));
    return m_hunspell->spell(encode(plain));
}

QStringList SpellEngine::suggest(const QString& word) const
{
    QStringList suggestions;
    for (const std::string& suggestion : m_hunspell->suggest(encode(word)))
        suggestions.append(decode(suggestion));
    return suggestions;
}

bool SpellEngine::loadUserDictionary(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Trimming also takes off the "\r" of Windows line ends, and add skips the empty piece after
    // the last newline. The words join those already held; nothing is cleared first.
    for (const QString& line : text.split(QLatin1Char('\n')))
        add(line.trimmed());
    return true;
}

void SpellEngine::add(const QString& word)
{
    if (word.isEmpty() || m_userWords.contains(word))
        return;
    m_userWords.append(word);
    m_hunspell->add(encode(word));
}

bool SpellEngine::saveUserDictionary(const QString& path) const
{
    QByteArray text;
    for (const QString& word : m_userWords)
        text += word.toUtf8() + '\n';
    return writeWholeFile(path, text);
}

} // namespace korva
