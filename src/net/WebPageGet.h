// Reading a web page as text.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The text of the page at the address (http or https; "www." without a scheme is read as
// https), "" after an error line in the log when it cannot be fetched. With the browser flag the
// page is loaded in the hidden browser, the form data (if any) posted, and the answer is the
// inner HTML of its body; without it the page is read directly and the form data is not used.
// The progress display shows the address while the page loads. A page that cannot be read
// directly also leaves the reason in `failure` when it is given, so that the caller can tell it
// from an empty page.
QString ieWebPageGet(const QString& address, int16_t browserFlag, const QString& postData, QString* failure = nullptr);

} // namespace korva
