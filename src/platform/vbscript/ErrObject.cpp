#include "platform/vbscript/ErrObject.h"

#include "platform/vbscript/Builtins.h"
#include "platform/vbscript/ErrorText.h"

namespace korva::vbscript {

QString runtimeErrorSource()
{
    return QStringLiteral("VBScript runtime error");
}

namespace {

// The error number Err.Raise gives: the language's own numbers stay, a number above 65535 is
// refused, and a failure code (negative) of a known kind becomes the language's number for it.
int raisedNumber(int32_t n)
{
    if (n == 0 || n > 0xFFFF)
        raiseError(5); // raising "no error", or a number that is no error number
    if (n > 0)
        return n;
    const auto code = uint32_t(n);
    if ((code & 0xFFFF0000u) == 0x800A0000u) // the language's own failure codes
        return int(code & 0xFFFFu);
    static const struct {
        uint32_t code;
        int number;
    } known[] = {
        {0x8007000Eu, 7},   {0x80070057u, 5},   {0x80070005u, 70},  {0x80004001u, 445},
        {0x80004002u, 430}, {0x80020003u, 438}, {0x80020006u, 438}, {0x80020005u, 13},
        {0x8002000Au, 6},   {0x8002000Bu, 9},   {0x8002000Eu, 450}, {0x8002000Fu, 449},
        {0x80020004u, 448}, {0x80020007u, 446}, {0x80020008u, 458}, {0x80040154u, 429},
    };
    for (const auto& k : known)
        if (k.code == code)
            return k.number;
    return n; // vbObjectError + n and other codes of the script's own
}

} // namespace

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
        // What Raise leaves out comes from the error still held, as long as it is not cleared.
        ScriptError e;
        e.number = raisedNumber(argLong(args, 0));
        e.source = !isMissing(args, 1) ? argText(args, 1)
            : m_source.isEmpty()        ? runtimeErrorSource()
                                        : m_source;
        e.description = !isMissing(args, 2) ? argText(args, 2)
            : m_description.isEmpty()        ? errorText(e.number)
                                             : m_description;
        e.helpFile = isMissing(args, 3) ? m_helpFile : argText(args, 3);
        e.helpContext = isMissing(args, 4) ? m_helpContext : argLong(args, 4);
        throw e;
    }
    raiseNoMember(name);
}

void ErrObject::setMember(const QString& name, Args, const Variant& value, bool)
{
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
    m_helpFile = e.helpFile;
    m_helpContext = e.helpContext;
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
