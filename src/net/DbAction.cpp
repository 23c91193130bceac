#include "net/DbAction.h"

#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "common/SafeVal.h"
#include "net/NetState.h"
#include "net/NetWaits.h"
#include "net/ShareProtocol.h"
#include "net/ShareRequests.h"
#include "platform/engine/Network.h"
#include "store/NetMode.h"
#include "store/RecordElement.h"
#include "store/RecordViewLink.h"
#include "store/SessionLink.h"

#include <QScopedValueRollback>
#include <QStringList>

namespace korva {

RecordData gNetNewRecord;

namespace {

// 1 while an action waits for its answer: a second one is refused, not queued.
int16_t actionNesting = 0;

constexpr QChar actionFieldSeparator(8);

// Success: a new record is fetched from the server; a new or cloned record is shown unless the
// action's quiet flag (its fourth field) is "True".
void takeActionResult(const QString& action, const QString& value)
{
    const QStringList fields = action.split(actionFieldSeparator);
    const QString& name = fields.value(0);
    const bool newRecord = name == QLatin1String("new_record");
    const int32_t recordId = netIntField(value).value_or(0);
    if (newRecord)
        (void)neLoadQeRec(recordId, gNetNewRecord, false, true); // a record that cannot be read comes back empty and is taken as such
    if ((newRecord || name == QLatin1String("clone_recs")) && fields.value(3) != QLatin1String("True")) {
        recordViewLink().showRecord(recordId, false, false, false);
        recordViewLink().focusFirstElement();
    }
}

} // namespace

bool netSendDbAction(const QString& action)
{
    if (actionNesting > 0)
        return false;
    const bool databaseOpen = gDbClosed == 0;
    bool done = false;
    {
        QScopedValueRollback nesting(actionNesting, int16_t(actionNesting + 1));
        const QString sequence = QString::number(++gNetState.netActionSequence);
        const int32_t wait =
            netWaitAdd(engine::NetEvent::Message, QStringLiteral("ACTR") + sequence, -1, netAnswerTimeoutMs);
        suShowProgress(1, QString());
        const int16_t result = netSendAndWait(QStringLiteral("DBAC"), sequence + actionFieldSeparator + action, wait);
        suShowProgress(200);
        gNetNewRecord = RecordData{};
        if (result == NetWaitResult::Done) {
            // Sequence number, success flag, then the result value or the failure text.
            const QStringList answer = gNetState.netLastAnswer.mid(4).split(actionFieldSeparator);
            const QString value = answer.mid(2).join(actionFieldSeparator);
            done = mathSafeVal(answer.value(1), true) != 0;
            if (done)
                takeActionResult(action, value);
            else
                txLogEvent(value, QStringLiteral("error"));
        } else {
            txLogEvent(txGetText(1863, 0), QStringLiteral("error"));
        }
    }
    // The connection may have been lost while the action waited.
    if (databaseOpen && gDbClosed != 0)
        sessionLink().showNoDatabaseState();
    return done;
}

bool netRequireLocal(bool silent)
{
    if (gNetMode == 0)
        return true;
    if (!silent)
        suMsgBox(txGetText(1850, 2), MsgBoxInformation);
    return false;
}

} // namespace korva
