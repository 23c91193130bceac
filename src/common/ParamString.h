// Parameter strings: the one text form of every setting, an ordered list of key/value entries.
//
// Stored layout (binding, kept in the database and the settings file):
//   marked form (the only one written):  \7 then per entry  \6 key \7 value \7
//   legacy form (read only):             key \7 value \7 key \7 value ...
// The first character decides the form; "" holds no entries. Keys compare exactly.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace korva {

// True when the latest ParGet (or ParGetNum) found its key; read it right after the lookup.
extern bool gParFound;

// One-entry memory of the latest lookup in a legacy-form string.
struct ParLegacyCache {
    QString par;
    QString key;
    QString value;
    bool found = false;
};
extern ParLegacyCache gParLegacyCache;

// Back to the start state: found flag false, legacy cache empty.
void resetParamStringState();

// Where ParSet reports a key or value it refuses. The shell points this at the message box;
// until then the report goes to the Qt warning log.
using ParErrorReporter = void (*)(const QString& message);
void setParErrorReporter(ParErrorReporter reporter);

// The value of the first entry with that key; "" when absent. Sets gParFound.
QString ParGet(const QString& par, const QString& key);

// The value read as a 32-bit whole number: the safe number reader without trimming, 0 outside
// the 32-bit range, halves rounded to even. 0 when absent, "" or "0".
int32_t ParGetNum(const QString& par, const QString& key);

// Replaces the value of the first entry with that key, or appends a new entry; the string ends
// up in the marked form. An empty key does nothing; a key or value holding \7, and a value
// beginning with \6 (which the marked form cannot hold), are refused and reported; so is any
// setting in a string of the older form that holds such a value.
void ParSet(QString& par, const QString& key, const QString& value);

// ParSet and ParGet for a value that may be any text: one the marked form cannot hold (a \7
// inside, a \6 at the start) is stored escaped behind a \2, so are values that begin with \2;
// every other value is stored as it stands, as ParSet stores it.
void ParSetAnyText(QString& par, const QString& key, const QString& value);
QString ParGetAnyText(const QString& par, const QString& key);

// Splits a string of either form into parallel key and value lists of count + 2 slots; the
// slots from count on are empty.
void ParSplit(const QString& par, QStringList& keys, QStringList& values, int32_t& count);

// ParSet of every entry of the source into the target, in source order.
void ParMerge(const QString& source, QString& target);

// The same entries in the legacy form, without a trailing \7; "" for no entries.
QString ParToLegacy(const QString& par);

// The lookups behind ParGet, one per form. Both set gParFound.
QString ParGetMarked(const QString& par, const QString& key);
QString ParGetLegacy(const QString& par, const QString& key);

// The number as a 32-bit whole number: 0 outside the 32-bit range, else rounded, halves to even.
int32_t repRoundToLong(double value);

} // namespace korva
