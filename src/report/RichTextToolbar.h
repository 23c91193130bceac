// The one formatting toolbar of every rich-text box: each host window carries its own panel
// "RTBox" (font-name and size lists, two button bars, a colour indicator); the panel follows the
// active box, mirrors the format of its selection and applies the user's choices to it.
#pragma once

#include <QPointer>
#include <QString>

#include <cstdint>

class QWidget;

namespace korva {

namespace richtext {
class RichTextBox;
}
namespace ui {
class PictureBox;
}

void resetRichTextToolbar();

// Creates the panel's controls inside a host's "RTBox" and wires their events.
void rtfBuildToolbar(ui::PictureBox* panel);

// Fills the host's font-name list with the screen fonts and "-", then lays the panel out.
void rtfFillFontList(QWidget* host);
// Arranges the host's panel by the database setting "rtfbox_butt".
void rtfLayoutToolbar(QWidget* host);
// Makes the box active, shows its selection's format and places the host's panel.
void rtfAttachToolbar(richtext::RichTextBox* box, QWidget* host);
// Places the host's panel: floating above the active box, fixed at the top, or hidden, by the
// database setting "rtfbox_pos".
void rtfPlaceToolbar(QWidget* host);
void rtfEnableToolbar(bool enabled);
// Shows the active box's selection format on its host's panel.
void rtfShowSelectionFormat();
void rtfApplyFontName();
void rtfApplyFontSize();
// A click on a button of either bar, by its key.
void rtfApplyToolbarButton(const QString& key);
// A click on the colour indicator: button 1 is the left one, x in twips.
void rtfPickColor(int16_t button, double x);
// Prepares a new rich-text box: empty, automatic highlight, bullet indent 150 twips, active.
void rtfResetBox(richtext::RichTextBox* box);

// Paragraph alignment: 1 left, 2 right, 3 centre, 4 justified.
int rtfGetAlignment(const richtext::RichTextBox& box);
void rtfSetAlignment(richtext::RichTextBox& box, int alignment);
// Line spacing in twentieths of a line.
int rtfGetLineSpacing(const richtext::RichTextBox& box);
void rtfSetLineSpacing(richtext::RichTextBox& box, int twentieths);
// Highlight colour of the selection; -1 is automatic.
void rtfSetBackColor(richtext::RichTextBox& box, int32_t color);
int32_t rtfGetBackColor(const richtext::RichTextBox& box);
// The selection's text colour, font name and indent; -1, "-" and 0 when mixed.
int32_t rtfGetSelColor(const richtext::RichTextBox& box);
QString rtfGetSelFontName(const richtext::RichTextBox& box);
int rtfGetSelIndent(const richtext::RichTextBox& box);
bool rtfActiveBoxValid();

} // namespace korva
