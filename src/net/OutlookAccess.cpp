#include "net/OutlookAccess.h"

namespace korva {

bool gOutlookContactsCancel = false;

// Stand-in: there is no mail store yet; it cannot be opened.
bool mailConnectToOutlook()
{
    return false;
}

// Stand-in: there is no mail store yet; the choice counts as cancelled.
QString outlookContacts(const QString&)
{
    gOutlookContactsCancel = true;
    return {};
}

// Stand-in: there is no mail store yet; no list is chosen.
QString outlookDistList(const QString&)
{
    return {};
}

// Stand-in: there is no mail store yet; no list is found.
QString outlookGetDistListContacts(const QString&)
{
    return {};
}

// Stand-in: there is no mail store yet; no copy is kept.
bool outlookSaveMail(const QString&, const QString&, const QString&, const QString&,
    const QStringList&, bool)
{
    return false;
}

// Stand-in: there is no mail store yet; nothing to release.
void outlookRelease() { }

} // namespace korva
