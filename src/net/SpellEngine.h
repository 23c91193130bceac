// The spell checker behind the spelling check: the hunspell dictionary of a language, the
// user's own words (a file of one word a line, UTF-8) and the words of a text with their
// positions.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;
class QStringDecoder;
class QStringEncoder;

namespace korva {

// A word of a text at its 0-based character position (as a text box's selection start).
struct SpellWord {
    QString word;
    int position = 0;
};

// The words to check: runs of letters as the Unicode word breaker finds them (so "don't" is
// one word); numbers and words holding digits are left out.
QList<SpellWord> spellWords(const QString& text);

// The dictionary's path without ".aff"/".dic" for a program language code ("eng" gives
// .../en_US); "" when none is installed.
QString spellDictionaryBase(const QString& langCode);

class SpellEngine {
public:
    // The checker for the dictionary at base (".aff" and ".dic" beside each other).
    explicit SpellEngine(const QString& base);
    ~SpellEngine();
    SpellEngine(const SpellEngine&) = delete;
    SpellEngine& operator=(const SpellEngine&) = delete;

    bool spell(const QString& word) const;
    QStringList suggest(const QString& word) const;

    // Adds the words of the user dictionary file; false when it cannot be read.
    bool loadUserDictionary(const QString& path);
    // Adds a word to the user's words and the checker ("" and known user words are ignored).
    void add(const QString& word);
    // Writes the user's words, one a line, to the file (atomically).
    bool saveUserDictionary(const QString& path) const;

    const QStringList& userWords() const { return m_userWords; }

private:
    std::string encode(const QString& word) const;
    QString decode(const std::string& word) const;

    std::unique_ptr<Hunspell> m_hunspell;
    std::unique_ptr<QStringEncoder> m_encoder;
    std::unique_ptr<QStringDecoder> m_decoder;
    QStringList m_userWords;
};

} // namespace korva
