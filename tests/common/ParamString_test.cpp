/*
 * Exercises strings that pack key and value pairs in two forms: a marked one, where \7 opens the
 * string and \6 stands before a key, and an older one of plain alternating keys and values.
 * Lookups answer twice, through their result and through the global gParFound, which the next
 * lookup overwrites, so the flag is checked right after the call it belongs to. Writes change the
 * string passed in, and the expected strings are compared whole, separators included. Refused
 * writes leave the string alone and are seen through gReports, a list shared by the tests and
 * filled by the reporter that the hook installs.
 */
#include "common/ParamString.h"

#include "support/QStringPrinting.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Writes \7 as "|" and \6 as "^" so the stored forms stay readable in the tables below.
QString P(const char* readable)
{
    QString text = QString::fromUtf8(readable);
    text.replace(u'|', QChar(7));
    text.replace(u'^', QChar(6));
    return text;
}

// Messages pile up here in the order they arrive. A loop that expects an exact count per case has
// to clear the list itself.
QStringList gReports;
void captureReport(const QString& message) { gReports.append(message); }

// The bool exists so that the registration runs while static objects are initialised, before main
// starts the tests; its value is not read. Clearing comes with installing the reporter, so
// messages of one test do not count in the next.
const bool resetHook = korva::testing::onEachTest([] {
    gReports.clear();
    setParErrorReporter(captureReport);
});

} // namespace

TEST(ParamString, LooksUpBothStoredForms)
{
    // The found column is needed beside the value because an empty result is ambiguous: "a|1|b|"
    // holds b with an empty value, while "a|1|b" does not hold b at all, and both give "". In the
    // older form a match counts only at a key position, so in "w|800|name|Main" the text "Main" is
    // not found.
    const struct {
        const char* par;
        const char* key;
        const char* value;
        bool found;
    } cases[] = {
        {"|^w|800|^name|Main|", "name", "Main", true},
        {"|^w|800|^name|Main|", "w", "800", true},
        {"w|800|name|Main", "name", "Main", true},
        {"w|800|name|Main", "w", "800", true},
        {"|^w|800|^name|Main|", "nam", "", false},
        {"|^w|800|^name|Main|", "ame", "", false},
        {"|^w|800|^name|Main|", "Name", "", false},
        {"w|800|name|Main", "ame", "", false},
        {"w|800|name|Main", "Main", "", false},
        {"a|b|b|c", "b", "c", true},         // the first "b" is a value
        {"a|b|b|c", "c", "", false},         // a value only
        {"a|1|b", "b", "", false},           // a trailing key without a value
        {"a|1|b|", "b", "", true},           // ... with a \7 after it
        {"a|x|b|x|x|y", "x", "y", true},     // values equal to the key are skipped each time
        {"|^h||^w|1|", "h", "", true},
        {"|^k|1|^k|2|", "k", "1", true},     // duplicates: the first wins
        {"|^bkcol|5|^x|col|^col|7|", "col", "7", true}, // the key inside a longer key and a value first
        {"|^a|x^k|^k|2|", "k", "2", true},  // \6 and the key inside a value
        {"|^a|1|^k", "k", "", false},       // an entry cut short at the end
        {"|^a|1|^k|", "k", "", true},
        {"k|1|k|2", "k", "1", true},
        {"|", "a", "", false},
        {"", "a", "", false},
        {"|^multi|line\r\nvalue^x|", "multi", "line\r\nvalue^x", true},
        {"a|1", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.par << " / " << c.key);
        EXPECT_EQ(ParGet(P(c.par), QString::fromUtf8(c.key)), P(c.value));
        // Must follow the lookup of the same case directly, since another ParGet would replace the
        // flag.
        EXPECT_EQ(gParFound, c.found);
    }
}

TEST(ParamString, LegacyCacheAnswersARepeatedLookup)
{
    // The older form, because the cache under test serves lookups in strings without markers.
    const QString par = P("a|1|b|2");
    EXPECT_EQ(ParGet(par, QStringLiteral("zz")), QString());
    EXPECT_FALSE(gParFound);
    // The same string and key again: a remembered miss must still come back as a miss, with
    // gParFound false, and not as a found empty value.
    EXPECT_EQ(ParGet(par, QStringLiteral("zz")), QString());
    EXPECT_FALSE(gParFound);
    // A miss is stored in the cache too, under the key that was asked for.
    EXPECT_EQ(gParLegacyCache.key, QStringLiteral("zz"));
    // Same string but another key, so the remembered miss for "zz" must not answer here.
    EXPECT_EQ(ParGet(par, QStringLiteral("b")), QStringLiteral("2"));
    EXPECT_TRUE(gParFound);
    ParGet(P("|^b|x|"), QStringLiteral("b"));  // a marked lookup leaves the cache alone
    // The marked string held "x" for the same key "b"; the cache still has "2" from the older
    // string, so the two lookups do not mix.
    EXPECT_EQ(gParLegacyCache.value, QStringLiteral("2"));
    EXPECT_TRUE(gParLegacyCache.found);
}

TEST(ParamString, ReadsWholeNumbersWithItsQuirks)
{
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The range is
    // judged on the unrounded number, so 2147483647.4 gives 0 although it would round to a value
    // that fits, and -2147483648.5 likewise. The lowest number is spelled as a subtraction because
    // 2147483648 alone does not fit a 32-bit int.
    const struct {
        const char* value;
        int32_t number;
    } cases[] = {
        {"0", 0},
        {"", 0},
        {"abc", 0},
        {"99999999999", 0},
        {"1e3", 1},  // a small e is no exponent: 1.3
        {"1E3", 1000},
        {"1,5", 2},
        {"2.5", 2},
        {"3.5", 4},
        {"-2.5", -2},
        {"+5", 0},   // reads as .5, which rounds to 0
        {"12abc", 12},
        {"1 000", 1000},
        {"2147483647", 2147483647},
        {"2147483647.4", 0},  // above the range before rounding
        {"-2147483648", -2147483647 - 1},
        {"-2147483648.5", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        QString par;
        ParSet(par, QStringLiteral("n"), QString::fromUtf8(c.value));
        EXPECT_EQ(ParGetNum(par, QStringLiteral("n")), c.number);
        // The flag tells whether the key exists, not whether its text is a number: "abc" and ""
        // read as 0 and are still found.
        EXPECT_TRUE(gParFound);
    }
    // A missing key gives 0 as well, so only gParFound separates it from a stored "0".
    EXPECT_EQ(ParGetNum(QString(), QStringLiteral("n")), 0);
    EXPECT_FALSE(gParFound);
    // Half to even on the negative side as well: -3.5 lies between -4 and -3, and -4 is even. A
    // number beyond 32 bits gives 0 instead of being cut to the nearest limit.
    EXPECT_EQ(repRoundToLong(-3.5), -4);
    EXPECT_EQ(repRoundToLong(1e10), 0);
}

TEST(ParamString, SettingWritesTheMarkedForm)
{
    // A successful write leaves the marked form behind, also when the older form came in. An
    // existing key keeps its place and a new one goes to the end. With duplicates the first is
    // changed, which is the one a lookup answers with. Keys differ by case, so setting "key"
    // beside "Key" adds an entry. In "|^a|1|^noval|" the last entry has no \7 between key and
    // value, and its text comes back as a value under an empty key.
    const struct {
        const char* before;
        const char* key;
        const char* value;
        const char* after;
    } cases[] = {
        {"", "key", "value", "|^key|value|"},
        {"|", "a", "1", "|^a|1|"},
        {"w|800|name|Main", "w", "640", "|^w|640|^name|Main|"},
        {"|^w|800|^name|Main|", "h", "", "|^w|800|^name|Main|^h||"},
        {"|^w|800|^name|Main|", "name", "Other", "|^w|800|^name|Other|"},
        {"|^w|800|^name|Main|", "w", "", "|^w||^name|Main|"},
        {"|^k|1|^k|2|", "k", "3", "|^k|3|^k|2|"},
        {"k|1|k|2", "k", "3", "|^k|3|^k|2|"},
        {"a|1|b", "a", "2", "|^a|2|"},                // the trailing key is dropped
        {"|^a|1", "b", "2", "|^a||^b|2|"},            // a missing closing \7 cuts the value's end
        {"|^a|1|^noval|", "a", "9", "|^a|9|^|noval|"},
        {"|^Key|1|", "key", "2", "|^Key|1|^key|2|"},
        {"|^v|a^b|", "v", "c", "|^v|c|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.before << " + " << c.key << "=" << c.value);
        QString par = P(c.before);
        ParSet(par, QString::fromUtf8(c.key), QString::fromUtf8(c.value));
        EXPECT_EQ(par, P(c.after));
    }
    QString par = P("|^h|1|");
    // A null QString is stored as an empty value; it does not remove the key or skip the write, as
    // the found flag shows.
    ParSet(par, QStringLiteral("e"), QString());
    EXPECT_EQ(ParGet(par, QStringLiteral("e")), QString());
    EXPECT_TRUE(gParFound);
    // Covers the whole test: none of the writes above, odd input included, may have produced a
    // report.
    EXPECT_TRUE(gReports.isEmpty());
}

TEST(ParamString, RefusesWhatTheStoredFormCannotHold)
{
    const QString before = P("|^a|1|");
    const struct {
        QString key;
        QString value;
        // The full message, which ends with the key, a space and the value. A nullptr means that
        // the write is refused silently, as with an empty key. A \x escape swallows all hex digits
        // that follow it, so a new text must not put a letter from a to f or a digit straight
        // after one.
        const char* report;
    } cases[] = {
        {QStringLiteral("k") + QChar(7), QStringLiteral("v"), "12ParSet error - Chr(7) in string: k\x07 v"},
        {QStringLiteral("k"), QStringLiteral("v") + QChar(7), "12ParSet error - Chr(7) in string: k v\x07"},
        {QStringLiteral("k"), QChar(6) + QStringLiteral("v"),
            "12ParSet error - Chr(6) at the start of a value: k \x06v"},
        {QString(), QStringLiteral("v"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The cases share one test, so without this the second case would already count two
        // messages.
        gReports.clear();
        QString par = before;
        ParSet(par, c.key, c.value);
        EXPECT_EQ(par, before);
        if (c.report) {
            // ASSERT and not EXPECT, because front() on an empty list is not allowed.
            ASSERT_EQ(gReports.size(), 1);
            EXPECT_EQ(gReports.front(), QString::fromUtf8(c.report));
        } else {
            EXPECT_TRUE(gReports.isEmpty());
        }
    }
}

TEST(ParamString, AnyTextSurvivesItsOwnSetting)
{
    const QChar c2(2), c6(6), c7(7);
    // Includes texts that ParSet refuses, with \7 anywhere or \6 in front, and texts with \2 at
    // the start and in the middle. What comes back must be equal to what went in, whichever way it
    // was stored.
    const QString values[] = {QString(), QStringLiteral("plain"), QStringLiteral("a") + c7 + QStringLiteral("b"),
        c6 + QStringLiteral("x") + c6, c2 + QStringLiteral("b"), QStringLiteral("mid") + c2 + QStringLiteral("g") + c7,
        QString(c7) + c7};
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString());
        gReports.clear();
        QString par = P("|^a|1|");
        ParSetAnyText(par, QStringLiteral("k"), value);
        EXPECT_TRUE(gReports.isEmpty());
        EXPECT_EQ(ParGetAnyText(par, QStringLiteral("k")), value);
        // The neighbour must stay readable: a \7 or \6 of the new value that reached the string
        // raw could break up the entries around it.
        EXPECT_EQ(ParGet(par, QStringLiteral("a")), QStringLiteral("1"));
    }
    // A text the marked form holds is stored as it stands.
    QString par;
    // A \2 that is not at the start needs no special storing, so the plain ParGet reads the same
    // text.
    ParSetAnyText(par, QStringLiteral("k"), QStringLiteral("mid") + c2);
    EXPECT_EQ(ParGet(par, QStringLiteral("k")), QStringLiteral("mid") + c2);
}

// An older string whose value begins with \6 is not rewritten into the marked form, where the
// value would read as another entry and hide the real one.
TEST(ParamString, AnOlderValueThatTheMarkedFormCannotHoldKeepsTheOlderForm)
{
    // Here "a" holds \6b and "b" holds "real". Written as "|^a|^b|^b|real|", a search for the key
    // b would stop at the value of a.
    const QString before = P("a|^b|b|real");
    QString par = before;
    ParSet(par, QStringLiteral("c"), QStringLiteral("1"));
    EXPECT_EQ(ParGet(par, QStringLiteral("b")), QStringLiteral("real"));
    EXPECT_EQ(ParGet(par, QStringLiteral("a")), P("^b"));
    // The refusal covers the whole write: "c" is not added either, even though its own key and
    // value are harmless.
    EXPECT_EQ(par, before);
    ASSERT_EQ(gReports.size(), 1);
    // The report names the older pair that stands in the way, a with \6b, and not the pair being
    // set.
    EXPECT_EQ(gReports.front(), P("12ParSet error - Chr(6) at the start of a value: a ^b"));

    // "x" holds "^a" and "1" holds "": rewritten, the string read as entries "x", "a" and "1".
    par = P("x|^a|1|");
    ParSet(par, QStringLiteral("b"), QStringLiteral("2"));
    EXPECT_EQ(par, P("x|^a|1|"));
    // Two, because the list was not cleared after the first refusal.
    EXPECT_EQ(gReports.size(), 2);
}

TEST(ParamString, SplitsIntoListsWithTwoSpareSlots)
{
    const struct {
        const char* par;
        int32_t count;
        // Both lists are two longer than count, with empty texts at the end, so their size must
        // not be taken for the number of pairs. "a|1|b" gives one pair, as the trailing key is
        // dropped, and lists of three.
        QStringList keys;
        QStringList values;
    } cases[] = {
        {"", 0, {"", ""}, {"", ""}},
        {"|", 0, {"", ""}, {"", ""}},
        {"|^w|800|^name|Main|", 2, {"w", "name", "", ""}, {"800", "Main", "", ""}},
        {"w|800|name|Main", 2, {"w", "name", "", ""}, {"800", "Main", "", ""}},
        {"a|1|b", 1, {"a", "", ""}, {"1", "", ""}},
        {"a|1|", 1, {"a", "", ""}, {"1", "", ""}},
        {"|^a|1|^", 2, {"a", "", "", ""}, {"1", "", "", ""}},
        {"|^a|x|y|", 1, {"a", "", ""}, {"x|y", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.par);
        QStringList keys;
        QStringList values;
        // A start value no case expects, so a split that forgets to set the count fails even for
        // the empty string.
        int32_t count = -1;
        ParSplit(P(c.par), keys, values, count);
        EXPECT_EQ(count, c.count);
        QStringList wantValues;
        // The expected values may hold separators, as in "x|y", and P() takes a C string, hence
        // the way through UTF-8. The keys in the table hold none and are compared as they are.
        for (const QString& v : c.values)
            wantValues.append(P(v.toUtf8().constData()));
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(values, wantValues);
    }
}

TEST(ParamString, MergesAndWritesTheLegacyForm)
{
    // The target takes the marked form, b is replaced in its place and c is appended, while a,
    // missing in the source, survives.
    QString target = P("a|1|b|2");
    ParMerge(P("|^b|20|^c|30|"), target);
    EXPECT_EQ(target, P("|^a|1|^b|20|^c|30|"));

    QString untouched = P("a|1");
    // With nothing to merge the target is not even rewritten, so it keeps the older form.
    ParMerge(QString(), untouched);
    EXPECT_EQ(untouched, P("a|1"));

    EXPECT_EQ(ParToLegacy(P("|^w|800|^name|Main|")), P("w|800|name|Main"));
    // A string already in the older form passes through as well, but loses its closing \7.
    EXPECT_EQ(ParToLegacy(P("w|800|name|Main|")), P("w|800|name|Main"));
    EXPECT_EQ(ParToLegacy(P("|")), QString());
    EXPECT_EQ(ParToLegacy(QString()), QString());
}

TEST(ParamString, InPlaceSettingMatchesSplitAndRebuild)
{
    // The in-place path for well-formed strings must give exactly what splitting and joining give.
    QString par;
    for (int i = 0; i < 50; ++i)
        ParSet(par, QStringLiteral("k%1").arg(i), QStringLiteral("v%1").arg(i));
    // Steps through 0, 7, 14 up to 49, which exist and are replaced by longer values, so the rest
    // of the string has to move, and then 56, which does not exist and is appended. The string
    // carries over from one round to the next.
    for (int i = 0; i < 60; i += 7) {
        const QString key = QStringLiteral("k%1").arg(i);
        const QString value = QStringLiteral("new%1").arg(i);
        QStringList keys;
        QStringList values;
        int32_t count = 0;
        // The expected text must be built before ParSet runs, as it is derived from the string as
        // it was.
        ParSplit(par, keys, values, count);
        const qsizetype at = keys.indexOf(key);
        QString expected = P("|");
        for (int32_t j = 0; j < count; ++j)
            expected += P("^") + keys[j] + P("|") + (j == at ? value : values[j]) + P("|");
        // The key list ends in two empty spare slots, so an index at or past count would not be a
        // real entry.
        if (at < 0 || at >= count)
            expected += P("^") + key + P("|") + value + P("|");
        ParSet(par, key, value);
        EXPECT_EQ(par, expected);
        EXPECT_EQ(ParGet(par, key), value);
    }
}
