// The hidden controls of a print run: the rich-text box into which each rich-text value is
// loaded before it is measured or drawn, and the picture box the measuring draws on. The print
// dialog and the on-screen report window share them; they live as long as the program.
#pragma once

namespace korva {

namespace richtext {
class RichTextBox;
}
namespace ui {
class PictureBox;
}

// The rich-text box of the run (made empty, with automatic highlight and a bullet indent of
// 150 twips, the first time it is asked for; never the active box of the rich-text toolbar).
richtext::RichTextBox& repRichTextScratch();
// The hidden picture box the rich-text measuring draws on, in twips.
ui::PictureBox& repRichTextScratchPicture();

} // namespace korva
