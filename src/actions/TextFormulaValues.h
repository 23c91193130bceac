// One placeholder of a text formula: what it names, and the value it stands for.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct RecordData;
struct VarStore;

// Kinds beyond the field value types: the value comes from a script variable, a system
// (built-in) variable or the language file.
constexpr int tfKindFormula = 109; // vtFormula
constexpr int tfKindVariable = 150;
constexpr int tfKindSystemVariable = 155;
constexpr int tfKindLanguageText = 199;

struct Placeholder {
    int kind = 0;
    int32_t fieldId = -1;
    QString text;   // the variable name, formula or language-text number
    QString format; // "" for none
    bool unreadable = false; // a number beyond its integer's range: the value is empty
};

// The placeholder whose brackets stand at 0-based positions open and close of the text, for the
// form at that index (-1: no field resolves).
Placeholder tfParsePlaceholder(const QString& text, qsizetype open, qsizetype close, int16_t formIndex);

struct ExpansionSettings {
    const RecordData& record;
    const VarStore& vars;
    QString linkFolder;
    QString exportFolder;
    bool testMode = false;
    bool exportFiles = false;
    bool fileFieldsAsText = true;
};

struct PlaceholderValue {
    QString text;
    bool fileMarker = false; // the engine's own "<FILE=...>" marker
};

// The value of the placeholder, before output settings and escaping.
PlaceholderValue tfPlaceholderValue(const Placeholder& placeholder, const ExpansionSettings& settings);

} // namespace korva
