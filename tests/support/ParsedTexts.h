// A parser for texts handed over by the caller that fits every text and keeps the last one it
// parsed in a global script variable, so a test sees which texts reached the text parsers.
#pragma once

#include "actions/ScriptVars.h"
#include "store/Database.h"
#include "store/Parsers.h"
#include "support/DatabaseFixture.h"

#include <QString>

namespace korva::testing {

inline const QString parsedTextVariable = QStringLiteral("parsed_text");

// Makes the recording parser the open database's only one; it writes no record.
inline void recordParsedTexts()
{
    gDatabase.head.Parsers[0] = params({ { "id", "1" }, { "name", "Recorder" }, { "src_type", "0" },
        { "new_rec", "2" }, { "field_n", "1" }, { "field_var0", "parsed_text" } });
    gDatabase.head.ParserCount = 1;
    gDatabase.head.GlobalVarNames = parsedTextVariable;
    pvSetVar(gDatabase.globalVars, parsedTextVariable, QString(), true);
}

// The text parsed last ("" when none was), forgotten for the next call.
inline QString takeParsedText()
{
    const QString text = pvGetVarValue(gDatabase.globalVars, parsedTextVariable, false, false, true);
    pvSetVar(gDatabase.globalVars, parsedTextVariable, QString(), true);
    return text;
}

} // namespace korva::testing
