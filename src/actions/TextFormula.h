// Text formulas: texts whose placeholders in square brackets are filled from a record, script
// variables, formulas and language texts. One engine serves every caller.
#pragma once

#include <QString>

#include <functional>

namespace korva {

struct RecordData;
struct VarStore;

// Passed every placeholder value before it goes into the text (after the output settings'
// HTML escaping and line-break replacement).
using TextFormulaValueFilter = std::function<QString(const QString&)>;

// The text with its placeholders expanded for the record (Id -1: no record).
// linkFolder and exportFolder serve file export only: with exportFiles the stored files of file
// fields are written into exportFolder and linked as linkFolder + "/f<id>.<ext>"; without it a
// file field becomes the engine's file marker "<FILE=" + stored value + ">", unless
// fileFieldsAsText shows it as display text. outputSettings is a text output's parameter string
// ("htmlrep", "brreturn", "brtext"). testMode shows sample values in place of record data.
// A "<FILE=" that a value brings into the text is defused ("< FILE="): only the engine's own
// markers count.
QString ieExpandTextFormula(const QString& text, const RecordData& record, const QString& linkFolder,
    const QString& exportFolder, const QString& outputSettings, bool testMode, bool exportFiles,
    const VarStore& vars, bool fileFieldsAsText, const TextFormulaValueFilter& filter = {});

// With no variables, folders or settings, and file fields as text.
QString ieExpandTextFormula(const QString& text, const RecordData& record);

// The text expanded against the current record, as ieExpandTextFormula(text, gCurRecord).
QString ieExpandForCurrentRecord(const QString& text);

// The deepest nesting of expansions, inner placeholders and expansions started while a value
// is computed alike. A text that needs more is refused whole: its expansion is the message
// (text 6761) and the refusal is logged.
constexpr int textFormulaMaxNesting = 64;

// The number of expansions running now: 1 inside a top-level expansion, 0 when none runs.
int textFormulaNestingLevel();

} // namespace korva
