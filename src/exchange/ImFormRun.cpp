// The exchange window's run frame: the target of a run and starting a run with its wait panel
// and its closing message.
#include "exchange/ImForm.h"

#include "actions/ParValueDescription.h"
#include "actionwindows/ParValueEdit.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/SafeVal.h"
#include "dialogs/FolderPicker.h"
#include "platform/ui/Application.h"
#include "store/FolderAncestry.h"

namespace korva {

namespace {

constexpr int16_t recordSetKind = 120;

} // namespace

void ImForm::showTarget()
{
    const QString target = WhereButt->Tag();
    ImToRootText->setText(target.startsWith(recordSetMark)
                              ? pvDescribeParValue(recordSetKind, target.mid(2))
                              : qeFolderPath(int32_t(mathSafeVal(target, true)), false));
}

void ImForm::WhereButt_Click()
{
    const QString target = WhereButt->Tag();
    if (IsImport != 0) {
        bool acceptAny = false;
        const int32_t folderId = suPickFolder(int32_t(mathSafeVal(target, true)), QString(), acceptAny, false, false, QString());
        WhereButt->setTag(QString::number(folderId));
    } else {
        QString extra;
        QString previous;
        QString label;
        const QString spec = target.startsWith(recordSetMark) ? target.mid(2) : QString();
        WhereButt->setTag(recordSetMark + pvEditParValue(recordSetKind, spec, extra, previous, label));
    }
    showTarget();
}

void ImForm::ImEx()
{
    if (!ImExButt->isEnabled() || !CheckColumnMap())
        return;
    WaitFrame->show();
    WaitFrame->raise();
    setEnabled(false);
    ui::DoEvents();
    if (IsImport != 0)
        ImportRows();
    else
        ExportRecords();
    setEnabled(true);
    WaitFrame->hide();
    if (NoMsgCheck->Value() != 1)
        suMsgBox(txGetText(342, 1), MsgBoxInformation);
}

void ImForm::remember(const OutsideDbErrors& errors)
{
    // A source that numbers its error 0 or below still failed: the report must show it.
    if (!errors.empty())
        m_failure = { errors.back().Number > 0 ? errors.back().Number : 1, errors.back().Description };
}

void ImForm::reportFailure(int16_t item)
{
    if (m_failure.Number > 0)
        suMsgBox(txGetText(351, item) + QStringLiteral(" \r\n") + QString::number(m_failure.Number)
                     + QStringLiteral(", ") + m_failure.Description,
            MsgBoxExclamation);
}

} // namespace korva
