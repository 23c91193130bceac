// Choosing one of the database's parsers from a list, with the entry that makes a new one.
#include "store/Parsers.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "dialogs/PickList.h"
#include "dialogs/WizardLaunch.h"
#include "mainwindow/MainForm.h"
#include "parser/ParserForm.h"
#include "store/Database.h"

namespace korva {

namespace {

// The list's entry that asks for a new parser.
constexpr int32_t newParserCode = -11;

// The main window offers the parser editor in its design menu.
bool parserEditorOffered()
{
    MainForm* main = MainForm::loaded();
    return main && main->mnuMod->Visible() && main->mnuDesigner(6)->Visible();
}

} // namespace

int32_t ieParserChoose(int16_t sourceType, int32_t currentId, const QString& label)
{
    PickList list(gDatabase.head.ParserCount + 1);
    for (int32_t i = 0; i < gDatabase.head.ParserCount && i < maxParsers; ++i) {
        const QString& parser = gDatabase.head.Parsers[size_t(i)];
        if (sourceType == -1 || ParGetNum(parser, QStringLiteral("src_type")) == sourceType)
            list.add(QString::number(ParGetNum(parser, QStringLiteral("id"))), ParGet(parser, QStringLiteral("name")),
                QStringLiteral("act_dbi"));
    }
    if (parserEditorOffered())
        list.add(QString::number(newParserCode), txGetText(2085, 0), QStringLiteral("act_dbi"));
    if (list.count == 0) {
        suMsgBox(txGetText(1841, 3), MsgBoxExclamation);
        return 0;
    }
    const QString chosen = list.pick(pickKey(currentId), txGetText(2072, 0), label);
    const auto id = int32_t(val(chosen.mid(4)));
    if (id != newParserCode)
        return id;
    QString params = QString::number(sourceType);
    QString tag;
    if (suOpenWizardPage(wizardNewParserPage, params, tag) && gDatabase.head.ParserCount > 0) {
        sharedParserForm().AskUseOnOk = -1;
        int32_t madeId
            = ParGetNum(gDatabase.head.Parsers[size_t(gDatabase.head.ParserCount - 1)], QStringLiteral("id"));
        ieParserEditorOpen(sourceType, madeId);
    }
    return -1;
}

} // namespace korva
