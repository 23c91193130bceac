// The head element (element 1): reading and writing the database head and the lists of the
// whole database stored with it (rule sets, report model, timers, user functions, groups and
// users), with the defaults that fill what an older head lacks.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct DbHead;
struct FontSpec;

// Reads element 1 into the head. A head that cannot be opened, ends early or holds a count
// beyond its lists is reported as damaged and leaves the head and its lists as they were.
[[nodiscard]] bool neLoadHead(DbHead& head);
// Writes the head in its newest form (nothing in sharing-client mode). False when the engine
// refused the write (the log then says so).
[[nodiscard]] bool neSaveHead(DbHead& head);
// neSaveHead of the open database's head; a refused write tells the user that the changes are
// kept in memory (the next save writes them again). False when refused.
[[nodiscard]] bool neSaveHeadOrTell();
// One stream for both directions (reading -1 reads, 0 writes). False when a read count does
// not fit its list; the stream stops there.
[[nodiscard]] bool neSerializeHead(int16_t reading, DbHead& head);
// Bold, italic, name and size.
void neIoFont(int16_t reading, FontSpec& font);
// Grants every right 0..100 to a group whose "ability100" is absent or empty.
void neEnsureGroupRights(QString& groupParams);
// The two groups and three users without passwords of a head that stores none, and the
// head's counters and greeting that go with them.
void setDefaultGroupsAndUsers(DbHead& head);
// The action text of an empty "script" action.
QString neEmptyScriptAction();

} // namespace korva
