/*
 * Holds the installed link without owning it, falling back on one lazily built base object when
 * null.
 */
#include "store/RecordViewLink.h"

namespace korva {

namespace {

RecordViewLink* installedRecordView = nullptr;

} // namespace

RecordViewLink& recordViewLink()
{
    static RecordViewLink none;
    return installedRecordView ? *installedRecordView : none;
}

void setRecordViewLink(RecordViewLink* link) { installedRecordView = link; }

} // namespace korva
