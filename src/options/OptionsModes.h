// The settings dialog's modes: which modes exist, which of them have their pages in this
// version, and what the frame does per mode (the Apply and Help buttons, the help topics).
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

inline constexpr int16_t optionsModeFirst = 1;
inline constexpr int16_t optionsModeLast = 20;
inline constexpr int16_t optionsFormatMode = 5;

// A mode the dialog has pages for: 1 to 20 without 8, 9 and 15.
bool optionsModeKnown(int16_t mode);

// A known mode whose pages this version builds; the others are refused by the opener.
bool optionsModeBuilt(int16_t mode);

// Apply writes without closing in every mode but 2, 3, 5, 6, 7, 10, 13, 16 and 17, whose
// callers read the dialog after OK.
bool optionsApplyEnabled(int16_t mode);

// The Help button shows in modes 4, 5, 7 and 11.
bool optionsHelpShown(int16_t mode);

// The help topic of the mode and selected tab; "" for none.
QString optionsHelpTopic(int16_t mode, const QString& tabKey);

} // namespace korva
