/*
 * Stores, fetches and removes secrets by building one QtKeychain job per call on the stack and
 * handing it to finish(), which turns the asynchronous job into a plain call that returns an
 * Answer.
 */
#include "platform/keyring/Keyring.h"

#include <QEventLoop>

#include <qt6keychain/keychain.h>

namespace korva::keyring {

namespace {

// Runs the job and waits for its end.
Answer finish(QKeychain::Job& job)
{
    // The job lives on the caller's stack, so it must not delete itself when it ends.
    job.setAutoDelete(false);
    QEventLoop loop;
    // Connected before start(), so the end of the job cannot slip by unheard and leave the loop
    // running.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    Answer answer;
    switch (job.error()) {
    case QKeychain::NoError:
        answer.status = Status::Done;
        break;
    case QKeychain::EntryNotFound:
        answer.status = Status::NotFound;
        break;
    default:
        answer.status = Status::Unavailable;
        break;
    }
    answer.error = job.errorString();
    return answer;
}

} // namespace

Answer readSecret(const QString& service, const QString& key)
{
    QKeychain::ReadPasswordJob job(service);
    job.setKey(key);
    Answer answer = finish(job);
    // The text is taken only after Done; otherwise secret stays empty.
    if (answer.status == Status::Done)
        answer.secret = job.textData();
    return answer;
}

Answer writeSecret(const QString& service, const QString& key, const QString& secret)
{
    QKeychain::WritePasswordJob job(service);
    job.setKey(key);
    job.setTextData(secret);
    return finish(job);
}

Answer deleteSecret(const QString& service, const QString& key)
{
    QKeychain::DeletePasswordJob job(service);
    job.setKey(key);
    Answer answer = finish(job);
    if (answer.status == Status::NotFound)
        answer.status = Status::Done;
    return answer;
}

} // namespace korva::keyring
