/*
 * Merges the tables of the six families into one list and keeps the named constants beside it.
 * Both are filled on first use and only read afterwards. A built-in is known by its position in
 * the list: findBuiltin turns a key into that index, and builtinAt and givesNoValue take the index
 * back. The other functions help the families read their arguments, looking through references
 * with deref() before they convert or test a value.
 */
#include "platform/vbscript/Builtins.h"

#include <QHash>

namespace korva::vbscript {

namespace {

// The values of byName are positions in all, so the two must be filled together. The keys of both
// tables are lower case and are matched exactly.
struct Registry {
    std::vector<Builtin> all;
    QHash<QString, int> byName;
    QHash<QString, Variant> constants;

    Registry()
    {
        for (auto family : {stringBuiltins(), conversionBuiltins(), mathBuiltins(), dateBuiltins(),
                 formatBuiltins(), miscBuiltins()})
            for (const Builtin& b : family) {
                // Checked in debug builds only. Elsewhere a second entry of the same name would
                // take over the key, and the first could no longer be found by name.
                Q_ASSERT(!byName.contains(QLatin1String(b.name)));
                // Runs before the push_back, so the size is the position the entry is about to
                // take: the first one gets 0.
                byName.insert(QLatin1String(b.name), int(all.size()));
                all.push_back(b);
            }
        // The language's numeric constants are Integers, except those beyond the Integer range
        // and the colours, which are Longs.
        const struct {
            const char* name;
            // The narrow type guards the table: a constant beyond 16 bits does not compile inside
            // the braces and belongs among the Longs below.
            int16_t value;
        } integers[] = {
            {"vbtrue", -1}, {"vbfalse", 0}, {"vbusedefault", -2}, {"vbbinarycompare", 0},
            {"vbtextcompare", 1}, {"vbdatabasecompare", 2}, {"vbokonly", 0}, {"vbokcancel", 1},
            {"vbabortretryignore", 2}, {"vbyesnocancel", 3}, {"vbyesno", 4}, {"vbretrycancel", 5},
            {"vbcritical", 16}, {"vbquestion", 32}, {"vbexclamation", 48}, {"vbinformation", 64},
            {"vbdefaultbutton1", 0}, {"vbdefaultbutton2", 256}, {"vbdefaultbutton3", 512},
            {"vbdefaultbutton4", 768}, {"vbapplicationmodal", 0}, {"vbsystemmodal", 4096},
            {"vbmsgboxhelpbutton", 16384},
            {"vbok", 1}, {"vbcancel", 2}, {"vbabort", 3}, {"vbretry", 4}, {"vbignore", 5},
            {"vbyes", 6}, {"vbno", 7}, {"vbsunday", 1}, {"vbmonday", 2}, {"vbtuesday", 3},
            {"vbwednesday", 4}, {"vbthursday", 5}, {"vbfriday", 6}, {"vbsaturday", 7},
            {"vbusesystemdayofweek", 0}, {"vbusesystem", 0}, {"vbfirstjan1", 1},
            {"vbfirstfourdays", 2}, {"vbfirstfullweek", 3}, {"vbgeneraldate", 0},
            {"vblongdate", 1}, {"vbshortdate", 2}, {"vblongtime", 3}, {"vbshorttime", 4},
            {"vbempty", 0}, {"vbnull", 1}, {"vbinteger", 2}, {"vblong", 3}, {"vbsingle", 4},
            {"vbdouble", 5}, {"vbcurrency", 6}, {"vbdate", 7}, {"vbstring", 8}, {"vbobject", 9},
            {"vberror", 10}, {"vbboolean", 11}, {"vbvariant", 12}, {"vbdataobject", 13},
            {"vbdecimal", 14}, {"vbbyte", 17}, {"vbarray", 8192},
        };
        for (const auto& n : integers)
            constants.insert(QLatin1String(n.name), Variant::integer(n.value));
        // The cast on vbobjecterror keeps the bits of 0x80040000 and gives the negative Long
        // -2147221504. The colours hold red in the lowest byte, so vbblue is 0xFF0000.
        const struct {
            const char* name;
            int32_t value;
        } longs[] = {
            {"vbmsgboxsetforeground", 0x10000}, {"vbmsgboxright", 0x80000}, {"vbmsgboxrtlreading", 0x100000},
            {"vbobjecterror", int32_t(0x80040000u)}, {"vbblack", 0}, {"vbred", 0xFF},
            {"vbgreen", 0xFF00}, {"vbyellow", 0xFFFF}, {"vbblue", 0xFF0000},
            {"vbmagenta", 0xFF00FF}, {"vbcyan", 0xFFFF00}, {"vbwhite", 0xFFFFFF},
        };
        for (const auto& n : longs)
            constants.insert(QLatin1String(n.name), Variant::longInt(n.value));
        const struct {
            const char* name;
            const char* text;
        } texts[] = {
            {"vbcrlf", "\r\n"}, {"vbnewline", "\r\n"}, {"vbcr", "\r"}, {"vblf", "\n"},
            {"vbtab", "\t"}, {"vbnullstring", ""}, {"vbformfeed", "\f"}, {"vbverticaltab", "\v"},
            {"vbback", "\b"},
        };
        for (const auto& t : texts)
            constants.insert(QLatin1String(t.name), Variant(QString::fromLatin1(t.text)));
        // Added apart from the table, because fromLatin1 stops at the first zero byte and would
        // give an empty text instead of one character.
        constants.insert(QStringLiteral("vbnullchar"), Variant(QString(QChar(0))));
    }
};

// A local static is built at the first call, so nothing depends on the order in which source files
// set up their globals.
const Registry& registry()
{
    static const Registry r;
    return r;
}

} // namespace

// The key must already be lower case; no folding happens here.
int findBuiltin(const QString& key)
{
    return registry().byName.value(key, -1);
}

bool givesNoValue(int index)
{
    const QLatin1String name(builtinAt(index).name);
    return name == QLatin1String("randomize") || name == QLatin1String("execute")
        || name == QLatin1String("executeglobal");
}

// The index must be one that findBuiltin gave, and not its -1: the cast would make that a huge
// position, and the vector does not check. The reference stays good, since the list does not
// change once built.
const Builtin& builtinAt(int index)
{
    return registry().all[size_t(index)];
}

// Leaves out untouched when there is no such constant.
bool findConstant(const QString& key, Variant& out)
{
    const auto& c = registry().constants;
    const auto it = c.constFind(key);
    if (it == c.cend())
        return false;
    out = *it;
    return true;
}

QString argText(const Args& a, size_t i)
{
    if (isMissing(a, i))
        return QString();
    return a[i].deref().toString();
}

// The fallback stands in only for an argument that isMissing reports; whatever was given goes
// through the conversion and its errors.
double argNumber(const Args& a, size_t i, double fallback)
{
    if (isMissing(a, i))
        return fallback;
    return a[i].deref().toDouble();
}

int32_t argLong(const Args& a, size_t i, int32_t fallback)
{
    if (isMissing(a, i))
        return fallback;
    return a[i].deref().toLong();
}

void refuseNull(const Args& a, std::initializer_list<size_t> indices)
{
    // Indices past the end are skipped, so callers can list optional arguments: DateDiff names 3
    // and 4 even when called with three arguments.
    for (const size_t i : indices)
        if (i < a.size() && a[i].deref().isNull())
            raiseError(94);
}

Variant testedValue(const Variant& in)
{
    const Variant& v = in.deref();
    if (!v.isObject())
        return v;
    try {
        return v.valueOf();
    } catch (const ScriptError& e) {
        // 91 is what Nothing raises and 438 an object without a default member. Any other error,
        // such as one from inside the default member, goes on to the script.
        if (e.number != 91 && e.number != 438)
            throw;
        return v;
    }
}

} // namespace korva::vbscript
