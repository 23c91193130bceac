// The record types of the open database: forms with their elements, sheets and text outputs.
#pragma once

#include "base/FontText.h"
#include "store/CompiledFormula.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace korva {

inline constexpr int formSlots = 258;          // slot 0 unused; form i lives in slot i + 1
inline constexpr int formLimit = 256;          // forms a database may have
inline constexpr int legacyColumnSlots = 129;  // record-list columns of the old format
inline constexpr int textOutputParts = 9;      // parts 0..8; 5..8 are stored in the settings

// Element kinds; labels, buttons, action texts, shapes and static images hold no value.
enum ElementKind : int16_t {
    ElImage = 0,
    ElLabel = 1,
    ElText = 2,
    ElValueButton = 3,
    ElCombo = 4,
    ElFlag = 5,
    ElMultiLine = 6,
    ElList = 7,
    ElButton = 8,
    ElRelationGrid = 9,
    ElActionText = 10,
    ElShape = 11,
    ElStaticImage = 12,
    ElRichText = 13,
    ElHtml = 14,
};

struct FormSheet {
    int32_t Id = 0;  // unique within the form
    QString Name;    // the tab caption
    QString Extra;
};

struct TextOutput {
    QString Name;
    int32_t Id = 0;
    // 0 a file, 1 and 3 a file per record with an index page, 4 a word-processor document,
    // 5 a document per record, 6 the clipboard, 7 a mail per record, 8 one mail for many records
    int16_t Kind = 0;
    std::array<QString, textOutputParts> Parts;
    QString Settings;
};

struct ElementDef {
    int32_t Id = 0;       // the field id of the values the element holds
    int32_t SheetId = 0;
    int16_t Kind = 0;     // ElementKind
    QString Name;
    int32_t Left = 0, Top = 0, Width = 0, Height = 0; // twips
    FontSpec Font;
    int16_t Border = 0;
    int32_t BackColor = 0;
    int32_t ForeColor = 0;
    int16_t Transparent = 0; // Boolean
    int16_t TextAlign = 0;
    int16_t InTable = 0;     // Boolean: ticked in the field chooser's table mode
    int16_t AnchorX = 0, AnchorY = 0; // anchoring modes 0..6 for forms laid out to the window
    QString Params;
    int16_t ImportFlag = 0;  // Boolean

    // Field cache, rebuilt from Params whenever the forms change (not stored).
    int16_t TextType = 0;         // "ttype": 0 text, 1 password, 2 formula, 3 date, 4 time, 5 number
    int16_t Doing = 0;            // "doing" of a value field with a button: 3 relational, 4 lookup ...
    QString DisplayFormat;        // "tformat"
    int16_t StaticFormula = 0;    // "mathstatic": 1 = one formula for all records
    CompiledFormula Formula;      // "mathformula" compiled, when StaticFormula is 1
    int16_t NoData = 0;           // -1 holds no value, or is a system field
    int16_t KindOrdinal = 0;      // running number among the form's elements of the same kind
    int16_t RuleSource = 0;       // -1 when an edit or visibility rule of the form reads it
    std::vector<int32_t> RuleDependents; // element indexes whose rules read it
};

struct FormDef {
    int32_t Id = 0;
    int32_t NextElementId = 0;
    QString Name;
    QString IconKey;
    int32_t Width = 0, Height = 0; // twips
    int16_t SizeMode = 0;   // 1 centred, 2 laid out to the window, else top left
    int32_t BackColor = 0;
    int16_t Border = 0;     // 0 none, 1 black frame, 2 black and grey frames
    int16_t Transparent = 0;
    int32_t MainFieldId = 0;
    QString ReservedText1, ReservedText2;
    int32_t ReservedInt1 = 0, ReservedInt2 = 0;
    int16_t ReservedFlag1 = 0, ReservedFlag2 = 0, ReservedFlag3 = 0, ReservedFlag4 = 0;
    int32_t ReservedInt3 = 0, ReservedInt4 = 0;
    QString ReservedText3;
    FontSpec ReservedFont1;
    int32_t ReservedInt5 = 0, ReservedInt6 = 0, ReservedInt7 = 0;
    FontSpec ReservedFont2;
    int32_t ReservedColour1 = 0, ReservedColour2 = 0;
    int32_t ReservedInt8 = 0;
    QString ReservedText4;
    FontSpec ReservedFont3;
    int16_t ReservedFlag5 = 0, ReservedFlag6 = 0;
    int16_t DropShadow = 0;
    int16_t ReservedInt9 = 0;
    QString BackPicture;   // key of a picture of the head; "" for none
    std::array<int32_t, legacyColumnSlots> LegacyColumnWidths{};
    std::array<QString, legacyColumnSlots> LegacyColumnKeys; // "main", "atta", "rlnk", "frel"+id
    int16_t LegacyColumnCount = 0;
    int16_t ChooserRowMinus2 = 0, ChooserRowMinus1 = 0; // Booleans
    int32_t LegacyDefaultsRecordId = 0;
    int16_t DefaultCount = 0;
    std::vector<int32_t> DefaultFieldIds; // indexes 0..DefaultCount
    std::vector<QString> DefaultTexts;
    int32_t Hidden = 0;    // non-zero: left out of the form chooser
    std::vector<FormSheet> Sheets;
    int16_t SheetCount = 0;
    int32_t NextSheetId = 0;
    int16_t ElementCount = 0;
    std::vector<ElementDef> Elements;
    int16_t TextOutputCount = 0;
    int32_t NextTextOutputId = 0;
    std::vector<TextOutput> TextOutputs;
    QString Params;
    QString TableStyleBuffer; // the table-style editor's text, emptied when the form is read

    // Field cache: the multi-relational grids and relational fields, in element order, with the
    // field id of their link list.
    int16_t RelationFieldCount = 0;
    std::vector<int16_t> RelationElementIndexes;
    std::vector<int32_t> RelationListFieldIds;
};

// The form at a 0-based index (slot index + 1).
FormDef& formAt(int32_t index);

} // namespace korva
