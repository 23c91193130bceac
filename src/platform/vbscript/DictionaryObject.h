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

private:
    QString keyOf(const Variant& key) const;
    int find(const Variant& key) const;
    Variant& itemFor(const Variant& key); // adds the key when it is missing
    void reindex();

    std::vector<std::pair<Variant, Variant>> m_entries;
    QHash<QString, int> m_index;
    int m_compareMode = 0; // 0 binary, 1 text
};

} // namespace korva::vbscript
