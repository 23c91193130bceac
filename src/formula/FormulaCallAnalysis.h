// Which call of a display text a position lies in, its arguments, and what an argument written
// by name or number stands for.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace korva {

inline constexpr int callAnalysisArgs = 10;

struct FormulaCall {
    int16_t CallCode = -1; // a catalogue code (below -2), -1 for no call or an unknown name
    QString CallName;
    int32_t OpenPos = -1;  // 0-based position of the call's "("
    int16_t ArgCount = 0;
    int16_t ArgINow = -1;  // the argument the position lies in
    std::array<int32_t, callAnalysisArgs> ArgStart{}; // 0-based
    std::array<int32_t, callAnalysisArgs> ArgLen{};
    std::array<QString, callAnalysisArgs> ArgText; // as written, without line breaks
};

// The innermost call whose brackets hold the 0-based position (text between "|" bars and in
// "[...]" is taken as a whole).
FormulaCall analyseFormulaCall(const QString& text, int32_t position);

// The kind of argument k of the call (0 for a number or an expression).
int formulaArgKind(const FormulaCall& call, int k);

// The value argument k stands for: a number as written; a name between bars by its kind (a
// form, field or saved-query id, a choice's position, a variable's key; -1 for names that name
// nothing). Other texts, bars included, come back as written.
QString formulaArgValue(const FormulaCall& call, int k, int16_t formIndex);

// The form (index, -1 for none) whose fields field argument k of the call names. For "linkagg"
// and "linkcount": argument 0 names a link field of the formula's own form and argument 1 a field
// of the form that link field relates to (the own form when argument 0 names no field of it).
// For other calls: the call's form argument, else the form of its record argument (none when
// that record cannot be read), else the formula's own form.
int16_t formulaFieldFormOfArg(const FormulaCall& call, int k, int16_t formIndex);

// The abbreviations of the months 1 to 12 that month arguments are described by.
const QStringList& formulaMonthNames();

// What argument k names, for the editor's argument list: a form's, field's, folder's or saved
// query's name, a record's title, a month, a choice; else "? " and the argument as written.
QString formulaArgDescription(const FormulaCall& call, int k, int16_t formIndex);

// Whether argument k can stand where it stands: a number or a name must name something that
// exists; other texts only where an expression may stand.
bool formulaArgAcceptable(const FormulaCall& call, int k, int16_t formIndex);

} // namespace korva
