#include "platform/vbscript/DictionaryObject.h"

namespace korva::vbscript {

namespace {

Variant arrayOf(std::vector<Variant> items)
{
    ArrayData* a = ArrayData::create({int32_t(items.size()) - 1});
    a->items = std::move(items);
    return Variant::array(a);
}

} // namespace

QString DictionaryObject::keyOf(const Variant& keyIn) const
{
    const Variant& key = keyIn.deref();
    switch (key.type()) {
    case VarType::String:
        return QLatin1String("s:") + (m_compareMode ? key.rawString().toLower() : key.rawString());
    case VarType::Object:
        return QStringLiteral("o:%1").arg(quintptr(key.rawObject()));
    case VarType::Empty:
        return QStringLiteral("e:");
    case VarType::Null:
        return QStringLiteral("z:");
    case VarType::Array:
        raiseError(13);
    default:
        return QLatin1String("n:") + numberText(key.toDouble());
    }
}

int DictionaryObject::find(const Variant& key) const
{
    return m_index.value(keyOf(key), -1);
}

Variant& DictionaryObject::itemFor(const Variant& key)
{
    const QString k = keyOf(key);
    const auto it = m_index.constFind(k);
    if (it != m_index.cend())
        return m_entries[size_t(*it)].second;
    m_index.insert(k, int(m_entries.size()));
    m_entries.emplace_back(key.deref(), Variant());
    return m_entries.back().second;
}

void DictionaryObject::reindex()
{
    m_index.clear();
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_index.insert(keyOf(m_entries[i].first), int(i));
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
        return Variant::longInt(int32_t(m_entries.size()));
    }
    if (name == QLatin1String("exists")) {
        need(1);
        return Variant::boolean(find(args[0]) >= 0);
    }
    if (name == QLatin1String("add")) {
        need(2);
        if (find(args[0]) >= 0)
            raiseError(457);
        itemFor(args[0]) = args[1].deref();
        return Variant();
    }
    if (name == QLatin1String("keys") || name == QLatin1String("items")) {
        need(0);
        const bool keys = name == QLatin1String("keys");
        std::vector<Variant> out;
        out.reserve(m_entries.size());
        for (const auto& e : m_entries)
            out.push_back(keys ? e.first : e.second);
        return arrayOf(std::move(out));
    }
    if (name == QLatin1String("remove")) {
        need(1);
        const int i = find(args[0]);
        if (i < 0)
            raiseError(32811);
        m_entries.erase(m_entries.begin() + i);
        reindex();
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

void DictionaryObject::setMember(const QString& name, Args args, const Variant& value, bool isSet)
{
    if (name == QLatin1String("item")) {
        if (args.size() != 1)
            raiseError(450);
        Q_UNUSED(isSet);
        setDefault(args, value);
        return;
    }
    if (name == QLatin1String("key")) {
        if (args.size() != 1)
            raiseError(450);
        const int i = find(args[0]);
        if (i < 0)
            raiseError(32811);
        if (find(value) >= 0)
            raiseError(457);
        m_entries[size_t(i)].first = value.deref();
        reindex();
        return;
    }
    if (name == QLatin1String("comparemode")) {
        if (!m_entries.empty())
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
    const int i = find(args[0]);
    if (i >= 0)
        return m_entries[size_t(i)].second;
    // Reading a missing key adds it with an empty item, as the original does.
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
    for (const auto& e : m_entries)
        out.push_back(e.first);
    return true;
}

} // namespace korva::vbscript
