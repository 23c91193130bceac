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
#include <QTextStream>

#include <array>
#include <cmath>

namespace korva {

namespace {

constexpr int groupSlots = textGroupMax - textGroupMin + 1;
constexpr int headerLinesRead = 11;

struct TextTables {
    std::array<int16_t, groupSlots> groupStart{};  // never cleared: see txLoadTextFile
    std::array<QString, textTableSize> texts;
    int count = 0;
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
    if (t.count < textTableSize)
        t.texts[t.count++] = text;
}

void readLine(TextTables& t, QString line, bool edition)
{
    if (line.size() <= 4)
        return;
    line.replace(QStringLiteral("[br]"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
    line.remove(QStringLiteral("##TRANSLATE##"), Qt::CaseInsensitive);
    if (line.isEmpty() || line.at(0) == QLatin1Char('['))
        return;
    if (line.at(0) != QLatin1Char(' ')) {
        const double number = std::round(mathSafeVal(line.left(5), true));
        const double group = edition ? -number : number;
        // A group outside the table cannot be entered; its texts are refused with it.
        if (group < textGroupMin || group > textGroupMax)
            return;
        t.groupStart[static_cast<int>(group) - textGroupMin] = static_cast<int16_t>(t.count);
    }
    addText(t, line.mid(7));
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
    QFile file;
    if (!suOpenFile(file, path, true, QStringLiteral("txtLoad")))
        return false;
    TextTables& t = tables();
    if (!edition)
        t.count = 0;
    QTextStream in(&file);
    while (!in.atEnd())
        readLine(t, chopCr(in.readLine()), edition);
    return true;
}

void suLoadLanguage()
{
    txWriteLogLine(QStringLiteral("LoadCurrentLang"));
    const QString textsFolder = gProgram.appPath + QStringLiteral("Texts/");
    const QStringList files
        = QDir(textsFolder).entryList({QStringLiteral("main_???.txt")}, QDir::Files, QDir::Name);
    gProgram.languageMenu.clear();
    const QString current = gProgram.langCode.toLower();
    for (const QString& name : files) {
        LanguageMenuItem item;
        item.caption = languageCaption(textsFolder + name);
        item.tag = name.mid(5, 3);
        item.checked = item.tag == current;
        gProgram.languageMenu.append(item);
    }
    if (!QFileInfo::exists(textsFolder + QStringLiteral("main_") + gProgram.langCode + QStringLiteral(".txt"))
        && !gProgram.languageMenu.isEmpty())
        gProgram.langCode = gProgram.languageMenu.front().tag;
    txLoadTextFile(textsFolder + QStringLiteral("main_") + gProgram.langCode + QStringLiteral(".txt"), false);
    const QString editionFile = gProgram.appPath + gProgram.editionFolder + QStringLiteral("soft_")
        + gProgram.langCode + QStringLiteral(".txt");
    if (QFileInfo::exists(editionFile))
        txLoadTextFile(editionFile, true);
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
    std::fill(t.texts.begin(), t.texts.end(), QString());
    t.count = 0;
    gProgram.languageMenu.clear();
}

} // namespace korva
