// The script's value: a small tagged union; numbers live inline, texts are shared QStrings,
// objects and arrays are reference counted.
#pragma once

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <cstring>
#include <vector>

namespace korva::vbscript {

// Type codes as VarType reports them; Ref is internal (a ByRef parameter pointing at the
// caller's variable) and never visible to scripts.
enum class VarType : uint16_t {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Object = 9,
    Error = 10,
    Boolean = 11,
    Byte = 17,
    Array = 8204, // vbArray + vbVariant: every script array holds Variants
    Ref = 0x4000,
};

// A run-time or compile-time failure inside the engine: the language's error number, its
// description and the script line (0 until the machine fills it in).
struct ScriptError {
    int number = 0;
    QString description;
    int line = 0;
    int column = 0;
    QString source;
    QString helpFile; // Err.Raise's help file and context, kept for Err
    int helpContext = 0;
    bool fatal = false; // step limit and the like: On Error Resume Next cannot swallow it
};

[[noreturn]] void raiseError(int number, const QString& description = QString());

class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) : m_refs(0) {} // a copy starts unshared
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted() = default;
    void retain() { ++m_refs; }
    void release()
    {
        if (--m_refs == 0)
            lastReleased();
    }
    int refCount() const { return m_refs; }

protected:
    // Called when the last reference goes; class instances run Class_Terminate here.
    virtual void lastReleased() { delete this; }
    int m_refs = 0;
};

class Object;
struct ArrayData;

class Variant {
public:
    Variant() { m_u.cy = 0; }
    Variant(const QString& s) : m_type(VarType::String) { new (&m_u.s) QString(s); }
    Variant(QString&& s) : m_type(VarType::String) { new (&m_u.s) QString(std::move(s)); }
    Variant(const char*) = delete;
    Q_ALWAYS_INLINE Variant(const Variant& o) { copyFrom(o); }
    Variant(Variant&& o) noexcept { moveFrom(o); }
    Q_ALWAYS_INLINE ~Variant() { clear(); }
    // Two plain values are copied inline (a copy onto itself changes nothing); a text, object
    // or array on either side goes through assignShared.
    Q_ALWAYS_INLINE Variant& operator=(const Variant& o)
    {
        if (!o.ownsData() && !ownsData()) {
            m_type = o.m_type;
            m_u.cy = o.m_u.cy;
            return *this;
        }
        return assignShared(o);
    }
    Q_ALWAYS_INLINE Variant& operator=(Variant&& o) noexcept
    {
        if (this != &o) {
            clear();
            moveFrom(o);
        }
        return *this;
    }

    static Variant null() { return withType(VarType::Null); }
    static Variant boolean(bool b)
    {
        Variant v = withType(VarType::Boolean);
        v.m_u.b = b;
        return v;
    }
    static Variant integer(int16_t i)
    {
        Variant v = withType(VarType::Integer);
        v.m_u.i = i;
        return v;
    }
    static Variant longInt(int32_t i)
    {
        Variant v = withType(VarType::Long);
        v.m_u.i = i;
        return v;
    }
    static Variant byte(uint8_t i)
    {
        Variant v = withType(VarType::Byte);
        v.m_u.i = i;
        return v;
    }
    static Variant real(double d)
    {
        Variant v = withType(VarType::Double);
        v.m_u.d = d;
        return v;
    }
    static Variant single(float f)
    {
        Variant v = withType(VarType::Single);
        v.m_u.d = f;
        return v;
    }
    static Variant date(double d)
    {
        Variant v = withType(VarType::Date);
        v.m_u.d = d;
        return v;
    }
    // Currency is a fixed-point number of ten-thousandths.
    static Variant currency(int64_t scaled)
    {
        Variant v = withType(VarType::Currency);
        v.m_u.cy = scaled;
        return v;
    }
    static Variant errorCode(int32_t code)
    {
        Variant v = withType(VarType::Error);
        v.m_u.i = code;
        return v;
    }
    static Variant object(Object* o); // nullptr is Nothing
    static Variant nothing() { return object(nullptr); }
    static Variant array(ArrayData* a);
    static Variant ref(Variant* target)
    {
        Variant v = withType(VarType::Ref);
        v.m_u.ref = target;
        return v;
    }

    VarType type() const { return m_type; }
    bool isEmpty() const { return m_type == VarType::Empty; }
    bool isNull() const { return m_type == VarType::Null; }
    bool isString() const { return m_type == VarType::String; }
    bool isObject() const { return m_type == VarType::Object; }
    bool isArray() const { return m_type == VarType::Array; }
    bool isRef() const { return m_type == VarType::Ref; }
    bool isNumeric() const; // a number type, Boolean, Date or Empty
    bool isNothing() const { return m_type == VarType::Object && !m_u.obj; }

    // Raw access; the caller has checked the type.
    bool rawBool() const { return m_u.b; }
    int32_t rawInt() const { return m_u.i; }
    double rawDouble() const { return m_u.d; }
    int64_t rawCurrency() const { return m_u.cy; }
    const QString& rawString() const { return m_u.s; }
    QString& rawString() { return m_u.s; }
    Object* rawObject() const { return m_u.obj; }
    ArrayData* rawArray() const { return m_u.arr; }
    Variant* rawRef() const { return m_u.ref; }

    // Follows a ByRef parameter to the variable it stands for.
    const Variant& deref() const { return m_type == VarType::Ref ? *m_u.ref : *this; }
    Variant& deref() { return m_type == VarType::Ref ? *m_u.ref : *this; }

    // Coercions as the language does them; they raise Type mismatch, Overflow or Invalid use
    // of Null. An object answers with its default property.
    double toDouble() const;
    int32_t toLong() const; // banker's rounding, Overflow outside 32 bits
    int16_t toInteger() const;
    bool toBool() const;
    QString toString() const;
    // A value without object: an object's default property, anything else itself.
    Variant valueOf() const;

    // Makes this an Integer or a Long (t) of the value i in place, as a loop counter steps.
    void setWhole(VarType t, int32_t i)
    {
        clear();
        m_type = t;
        m_u.cy = 0;
        m_u.i = i;
    }

    // The array, made private to this variable first when it is shared (copy on write).
    ArrayData* mutableArray();

private:
    static Variant withType(VarType t)
    {
        Variant v;
        v.m_type = t;
        return v;
    }
    // The numbers, Empty and Null (the common values) have codes below String's: one test
    // tells them.
    bool ownsData() const
    {
        static_assert(VarType::String < VarType::Object && VarType::Object < VarType::Array);
        return m_type >= VarType::String
            && (m_type == VarType::String || m_type == VarType::Object || m_type == VarType::Array);
    }
    Q_ALWAYS_INLINE void clear()
    {
        if (ownsData())
            release();
        m_type = VarType::Empty;
    }
    Q_ALWAYS_INLINE void copyFrom(const Variant& o)
    {
        if (o.ownsData()) {
            copyShared(o);
            return;
        }
        m_type = o.m_type;
        m_u.cy = o.m_u.cy;
    }
    // QString, and the pointers, are relocatable: a move is a plain copy of the bits.
    void moveFrom(Variant& o) noexcept
    {
        static_assert(QTypeInfo<QString>::isRelocatable);
        m_type = o.m_type;
        std::memcpy(static_cast<void*>(&m_u), static_cast<const void*>(&o.m_u), sizeof m_u);
        o.m_type = VarType::Empty;
    }
    void release();
    void copyShared(const Variant& o);
    Variant& assignShared(const Variant& o);

    VarType m_type = VarType::Empty;
    union U {
        U() : cy(0) {}
        ~U() {}
        bool b;
        int32_t i;
        int64_t cy;
        double d;
        QString s;
        Object* obj;
        ArrayData* arr;
        Variant* ref;
    } m_u;
};

// A script array: any number of dimensions, lower bounds 0, the first index runs fastest so
// that ReDim Preserve of the last dimension keeps every element in place.
struct ArrayData final : RefCounted {
    std::vector<int32_t> upper;
    std::vector<Variant> items;
    bool fixedSize = false; // declared with bounds in Dim: ReDim refuses it

    static ArrayData* create(const std::vector<int32_t>& upperBounds); // raises 9 or 7
    size_t flatIndex(const Variant* idx, size_t n) const; // raises Subscript out of range
};

// A whole number's text, written backwards so that it ends just before end (which has at
// least wholeTextMax characters before it); answers where it starts.
constexpr int wholeTextMax = 11;
char16_t* wholeDigits(int32_t v, char16_t* end);
// Number text as CStr writes it: "." decimal point, 15 significant digits.
QString numberText(double d);
QString singleText(float f);
QString currencyText(int64_t scaled);
// Reads a number the way the language's numeric strings are read (blanks, sign, digits with
// thousands commas, fraction, exponent, &H and &O). False when the text is not a number.
bool parseNumber(const QString& text, double& out);
// Reads "True", "False", "#TRUE#" or "#FALSE#" in any case. False when the text is none of them.
bool parseBooleanText(const QString& text, bool& out);
double bankersRound(double d, int digits = 0);

} // namespace korva::vbscript
