// Scripting.Dictionary: keys in insertion order, binary or text comparison of text keys.
#pragma once

#include "platform/vbscript/Object.h"

#include <QHash>

namespace korva::vbscript {

class DictionaryObject final : public Object {
public:
    QString typeName() const override { return QStringLiteral("Dictionary"); }
    Variant getMember(const QString& name, Args args) override;
    void setMember(const QString& name, Args args, const Variant& value, bool isSet) override;
    Variant getDefault(Args args) override;
    void setDefault(Args args, const Variant& value) override;
    bool enumerate(std::vector<Variant>& out) override;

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
    };

private:
    // Removed entries stay as holes in m_entries (so removing is constant time and the others
    // keep their order) until the holes outnumber the live entries.
    struct Entry {
        Variant key;
        Variant item;
        bool live = true;
    };

    Key keyOf(const Variant& key) const;
    int find(const Variant& key) const;
    Variant& itemFor(const Variant& key); // adds the key when it is missing
    void remove(const Variant& key);
    void rename(const Variant& from, const Variant& to);
    void compact();
    Variant listOf(bool keys) const;

    std::vector<Entry> m_entries;
    QHash<Key, int> m_index; // key -> position in m_entries
    int m_compareMode = 0;   // 0 binary, 1 text
};

size_t qHash(const DictionaryObject::Key& k, size_t seed = 0);

} // namespace korva::vbscript
