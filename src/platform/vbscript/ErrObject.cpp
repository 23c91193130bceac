#include "platform/vbscript/ErrObject.h"

#include "platform/vbscript/Builtins.h"
#include "platform/vbscript/ErrorText.h"

namespace korva::vbscript {

QString runtimeErrorSource()
{
    return QStringLiteral("VBScript runtime error");
}

Variant ErrObject::getMember(const QString& name, Args args)
{
    if (name == QLatin1String("number"))
        return Variant::longInt(m_number);
    if (name == QLatin1String("description"))
        return Variant(m_description);
    if (name == QLatin1String("source"))
        return Variant(m_source);
    if (name == QLatin1String("helpfile"))
        return Variant(m_helpFile);
    if (name == QLatin1String("helpcontext"))
        return Variant::longInt(m_helpContext);
    if (name == QLatin1String("clear")) {
        clear();
        return Variant();
    }
    if (name == QLatin1String("raise")) {
        if (args.empty())
            raiseError(450);
        ScriptError e;
        e.number = argLong(args, 0);
        if (e.number == 0)
            raiseError(5); // raising "no error" is itself the error
        e.source = isMissing(args, 1) ? runtimeErrorSource() : argText(args, 1);
        e.description = isMissing(args, 2) ? errorText(e.number) : argText(args, 2);
        throw e;
    }
    raiseNoMember(name);
}

void ErrObject::setMember(const QString& name, Args args, const Variant& value, bool isSet)
{
    Q_UNUSED(args);
    Q_UNUSED(isSet);
    if (name == QLatin1String("number"))
        m_number = value.toLong();
    else if (name == QLatin1String("description"))
        m_description = value.toString();
    else if (name == QLatin1String("source"))
        m_source = value.toString();
    else if (name == QLatin1String("helpfile"))
        m_helpFile = value.toString();
    else if (name == QLatin1String("helpcontext"))
        m_helpContext = value.toLong();
    else
        raiseNoMember(name);
}

Variant ErrObject::getDefault(Args args)
{
    if (!args.empty())
        raiseError(450);
    return Variant::longInt(m_number);
}

void ErrObject::set(const ScriptError& e)
{
    m_number = e.number;
    m_description = e.description;
    m_source = e.source.isEmpty() ? runtimeErrorSource() : e.source;
}

void ErrObject::clear()
{
    m_number = 0;
    m_description.clear();
    m_source.clear();
    m_helpFile.clear();
    m_helpContext = 0;
}

} // namespace korva::vbscript
