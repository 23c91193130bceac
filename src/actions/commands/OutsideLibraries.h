// Calls of functions of outside libraries: the libraries the user allows are loaded at their
// first use and stay loaded until the open database closes or another one opens.
//
// A function takes two zero-terminated texts and a buffer of 1,000,001 bytes for its answer:
//     int function(const char* text1, const char* text2, char* answer);
// and writes its answer into the buffer as a zero-terminated text.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace korva {

// The user's setting that lists the libraries scripts may call, one a line (or separated by
// ";"); empty by default, so that a database alone cannot run code of its choosing.
inline const QString libraryAllowListKey = QStringLiteral("dll_allow_list");

// The libraries of the allow-list.
QStringList allowedLibraries();

// Calls the function of the library with the two texts; answers the text it wrote, "" when it
// wrote none or the call could not be made (the user is told why).
QString actCallDll(const QString& library, const QString& function, const QString& text1, const QString& text2);

// Calls the function of the library with the argument words (at most six, each an integer or an
// address) and answers its integer result; 0 when the call could not be made.
int32_t actInvokeLibraryFunction(const QString& library, const QString& function, const std::vector<intptr_t>& arguments);

// Unloads every library the calls loaded.
void actFreeLibraries();

// The number of libraries loaded now.
int loadedLibraryCount();

} // namespace korva
