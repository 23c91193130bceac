// Scripting.Dictionary: keys in insertion order, binary or text comparison of text keys.
#pragma once

#include "platform/vbscript/BlockList.h"
#include "platform/vbscript/Object.h"

#include <cstring>
#include <vector>

namespace korva::vbscript {

// The Dictionary's members by name, found once where a script names one (Expr::member).
enum class DictionaryMember : uint8_t { None, Add, Item, Keys, Count, Items, Exists, Remove, RemoveAll, CompareMode };
DictionaryMember dictionaryMember(const QString& lowerName);

class DictionaryObject final : public Object {
public:
    DictionaryObject() = default;
    DictionaryObject(const DictionaryObject&) = delete;
    DictionaryObject& operator=(const DictionaryObject&) = delete;
    ~DictionaryObject() override;
    QString typeName() const override { return QStringLiteral("Dictionary"); }
    Variant getMember(const QString& name, Args args) override;
    // As the default, but without a second virtual call: the class is final.
    Variant callMember(const QString& name, Args args) override { return getMember(name, args); }
    void setMember(const QString& name, Args args, const Variant& value, bool isSet) override;
    Variant getDefault(Args args) override;
    void setDefault(Args args, const Variant& value) override;
    bool enumerate(std::vector<Variant>& out) override;

    // The members of one or two arguments, which the machine calls directly.
    void add(const Variant& key, const Variant& item); // raises 457 for a key already there
    bool exists(const Variant& key) { return find(key) != nullptr; }
    Variant item(const Variant& key) { return itemFor(key); } // adds a missing key
    void remove(const Variant& key);                          // raises 32811 for a missing key

private:
    // Texts alike character for character (QString's own == goes the long way round).
    static bool sameText(const QString& a, const QString& b)
    {
        return a.size() == b.size()
            && (a.constData() == b.constData()
                || std::memcmp(a.constData(), b.constData(), size_t(a.size()) * sizeof(QChar)) == 0);
    }
    // A key as the dictionary compares it: texts (lower case in text mode), numbers by their
    // value as text shows it, objects by identity.
    struct Key {
        QString text;
        union {
            double number = 0;
            quintptr object;
        };
        enum class Kind : uint8_t { Empty, Null, Number, Text, Object } kind = Kind::Empty;
        uint32_t hash() const;
    };
    // The entries in insertion order. A removed one stays as an empty hole (so removing is
    // constant time and the others keep their order) until the holes outnumber the live
    // entries at the next add, or a pass over the entries (Keys, Items, For Each), which
    // walks them all anyway, closes them.
    // An entry holds the key as given and beside it only what comparing needs and the key
    // does not show at once: a number's value, an object's identity, or in text mode the
    // lower-case text (kept apart, so that the common entry stays small); a text compared as
    // it stands is the key's own.
    class Entry {
    public:
        enum class Form : uint8_t { Empty, Null, Number, Text, Folded, Object, Hole };
        Entry(Key&& match, bool fold, const Variant& key, const Variant& item, uint32_t hash)
            : key(key), item(item), hash(hash)
        {
            setMatch(std::move(match), fold);
        }
        // A whole number's entry, made without a key for comparing.
        Entry(int32_t whole, const Variant& key, const Variant& item, uint32_t hash)
            : key(key), item(item), hash(hash), form(Form::Number), number(whole)
        {
        }
        Entry(Entry&& o) noexcept : key(std::move(o.key)), item(std::move(o.item)), hash(o.hash)
        {
            takeMatch(o);
        }
        Entry& operator=(Entry&& o) noexcept
        {
            if (this != &o) {
                dropMatch();
                key = std::move(o.key);
                item = std::move(o.item);
                hash = o.hash;
                takeMatch(o);
            }
            return *this;
        }
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
        ~Entry() { dropMatch(); }

        bool live() const { return form != Form::Hole; }
        bool isText(const QString& text) const
        {
            return form == Form::Text ? sameText(key.rawString(), text) : form == Form::Folded && sameText(*folded, text);
        }
        bool isNumber(double n) const { return form == Form::Number && number == n; }
        bool matches(const Key& k) const;
        void setMatch(Key&& k, bool fold);
        void makeHole()
        {
            dropMatch();
            form = Form::Hole;
        }

        Variant key; // the key as given
        Variant item;
        uint32_t hash = 0;

    private:
        void dropMatch()
        {
            if (form == Form::Folded)
                delete folded;
        }
        void takeMatch(Entry& o)
        {
            form = o.form;
            static_assert(sizeof(number) >= sizeof(folded) && sizeof(number) >= sizeof(object));
            std::memcpy(static_cast<void*>(&number), static_cast<const void*>(&o.number), sizeof number);
            o.form = Form::Hole;
        }
        Form form = Form::Hole;
        union {
            double number = 0;
            quintptr object;
            QString* folded;
        };
    };
    static_assert(sizeof(Entry) <= 80, "an entry of two values and its match in 80 bytes");
    // The index: open addressing over a power-of-two table, each slot an entry's position and
    // its hash, so that most probes decide without reading the entry. Probing starts at the
    // hash's low bits and then mixes in the higher ones, so that keys alike in their low bits
    // part soon; whole-number keys hash to themselves, so a run of them fills neighbouring
    // slots as it does neighbouring entries.
    struct Slot {
        uint32_t hash;
        int32_t entry; // a position in m_entries, or emptySlot / removedSlot
    };
    struct Probe {
        Probe(uint32_t h, size_t mask) : at(h & mask), perturb(h), mask(mask) {}
        void next()
        {
            perturb >>= 5;
            at = (at * 5 + perturb + 1) & mask;
        }
        size_t at;
        uint32_t perturb;
        size_t mask;
    };

    Key keyOf(const Variant& key) const;
    // -1 when no entry of hash h is the same; open (when given and still noSlot) is then set
    // to the first slot free for it on the probe.
    static constexpr size_t noSlot = ~size_t(0);
    template <typename Same>
    int findSlotWhere(uint32_t h, Same same, size_t* open = nullptr) const;
    int findSlot(const Key& k, uint32_t h, size_t* open = nullptr) const; // -1 when the key is absent
    int slotOfKey(const Variant& key) const;        // findSlot for a key as given
    Entry* find(const Variant& key);
    Variant& itemFor(const Variant& key); // adds the key when it is missing
    // Adds an entry made of match (a Key and the fold flag, or a whole number) and indexes it
    // at open, the free slot its lookup found (or noSlot).
    template <typename... Match>
    void append(size_t open, const Variant& key, const Variant& item, uint32_t h, Match&&... match)
    {
        m_entries.emplace_back(std::forward<Match>(match)..., key.deref(), item.deref(), h);
        ++m_live;
        indexEntry(m_entries.size() - 1, open);
    }
    void indexEntry(size_t at, size_t open = noSlot);
    void rename(const Variant& from, const Variant& to);
    // Slot tables come from and go back to the thread's spares.
    static std::vector<Slot> newTable(size_t size);
    static void dropTable(std::vector<Slot>& table);
    // Closes the holes and indexes the live entries anew; pending is a live entry the table
    // does not hold yet (or -1).
    void rebuild(int32_t pending = -1);
    bool manyHoles() const { return m_entries.size() > 2 * size_t(m_live) + 16; }
    void closeHoles()
    {
        if (manyHoles())
            rebuild();
    }
    Variant listOf(bool keys);

    BlockList<Entry> m_entries;
    std::vector<Slot> m_slots;
    int32_t m_live = 0; // live entries
    int32_t m_used = 0; // slots not empty: live ones and removal marks
    int m_compareMode = 0; // 0 binary, 1 text
};

} // namespace korva::vbscript
