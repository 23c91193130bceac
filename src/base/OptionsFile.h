// The program settings and their file "options.ini" in the per-user data folder.
#pragma once

#include <QSize>
#include <QString>

#include <array>
#include <cstdint>

namespace korva {

inline constexpr int recentFileSlots = 32;
inline constexpr int netServerSlots = 10;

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
