// The login of a sharing client, both sides, as a salted challenge and response in the manner
// of SCRAM-SHA-256 over the stored password verifier: neither the password nor the verifier
// crosses the network, and the client learns that the server holds the user's ServerKey.
//
//   client                                        server
//   CINF basic|build|201|login|client nonce  ->
//   (or CINF login|login|client nonce)
//                                            <-   CCRE challenge|salt|iterations|nonce
//   CINF proof|nonce|client proof            ->
//                                            <-   CCRE welcome|...|server signature
//                                                 (or login_info, or error)
//
// The fields are separated by Chr(8). SaltedPassword is PBKDF2 (SHA-256) of the lower-cased
// password with the verifier's salt and iterations; the server keeps only StoredKey and
// ServerKey (store/PasswordVerifier.h), which do not make a proof.
//   ClientKey = HMAC(SaltedPassword, "Client Key")   StoredKey = SHA-256(ClientKey)
//   ServerKey = HMAC(SaltedPassword, "Server Key")
//   AuthMessage = login "," client nonce "," salt "," iterations "," nonce
//   ClientProof = ClientKey XOR HMAC(StoredKey, AuthMessage)
//   ServerSignature = HMAC(ServerKey, AuthMessage)
// Binary values travel in base64. A login that names no usable user gets a challenge that looks
// like any other (salt derived from the name with a secret of this run) and fails at the proof.
// A user without password is a user whose password is empty: its SaltedPassword is made of the
// empty password with such a salt, so only an empty password logs in.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace korva {

// The client's side of one login.
struct NetLoginClient {
    QString login;
    QString password; // in memory only, for the proof
    QString clientNonce;
    QByteArray serverSignature; // expected in the welcome
};

// Starts a login: a fresh client nonce for the CINF message.
void netLoginBegin(NetLoginClient& state, const QString& login, const QString& password);
// The CINF payload that answers the challenge fields (the CCRE payload split at Chr(8), the
// word "challenge" first): "proof", nonce, proof. "" when the challenge cannot be right (a nonce
// not made from ours, a damaged salt, an iteration count out of bounds).
QString netLoginAnswer(NetLoginClient& state, const QStringList& challenge);
// True when the welcome's signature proves that the server knows the verifier.
bool netLoginServerProved(const NetLoginClient& state, const QString& signature);

// The server's side. The challenge for a login from the client: the CCRE payload.
QString netLoginChallenge(int32_t clientId, const QString& login, const QString& clientNonce);
// Checks the client's proof against the challenge it got (which is used up either way): the
// index in gUsers of the user who logged in, or -1; signature gets the server's signature.
int32_t netLoginCheckProof(int32_t clientId, const QString& nonce, const QString& proof, QString& signature);
// The login name of the client's challenge; "" when it has none.
QString netLoginPendingName(int32_t clientId);
// The user the login names, when one may log in on a client now: active, not logged in, of a
// group with a level above 0 and not the server's own user; -1 when none.
int32_t netLoginUsableUser(const QString& login);
// Drops the challenges of a client that left, or of every client.
void netLoginForget(int32_t clientId);
void netLoginForgetAll();

} // namespace korva
