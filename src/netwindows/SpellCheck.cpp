#include "netwindows/SpellCheck.h"

#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "common/BeepLink.h"
#include "common/TextHelpers.h"
#include "net/SpellEngine.h"
#include "netwindows/SpellForm.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/TextBox.h"

#include <QFile>
#include <QPointer>
#include <QTextCursor>

#include <memory>

namespace korva {

namespace {

const QString spellLineBreak = QStringLiteral("\r\n");

// The state of the checker, kept while the monitor window is loaded.
struct SpellState {
    std::unique_ptr<SpellEngine> engine; // set once the dictionaries are loaded (tahLoaded)
    QString skipSS;                      // the words skipped everywhere, each as CR LF, word, CR LF
    int shift = 0;                       // tahShift: length change of the replacements of this check
    bool restart = false;                // "replace_all" asks for the changed text to be checked again
};

SpellState& spellState()
{
    static SpellState s;
    return s;
}

// The words stay known for the run when the file refuses them; the log window says so.
void saveUserDictionary(const SpellEngine& engine)
{
    const QString path = txGetDictPath();
    if (!engine.saveUserDictionary(path))
        txLogEvent(QStringLiteral("The user dictionary could not be saved: ") + path, QStringLiteral("error"));
}

// The text members of the checked control: a text box, or a rich-text box whose positions are
// those of its document (one character for each paragraph end).
class CheckedControl {
public:
    explicit CheckedControl(QWidget* control)
        : m_box(dynamic_cast<ui::TextBox*>(control))
        , m_rich(dynamic_cast<richtext::RichTextBox*>(control))
        , m_widget(control)
    {
    }

    bool usable() const { return m_widget && (m_box || m_rich); }
    QWidget* widget() const { return m_widget; }

    QString text() const { return m_box ? m_box->Text() : m_rich->toPlainText(); }

    void select(int start, int length)
    {
        if (m_box) {
            m_box->setSelStart(start);
            m_box->setSelLength(length);
            return;
        }
        m_rich->setSelStart(start);
        m_rich->setSelLength(length);
    }

    void setCursor(int start)
    {
        if (m_box)
            m_box->setSelStart(start);
        else
            m_rich->setSelStart(start);
    }

    void replaceSelection(const QString& replacement)
    {
        if (m_box)
            m_box->setSelText(replacement);
        else
            m_rich->textCursor().insertText(replacement);
    }

private:
    ui::TextBox* m_box;
    richtext::RichTextBox* m_rich;
    QPointer<QWidget> m_widget;
};

QString userDictionarySeed()
{
    return gProgram.appPath + QStringLiteral("Texts/dict_") + gProgram.langCode + QStringLiteral(".txt");
}

// Loads the dictionaries on the first check; false (after telling the user) when the language
// has no dictionary.
bool loadChecker()
{
    if (spellState().engine)
        return true;
    const QString base = spellDictionaryBase(gProgram.langCode);
    if (base.isEmpty()) {
        suMsgBox(glFillPlaceholder(txGetText(1769, 9), gProgram.langCode), MsgBoxOkOnly | MsgBoxExclamation);
        return false;
    }
    suShowProgress(30, QStringLiteral("Loading Dictionary..."), true);
    letWindowsCatchUp();
    auto engine = std::make_unique<SpellEngine>(base);
    const QString path = txGetDictPath();
    if (!QFile(path).open(QIODevice::ReadOnly)) {
        QFile::remove(path);
        QFile empty(path);
        if (!QFile::copy(userDictionarySeed(), path) && !empty.open(QIODevice::WriteOnly)) {
            suShowProgress(200);
            return false;
        }
    }
    engine->loadUserDictionary(path);
    spellState().engine = std::move(engine);
    suShowProgress(200);
    return true;
}

bool isAllCapitals(const QString& word)
{
    return word.size() > 1 && word == word.toUpper() && word != word.toLower();
}

// The replacement as it would be typed for a word in small letters: the user typed it for the
// word asked about, so a capital that only follows that word's case is taken back.
QString plainReplacement(const QString& asked, const QString& replacement)
{
    if (isAllCapitals(asked) && isAllCapitals(replacement))
        return replacement.toLower();
    if (!asked.isEmpty() && asked[0].isUpper() && !replacement.isEmpty() && replacement[0].isUpper())
        return replacement[0].toLower() + replacement.mid(1);
    return replacement;
}

// The plain replacement in the case of the word it replaces: all capitals, a first capital, or
// as it is.
QString inCaseOf(const QString& word, const QString& plain)
{
    if (isAllCapitals(word))
        return plain.toUpper();
    if (!word.isEmpty() && word[0].isUpper() && !plain.isEmpty())
        return plain[0].toUpper() + plain.mid(1);
    return plain;
}

// The replacement step: the word at its position (moved by the replacements so far) is replaced.
void spellReplaceWord(CheckedControl& control, const QString& word, const QString& replacement, int position)
{
    suSafeSetFocus(control.widget());
    control.select(position + spellState().shift, int(word.size()));
    control.replaceSelection(replacement);
    spellState().shift += int(replacement.size() - word.size());
}

// Every other occurrence of the word as a whole word, in any capitals, becomes the replacement
// in that occurrence's case. Replaced from the end, so earlier positions stay valid.
void spellReplaceEverywhere(CheckedControl& control, const QString& word, const QString& replacement)
{
    const QString plain = plainReplacement(word, replacement);
    const QList<SpellWord> words = spellWords(control.text());
    for (auto it = words.crbegin(); it != words.crend(); ++it) {
        if (it->word.compare(word, Qt::CaseInsensitive) != 0)
            continue;
        control.select(it->position, int(it->word.size()));
        control.replaceSelection(inCaseOf(it->word, plain));
    }
}

// A word in neither dictionary: asks the user and acts on the answer. Sets cancel to end the check.
void wordNotInDictionary(CheckedControl& control, const QString& word, int position, bool& cancel)
{
    SpellState& s = spellState();
    if (s.skipSS.contains(spellLineBreak + word + spellLineBreak))
        return;
    if (!control.usable()) {
        beepLink().beep();
        cancel = true;
        return;
    }
    control.select(position + s.shift, int(word.size()));
    const QStringList answer = spellAskUser(word, s.engine->suggest(word).join(spellLineBreak)).split(spellLineBreak);
    const QString choice = answer.value(0);
    const QString newWord = answer.value(1);
    if (!control.usable()) {
        beepLink().beep();
        cancel = true;
        return;
    }
    if (choice == QLatin1String("cancel")) {
        cancel = true;
    } else if (choice == QLatin1String("replace")) {
        spellReplaceWord(control, word, newWord, position);
    } else if (choice == QLatin1String("replace_all")) {
        spellReplaceWord(control, word, newWord, position);
        spellReplaceEverywhere(control, word, newWord);
        control.setCursor(position);
        cancel = true;
        s.restart = true;
    } else if (choice == QLatin1String("skip_all")) {
        s.skipSS += spellLineBreak + word + spellLineBreak;
    } else if (choice == QLatin1String("add")) {
        spellReplaceWord(control, word, newWord, position);
        s.engine->add(newWord);
        saveUserDictionary(*s.engine);
    }
}

} // namespace

void checkSpelling(QWidget* control)
{
    CheckedControl checked(control);
    if (!checked.usable() || !loadChecker())
        return;
    SpellState& s = spellState();
    do {
        s.restart = false;
        s.shift = 0;
        for (const SpellWord& w : spellWords(checked.text())) {
            if (s.engine->spell(w.word))
                continue;
            bool cancel = false;
            wordNotInDictionary(checked, w.word, w.position, cancel);
            if (cancel)
                break;
        }
    } while (s.restart && checked.usable());
}

void saveTahSpell()
{
    if (spellState().engine)
        saveUserDictionary(*spellState().engine);
}

void resetSpellCheck()
{
    spellState() = SpellState {};
}

} // namespace korva
