// Names of the files a text output writes: values from records made safe as file names, paths
// kept inside the chosen folder, and which finished files may be opened.
#pragma once

#include <QString>

namespace korva {

// The text with every character a file name cannot safely hold (folder separators, ":",
// wildcards, quotes, "<", ">", "|", control characters) and every ".." replaced by "_", so a
// value can neither leave its folder nor name another drive or device.
QString safeFileNamePart(const QString& text);

// Whether the path, made absolute and clean, lies inside the folder.
bool pathInFolder(const QString& path, const QString& folder);

// Whether a finished output of this type may be opened with the desktop's program: texts, web
// pages, data files and documents; never programs, scripts or links.
bool openableOutput(const QString& path);

} // namespace korva
