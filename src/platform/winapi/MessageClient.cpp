/*
 * Sends one window message over a local socket and blocks until the result arrives. A refused
 * connection, a timeout and a malformed answer all give nullopt.
 */
#include "platform/winapi/MessageChannel.h"

#include "platform/winapi/MessageFrame.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

namespace korva::winapi {

std::optional<qint32> sendWindowMessage(const QString& endpoint, const WindowMessage& message, int timeoutMs)
{
    // One deadline covers every wait: if connecting takes 300 of 1000 ms, writing and reading
    // share the remaining 700.
    QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(endpoint);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return std::nullopt;
    socket.write(encodeMessage(message));
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return std::nullopt;
    QByteArray answer;
    while (answer.size() < answerSize) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(deadline.remainingTime())))
            return std::nullopt;
        answer += socket.readAll();
    }
    return decodeAnswer(answer);
}

} // namespace korva::winapi
