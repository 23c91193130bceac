// Window messages between programs: a named endpoint per window that programs of the same
// user can send messages to, each answered synchronously as a window procedure would.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace korva::winapi {

// Message numbers that carry meaning between programs.
namespace msg {
constexpr quint32 copyData = 74;   // WM_COPYDATA: a number and a block of bytes
constexpr quint32 getSel = 176;    // EM_GETSEL
constexpr quint32 user = 1024;     // WM_USER
} // namespace msg

struct WindowMessage {
    quint32 message = 0;
    qint32 wParam = 0;
    qint32 lParam = 0;
    // The copy-data block: its number, its bytes, and whether the sender gave any block at all.
    qint32 dwData = 0;
    QByteArray data;
    bool hasData = false;
};

// Receives the messages for one endpoint. Connections from processes of another user are
// refused before a byte of theirs is read. The handler runs on this object's thread, one
// message at a time per connection; it may run nested event loops, during which messages
// of other connections are handled.
class MessageServer final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<qint32(const WindowMessage&)>;

    explicit MessageServer(QObject* parent = nullptr);
    ~MessageServer() override;

    // Listens under a new endpoint in the user's runtime folder named after baseName.
    bool listen(const QString& baseName);
    void close();
    bool isListening() const;
    // What senders connect to (a path); "" while not listening.
    QString endpoint() const;

    void setHandler(Handler handler);
    // The user whose processes may send; the user running this program unless set.
    void setAllowedUser(uint uid);

Q_SIGNALS:
    void peerRefused(qint64 pid, uint uid);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Sends one message and waits for its answer, as a synchronous send does. No answer within
// timeoutMs (or a refused connection) gives nullopt. Blocks the calling thread: use it from
// another thread or process than the one serving the endpoint.
std::optional<qint32> sendWindowMessage(const QString& endpoint, const WindowMessage& message,
                                        int timeoutMs = 30000);

} // namespace korva::winapi
