#include "actions/FileSetDescription.h"

namespace korva {

// Stand-in: the source is described by its kind and value as stored until the descriptions of
// the typed values are complete.
void pvDescribeFileSet(FileSetFields& fields)
{
    fields[0] = fields[2].isEmpty() ? fields[1] : fields[1] + QLatin1Char(' ') + fields[2];
}

} // namespace korva
