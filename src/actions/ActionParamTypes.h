// What a parameter's type code means in the action-parameters dialog: the editor its row
// offers, how a choice list and a variable name are read, and the rows of a user function.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace korva {

struct ActionCommandDef;
struct ActionLine;

enum class ParRowEditor {
    Label,     // the value label only; the browse button edits the value
    OneLine,   // a one-line formula field
    MultiLine, // a multi-line formula field
    VarName,   // a box for a variable's name
    Choice,    // a drop-down list of the catalogue's items
};

ParRowEditor parRowEditor(int16_t type);

// Rows that show a field pair as the form's label and a link to the field. Type 112 holds a
// file name, as its editor and its description treat it, and is no field pair here.
bool isFieldPairRow(int16_t type);

// The whole items of a choice list ("*"-separated, each with a five-character prefix).
QStringList choiceItems(const QString& choices);
// The text an item shows: without its five-character prefix.
QString choiceCaption(const QString& item);
// The item a value selects: the first whose first three characters are the value's; for an
// empty value, when emptyText is given, the one whose caption is emptyText; else the first
// item (0).
int choiceIndexForValue(const QStringList& items, const QString& value, const QString& emptyText = {});

// A variable parameter as a bare name: every "[$", "]" and "[" removed.
QString bareVarName(const QString& value);

// The parameter rows of the actions that call a user function ("ufunction": its id is the
// first parameter; "op_on_recs": the second): after the chooser rows, one row (type 117) per
// parameter of the function the action names, and the function's result. A function that is
// gone leaves the chooser rows only. Other actions keep their entry as it is.
void applyUserFunctionRows(ActionCommandDef& def, const ActionLine& action);

// How much taller than designed the dialog is for the number of parameters (twips).
double parRowsGrowth(int16_t paramCount);

} // namespace korva
