// A new text-output template built from a built-in one: the wizard's macros in its parts
// ("[title]", "[td field name]", "[xml]", ...) replaced by texts made from the chosen fields.
#pragma once

#include <QString>

#include <vector>

namespace korva {

struct TextOutput;
struct TextOutputPreset;

struct NewTemplateField {
    QString Name;
    bool Image = false; // an image field: HTML templates show its value as a picture
};

struct NewTemplateChoices {
    std::vector<NewTemplateField> Fields; // in the order the user gave them
    QString Title;
    QString MailAddress; // typed, or a field placeholder
    bool Html = false; // the template writes web pages (kinds 0 and 1)
};

// The part with every macro replaced, each wherever it stands and whatever its letter case.
QString newTemplatePart(const QString& part, const NewTemplateChoices& choices);

// The field name as an XML attribute name: only letters, digits, "_", "-" and ".", starting
// with a letter or "_".
QString xmlAttributeName(const QString& fieldName);

// Writes the preset's parts, with the macros replaced, into the template; a part holding
// "[xml]" makes the template's files ".xml".
void applyTemplatePreset(
    TextOutput& output, const TextOutputPreset& preset, const NewTemplateChoices& choices);

} // namespace korva
