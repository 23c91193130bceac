#include "textout/TextOutputPresets.h"

namespace korva {

std::vector<TextOutputKind> gTextOutputKinds;

QString textOutputPartCaption(int32_t kind, int32_t part)
{
    if (kind < 0 || size_t(kind) >= gTextOutputKinds.size())
        return {};
    const QStringList& captions = gTextOutputKinds[size_t(kind)].PartCaptions;
    return part >= 0 && part < captions.size() ? captions[part] : QString();
}

// Stand-in: the presets file of the text-output kinds and built-in templates is not read yet,
// so the program knows no kinds and no templates.
void ieLoadTextOutputPresets() { }

} // namespace korva
