// Checking for a newer version of the program: the update page, its fields and the answer.
#pragma once

#include <QString>
#include <QStringList>

namespace korva {

enum class UpdatePageStatus {
    NotAccepted, // empty, or not beginning with the page's marker
    Invalid,     // the marker, but too few fields or a format this version does not read
    Valid,
};

// The page split at every "***": field 0 "", 1 the marker word, 2 the format number (1), 3 the
// newest build label, 4 the text for the new-version line, 5 the description, 6 the download
// address. A valid page has at least 8 fields, so it ends with "***".
struct UpdatePage {
    UpdatePageStatus status = UpdatePageStatus::NotAccepted;
    QStringList fields;
};

UpdatePage readUpdatePage(const QString& text);

// True for an address the program may hand to the browser: https with a host.
bool isSecureWebAddress(const QString& address);

// The addresses of the update page and of the online tutorials: the settings "update_page" and
// "tutorials_page" when set, else the maker's pages.
QString updatePageAddress();
QString tutorialsPageAddress();

// Tells the user what the page says: a message for a page that cannot be read, the up-to-date
// message, or the newer version with the question whether to open its download page in the
// browser (only a secure address is opened; nothing fetched is ever run).
void showUpdateAnswer(const QString& pageText);

// Opens a web page in the user's browser when its address is secure; otherwise says so.
void openWebPageInBrowser(const QString& address);

} // namespace korva
