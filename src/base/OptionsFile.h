// The program settings and their file "options.ini" in the per-user data folder.
#pragma once

#include <QSize>
#include <QString>

#include <array>
#include <cstdint>

namespace korva {

inline constexpr int recentFileSlots = 32;
inline constexpr int netServerSlots = 10;

extern QString gSettingsPar;  // the settings as a parameter string; keeps keys of newer programs
extern QString gLangCode;     // "???" when none was chosen
extern std::array<QString, recentFileSlots> gRecentFiles;  // "-" marks an empty slot
extern bool gShowStatusBar;
extern bool gDesignGridOn;
extern int32_t gDesignGridX;
extern int32_t gDesignGridY;
extern int32_t gWindowWidth;   // main window, twips
extern int32_t gWindowHeight;
extern double gWindowHeightReal;
extern int32_t gWindowLeft;
extern int32_t gWindowTop;
extern int16_t gWindowState;   // 0 normal, 2 maximised
extern int32_t gRunCount;
extern QString gFirstRunDate;
// Fonts in their text form (bold, italic, name and size separated by CR; "" = Arial 12).
extern QString gDefaultFont;
extern QString gGridFont;
extern QString gButtonBarFont;
extern QString gBarFont;
extern QString gTabFont;
extern QString gAreaFont;
extern int16_t gMeasureUnit;   // 0 centimetres, 1 inches
extern int32_t gCharset;
extern double gAreaGridStep;
extern bool gAreaGridOn;
extern QString gNetUserName;
extern int32_t gNetServerCount;
extern std::array<QString, netServerSlots> gNetServers;

// Reads the settings file into gSettingsPar and the values above. A missing or unreadable file
// is restored from the program's default copy once, with a message. The first run sizes the
// main window from the screen (in pixels; the primary screen when empty).
void suLoadOptions(QSize screenPixels = {});

// Writes the values into gSettingsPar and gSettingsPar into the settings file (atomically). A
// write that fails keeps the old file and is reported in the log; the answer is false then.
bool suSaveOptions();

// The settings text as the file holds it (one quoted, encoded line), and back. Reading
// answers false when the text is not a quoted line.
QString settingsFileText(const QString& settingsPar);
bool readSettingsFileText(const QByteArray& content, QString& settingsPar);

void resetOptions();

} // namespace korva
