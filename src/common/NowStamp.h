// The local date and time to the second as records store it ("yyyy-MM-dd hh:mm:ss").
#pragma once

#include <QString>

namespace korva {

// The text is made once a second: reading the local time asks the C library for the time zone,
// which looks at the zone file on every call, and a run that stamps a million records would
// spend most of its time there.
QString nowStampText();

} // namespace korva
