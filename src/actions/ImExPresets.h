// The import and export presets of the open database: saved settings of an exchange with an
// outside database, kept in the head as parameter strings. Import and export presets share one
// list and one id counter and are told apart by "isimport".
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

// At most this many entries of a preset's column map are read (the exchange window's
// ColumnMap has as many).
constexpr int32_t presetColumnMapSlots = 8001;

// One preset as the exchange window saves and applies it.
struct ImExPreset {
    bool IsImport = false;
    int32_t Id = 0;
    QString Name;
    QString File;   // the outside file's full path; "" none
    QString Table;  // compared exactly, with case
    QString Root;   // import: the target folder id; export: "rg" and a record-set specification
    int32_t Form = 0;
    int32_t Clear = 0;
    int32_t NoCompleteMsg = 0;
    int32_t UseScript = 0;
    QString Script; // an action line, "" none
    std::vector<int32_t> ColumnMap; // by column position: the paired field id, 0 unpaired
};

// The parameter string of a preset, keys in their stored order.
QString ieImExPresetText(const ImExPreset& preset);
// The preset of a parameter string: only "isimport" exactly "True" marks an import preset;
// numbers that do not read are 0; at most presetColumnMapSlots pairings are read.
ImExPreset ieImExPresetParse(const QString& text);

// The number of presets in the head's list (0 to 257).
int32_t ieImExPresetCount();
// True when no further preset can be stored (257 are).
bool ieImExPresetsFull();
// Stores the preset as the last one with the next id (which it answers); -1, storing nothing,
// when the list is full. The head reaches the file when it is next saved.
int32_t ieImExPresetAdd(ImExPreset preset);
// Removes the preset at the index; the later ones move up, keeping their order.
void ieImExPresetRemove(int32_t index);

// The index of the preset with the id in the head's list; -1 when none has it.
int32_t ieImExPresetFind(int32_t presetId);

} // namespace korva
