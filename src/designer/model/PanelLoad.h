// Loading the property panel from the object it shows and storing it back: the settings common
// to every element (the form's own and each kind's are loaded by their sections).
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Fills the whole panel from the object named by gPropFormIndex, gPropElementType and
// gPropElementIndex.
void edLoadPropertyPanel();
// Writes the panel back into the object's record and parameter string.
void edStorePropertyPanel();
// The scaling modes 0..6 the anchor toggles ScButt(0..2) and ScButt(3..5) read as.
int16_t edReadHScaleMode();
int16_t edReadVScaleMode();
// Shows or hides rule row 0 (visibility) or 1 (edit).
void glShowEventRow(int16_t row, bool visible);

// The ghosted mark and the caption of a property group ("spec", "comm", ...), on both of the
// panel's group lists.
void edSetGroupGhosted(const QString& key, bool ghosted);
bool edGroupGhosted(const QString& key);
void edSetGroupCaption(const QString& key, const QString& caption);

// The scaling mode of the three anchor tags (near margin, size, far margin; "1" fixed), and the
// tags of a mode. All three fixed, and any unknown mode, read as mode 0.
int16_t scaleModeOfTags(const QString& nearTag, const QString& sizeTag, const QString& farTag);
void scaleTagsOfMode(int16_t mode, QString& nearTag, QString& sizeTag, QString& farTag);

// An element name may hold any text but control characters and "::" (which splits the names
// of script places).
bool edElementNameAcceptable(const QString& name);
// Ends typing in the name box: an element name that is not acceptable is refused with a
// message and the box shows the stored name again; a form name is cleaned (FormProperties.h).
void edCommitTypedName();

} // namespace korva
