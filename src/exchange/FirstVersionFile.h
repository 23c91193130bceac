// The values of a first-version database file read into memory before anything of them is
// added to the open database.
//
// Layout (after the marker and, for a protected file, the password check; see
// FirstVersionReader.h for the coding): N (int16), N record-type blocks, three int16 and a
// font block (not used), R (int16), F (int16), R record blocks, F folder blocks. Markers 21
// and 22 add one int16 to each record-type block (after the drop-shadow flag) and an int32, a
// flag and an int16 to each element block (after the alignment).
//   record type: int16, back colour (int32), border (int16), height (int16), icon name,
//     name, width (int16), two int32, drop shadow (int16), then seven element groups.
//   element group (kind g = 0 image, 1 label, 2 text field, 3 value field with a button,
//     4 combo box, 5 flag, 6 multi-line text): count n (int16), then n + 1 element blocks
//     of which the last is read and dropped; n = -1 gives no block.
//   element: height, width, left, top (int16), name, border (int16), fore and back colour
//     (int32), transparent (flag), alignment (int16), font, then by kind: image int16 int16;
//     label its tip (text); text field int16 and the input kind (int16, 1 for a password);
//     value field the doing (int16); combo box its list (text, CR LF between lines); flag
//     int16 int16; multi-line text int16.
//   font: name, bold (flag), italic (flag), size (int16).
//   record: record-type number, folder number (int16, 0-based), then the values of the kinds
//     0, 2, 3, 4, 5, 6 in that order, one per element of the kind in element order: texts for
//     0 (a picture path), 2, 3 and 6, int16 for 4 (the chosen list line), flags for 5.
//   folder: name, parent number (int16; -1 the main folder), icon name, int16.
// A flag is an int16, not 0 for true; a text is an int32 length (0..100,000) and its bytes.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace korva {

class FirstVersionReader;
struct FontSpec;

inline constexpr int32_t v1MaxTextBytes = 100000;
inline constexpr int16_t v1KindCount = 7; // element kinds 0..6 of a first-version form
inline constexpr int16_t v1KindSlots = 33; // elements of one kind a record type may hold
inline constexpr int16_t v1ElementSlots = 301; // elements 0..300 of a first-version form

inline bool v1IsLaterFormat(int32_t marker)
{
    return marker > 12;
}
inline bool v1IsProtected(int32_t marker)
{
    return marker == 12 || marker == 22;
}
inline bool v1IsMarker(int32_t marker)
{
    return marker == 11 || marker == 12 || marker == 21 || marker == 22;
}

struct V1Record{
    int16_t formNumber = 0; // 0-based among the file's record types
    int16_t folderNumber = 0; // 0-based among the file's folders
    // By kind, in element order: the texts of kinds 0, 2, 3, 6 and the numbers of kinds 4
    // (list line) and 5 (flag, -1 or 0).
    std::array<std::vector<QString>, v1KindCount> texts;
    std::array<std::vector<int16_t>, v1KindCount> numbers;
};

struct V1Folder{
    int16_t parent = -1; // -1 the main folder
    QString name;
    QString iconName;
};

struct V1File {
    int32_t marker = 0;
    int32_t firstFormIndex = 0; // the staged forms sit in gForms from here
    std::vector<QString> formIconNames; // the old icon name of each staged form
    std::vector<V1Record> records;
    std::vector<V1Folder> folders;
    // Of each folder: whether its chain of parents reaches the main folder (a parent number
    // of F names no folder, so such a folder and those under it are left out).
    std::vector<bool> folderReachable;
};

// Reads a text; a length below 0 or above v1MaxTextBytes is an error.
void ieV1ReadString(FirstVersionReader& in, QString& text);
// Reads a flag: -1 for a value that is not 0, else 0.
void ieV1ReadBool(FirstVersionReader& in, int16_t& flag);
void suReadFontRecord(FirstVersionReader& in, FontSpec& font);

// Reads the N record-type blocks into the form slots from file.firstFormIndex on (outside
// gFormCount) with new form ids from the head; the caller counts them in or clears them.
void readV1Forms(FirstVersionReader& in, int16_t formCount, V1File& file);
// Reads what follows the record types: the records and the folders. progress gets a percentage
// before every hundredth record.
void readV1RecordsAndFolders(
    FirstVersionReader& in, V1File& file, const std::function<void(double)>& progress);

// A parent chain that runs in a circle; thrown by readV1RecordsAndFolders.
struct V1FolderCycle{
    int16_t folderNumber = 0;
};

} // namespace korva
