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
    m_stopRequested = false;
    m_failureTold = false;
    WaitFrame->show();
    WaitFrame->raise();
    lockForRun(true);
    ui::DoEvents();
    if (IsImport != 0)
        ImportRows();
    else
        ExportRecords();
    lockForRun(false);
    WaitFrame->hide();
    if (NoMsgCheck->Value() != 1 && !m_failureTold)
        suMsgBox(txGetText(342, 1), MsgBoxInformation);
}

void ImForm::lockForRun(bool running)
{
    if (!running) {
        for (QWidget* control : m_lockedControls)
            control->setEnabled(true);
        m_lockedControls.clear();
        return;
    }
    // The wait panel stays usable for its stop button; it covers the rest, which takes no keys.
    for (QWidget* control : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (control != WaitFrame && control->isEnabled()) {
            control->setEnabled(false);
            m_lockedControls.push_back(control);
        }
    }
    WaitCancelButt->setFocus();
}

void ImForm::WaitCancelButt_Click() { m_stopRequested = true; }

void ImForm::remember(const OutsideDbErrors& errors)
{
    // A source that numbers its error 0 or below still failed: the report must show it.
    if (!errors.empty())
        m_failure = { errors.back().Number > 0 ? errors.back().Number : 1, errors.back().Description };
}

void ImForm::reportFailure(int16_t item)
{
    if (m_failure.Number <= 0)
        return;
    suMsgBox(txGetText(351, item) + QStringLiteral(" \r\n") + QString::number(m_failure.Number)
                 + QStringLiteral(", ") + m_failure.Description,
        MsgBoxExclamation);
    m_failureTold = true;
}

} // namespace korva
