/*
 * Runs regular-expression tests, searches and replacements on QRegularExpression and returns the
 * results as small read-only objects. A script call enters through getMember, which checks the
 * argument count and forwards to test, execute or replace; the host can call those three directly.
 * Each of them builds a new expression from the current pattern and flags through compiled, so a
 * property change takes effect at the next call. Results hold copies of the matched text, so they
 * stay as they are when the pattern changes later. Member names are compared with lower-case
 * literals, so callers must pass them already lowered.
 */
#include "platform/vbscript/RegExpObject.h"

#include "platform/vbscript/Builtins.h"

namespace korva::vbscript {

namespace {

// A read-only collection of values: a match's SubMatches and Execute's Matches.
class ItemCollection final : public Object {
public:
    ItemCollection(QString typeName, std::vector<Variant> items)
        : m_typeName(std::move(typeName)), m_items(std::move(items)) {}
    QString typeName() const override { return m_typeName; }
    Variant getMember(const QString& name, Args args) override
    {
        if (name == QLatin1String("count"))
            return Variant::longInt(int32_t(m_items.size()));
        // Shares the checks in getDefault, so Item(0) and the bare index (0) give the same value.
        if (name == QLatin1String("item"))
            return getDefault(args);
        raiseNoMember(name);
    }
    Variant getDefault(Args args) override
    {
        if (args.size() != 1)
            raiseError(450);
        const int32_t i = args[0].deref().toLong();
        // Indexes start at 0: with 3 items, 0 to 2 are valid, while -1 or 3 raises 5.
        if (i < 0 || size_t(i) >= m_items.size())
            raiseError(5);
        return m_items[size_t(i)];
    }
    bool enumerate(std::vector<Variant>& out) override
    {
        // Appends in match or group order and leaves what out already holds in place.
        out.insert(out.end(), m_items.begin(), m_items.end());
        return true;
    }

private:
    QString m_typeName;
    std::vector<Variant> m_items;
};

// A snapshot of one match: the constructor copies the text, the start and the groups, and the
// QRegularExpressionMatch itself is not kept.
class MatchObject final : public Object {
public:
    explicit MatchObject(const QRegularExpressionMatch& m)
        : m_value(m.captured(0)), m_firstIndex(int32_t(m.capturedStart(0)))
    {
        // A group that took no part has start -1 and becomes a default Variant, while a group that
        // matched zero characters keeps its empty string. For (a)|(b) on "b", the first entry is
        // the default and the second is "b".
        for (int i = 1; i <= m.lastCapturedIndex(); ++i)
            m_subs.push_back(m.capturedStart(i) < 0 ? Variant() : Variant(m.captured(i)));
        // lastCapturedIndex stops at the last group that took part, so the rest are padded here.
        // For (a)|(b) on "a" it is 1 while captureCount is 2; the one added entry keeps
        // SubMatches.Count at 2.
        for (int i = m.lastCapturedIndex() + 1; i <= m.regularExpression().captureCount(); ++i)
            m_subs.emplace_back();
    }
    QString typeName() const override { return QStringLiteral("IMatch2"); }
    Variant getMember(const QString& name, Args args) override
    {
        if (name == QLatin1String("submatches")) {
            // m.SubMatches(i) indexes the collection at once.
            const Variant subs = Variant::object(new ItemCollection(QStringLiteral("ISubMatches"), m_subs));
            return args.empty() ? subs : subs.rawObject()->getDefault(args);
        }
        // Only SubMatches takes an index. This check precedes the name tests, so an unknown name
        // with arguments raises 450 and not the missing-member error.
        if (!args.empty())
            raiseError(450);
        if (name == QLatin1String("value"))
            return Variant(m_value);
        if (name == QLatin1String("firstindex"))
            return Variant::longInt(m_firstIndex);
        // Counted in UTF-16 units, like FirstIndex, so a character outside the basic plane adds 2.
        if (name == QLatin1String("length"))
            return Variant::longInt(int32_t(m_value.size()));
        raiseNoMember(name);
    }
    Variant getDefault(Args args) override
    {
        if (!args.empty())
            raiseError(450);
        return Variant(m_value);
    }

private:
    QString m_value;
    int32_t m_firstIndex;
    std::vector<Variant> m_subs;
};

} // namespace

QRegularExpression RegExpObject::compiled() const
{
    QRegularExpression::PatternOptions opts = QRegularExpression::NoPatternOption;
    if (m_ignoreCase)
        opts |= QRegularExpression::CaseInsensitiveOption;
    if (m_multiline)
        opts |= QRegularExpression::MultilineOption;
    QRegularExpression re(m_pattern, opts);
    // Matching with an invalid expression would just find nothing, so without this check a bad
    // pattern would look like text without a match.
    if (!re.isValid())
        raiseError(5017);
    return re;
}

// The first match decides, so m_global has no influence here.
bool RegExpObject::test(const QString& text)
{
    return compiled().match(text).hasMatch();
}

Variant RegExpObject::execute(const QString& text)
{
    const QRegularExpression re = compiled();
    std::vector<Variant> items;
    // The iterator moves on after zero-length matches, so a pattern such as x* still ends. Text
    // without a match gives a collection with Count 0.
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        items.push_back(Variant::object(new MatchObject(it.next())));
        if (!m_global)
            break;
    }
    return Variant::object(new ItemCollection(QStringLiteral("IMatchCollection2"), std::move(items)));
}

QString RegExpObject::replace(const QString& text, const QString& replacement)
{
    const QRegularExpression re = compiled();
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // last is the end of the previous match, so this copies the untouched gap. Replacing \d by
        // <$&> in "a1b2" gives "a<1>b<2>" with m_global set, and "a<1>b2" without it.
        out += QStringView(text).mid(last, m.capturedStart(0) - last);
        // $1..$99, $& (the match), $` (before it), $' (after it), $$ (a dollar sign).
        for (qsizetype i = 0; i < replacement.size(); ++i) {
            const QChar c = replacement.at(i);
            // A $ at the very end has no selector after it and is copied as it stands.
            if (c != QLatin1Char('$') || i + 1 >= replacement.size()) {
                out += c;
                continue;
            }
            const QChar d = replacement.at(i + 1);
            if (d == QLatin1Char('$')) {
                out += QLatin1Char('$');
                ++i;
            } else if (d == QLatin1Char('&')) {
                out += m.captured(0);
                ++i;
            } else if (d == QLatin1Char('`')) {
                // Taken from the original text, not from out, so earlier replacements never show
                // up here.
                out += QStringView(text).left(m.capturedStart(0));
                ++i;
            } else if (d == QLatin1Char('\'')) {
                out += QStringView(text).mid(m.capturedEnd(0));
                ++i;
            } else if (d.isDigit()) {
                int n = d.digitValue();
                qsizetype used = 1;
                // Two digits count only if that group exists: with 3 groups, $12 is group 1
                // followed by a literal 2; with 12 groups it is group 12. $01 means group 1.
                if (i + 2 < replacement.size() && replacement.at(i + 2).isDigit()) {
                    const int two = n * 10 + replacement.at(i + 2).digitValue();
                    if (two >= 1 && two <= re.captureCount()) {
                        n = two;
                        used = 2;
                    }
                }
                // $0 and numbers above the group count keep their $, and the digits follow as
                // plain characters in the next rounds. A group that took no part adds nothing.
                if (n >= 1 && n <= re.captureCount()) {
                    out += m.captured(n);
                    i += used;
                } else {
                    out += c;
                }
            } else {
                out += c;
            }
        }
        last = m.capturedEnd(0);
        if (!m_global)
            break;
    }
    // With no match, last is still 0 and the whole text comes back unchanged.
    out += QStringView(text).mid(last);
    return out;
}

Variant RegExpObject::getMember(const QString& name, Args args)
{
    if (name == QLatin1String("pattern"))
        return Variant(m_pattern);
    if (name == QLatin1String("global"))
        return Variant::boolean(m_global);
    if (name == QLatin1String("ignorecase"))
        return Variant::boolean(m_ignoreCase);
    if (name == QLatin1String("multiline"))
        return Variant::boolean(m_multiline);
    if (name == QLatin1String("test")) {
        if (args.size() != 1)
            raiseError(450);
        return Variant::boolean(test(argText(args, 0)));
    }
    if (name == QLatin1String("execute")) {
        if (args.size() != 1)
            raiseError(450);
        return execute(argText(args, 0));
    }
    if (name == QLatin1String("replace")) {
        if (args.size() != 2)
            raiseError(450);
        return Variant(replace(argText(args, 0), argText(args, 1)));
    }
    raiseNoMember(name);
}

void RegExpObject::setMember(const QString& name, Args, const Variant& value, bool)
{
    // Only stores the pattern; a malformed one raises 5017 at the next test, execute or replace.
    if (name == QLatin1String("pattern"))
        m_pattern = value.toString();
    else if (name == QLatin1String("global"))
        m_global = value.toBool();
    else if (name == QLatin1String("ignorecase"))
        m_ignoreCase = value.toBool();
    else if (name == QLatin1String("multiline"))
        m_multiline = value.toBool();
    else
        raiseNoMember(name);
}

} // namespace korva::vbscript
