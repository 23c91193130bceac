// The action catalogue: every command of the action language with its category, display name,
// parameters and flags, read once at start-up from the program's catalogue file.
#pragma once

#include "store/ActionLine.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace korva {

// Parameter type codes with names of their own (the parameters dialog knows them all).
constexpr int16_t DT_ROOT_ID = 101;          // a folder id
constexpr int16_t DT_REC_ID = 102;           // a record id
constexpr int16_t DT_FORMULA = 109;          // a formula
constexpr int16_t DT_FORMULA_NO_FORM = 119;  // a formula without a form
constexpr int16_t DT_USER_FUNCTION = 152;    // a user-function id: descriptions show the call
constexpr int16_t DT_CHOICE = 200;           // a choice list carrying its items

struct ActionCommandDef {
    QString DisplayText;  // five-character category prefix, then the display name
    QString Group;        // the chooser list the entry belongs to ("b" the default list)
    QString Code;
    QString Note;         // help topic, shown as Note + ".htm"
    int16_t NeedsRecord = 0;  // above 0: runs only on an existing, readable record
    int16_t ParamCount = 0;   // 0..5
    std::array<int16_t, actionParamSlots> ParamType {};
    std::array<QString, actionParamSlots> ParamLabel;      // "" hides it in short descriptions
    std::array<QString, actionParamSlots> ParamEmptyText;  // stands for an empty value
    std::array<QString, actionParamSlots> ParamChoices;    // type 200 only
    std::array<int16_t, actionParamSlots> ParamBold {};    // 1: label shown bold
    int16_t HasResult = 0;     // 1: the action answers a result a variable can take
    QString ResultText;        // tool tip of the result-variable box
    int16_t ResultMarked = 0;  // 1: the result matters; the dialog asks for a variable
    bool Separator = false;    // a separator entry, never offered by the chooser
};

// The loaded catalogue, in file order. It grows as the file needs; gActionCommandCount is
// kept equal to its size for the callers that count entries.
extern std::vector<ActionCommandDef> gActionCommands;
extern int16_t gActionCommandCount;

struct CatalogueReadResult {
    bool ok = false;
    QString error;  // what was wrong and where, when not ok
};

// Reads a catalogue file into the entries; on failure the entries read so far are kept.
CatalogueReadResult readActionCatalogue(const QString& path, std::vector<ActionCommandDef>& entries);

// Makes the entries the catalogue (start-up, and tests with catalogues of their own).
void setActionCommands(std::vector<ActionCommandDef> entries);

// Start-up: fills gActionCommands from "data/ubact_" + language code + ".dat" in the program
// folder, else from "data/ubact.dat"; logs an error when neither can be read.
void pvLoadActionCommands();

// Index of the first entry whose code equals the code exactly; 0 when there is none (the same
// as a hit on entry 0).
int16_t pvGetActionIndex(const QString& code);
// Index of the first entry whose code equals the code ignoring case; -1 when there is none.
int16_t pvFindActionCode(const QString& code);

// The icon key for a display text's category (its first three letters); "" for none.
QString pvGetActionCategoryIcon(const QString& displayText);

} // namespace korva
