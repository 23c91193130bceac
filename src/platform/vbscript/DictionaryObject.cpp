#include "platform/vbscript/DictionaryObject.h"

#include <cmath>

namespace korva::vbscript {

namespace {

Variant arrayOf(std::vector<Variant> items)
{
    ArrayData* a = ArrayData::create({int32_t(items.size()) - 1});
    a->items = std::move(items);
    return Variant::array(a);
}

// Numbers that text shows alike are one key (0.1 + 0.2 and 0.3); whole numbers below 1e15
// show exactly, so they skip the round trip through text.
double keyNumber(double d)
{
    if (std::abs(d) < 1e15 && d == std::trunc(d))
        return d + 0.0; // -0 and 0 are one key
    double back = 0;
    parseNumber(numberText(d), back);
    return back;
}

} // namespace

size_t qHash(const DictionaryObject::Key& k, size_t seed)
{
    using Kind = DictionaryObject::Key::Kind;
    switch (k.kind) {
    case Kind::Text:
        return ::qHash(k.text, seed);
    case Kind::Number:
        return ::qHash(k.number, seed);
    case Kind::Object:
        return ::qHash(k.object, seed);
    default:
        return ::qHash(int(k.kind), seed);
    }
}

DictionaryObject::Key DictionaryObject::keyOf(const Variant& keyIn) const
{
    const Variant& key = keyIn.deref();
    Key k;
    switch (key.type()) {
    case VarType::String:
        k.kind = Key::Kind::Text;
        k.text = m_compareMode ? key.rawString().toLower() : key.rawString();
        break;
    case VarType::Object:
        k.kind = Key::Kind::Object;
        k.object = quintptr(key.rawObject());
        break;
    case VarType::Empty:
        break;
    case VarType::Null:
        k.kind = Key::Kind::Null;
        break;
    case VarType::Array:
        raiseError(13);
    default:
        k.kind = Key::Kind::Number;
        k.number = keyNumber(key.toDouble());
        break;
    }
    return k;
}

int DictionaryObject::find(const Variant& key) const
{
    return m_index.value(keyOf(key), -1);
}

Variant& DictionaryObject::itemFor(const Variant& key)
{
    const qsizetype had = m_index.size();
    int& at = m_index[keyOf(key)];
    if (m_index.size() == had)
        return m_entries[size_t(at)].item;
    at = int(m_entries.size());
    m_entries.push_back({key.deref(), Variant(), true});
    return m_entries.back().item;
}

void DictionaryObject::remove(const Variant& key)
{
    const auto it = m_index.constFind(keyOf(key));
    if (it == m_index.cend())
        raiseError(32811);
    Entry& e = m_entries[size_t(*it)];
    m_index.erase(it);
    // Released now: a removed object item goes away at once, not at the next compaction.
    const Entry gone = std::exchange(e, Entry{Variant(), Variant(), false});
    if (m_entries.size() > 2 * size_t(m_index.size()) + 16)
        compact();
}

void DictionaryObject::rename(const Variant& from, const Variant& to)
{
    const auto it = m_index.constFind(keyOf(from));
    if (it == m_index.cend())
        raiseError(32811);
    Key k = keyOf(to);
    if (m_index.contains(k))
        raiseError(457);
    const int at = *it;
    m_index.erase(it);
    m_index.insert(std::move(k), at);
    m_entries[size_t(at)].key = to.deref();
}

void DictionaryObject::compact()
{
    size_t kept = 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (!m_entries[i].live)
            continue;
        if (kept != i) {
            m_entries[kept] = std::move(m_entries[i]);
            m_index[keyOf(m_entries[kept].key)] = int(kept);
        }
        ++kept;
    }
    m_entries.resize(kept);
}

Variant DictionaryObject::listOf(bool keys) const
{
    std::vector<Variant> out;
    out.reserve(size_t(m_index.size()));
    for (const Entry& e : m_entries)
        if (e.live)
            out.push_back(keys ? e.key : e.item);
    return arrayOf(std::move(out));
}

Variant DictionaryObject::getMember(const QString& name, Args args)
{
    auto need = [&](size_t n) {
        if (args.size() != n)
            raiseError(450);
    };
    if (name == QLatin1String("item")) {
        need(1);
        return getDefault(args);
    }
    if (name == QLatin1String("count")) {
        need(0);
        return Variant::longInt(int32_t(m_index.size()));
    }
    if (name == QLatin1String("exists")) {
        need(1);
        return Variant::boolean(find(args[0]) >= 0);
    }
    if (name == QLatin1String("add")) {
        need(2);
        const qsizetype had = m_index.size();
        int& at = m_index[keyOf(args[0])]; // one lookup: finds the key or adds it
        if (m_index.size() == had)
            raiseError(457);
        at = int(m_entries.size());
        m_entries.push_back({args[0].deref(), args[1].deref(), true});
        return Variant();
    }
    if (name == QLatin1String("keys") || name == QLatin1String("items")) {
        need(0);
        return listOf(name == QLatin1String("keys"));
    }
    if (name == QLatin1String("remove")) {
        need(1);
        remove(args[0]);
        return Variant();
    }
    if (name == QLatin1String("removeall")) {
        need(0);
        m_entries.clear();
        m_index.clear();
        return Variant();
    }
    if (name == QLatin1String("comparemode")) {
        need(0);
        return Variant::longInt(m_compareMode);
    }
    raiseNoMember(name);
}

void DictionaryObject::setMember(const QString& name, Args args, const Variant& value, bool)
{
    if (name == QLatin1String("item")) {
        if (args.size() != 1)
            raiseError(450);
        setDefault(args, value);
        return;
    }
    if (name == QLatin1String("key")) {
        if (args.size() != 1)
            raiseError(450);
        rename(args[0], value);
        return;
    }
    if (name == QLatin1String("comparemode")) {
        if (!m_index.isEmpty())
            raiseError(5);
        const int mode = value.toLong();
        if (mode < 0)
            raiseError(5);
        m_compareMode = mode ? 1 : 0;
        return;
    }
    raiseNoMember(name);
}

Variant DictionaryObject::getDefault(Args args)
{
    if (args.size() != 1)
        raiseError(450);
    // Reading a missing key adds it with an empty item; scripts rely on that.
    return itemFor(args[0]);
}

void DictionaryObject::setDefault(Args args, const Variant& value)
{
    if (args.size() != 1)
        raiseError(450);
    itemFor(args[0]) = value.deref();
}

bool DictionaryObject::enumerate(std::vector<Variant>& out)
{
    for (const Entry& e : m_entries)
        if (e.live)
            out.push_back(e.key);
    return true;
}

} // namespace korva::vbscript
