#include "base/LanguageTexts.h"

#include "base/Log.h"
#include "base/OpenFile.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "base/TextCodec.h"
#include "common/SafeVal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace korva {

namespace {

constexpr int groupSlots = textGroupMax - textGroupMin + 1;
constexpr int headerLinesRead = 11;

struct TextTables {
    std::array<int16_t, groupSlots> groupStart{};  // never cleared: see txLoadTextFile
    std::array<int16_t, groupSlots> groupSize{};   // items the last file gave each group
    std::array<QString, textTableSize> texts;
    int count = 0;
    int currentSlot = -1;  // the group the line being read adds to
};

// The English texts that a translation falls back on: where each group starts and how many
// items it has, taken from the table after the English file was read.
struct FallbackTexts {
    std::array<int16_t, groupSlots> start{};
    std::array<int16_t, groupSlots> size{};
};

TextTables& tables()
{
    static TextTables t;
    return t;
}

// Language files are written with CR LF; lines read with either ending.
QString chopCr(QString line)
{
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

void addText(TextTables& t, const QString& text)
{
    if (t.count >= textTableSize)
        return;
    t.texts[t.count++] = text;
    if (t.currentSlot >= 0)
        ++t.groupSize[t.currentSlot];
}

// Gives the group being read the English items past those its translation gave, so that an
// item the translation lacks shows in English instead of a neighbouring group's text.
void completeGroup(TextTables& t, const FallbackTexts* fallback)
{
    if (!fallback || t.currentSlot < 0)
        return;
    const int slot = t.currentSlot;
    for (int item = t.groupSize[slot]; item < fallback->size[slot]; ++item)
        addText(t, t.texts[fallback->start[slot] + item]);
}

// The group number a group line starts, or nothing for any other line (after the
// replacements of readLine).
std::optional<int> groupOfLine(const QString& line)
{
    if (line.size() <= 4 || line.at(0) == QLatin1Char('[') || line.at(0) == QLatin1Char(' '))
        return std::nullopt;
    const double number = std::round(mathSafeVal(line.left(5), true));
    if (number < textGroupMin || number > textGroupMax)
        return std::nullopt;
    return static_cast<int>(number);
}

void readLine(TextTables& t, QString line, bool edition, const FallbackTexts* fallback)
{
    if (line.size() <= 4)
        return;
    line.replace(QStringLiteral("[br]"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
    line.remove(QStringLiteral("##TRANSLATE##"), Qt::CaseInsensitive);
    if (line.isEmpty() || line.at(0) == QLatin1Char('['))
        return;
    if (line.at(0) != QLatin1Char(' ')) {
        completeGroup(t, fallback);
        t.currentSlot = -1;
        // A group outside the table cannot be entered; its texts are refused with it.
        const std::optional<int> number = groupOfLine(line);
        if (!number)
            return;
        t.currentSlot = (edition ? -*number : *number) - textGroupMin;
        t.groupStart[t.currentSlot] = static_cast<int16_t>(t.count);
        t.groupSize[t.currentSlot] = 0;
    }
    addText(t, line.mid(7));
}

bool loadFile(const QString& path, bool edition, bool restart, const FallbackTexts* fallback)
{
    QFile file;
    if (!suOpenFile(file, path, true, QStringLiteral("txtLoad")))
        return false;
    TextTables& t = tables();
    if (restart)
        t.count = 0;
    t.currentSlot = -1;
    QTextStream in(&file);
    while (!in.atEnd())
        readLine(t, chopCr(in.readLine()), edition, fallback);
    completeGroup(t, fallback);
    t.currentSlot = -1;
    return true;
}

// The groups a language file defines; empty when it cannot be read.
QSet<int> groupsOfFile(const QString& path)
{
    QSet<int> groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return groups;
    QTextStream in(&file);
    while (!in.atEnd()) {
        if (const std::optional<int> group = groupOfLine(chopCr(in.readLine())))
            groups.insert(*group);
    }
    return groups;
}

const QString englishCode = QStringLiteral("eng");

QString mainFileOf(const QString& textsFolder, const QString& code)
{
    return textsFolder + QStringLiteral("main_") + code + QStringLiteral(".txt");
}

// Loads the texts of `code`: a language other than English is read over the English texts,
// so a text its file lacks shows in English.
void loadMainTexts(const QString& textsFolder, const QString& code)
{
    const QString english = mainFileOf(textsFolder, englishCode);
    if (code == englishCode || !QFileInfo::exists(english)) {
        txLoadTextFile(mainFileOf(textsFolder, code), false);
        return;
    }
    if (!txLoadTextFile(english, false))
        return;
    const TextTables& t = tables();
    FallbackTexts fallback;
    fallback.start = t.groupStart;
    fallback.size = t.groupSize;
    loadFile(mainFileOf(textsFolder, code), false, false, &fallback);
}

// The caption of a language file: the first "[lang ...]" header among its first lines.
QString languageCaption(const QString& path)
{
    QFile file;
    if (!suOpenFile(file, path, true, QStringLiteral("LoadCurrentLang2")))
        return QStringLiteral("???");
    QTextStream in(&file);
    for (int i = 0; i < headerLinesRead && !in.atEnd(); ++i) {
        const QString line = chopCr(in.readLine());
        const QString trimmed = line.trimmed();
        if (line.startsWith(QLatin1Char('[')) && trimmed.startsWith(QLatin1String("[lang"), Qt::CaseInsensitive))
            return trimmed.mid(6, trimmed.size() - 7);
    }
    return QStringLiteral("???");
}

} // namespace

QString txGetText(int16_t group, int16_t item)
{
    const TextTables& t = tables();
    if (group < textGroupMin || group > textGroupMax)
        return {};
    const int index = static_cast<int16_t>(t.groupStart[group - textGroupMin] + item);
    if (index < 0 || index >= textTableSize)
        return {};
    return t.texts[index];
}

bool txLoadTextFile(const QString& path, bool edition)
{
    return loadFile(path, edition, !edition, nullptr);
}

void suLoadLanguage()
{
    txWriteLogLine(QStringLiteral("LoadCurrentLang"));
    const QString textsFolder = gProgram.appPath + QStringLiteral("Texts/");
    const QStringList files
        = QDir(textsFolder).entryList({QStringLiteral("main_???.txt")}, QDir::Files, QDir::Name);
    gProgram.languageMenu.clear();
    const QString current = gProgram.langCode.toLower();
    // A language is offered only when its file gives every group of the English texts: the
    // windows would otherwise show a mixture of two languages.
    const QSet<int> englishGroups = groupsOfFile(mainFileOf(textsFolder, englishCode));
    for (const QString& name : files) {
        if (!groupsOfFile(textsFolder + name).contains(englishGroups))
            continue;
        LanguageMenuItem item;
        item.caption = languageCaption(textsFolder + name);
        item.tag = name.mid(5, 3);
        item.checked = item.tag == current;
        gProgram.languageMenu.append(item);
    }
    const bool offered = std::any_of(gProgram.languageMenu.cbegin(), gProgram.languageMenu.cend(),
        [](const LanguageMenuItem& item) { return item.tag == gProgram.langCode; });
    if (!offered && !gProgram.languageMenu.isEmpty())
        gProgram.langCode = gProgram.languageMenu.front().tag;
    loadMainTexts(textsFolder, gProgram.langCode);
    const QString editionFile = gProgram.appPath + gProgram.editionFolder + QStringLiteral("soft_")
        + gProgram.langCode + QStringLiteral(".txt");
    if (QFileInfo::exists(editionFile))
        txLoadTextFile(editionFile, true);
}

QLocale txLanguageLocale()
{
    const QLocale::Language language = QLocale::codeToLanguage(gProgram.langCode.toLower());
    const QLocale user;
    if (language == QLocale::AnyLanguage || language == user.language())
        return user;
    return QLocale(language);
}

QString txGetDictPath()
{
    return suGetUserDataFolder() + QStringLiteral("dict_") + gProgram.langCode + QStringLiteral(".txt");
}

// Scrambled texts are kept in the form of the text codec; no mode needs another form yet.
QString txUnscramble(const QString& stored, int16_t) { return txDecodeString(stored); }

void resetTexts()
{
    TextTables& t = tables();
    t.groupStart.fill(0);
    t.groupSize.fill(0);
    t.currentSlot = -1;
    std::fill(t.texts.begin(), t.texts.end(), QString());
    t.count = 0;
    gProgram.languageMenu.clear();
}

} // namespace korva
