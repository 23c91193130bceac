#include "platform/vbscript/DictionaryObject.h"

#include <QHashFunctions>

#include <algorithm>
#include <cmath>
#include <utility>

namespace korva::vbscript {

namespace {

// A whole number below 1e15, which text shows exactly (the cast is safe within that bound).
bool isWholeKey(double d)
{
    return std::abs(d) < 1e15 && double(int64_t(d)) == d;
}

// Numbers that text shows alike are one key (0.1 + 0.2 and 0.3); whole numbers below 1e15
// show exactly, so they skip the round trip through text.
double keyNumber(double d)
{
    if (isWholeKey(d))
        return d + 0.0; // -0 and 0 are one key
    double back = 0;
    parseNumber(numberText(d), back);
    return back;
}

// A member name against a lower-case one, of a length known here, so that the comparison
// unrolls into a few compares of constants.
template <size_t N>
Q_ALWAYS_INLINE bool isMember(const QString& name, const char (&member)[N])
{
    if (name.size() != qsizetype(N - 1))
        return false;
    const QChar* n = name.constData();
    for (size_t i = 0; i + 1 < N; ++i)
        if (n[i].unicode() != char16_t(member[i]))
            return false;
    return true;
}

// The types whose keys are whole numbers held exactly.
bool isWholeType(const Variant& v)
{
    return v.type() == VarType::Integer || v.type() == VarType::Long || v.type() == VarType::Byte;
}

// Whole-number keys hash to themselves (folded to 32 bits).
uint32_t wholeHash(int64_t whole)
{
    const auto bits = uint64_t(whole);
    return uint32_t(bits ^ (bits >> 32));
}

constexpr int32_t emptySlot = -1;
constexpr int32_t removedSlot = -2;

// The bytes of slot tables the thread keeps at most for the next dictionaries.
constexpr size_t spareTableBytes = size_t(8) << 20;

} // namespace

uint32_t DictionaryObject::Key::hash() const
{
    switch (kind) {
    case Kind::Text:
        return uint32_t(::qHash(text, QHashSeed::globalSeed()));
    case Kind::Number:
        if (isWholeKey(number))
            return wholeHash(int64_t(number));
        return uint32_t(::qHash(number, QHashSeed::globalSeed()));
    case Kind::Object:
        return uint32_t(::qHash(quint64(object), QHashSeed::globalSeed()));
    default:
        return uint32_t(::qHash(int(kind), QHashSeed::globalSeed()));
    }
}

bool DictionaryObject::Entry::matches(const Key& k) const
{
    switch (k.kind) {
    case Key::Kind::Text:
        return isText(k.text);
    case Key::Kind::Number:
        return isNumber(k.number);
    case Key::Kind::Object:
        return form == Form::Object && object == k.object;
    case Key::Kind::Null:
        return form == Form::Null;
    case Key::Kind::Empty:
        return form == Form::Empty;
    }
    return false;
}

void DictionaryObject::Entry::setMatch(Key&& k, bool fold)
{
    dropMatch();
    switch (k.kind) {
    case Key::Kind::Text:
        if (fold) {
            folded = new QString(std::move(k.text));
            form = Form::Folded;
        } else {
            form = Form::Text;
        }
        return;
    case Key::Kind::Number:
        number = k.number;
        form = Form::Number;
        return;
    case Key::Kind::Object:
        object = k.object;
        form = Form::Object;
        return;
    case Key::Kind::Null:
        form = Form::Null;
        return;
    case Key::Kind::Empty:
        form = Form::Empty;
        return;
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
    case VarType::Integer:
    case VarType::Long:
    case VarType::Byte: // isWholeType
        k.kind = Key::Kind::Number; // whole and exact: no round trip
        k.number = key.rawInt();
        break;
    default:
        k.kind = Key::Kind::Number;
        k.number = keyNumber(key.toDouble());
        break;
    }
    return k;
}

template <typename Same>
int DictionaryObject::findSlotWhere(uint32_t h, Same same, size_t* open) const
{
    if (m_slots.empty())
        return -1;
    // The table always keeps empty slots (it is rebuilt at three quarters), and the probe
    // comes to every slot in the end, so probing ends.
    for (Probe p(h, m_slots.size() - 1);; p.next()) {
        const Slot& s = m_slots[p.at];
        if (s.entry < 0) {
            if (open && *open == noSlot)
                *open = p.at;
            if (s.entry == emptySlot)
                return -1;
            continue;
        }
        if (s.hash == h && same(m_entries[size_t(s.entry)]))
            return int(p.at);
    }
}

int DictionaryObject::findSlot(const Key& k, uint32_t h, size_t* open) const
{
    return findSlotWhere(h, [&](const Entry& e) { return e.matches(k); }, open);
}

// Texts compared as they stand and whole numbers are looked up as they are, without a key
// made of them.
int DictionaryObject::slotOfKey(const Variant& keyIn) const
{
    const Variant& key = keyIn.deref();
    if (key.isString() && !m_compareMode) {
        const QString& text = key.rawString();
        return findSlotWhere(uint32_t(::qHash(text, QHashSeed::globalSeed())),
                             [&](const Entry& e) { return e.isText(text); });
    }
    if (isWholeType(key)) {
        const double number = key.rawInt();
        return findSlotWhere(wholeHash(key.rawInt()),
                             [number](const Entry& e) { return e.isNumber(number); });
    }
    const Key k = keyOf(key);
    return findSlot(k, k.hash());
}

DictionaryObject::Entry* DictionaryObject::find(const Variant& key)
{
    const int slot = slotOfKey(key);
    return slot < 0 ? nullptr : &m_entries[size_t(m_slots[size_t(slot)].entry)];
}

Variant& DictionaryObject::itemFor(const Variant& key)
{
    if (Entry* e = find(key))
        return e->item;
    Key k = keyOf(key);
    const uint32_t h = k.hash();
    append(noSlot, key, Variant(), h, std::move(k), m_compareMode != 0);
    return m_entries.back().item;
}

// Gives the entry a slot; a rebuild, when the table is too full or the holes outnumber the
// live entries, indexes it with the others (the last entry stays the last).
void DictionaryObject::indexEntry(size_t at, size_t open)
{
    if (size_t(m_used + 1) * 4 > m_slots.size() * 3 || manyHoles()) {
        rebuild(int32_t(at));
        return;
    }
    const uint32_t h = m_entries[at].hash;
    if (open == noSlot) {
        Probe p(h, m_slots.size() - 1);
        while (m_slots[p.at].entry >= 0)
            p.next();
        open = p.at;
    }
    if (m_slots[open].entry == emptySlot)
        ++m_used;
    m_slots[open] = {h, int32_t(at)};
}

void DictionaryObject::remove(const Variant& key)
{
    const int slot = slotOfKey(key);
    if (slot < 0)
        raiseError(32811);
    Slot& s = m_slots[size_t(slot)];
    // The key and item are moved out and released when this returns (releasing an object may
    // run script code that uses the dictionary): a removed object item goes at once, not at a
    // rebuild; the hole keeps nothing.
    Entry& hole = m_entries[size_t(s.entry)];
    const Variant goneKey = std::move(hole.key);
    const Variant goneItem = std::move(hole.item);
    hole.makeHole();
    s.entry = removedSlot;
    --m_live;
}

void DictionaryObject::rename(const Variant& from, const Variant& to)
{
    const Key old = keyOf(from);
    const int slot = findSlot(old, old.hash());
    if (slot < 0)
        raiseError(32811);
    Key k = keyOf(to);
    const uint32_t h = k.hash();
    if (findSlot(k, h) >= 0)
        raiseError(457);
    const size_t at = size_t(m_slots[size_t(slot)].entry);
    m_slots[size_t(slot)].entry = removedSlot;
    Entry& e = m_entries[at];
    e.setMatch(std::move(k), m_compareMode != 0);
    e.key = to.deref();
    e.hash = h;
    indexEntry(at);
}

DictionaryObject::~DictionaryObject()
{
    dropTable(m_slots);
}

std::vector<DictionaryObject::Slot> DictionaryObject::newTable(size_t size)
{
    std::vector<Slot> t;
    Spares<std::vector<Slot>>::take(t, [size](const std::vector<Slot>& kept) { return kept.capacity() == size; });
    t.assign(size, Slot{0, emptySlot});
    return t;
}

void DictionaryObject::dropTable(std::vector<Slot>& table)
{
    const size_t bytes = table.capacity() * sizeof(Slot);
    if (bytes)
        Spares<std::vector<Slot>>::give(std::move(table), bytes, spareTableBytes);
}

void DictionaryObject::rebuild(int32_t pending)
{
    std::vector<Slot> old;
    if (size_t(m_live) == m_entries.size()) {
        old = std::move(m_slots); // no holes: the old table already holds the positions
    } else {
        // The live entries move up over the holes, keeping their order.
        m_entries.compact([](const Entry& e) { return e.live(); });
    }
    // Room for the live entries at three eighths full, so that as many again fit before the
    // next rebuild: adding stays constant time on average.
    const size_t kept = m_entries.size();
    size_t size = 8;
    while (size * 3 < (kept + 1) * 8)
        size *= 2;
    if (m_slots.capacity() < size) {
        dropTable(m_slots);
        m_slots = newTable(size);
    } else {
        m_slots.assign(size, Slot{0, emptySlot});
    }
    auto place = [&](uint32_t h, int32_t at) {
        Probe p(h, size - 1);
        while (m_slots[p.at].entry != emptySlot)
            p.next();
        m_slots[p.at] = {h, at};
    };
    if (old.empty()) {
        for (size_t at = 0; at < kept; ++at)
            place(m_entries[at].hash, int32_t(at));
    } else {
        for (const Slot& s : old)
            if (s.entry >= 0)
                place(s.hash, s.entry);
        if (pending >= 0)
            place(m_entries[size_t(pending)].hash, pending);
    }
    m_used = int32_t(kept);
    dropTable(old);
}

Variant DictionaryObject::listOf(bool keys)
{
    closeHoles();
    ArrayData* a = ArrayData::create({m_live - 1});
    const Variant list = Variant::array(a);
    Variant* out = a->items.data();
    m_entries.forEach([&](const Entry& e) {
        if (e.live())
            *out++ = keys ? e.key : e.item;
    });
    return list;
}

DictionaryMember dictionaryMember(const QString& name)
{
    // The name's length narrows the members to one or two before any text is compared.
    switch (name.size()) {
    case 3:
        if (isMember(name, "add"))
            return DictionaryMember::Add;
        break;
    case 4:
        if (isMember(name, "item"))
            return DictionaryMember::Item;
        if (isMember(name, "keys"))
            return DictionaryMember::Keys;
        break;
    case 5:
        if (isMember(name, "count"))
            return DictionaryMember::Count;
        if (isMember(name, "items"))
            return DictionaryMember::Items;
        break;
    case 6:
        if (isMember(name, "exists"))
            return DictionaryMember::Exists;
        if (isMember(name, "remove"))
            return DictionaryMember::Remove;
        break;
    case 9:
        if (isMember(name, "removeall"))
            return DictionaryMember::RemoveAll;
        break;
    case 11:
        if (isMember(name, "comparemode"))
            return DictionaryMember::CompareMode;
        break;
    default:
        break;
    }
    return DictionaryMember::None;
}

void DictionaryObject::add(const Variant& keyIn, const Variant& item)
{
    const Variant& key = keyIn.deref();
    // The probe that finds the key absent passes the slot the new entry takes.
    size_t open = noSlot;
    if (isWholeType(key)) { // as keyOf and Key::hash make it
        const uint32_t h = wholeHash(key.rawInt());
        const double number = key.rawInt();
        if (findSlotWhere(h, [number](const Entry& e) { return e.isNumber(number); }, &open) >= 0)
            raiseError(457);
        append(open, key, item, h, key.rawInt());
        return;
    }
    Key k = keyOf(key);
    const uint32_t h = k.hash();
    if (findSlot(k, h, &open) >= 0)
        raiseError(457);
    append(open, key, item, h, std::move(k), m_compareMode != 0);
}

Variant DictionaryObject::getMember(const QString& name, Args args)
{
    auto need = [&](size_t n) {
        if (args.size() != n)
            raiseError(450);
    };
    switch (dictionaryMember(name)) {
    case DictionaryMember::Add:
        need(2);
        add(args[0], args[1]);
        return Variant();
    case DictionaryMember::Item:
        need(1);
        return getDefault(args);
    case DictionaryMember::Keys:
        need(0);
        return listOf(true);
    case DictionaryMember::Count:
        need(0);
        return Variant::longInt(m_live);
    case DictionaryMember::Items:
        need(0);
        return listOf(false);
    case DictionaryMember::Exists:
        need(1);
        return Variant::boolean(exists(args[0]));
    case DictionaryMember::Remove:
        need(1);
        remove(args[0]);
        return Variant();
    case DictionaryMember::RemoveAll: {
        need(0);
        const BlockList<Entry> gone = std::exchange(m_entries, {});
        m_slots.clear();
        m_live = m_used = 0;
        return Variant();
    }
    case DictionaryMember::CompareMode:
        need(0);
        return Variant::longInt(m_compareMode);
    case DictionaryMember::None:
        break;
    }
    raiseNoMember(name);
}

void DictionaryObject::setMember(const QString& name, Args args, const Variant& value, bool)
{
    if (isMember(name, "item")) {
        if (args.size() != 1)
            raiseError(450);
        setDefault(args, value);
        return;
    }
    if (isMember(name, "key")) {
        if (args.size() != 1)
            raiseError(450);
        rename(args[0], value);
        return;
    }
    if (isMember(name, "comparemode")) {
        if (m_live)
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
    closeHoles();
    out.reserve(out.size() + size_t(m_live));
    m_entries.forEach([&](const Entry& e) {
        if (e.live())
            out.push_back(e.key);
    });
    return true;
}

} // namespace korva::vbscript
