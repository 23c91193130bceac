/*
 * Edits fonts as working texts: load() fills them from the program settings and the database head,
 * a button click replaces one of them, and apply() writes them back. One slot number ties together
 * the setting, the working text, the label, the button and the setting's name. The database's font
 * is the exception: programFontOfSlot() answers null for it, and load() and apply() take that as
 * the sign to use the database head.
 */
#include "options/ProgramFontsPage.h"

#include "base/FontText.h"
#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "dialogs/DialogPanels.h"
#include "options/FontSettingText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "store/Database.h"
#include "store/DbHead.h"

namespace korva {

namespace {

constexpr int dbFontSlot = 3;
constexpr double fontRowTop = 240;
constexpr double fontRowStep = 540;

// The program setting each slot stands for; the database's font (slot 3) is no program setting.
QString* programFontOfSlot(int slot)
{
    // Callers must test for null, which is the answer for slot 3 and for numbers outside 1 to 5.
    switch (slot) {
    case 1:
        return &gProgram.gridFont;
    case 2:
        return &gProgram.buttonBarFont;
    case 4:
        return &gProgram.barFont;
    case 5:
        return &gProgram.tabFont;
    default:
        return nullptr;
    }
}

// The key of the setting, as the list of damaged settings names it.
QString slotSettingName(int slot)
{
    // The position in this list is the slot number, so its order must follow the slots.
    static const char* const names[programFontSlots]
        = { "", "font1", "font2", "DefaultFont", "font4", "font5" };
    return QLatin1String(names[slot]);
}

// The database's font as a font text; a database without one has the standard font ("").
QString dbFontText()
{
    // A head that still equals a default-built FontSpec counts as having no font.
    return gDatabase.head.DefaultFont == FontSpec {} ? QString() : suFontToText(gDatabase.head.DefaultFont);
}

} // namespace

ProgramFontsPage::ProgramFontsPage(ui::PictureBox& panel)
    : QObject(&panel)
{
    setObjectName(QStringLiteral("ProgramFontsPage"));
    for (int slot = firstOfferedFontSlot; slot < programFontSlots; ++slot) {
        // Rows count from the first offered slot: slot 2 stands at 240, slot 3 at 780 and slot 5
        // at 240 + 3 * 540 = 1860.
        const double top = fontRowTop + (slot - firstOfferedFontSlot) * fontRowStep;
        const QByteArray labelName = "FontLab" + QByteArray::number(slot);
        const QByteArray buttonName = "FontButt" + QByteArray::number(slot);
        // Entries 0 and 1 of both arrays stay null, since the loop starts at the first offered
        // slot.
        FontLab[size_t(slot)]
            = ui::placeControl<ui::Label>(&panel, labelName.constData(), 240, top + 60, 2880, 255);
        FontLab[size_t(slot)]->setBackStyle(0);
        FontButt[size_t(slot)]
            = ui::placeControl<ui::Button>(&panel, buttonName.constData(), 3180, top, 3075, 375);
        FontLab[size_t(slot)]->show();
        FontButt[size_t(slot)]->show();
        ui::on(FontButt[size_t(slot)], &ui::Button::Click, this,
            [slot](ProgramFontsPage* page) { page->fontButtClick(slot); });
    }
}

void ProgramFontsPage::load(QStringList& damaged)
{
    // Starts at 1 and not at the first offered slot, because apply() writes the grid font back too
    // and would otherwise store an empty text.
    for (int slot = 1; slot < programFontSlots; ++slot) {
        const QString* setting = programFontOfSlot(slot);
        WorkFonts[size_t(slot)] = setting ? *setting : dbFontText();
        // The grid font has no label or button, so the lines below would use null pointers for it.
        if (slot < firstOfferedFontSlot)
            continue;
        if (!fontTextReadable(WorkFonts[size_t(slot)]))
            damaged << slotSettingName(slot);
        // The texts are numbered one behind the slots: slot 2 shows text 1 of the group.
        FontLab[size_t(slot)]->setCaption(txGetText(326, int16_t(slot - 1)));
        glSetCaptionOnPanel(*FontButt[size_t(slot)], fontTextCaption(WorkFonts[size_t(slot)]));
    }
}

void ProgramFontsPage::apply() const
{
    for (int slot = 1; slot < programFontSlots; ++slot) {
        // Slot 3 has no program setting and falls to the second branch. Its text is converted only
        // when it differs from what the head gives now, so an untouched "" leaves the head as it
        // is.
        if (QString* setting = programFontOfSlot(slot))
            *setting = WorkFonts[size_t(slot)];
        else if (slot == dbFontSlot && WorkFonts[size_t(slot)] != dbFontText())
            gDatabase.head.DefaultFont = suTextToFont(WorkFonts[size_t(slot)]);
    }
}

void ProgramFontsPage::fontButtClick(int slot)
{
    // A reference, so the picked font goes straight into the working copy that apply() reads.
    QString& font = WorkFonts[size_t(slot)];
    font = pickFontText(font);
    glSetCaptionOnPanel(*FontButt[size_t(slot)], fontTextCaption(font));
}

} // namespace korva
