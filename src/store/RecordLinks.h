// Relation links between records: per record one list of linked record ids for each link id
// and form of the linked records, kept in step on both sides of a two-way relation.
//
// A list is the value of the record's field linkListFieldId(link id, form id): 4 bytes per
// linked id, a little-endian signed 32-bit integer each, held one character 0..255 per byte.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

struct RecordData;

// The stored value of a list of the first count ids.
QString packLinkIds(const std::vector<int32_t>& ids, int32_t count);
// Reads a list: count and ids (sized to count + 2; one empty entry when the list is empty).
// Answers the position of the record to find (by its Id), -1 when absent or its id is not above 0.
int32_t neReadLinkList(const RecordData& record, int32_t linkId, int32_t formId, int32_t& count,
    std::vector<int32_t>& ids, const RecordData& toFind);
// Stores the first count ids as the list (the empty value for a count below 1); false when
// the change of the record is refused.
[[nodiscard]] bool neWriteLinkList(RecordData& record, int32_t linkId, int32_t formId, const std::vector<int32_t>& ids,
    int32_t count);

// Appends the linked record's id when it is not in the list; true when appended. Ids of 0 or
// less are not linked.
bool neAddRelLink(RecordData& record, const RecordData& linked, int32_t linkId, int32_t formId);
// Removes the id (the last entry takes its place); true when it was there.
bool neRemoveRelLink(RecordData& record, int32_t linkedId, int32_t linkId, int32_t formId);

// Adds (add) or removes the links between the record and the records of ids through the
// relation the element of the record's form names ("link_id", "rel_oneway"). True when at
// least one record changed.
bool neChangeRelLinks(bool add, RecordData& record, int32_t count, const std::vector<int32_t>& ids,
    int32_t relationElementId);
// The same with the link id and the one-way flag given.
bool neApplyRelLinks(bool add, RecordData& record, int32_t count, const std::vector<int32_t>& ids, int32_t linkId,
    bool oneWay);

// The ids of the records linked to the record through the link, restricted to the form (0 or
// less: every form of gForms in table order); ids the user may not see are dropped unless
// keepHidden.
void neGetRelLinks(const RecordData& record, int32_t formId, int32_t& count, std::vector<int32_t>& ids,
    int32_t linkId, bool keepHidden);
// The visible linked ids and their order by the sort text (see neSortRecords).
void neGetSortedRelLinks(const RecordData& record, int32_t formId, int32_t& count, std::vector<int32_t>& ids,
    const QString& sortText, std::vector<int32_t>& order, int32_t linkId);

// "rel_rectype" and "link_id" of an element (indexes in gForms and in the form's elements).
int32_t neRelElementForm(int16_t formIndex, int32_t elementIndex);
int32_t neRelElementLinkId(int16_t formIndex, int32_t elementIndex);

// The name of relation set setNumber between two forms, kept by the form with the smaller id.
QString neRelSetName(int32_t formA, int32_t formB, int16_t setNumber);
void neSetRelSetName(int32_t formA, int32_t formB, int16_t setNumber, const QString& name);

} // namespace korva
