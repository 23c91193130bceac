// The settings dialog's modes: which modes exist, the tab keys each may show, and what the frame
// does per mode (the Apply and Help buttons, the help topics).
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace korva {

inline constexpr int16_t optionsModeFirst = 1;
inline constexpr int16_t optionsModeLast = 20;
inline constexpr int16_t optionsFormatMode = 5;
inline constexpr int16_t optionsViewMode = 14;
inline constexpr int16_t optionsFolderMode = 4;

// A mode the dialog has pages for: 1 to 20 without 8, 9 and 15.
bool optionsModeKnown(int16_t mode);

// Every tab key the mode may show, in the order the tabs are added (some only for some
// openings). The rule-set, colour-rule and reconnection modes have one placeholder tab each, as
// their panels cover the tab strip. None for an unknown mode.
QStringList optionsModeTabKeys(int16_t mode);

// Apply writes without closing in every mode but 2, 3, 5, 6, 7, 10, 13, 16 and 17, whose
// callers read the dialog after OK.
bool optionsApplyEnabled(int16_t mode);

// The Help button shows in modes 4, 5, 7 and 11.
bool optionsHelpShown(int16_t mode);

// The help topic of the mode and selected tab; "" for none.
QString optionsHelpTopic(int16_t mode, const QString& tabKey);

} // namespace korva
