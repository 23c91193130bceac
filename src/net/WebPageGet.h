// Reading a web page as text.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The text of the page at the address, "" when it cannot be fetched. Only secure addresses
// (https) are fetched; anything else answers "" without a connection. While the page loads the
// progress display shows the address.
QString ieWebPageGet(const QString& address, int16_t browserFlag, const QString& postData);

} // namespace korva
