// Arrays, type tests, MsgBox and InputBox, CreateObject, Eval and Execute, the Err object.
#include "platform/vbscript/Builtins.h"

#include "platform/vbscript/ErrObject.h"
#include "platform/vbscript/Machine.h"

namespace korva::vbscript {

namespace {

// The upper bound is one less than the count, so Array(7, 8) has bound 1 and Array() has bound -1
// and no items. Each argument is dereferenced, so an item holds the value and not a link to the
// caller's variable.
Variant fnArray(Machine&, Args a)
{
    ArrayData* arr = ArrayData::create({int32_t(a.size()) - 1});
    for (size_t i = 0; i < a.size(); ++i)
        arr->items[i] = a[i].deref();
    return Variant::array(arr);
}

// Shared by UBound and LBound. The dimension is checked for both, so LBound(a, 9) on a
// one-dimensional array fails with error 9 even though a valid lower bound is always 0.
Variant bound(Args a, bool upper)
{
    const Variant& v = a[0].deref();
    if (!v.isArray())
        raiseError(13);
    const int32_t dim = argLong(a, 1, 1);
    const auto& ub = v.rawArray()->upper;
    // Dimensions count from 1, so 0 must be refused before it turns into index -1. For bounds {3,
    // 5}, dimension 2 reads ub[1] and gives 5.
    if (dim < 1 || size_t(dim) > ub.size())
        raiseError(9);
    return Variant::longInt(upper ? ub[size_t(dim - 1)] : 0);
}

Variant fnUBound(Machine&, Args a) { return bound(a, true); }
Variant fnLBound(Machine&, Args a) { return bound(a, false); }

Variant fnIsArray(Machine&, Args a) { return Variant::boolean(a[0].deref().isArray()); }
Variant fnIsEmpty(Machine&, Args a) { return Variant::boolean(a[0].deref().isEmpty()); }
Variant fnIsNull(Machine&, Args a) { return Variant::boolean(a[0].deref().isNull()); }
Variant fnIsObject(Machine&, Args a) { return Variant::boolean(a[0].deref().isObject()); }

Variant fnIsNumeric(Machine&, Args a)
{
    // A string is numeric if parseNumber accepts it; the parsed number itself is dropped. Other
    // types go by their subtype, and a Date is answered False whatever isNumeric says of it.
    const Variant v = testedValue(a[0]);
    if (v.isString()) {
        double d = 0;
        return Variant::boolean(parseNumber(v.rawString(), d));
    }
    return Variant::boolean(v.isNumeric() && v.type() != VarType::Date);
}

QString typeNameOf(const Variant& v)
{
    switch (v.type()) {
    case VarType::Empty: return QStringLiteral("Empty");
    case VarType::Null: return QStringLiteral("Null");
    case VarType::Integer: return QStringLiteral("Integer");
    case VarType::Long: return QStringLiteral("Long");
    case VarType::Single: return QStringLiteral("Single");
    case VarType::Double: return QStringLiteral("Double");
    case VarType::Currency: return QStringLiteral("Currency");
    case VarType::Date: return QStringLiteral("Date");
    case VarType::String: return QStringLiteral("String");
    case VarType::Boolean: return QStringLiteral("Boolean");
    case VarType::Byte: return QStringLiteral("Byte");
    case VarType::Error: return QStringLiteral("Error");
    case VarType::Array: return QStringLiteral("Variant()");
    // An object variable may hold a null pointer, which is Nothing; otherwise the object names its
    // own type.
    case VarType::Object: return v.rawObject() ? v.rawObject()->typeName() : QStringLiteral("Nothing");
    default: return QStringLiteral("Unknown");
    }
}

Variant fnTypeName(Machine&, Args a) { return Variant(typeNameOf(a[0].deref())); }
// The enum's numbers go straight to the script, so changing a value in VarType changes what
// scripts see.
Variant fnVarType(Machine&, Args a) { return Variant::integer(int16_t(a[0].deref().type())); }

Variant fnMsgBox(Machine& m, Args a)
{
    const QString prompt = argText(a, 0);
    const int32_t buttons = argLong(a, 1, 0);
    const QString title = argText(a, 2);
    // The host supplies the dialog as a callback. Without one the answer is 1, the value of vbOK,
    // so a script runs on as if the user had agreed.
    const int answer = m.msgBox ? m.msgBox(prompt, buttons, title) : 1;
    return Variant::integer(int16_t(answer));
}

Variant fnInputBox(Machine& m, Args a)
{
    const QString prompt = argText(a, 0);
    const QString title = argText(a, 1);
    const QString defaultText = argText(a, 2);
    // With no callback the script gets the same empty text as after a cancel.
    if (!m.inputBox)
        return Variant(QString());
    bool cancelled = false;
    const QString answer = m.inputBox(prompt, title, defaultText, cancelled);
    // The cancelled flag wins over whatever text the callback returned.
    return cancelled ? Variant(QString()) : Variant(answer);
}

// The table admits a second argument, but only the first is read.
Variant fnCreateObject(Machine& m, Args a) { return m.createObject(argText(a, 0)); }

// Fails on every call; both arguments are joined so that the message shows whichever was given.
Variant fnGetObject(Machine& m, Args a)
{
    // The safe subset reaches no running or file-backed objects.
    m.raise(429, QStringLiteral("ActiveX component can't create object: '%1'").arg(argText(a, 0) + argText(a, 1)));
}

Variant fnEval(Machine& m, Args a) { return m.evalText(argText(a, 0)); }

Variant fnExecute(Machine& m, Args a)
{
    // The flag is the only difference from ExecuteGlobal, which passes true. Both return Empty,
    // since the executed text yields no value.
    m.executeText(argText(a, 0), false);
    return Variant();
}

Variant fnExecuteGlobal(Machine& m, Args a)
{
    m.executeText(argText(a, 0), true);
    return Variant();
}

// Hands out the machine's own object by address, not a copy, so what a script changes on it is
// changed for the machine too.
Variant fnErr(Machine& m, Args) { return Variant::object(&m.err()); }

Variant fnRGB(Machine&, Args a)
{
    // Negative parts are an error, but large ones are cut to 255, which keeps each part inside its
    // own 8 bits.
    auto part = [&](size_t i) {
        const int32_t v = argLong(a, i);
        if (v < 0)
            raiseError(5);
        return std::min(v, 255);
    };
    // Red is the lowest byte: RGB(255, 128, 0) is 255 + 128 * 256 = 33023.
    return Variant::longInt(part(0) | (part(1) << 8) | (part(2) << 16));
}

Variant fnScriptEngine(Machine&, Args) { return Variant(QStringLiteral("VBScript")); }
Variant fnScriptEngineMajorVersion(Machine&, Args) { return Variant::longInt(5); }
Variant fnScriptEngineMinorVersion(Machine&, Args) { return Variant::longInt(8); }
Variant fnScriptEngineBuildVersion(Machine&, Args) { return Variant::longInt(1); }

// The last two numbers are the least and greatest argument count. Functions that read a[0]
// directly have a minimum of 1; Array and GetObject, which may get none, do not read it unchecked.
constexpr Builtin table[] = {
    {"array", fnArray, 0, 255},
    {"ubound", fnUBound, 1, 2},
    {"lbound", fnLBound, 1, 2},
    {"isarray", fnIsArray, 1, 1},
    {"isempty", fnIsEmpty, 1, 1},
    {"isnull", fnIsNull, 1, 1},
    {"isobject", fnIsObject, 1, 1},
    {"isnumeric", fnIsNumeric, 1, 1},
    {"typename", fnTypeName, 1, 1},
    {"vartype", fnVarType, 1, 1},
    {"msgbox", fnMsgBox, 1, 5},
    {"inputbox", fnInputBox, 1, 7},
    {"createobject", fnCreateObject, 1, 2},
    {"getobject", fnGetObject, 0, 2},
    {"eval", fnEval, 1, 1},
    {"execute", fnExecute, 1, 1},
    {"executeglobal", fnExecuteGlobal, 1, 1},
    {"err", fnErr, 0, 0},
    {"rgb", fnRGB, 3, 3},
    {"scriptengine", fnScriptEngine, 0, 0},
    {"scriptenginemajorversion", fnScriptEngineMajorVersion, 0, 0},
    {"scriptengineminorversion", fnScriptEngineMinorVersion, 0, 0},
    {"scriptenginebuildversion", fnScriptEngineBuildVersion, 0, 0},
};

} // namespace

// The span points at a table with static storage, so it stays valid for the whole run.
std::span<const Builtin> miscBuiltins()
{
    return table;
}

} // namespace korva::vbscript
