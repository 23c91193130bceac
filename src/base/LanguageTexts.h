// Language texts by group and item, loaded from the language files, and the Language menu.
#pragma once

#include <QList>
#include <QLocale>
#include <QString>

#include <cstdint>

namespace korva {

inline constexpr int textGroupMin = -10000;
inline constexpr int textGroupMax = 10000;
inline constexpr int textTableSize = 10001;

// The text of item `item` of group `group`; "" outside the loaded table.
QString txGetText(int16_t group, int16_t item);

// Loads one language file. The main file (edition false) starts the table anew; an edition
// file (edition true) appends to it and enters its groups under negated numbers.
// Answers false when the file cannot be opened.
bool txLoadTextFile(const QString& path, bool edition);

// One item of the Language menu: the language's own name, its three-letter code, and
// whether it is the current language.
struct LanguageMenuItem {
    QString caption;
    QString tag;
    bool checked = false;
};

// Lists the languages of the program folder into gLanguageMenu and loads the current
// language (gLangCode; the first listed one when its file is missing) with the edition's texts.
void suLoadLanguage();

// The locale of the current language (gLangCode), for the names of weekdays and months and the
// forms of dates: the user's own locale when it speaks that language, so that its country's
// forms stay; the language's main locale otherwise; the user's locale for an unknown code.
QLocale txLanguageLocale();

// The user's spelling dictionary for the current language.
QString txGetDictPath();

// The plain form of a text the program keeps scrambled.
QString txUnscramble(const QString& stored, int16_t mode = 0);

// Empties the tables (tests).
void resetTexts();

} // namespace korva
