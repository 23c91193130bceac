// The text form of rule sets (saved queries, filters, conditions of scripts): read, written
// back and read again, in both the plain and the nested reading.
#include "FuzzTargets.h"

#include "base/Log.h"
#include "store/RuleSets.h"

namespace korva::fuzz {

void readRuleSet(const uint8_t* data, size_t size)
{
    prepareProgram();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const bool nested : {false, true}) {
        // Whole or cut short, the reading has only to end; what it read is read again.
        RuleSet set;
        (void)frRuleSetFromText(set, text, nested);
        RuleSet again;
        (void)frRuleSetFromText(again, frRuleSetToText(set), nested);
    }
    resetLog();
}

} // namespace korva::fuzz
