// Captions with "&" mnemonics.
#pragma once

#include <QString>

namespace korva::ui {

// The caption as shown: each "&" dropped, "&&" kept as one "&".
QString withoutMnemonics(const QString& caption);

} // namespace korva::ui
