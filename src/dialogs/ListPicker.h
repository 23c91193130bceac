// The list picker: the one chooser of an item out of a list, or of several items of a check
// list, on the shared selection window; also the line picker, the list-text editor and the
// position of an item in a ";"-separated list.
//
// A list is three arrays of equal length and a count (common/ListArrays.h): keys (what a
// choice answers), captions (what is shown) and icons (keys of images in the main window's menu
// image list). When the first caption begins with Chr(8) the list is a check list, and every
// caption is Chr(8), one state digit ("0" unchecked, "1" checked, "2" checked and fixed) and the
// text shown.
#pragma once

#include "common/ListArrays.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace korva {

struct FormDef;

// Lets the user choose. A plain list answers the key of the chosen row, or currentKey when
// cancelled; a check list answers the keys of the checked rows joined by CR LF, or all its keys
// when cancelled (its keys array is cut to count entries). An empty list, or a picker asked for
// while the window is open, shows a message and answers currentKey. The selection window's
// CancelButt Tag says "1" after a cancel, "0" after a choice and "" after a replayed answer.
// several is not read: whether a list is a check list follows from its captions.
QString suPickFromList(QStringList& captions, QStringList& keys, QStringList& icons, int16_t count, bool several,
    const QString& currentKey, const QString& title, const QString& label);

// Lets the user choose one line of a CR LF separated text; "" when cancelled or the text is empty.
QString suPickLine(const QString& text, const QString& title);

// Lets the user edit a multi-line text; the text as given when cancelled.
QString suEditListText(const QString& text, const QString& label);

// The mapping dialog between the fields of two forms; the chosen map is left in gFieldMap, and
// the selection window's CancelButt Tag is "1" when the user cancelled.
void suMapFormFields(const FormDef& source, const FormDef& target, bool sameForm);

// The 0-based position of item among the parts of the ";"-separated list, ignoring case; -1 when
// no part matches.
int16_t suListItemIndex(const QString& list, const QString& item);

} // namespace korva
