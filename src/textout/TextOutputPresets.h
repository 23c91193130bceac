// The kinds of text outputs and the built-in text-output templates, read at start-up.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace korva {

// One kind of text output: its name, and the caption of each of its parts.
struct TextOutputKind {
    QString Name;
    QStringList PartCaptions; // one per part the kind offers
    int32_t RepeatedPart = -1; // the part expanded once per record; -1 when every part may be
};

// The text-output kinds, indexed by kind number; read-only after start-up.
extern std::vector<TextOutputKind> gTextOutputKinds;

// The caption of the part of the kind; "" for a kind or part that does not exist.
QString textOutputPartCaption(int32_t kind, int32_t part);

// Loads the kinds and the built-in text-output templates at start-up.
void ieLoadTextOutputPresets();

} // namespace korva
