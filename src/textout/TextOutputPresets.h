// The kinds of text outputs and the built-in text-output templates, read at start-up.
#pragma once

#include "store/FormDef.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace korva {

// One kind of text output: its name, and the caption of each of its parts.
struct TextOutputKind {
    QString Name;
    QStringList PartCaptions; // one per part the kind offers, at most textOutputParts
    int32_t RepeatedPart = -1; // the part expanded once per record; -1 when every part may be
};

// One built-in template: the wizard builds new templates from it, replacing its macros
// ("[title]", "[td field name]", ...) in the parts the kind offers.
struct TextOutputPreset {
    QString Name;
    int16_t Kind = 0;
    std::array<QString, textOutputParts> Parts;
};

int16_t gTextOutputKindCount();
int16_t gTextOutputPresetCount();

// The number of parts the kind offers; 0 for a kind not in the catalogue.
int16_t textOutputPartCount(int32_t kind);
// The caption of the part of the kind; "" for a kind or part that does not exist.
QString textOutputPartCaption(int32_t kind, int32_t part);

// What a presets file holds: the kinds and the templates read before the end or the first
// damage, and what was wrong ("" for a whole file).
struct TextOutputPresetsFile {
    std::vector<TextOutputKind> kinds;
    std::vector<TextOutputPreset> presets;
    QString error;
};
// Reads the bytes of a presets file: UTF-8, or Windows-1252 when they are not valid UTF-8.
TextOutputPresetsFile readTextOutputPresets(const QByteArray& bytes);

// Loads the kinds and the built-in templates at start-up from data/textout_<language>.dat, else
// data/textout.dat. A file that cannot be read or is damaged is logged; what was read before
// the damage is kept.
void ieLoadTextOutputPresets();

} // namespace korva
