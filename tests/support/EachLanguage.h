// Runs a test's body once in each shipped language (its code given), the program's texts loaded
// for it, and leaves English loaded afterwards.
#pragma once

#include "base/LanguageTexts.h"
#include "base/Program.h"

#include <gtest/gtest.h>

#include <functional>

namespace korva::testing {

inline void inEachLanguage(const std::function<void(const QString& language)>& body)
{
    for (const char* language : { "eng", "spa" }) {
        SCOPED_TRACE(language);
        gProgram.langCode = QString::fromLatin1(language);
        suLoadLanguage();
        body(gProgram.langCode);
    }
    gProgram.langCode = QStringLiteral("eng");
    suLoadLanguage();
}

} // namespace korva::testing
