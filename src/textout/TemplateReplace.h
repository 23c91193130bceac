// Replacing a text across text-output templates: in their parts, their name or one of their
// mail settings, each text confirmed on its own.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace korva {

struct TextOutput;

// The fields a replacement can work in: "Text" (every part slot), "Name" and six settings.
QStringList textOutputReplaceFields();

// The field whose values are secret: asked masked and never shown or logged in the clear.
bool isSecretReplaceField(const QString& field);

// Asked for each text that holds the find text in exactly its letter case; true replaces.
using ReplaceConfirm = std::function<bool(const QString& text)>;

// Replaces every occurrence of find, in any letter case, in the texts of the template the field
// names whose confirmation answers true; texts that hold find only in another letter case are
// neither asked about nor changed. Answers the number of texts confirmed. A setting whose new
// value the settings cannot hold keeps its former value (the settings report it).
int32_t replaceInTextOutput(TextOutput& output, const QString& field, const QString& find, const QString& replacement,
    const ReplaceConfirm& confirm);

} // namespace korva
