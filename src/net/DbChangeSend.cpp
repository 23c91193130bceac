#include "net/DbChangeSend.h"

#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/Progress.h"
#include "base/WorkModeState.h"
#include "common/TextHelpers.h"
#include "net/NetSend.h"
#include "net/NetState.h"
#include "net/NetWaits.h"
#include "net/ShareRequests.h"
#include "platform/engine/Network.h"

namespace korva {

namespace {

// The consent "DRES" is the command, the sequence number and blanks up to this length; a
// refusal follows it with the record ID, ", " and the record's title.
constexpr qsizetype dresConsentLength = 12;

} // namespace

bool netSendDbChange(const QString& payload, bool wait, bool quietProgress)
{
    if (gProgram.mainRebuilding)
        return false;
    const QString command = QStringLiteral("DBCH");
    if (!wait)
        return netSendToServer(command, payload) == 0;
    const QString sequence = QString::number(++gNetState.netChangeSequence);
    const int32_t waitId = netWaitAdd(engine::NetEvent::Message, QStringLiteral("DRES") + sequence, -1, netAnswerTimeoutMs);
    suShowProgress(1, QString(), !quietProgress);
    const int16_t result = netSendAndWait(command, payload + QStringLiteral(" -") + sequence, waitId);
    suShowProgress(200);
    if (result != NetWaitResult::Done) {
        suMsgBox(QStringLiteral("Can not take records - timeout"), MsgBoxOkOnly);
        return false;
    }
    if (gNetState.netLastAnswer.size() <= dresConsentLength)
        return true;
    txLogEvent(glFillPlaceholder(txGetText(577, 0), gNetState.netLastAnswer.mid(dresConsentLength)),
        QStringLiteral("Error"));
    return false;
}

QString netUnsentChangeText() { return QStringLiteral("the change could not be sent to the server"); }

void netSendToOthers(int32_t skipClient, const QString& command, const QString& payload)
{
    txWriteLogLine(QStringLiteral("NetToOther: %1, Size:%2").arg(command).arg(payload.size()), QStringLiteral("NET"));
    // A copy: a send may let events through that change the table.
    const std::vector<NetClient> clients = gNetState.netClients;
    for (const NetClient& client : clients)
        if (skipClient < 1 || client.id != skipClient)
            netSendToClient(client.id, command, payload);
}

} // namespace korva
