// What formulas and rules ask of the layers that host them: the records a saved query selects,
// the value of a script variable, the records of the report being printed, the ids an import
// gave, and the main window's formula-error bar. The layers above install their link at
// start-up; until then, and in programs without them, the link answers as a program with no
// query run, no script variables, no report and no windows.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

struct RecordData;
struct VarStore;

class FormulaHostLink {
public:
    virtual ~FormulaHostLink() = default;

    // The records the saved query at that index selects, in selection order; value1 and value2
    // answer its prompts (noPromptValue for a value not given).
    virtual void savedQueryRecords(int32_t /*queryIndex*/, const VarStore& /*vars*/,
        const RecordData& /*context*/, const QString& /*value1*/, const QString& /*value2*/,
        std::vector<int32_t>& ids, int32_t& count)
    {
        ids.clear();
        count = 0;
    }

    // The value of a script variable: the built-in names first, then the globals, the statics and
    // the store. byKey: the name is a formula key. An unknown name reads as "" and is logged
    // unless quiet.
    virtual QString variableValue(
        const VarStore& /*vars*/, const QString& /*name*/, bool /*byKey*/, bool /*quiet*/)
    {
        return QString();
    }

    // The report being printed: the count of its records.
    virtual int32_t reportRecordCount() { return 0; }
    // The report being printed: its records in print order.
    virtual const std::vector<int32_t>& reportRecordIds();
    // The report being printed: the form its options name.
    virtual int32_t reportFormId() { return 0; }
    // The report being printed: the positions of the first and last record of the group printed.
    virtual void reportGroup(int32_t& first, int32_t& last)
    {
        first = 0;
        last = -1;
    }

    // The id here of a form, record or folder (argKind ArgForm, ArgRecord, ArgFolder) of the
    // database being imported; -1 when the import gives none.
    virtual int32_t importedId(int /*argKind*/, int32_t /*id*/) { return -1; }

    // Shows the formula-error bar; a non-empty message becomes its more-information text.
    virtual void showCalcErrorBar(const QString& /*message*/) { }
    // Hides the formula-error bar.
    virtual void hideCalcErrorBar() { }
};

// The installed link, or the one without the layers above.
FormulaHostLink& formulaHostLink();
// The layers above install their link at start-up; nullptr goes back to none.
void setFormulaHostLink(FormulaHostLink* link);

} // namespace korva
