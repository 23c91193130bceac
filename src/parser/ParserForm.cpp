// The parser editor window: its controls, the list of parsers, loading and saving the shown
// parser, new, copy and delete, test and run, OK and Cancel.
#include "parser/ParserForm.h"

#include "parser/ParseText.h"
#include "parser/Parsers.h"

#include <QCoreApplication>
#include <QPointer>

namespace korva {

ParserForm::ParserForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("ParserForm"));
}

// Stand-in: the window lists no parsers yet.
void ParserForm::Init(int32_t) { psParserI = -1; }

// Stand-in: the window lists no parsers yet.
void ParserForm::SetListOfParsers() { }

// Stand-in: takes the parser string only.
void ParserForm::SetParser(int16_t parserIndex)
{
    psParserI = parserIndex;
    psParSS = parserIndex >= 0 && parserIndex < gParserCount ? gParsers[size_t(parserIndex)] : QString();
}

void ParserForm::SaveChanges()
{
    if (psParserI >= 0 && psParserI < gParserCount)
        gParsers[size_t(psParserI)] = psParSS;
}

// Stand-in: the sample text is not kept yet, so nothing is found.
void ParserForm::TestParserFields(const QString&) { gParserTestResults.clear(); }

ParserForm& sharedParserForm()
{
    static QPointer<ParserForm> form;
    if (!form) {
        form = new ParserForm;
        qAddPostRoutine([] { delete form; });
    }
    if (!form->isLoaded())
        form->load();
    return *form;
}

} // namespace korva
