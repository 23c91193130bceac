// The desktop's keyring: secrets kept by the system's secret store (the Secret Service of the
// desktop session, reached over D-Bus) under a service name and a key, never in a file of ours.
//
// Each call waits for the keyring's answer, running the program's events but for the user's
// input meanwhile; a keyring that asks the user to unlock it shows its own window then.
#pragma once

#include <QString>

namespace korva::keyring {

enum class Status {
    Done,
    NotFound,    // the keyring holds no secret under the key
    Unavailable, // no keyring answers (no desktop session, no secret store) or it refused
};

struct Answer {
    Status status = Status::Unavailable;
    QString secret; // what a read found
    QString error;  // why, when not Done: for the log, never holding a secret
};

Answer readSecret(const QString& service, const QString& key);
Answer writeSecret(const QString& service, const QString& key, const QString& secret);
// A key the keyring does not hold is deleted already: Done.
Answer deleteSecret(const QString& service, const QString& key);

} // namespace korva::keyring
