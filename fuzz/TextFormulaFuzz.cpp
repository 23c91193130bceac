// Text formulas (templates, record titles, action parameters, folder pages): expanded for a
// record of no form and for variables that hold placeholders themselves, with and without test
// mode and the output settings.
#include "FuzzTargets.h"

#include "actions/ScriptVars.h"
#include "actions/TextFormula.h"
#include "base/Log.h"
#include "common/ParamString.h"
#include "formula/FormulaFields.h"
#include "formula/FormulaState.h"
#include "store/RecordData.h"

namespace korva::fuzz {

void expandTextFormula(const uint8_t* data, size_t size)
{
    prepareProgram();
    static const VarStore vars = [] {
        VarStore made;
        for (const auto& [name, value] :
            { std::pair { "n", "2" }, { "a", "[$b]" }, { "b", "[%1+[$n]]" }, { "price_2", "9.5" } })
            pvSetVar(made, QString::fromLatin1(name), QString::fromLatin1(value), true);
        return made;
    }();
    static const QString settings = [] {
        QString made;
        ParSet(made, QStringLiteral("htmlrep"), QStringLiteral("1"));
        ParSet(made, QStringLiteral("brreturn"), QStringLiteral("1"));
        ParSet(made, QStringLiteral("brtext"), QStringLiteral("<BR>"));
        return made;
    }();
    // Each input starts with the formula state of a fresh run, as the formula entry points do.
    mathClearCalcError();
    resetCalcState();
    gFormulaState.formulaCacheDepth = 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const RecordData noRecord;
    for (const bool testMode : { false, true }) {
        ieExpandTextFormula(text, noRecord, {}, {}, settings, testMode, false, vars, true);
        ieExpandTextFormula(text, noRecord, {}, {}, {}, testMode, false, vars, false);
    }
    resetLog();
}

} // namespace korva::fuzz
