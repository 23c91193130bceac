// The list of a table style's columns that the user picks from: every field of the style's
// form that holds data and the special columns, the shown ones first.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace korva {

// The column list of the style: keys ("ffff" and the field id), check-list captions and icon
// keys, count rows; with includeLocked locked columns can be switched too.
void suListTableViewColumns(const QString& style, QStringList& keys, QStringList& captions, QStringList& icons,
    int32_t& count, bool includeLocked);
// Lets the user choose the shown columns; answers the changed style (the style itself when
// cancelled, which gChooserCancelled tells).
QString suChooseTableViewColumns(const QString& style);

} // namespace korva
