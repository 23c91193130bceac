// The program tree: the parser builds it with names, the compiler resolves every name to a
// slot, procedure, built-in or class, and the machine walks it.
#pragma once

#include "platform/vbscript/Variant.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace korva::vbscript {

struct ProcDef;
struct ClassDef;

// The kinds read in place (Machine::peek) come first: one comparison tells any other kind.
enum class ExprKind : uint8_t {
    Local,     // slot in the frame
    Literal,
    Global,    // slot in the global table
    Name,      // unresolved name (parser output)
    Apply,     // name(args) before resolution
    Field,     // slot in Me's fields
    Undefined, // name that Option Explicit refuses: run-time error 500
    UndefinedCall, // name(args) of nothing known: run-time error 13
    Neg,
    Paren, // (x): the value of x, never x itself
    Not,
    Binary,
    Concat,
    Compare,
    Is,
    CallProc,    // a script procedure: global, or a method of Me
    CallBuiltin, // a built-in function
    Index,       // array element or the default member of an object
    Member,      // obj.name or obj.name(args)
    WithMember,  // .name inside With
    New,
    Me,
};

// How a call's argument can go to a ByRef parameter, as the compiler sees its form.
enum class ArgForm : uint8_t {
    Value,    // anything evaluated: it goes as a value
    Variable, // a local, global or field: by reference
    Element,  // an element of an array variable: a copy that goes back when the call ends
};

// Add, Sub and Mul come first: the integer fast path tests op <= Mul.
enum class BinOp : uint8_t { Add, Sub, Mul, Div, IntDiv, Mod, Pow, And, Or, Xor, Eqv, Imp };
enum class CmpOp : uint8_t { Eq, Ne, Lt, Gt, Le, Ge };

struct Expr {
    ExprKind kind = ExprKind::Literal;
    uint8_t op = 0;          // BinOp or CmpOp
    bool hasArgs = false;    // written with parentheses
    bool literalSide = false; // Compare: one side is a number literal, so texts compare as numbers
    bool wholeTree = false;   // Binary: + - * \ Mod over variables, literals and such trees only
    bool plainSides = false;  // Binary, Compare: both operands are variables or literals, read in place
    bool valueArgs = false;   // CallProc: as many arguments as parameters, each given and passed as a value
    ArgForm argForm = ArgForm::Value; // as an argument of a call
    uint8_t member = 0;       // Member and WithMember: the DictionaryMember called directly, if any
    int line = 0;
    int depth = 1; // height of the tree below, bounded by the parser
    int slot = -1;
    int builtin = -1;
    QString name; // as written; lowered in key
    QString key;
    Variant value;
    ProcDef* proc = nullptr;
    ClassDef* cls = nullptr;
    std::unique_ptr<Expr> a, b;
    std::vector<std::unique_ptr<Expr>> args;
};
using ExprPtr = std::unique_ptr<Expr>;

enum class StmtKind : uint8_t {
    Assign,
    Call,
    Dim,
    ReDim,
    Erase,
    If,
    Select,
    For,
    ForEach,
    Do,
    Exit,
    OnError,
    With,
    Append, // x = x & y & ... on a plain variable: appends in place
};

enum class ExitKind : uint8_t { Do, For, Sub, Function, Property };
enum class CaseKind : uint8_t { Value, Range, Is };

struct Stmt;
using StmtPtr = std::unique_ptr<Stmt>;
using Block = std::vector<StmtPtr>;

struct CaseTest {
    CaseKind kind = CaseKind::Value;
    CmpOp op = CmpOp::Eq;
    ExprPtr a, b;
};

struct CaseClause {
    std::vector<CaseTest> tests; // empty: Case Else
    Block body;
};

struct ElseIf {
    ExprPtr cond;
    Block body;
};

struct DimItem {
    ExprPtr target;
    std::vector<ExprPtr> bounds;
    bool isArray = false; // written with parentheses, perhaps empty
};

struct Stmt {
    StmtKind kind = StmtKind::Call;
    bool flag = false;     // Set for Assign; Preserve for ReDim; Until for Do; resume-next for OnError
    bool preTest = false;  // Do: the condition is at the top
    bool byValueArgs = false; // Call written as Name(x): x goes by value
    bool plainTarget = false; // Assign: a Let into a local or global variable
    bool plainValue = false;  // Assign: the value is a variable or literal, read in place
    ExitKind exit = ExitKind::Do;
    int line = 0;
    ExprPtr target, value, from, to, step;
    Block body, elseBody;
    std::vector<ElseIf> elseIfs;
    std::vector<CaseClause> cases;
    std::vector<DimItem> dims;
    std::vector<ExprPtr> pieces; // Append: what goes after the target, left to right
};

enum class ProcKind : uint8_t { Sub, Function, PropertyGet, PropertyLet, PropertySet };

struct Param {
    QString name;
    bool byRef = true;
    bool isArray = false;
};

struct ProcDef {
    QString name;
    QString key;
    ProcKind kind = ProcKind::Sub;
    bool isPublic = true;
    bool isDefault = false;
    int line = 0;
    std::vector<Param> params;
    Block body;
    int localCount = 0; // slot 0 is the return value; then the parameters, then the locals
    QHash<QString, int> locals; // lower-case name -> slot, for Eval and Execute inside the procedure
    ClassDef* owner = nullptr;
};

struct FieldDef {
    QString name;
    bool isPublic = true;
    std::vector<ExprPtr> bounds;
    bool isArray = false;
};

struct ClassMember {
    ProcDef* get = nullptr;  // Property Get, or the Function/Sub itself
    ProcDef* let = nullptr;
    ProcDef* set = nullptr;
    int field = -1;
    bool isPublic = true;
};

struct ClassDef {
    QString name;
    QString key;
    std::vector<FieldDef> fields;
    std::vector<std::unique_ptr<ProcDef>> procs;
    QHash<QString, ClassMember> members;
    QString defaultMember; // lower-case name, empty when none
    ProcDef* initialize = nullptr;
    ProcDef* terminate = nullptr;
};

// One compiled text: its global statements and the procedures and classes it defines.
struct Unit {
    Block body;
    std::vector<std::unique_ptr<ProcDef>> procs;
    std::vector<std::unique_ptr<ClassDef>> classes;
    bool optionExplicit = false;
};

} // namespace korva::vbscript
