// Scripting.Dictionary: keys in insertion order, binary or text comparison of text keys.
#pragma once

#include "platform/vbscript/Object.h"

#include <vector>

namespace korva::vbscript {

class DictionaryObject final : public Object {
public:
    QString typeName() const override { return QStringLiteral("Dictionary"); }
    Variant getMember(const QString& name, Args args) override;
    void setMember(const QString& name, Args args, const Variant& value, bool isSet) override;
    Variant getDefault(Args args) override;
    void setDefault(Args args, const Variant& value) override;
    bool enumerate(std::vector<Variant>& out) override;

private:
    // A key as the dictionary compares it: texts (lower case in text mode), numbers by their
    // value as text shows it, objects by identity.
    struct Key {
        enum class Kind : uint8_t { Empty, Null, Number, Text, Object } kind = Kind::Empty;
        double number = 0;
        quintptr object = 0;
        QString text;
        bool operator==(const Key& o) const
        {
            return kind == o.kind && number == o.number && object == o.object && text == o.text;
        }
        size_t hash() const;
    };
    // The entries in insertion order. A removed one stays as a hole (so removing is constant
    // time and the others keep their order) until the holes outnumber the live entries.
    struct Entry {
        Key match;   // the key as compared
        Variant key; // the key as given
        Variant item;
        size_t hash = 0;
        bool live = false;
    };
    // The index: open addressing over a power-of-two table, each slot an entry's position and
    // its hash, so that most probes decide without reading the entry.
    struct Slot {
        uint32_t hash;
        int32_t entry; // a position in m_entries, or emptySlot / removedSlot
    };

    Key keyOf(const Variant& key) const;
    int findSlot(const Key& k, size_t h) const; // -1 when the key is absent
    Entry* find(const Variant& key);
    Variant& itemFor(const Variant& key); // adds the key when it is missing
    void append(Key k, size_t h, const Variant& key, const Variant& item);
    void indexEntry(size_t at);
    void remove(const Variant& key);
    void rename(const Variant& from, const Variant& to);
    void rebuild(); // closes the holes and indexes the live entries anew
    Variant listOf(bool keys) const;

    std::vector<Entry> m_entries;
    std::vector<Slot> m_slots;
    int32_t m_live = 0; // live entries
    int32_t m_used = 0; // slots not empty: live ones and removal marks
    int m_compareMode = 0; // 0 binary, 1 text
};

} // namespace korva::vbscript
