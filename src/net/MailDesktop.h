// Handing a message to the user's own mail program through the desktop: a "mailto:" address
// with the recipients, the blind copies, the subject and the body; where files must go with it,
// xdg-email with its attachments. The mail program opens the message for the user to send.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace korva {

struct DesktopMail {
    QString to;  // addresses separated by ";"
    QString bcc; // addresses separated by ";" or ","
    QString subject;
    QString body;
    QStringList attachments;
};

// The "mailto:" address of the message (without attachments); an empty address when a recipient
// is no valid address, with the reason in error.
QUrl mailtoUrl(const DesktopMail& mail, QString& error);

// Opens the message in the user's mail program; answers "" when the desktop took it, else why
// not. Attachments go through xdg-email; without it a message with attachments is not opened.
QString mailOpenInDesktop(const DesktopMail& mail);

} // namespace korva
