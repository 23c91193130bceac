// A mail as a tagged text for the parsers: one line per property, each a marker and the value,
// and the body last, so that parser rules pick the properties out by their markers.
#pragma once

#include <QString>
#include <QStringList>

namespace korva {

struct MailItem;

// The markers "#SUBJECT: " ... of mail parsers, or "#SUBJECT#" ... of the older mail intake.
enum class MailMarkers { Current, Older };

// The mail's properties in the order the tagged text lists them, in lower case: "subject",
// "from_name", ... "body". A marker is "#", the name in capitals and ": " (or "#").
const QStringList& mailFieldNames();

// Subject, sender's name, To, BCC, CC, size in bytes, creation and received time (date and time
// in the regional form), entry id, importance (0 low, 1 normal, 2 high), recipients and reply
// recipients (each line left out when the mail has none), unread ("True" or "False"), the number
// of attachments, each line ended by CR LF; then the body's marker, CR LF and the body with CR LF
// line breaks and nothing after it.
QString mailTaggedText(const MailItem& item, MailMarkers markers);

// The marker of the property at that index of mailFieldNames().
QString mailFieldMarker(qsizetype index, MailMarkers markers);

} // namespace korva
