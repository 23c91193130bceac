// The RegExp object (New RegExp) and its Matches, Match and SubMatches, on QRegularExpression.
#pragma once

#include "platform/vbscript/Object.h"

#include <QRegularExpression>

namespace korva::vbscript {

class RegExpObject final : public Object {
public:
    QString typeName() const override { return QStringLiteral("IRegExp2"); }
    Variant getMember(const QString& name, Args args) override;
    void setMember(const QString& name, Args args, const Variant& value, bool isSet) override;

    // For the host: the same matching the script gets.
    void setPattern(const QString& pattern) { m_pattern = pattern; }
    void setGlobal(bool on) { m_global = on; }
    void setIgnoreCase(bool on) { m_ignoreCase = on; }
    void setMultiline(bool on) { m_multiline = on; }
    bool test(const QString& text);
    Variant execute(const QString& text);
    QString replace(const QString& text, const QString& replacement);

private:
    QRegularExpression compiled() const; // raises 5017 for a bad pattern

    QString m_pattern;
    bool m_global = false;
    bool m_ignoreCase = false;
    bool m_multiline = false;
};

} // namespace korva::vbscript
