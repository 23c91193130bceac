// The Err object: the last run-time error seen under On Error Resume Next, and Err.Raise.
#pragma once

#include "platform/vbscript/Object.h"

namespace korva::vbscript {

// The source text of the engine's own errors.
QString runtimeErrorSource();

class ErrObject final : public Object {
public:
    QString typeName() const override { return QStringLiteral("ErrObject"); }
    Variant getMember(const QString& name, Args args) override;
    void setMember(const QString& name, Args args, const Variant& value, bool isSet) override;
    Variant getDefault(Args args) override;

    void set(const ScriptError& e);
    void clear();
    int number() const { return m_number; }

private:
    int m_number = 0;
    QString m_description;
    QString m_source;
    QString m_helpFile;
    int m_helpContext = 0;
};

} // namespace korva::vbscript
