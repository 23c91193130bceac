#include "report/ReportScratch.h"

#include "platform/richtext/RichTextBox.h"
#include "platform/ui/PictureBox.h"
#include "report/RichTextToolbar.h"

namespace korva {

namespace {

constexpr int32_t scratchBulletIndent = 150;

} // namespace

richtext::RichTextBox& repRichTextScratch()
{
    // Made once and kept for the program run, as the print dialog's hidden box was.
    static richtext::RichTextBox* box = [] {
        auto* scratch = new richtext::RichTextBox;
        scratch->setObjectName(QStringLiteral("RTTest"));
        rtfSetBackColor(*scratch, -1);
        scratch->setBulletIndent(scratchBulletIndent);
        return scratch;
    }();
    return *box;
}

ui::PictureBox& repRichTextScratchPicture()
{
    static ui::PictureBox* picture = [] {
        auto* scratch = new ui::PictureBox;
        scratch->setObjectName(QStringLiteral("RTTestPic"));
        scratch->setAutoRedraw(true);
        scratch->resize(200, 200);
        return scratch;
    }();
    return *picture;
}

} // namespace korva
