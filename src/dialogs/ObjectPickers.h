// Choosing one object of the database from a list: timers, text outputs and their parts, report
// styles and report elements, and items of "*" and ";" separated list texts.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct ReportArea;

// The whole item whose three-letter code was chosen from the "*" separated items; the current
// item when cancelled or when no item matches.
QString suPickFromStarList(const QString& items, const QString& currentItem, const QString& title, const QString& label);
// The chosen item of the ";" separated items, or with returnIndex its index as text.
QString suPickFromSemicolonList(
    const QString& items, const QString& currentItem, const QString& title, const QString& label, bool returnIndex);
// The chosen timer's id as text; the current id when cancelled.
QString suPickTimer(const QString& currentTimerId, const QString& title);
// The chosen text output reference ("form id*template id"); the current one when cancelled.
QString suPickTextOutput(const QString& currentRef, const QString& title, const QString& label, bool noOffer);
// The chosen part index of the text-output kind's template parts.
int16_t suPickTextOutputPart(int16_t templateKind, int16_t currentPart, const QString& title);
// The chosen report style's id.
int32_t suPickReportStyle(int32_t currentStyleId, const QString& title, const QString& label);
// The chosen element id of the report area; with dataOnly only value, formula and special
// value elements are offered.
int32_t suPickAreaElement(int32_t currentElementId, const ReportArea& area, const QString& title, bool dataOnly);

} // namespace korva
