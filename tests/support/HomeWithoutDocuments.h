// A home folder without a documents folder for the duration of a scope, as a fresh account has:
// $HOME points at a new empty temporary folder and comes back afterwards.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace korva::testing {

class HomeWithoutDocuments {
public:
    HomeWithoutDocuments()
        : m_before(qgetenv("HOME"))
    {
        qputenv("HOME", QFile::encodeName(m_home.path()));
    }
    ~HomeWithoutDocuments() { qputenv("HOME", m_before); }
    HomeWithoutDocuments(const HomeWithoutDocuments&) = delete;
    HomeWithoutDocuments& operator=(const HomeWithoutDocuments&) = delete;

    // The home folder, ending in "/".
    QString path() const { return m_home.path() + u'/'; }

private:
    QByteArray m_before;
    QTemporaryDir m_home;
};

} // namespace korva::testing
