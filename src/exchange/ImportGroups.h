// User groups named inside imported objects ("groups" of toolbar buttons and timers): the
// source's group ids mean nothing here, so each becomes the id of the group here that has the
// same name, and ids without a namesake are dropped rather than granting a stranger's group.
#pragma once

#include <QHash>
#include <QString>

#include <cstdint>

namespace korva {

// Source group id -> its name; read while the source is open.
using SourceGroupNames = QHash<int32_t, QString>;
SourceGroupNames ieSourceGroupNames();

// The blank-separated source group ids as ids of the groups here with the same names (case
// ignored), in the order given; ids without a namesake here are left out.
QString ieMapGroupList(const QString& sourceIds, const SourceGroupNames& source);
// Maps the "groups" list of the parameter string; a string without one is left alone.
void ieMapGroupParams(QString& params, const SourceGroupNames& source);

} // namespace korva
