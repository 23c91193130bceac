// The small multipurpose window in its totals mode: a read-only text of aligned columns.
#include "report/SlideForm.h"

#include "base/LanguageTexts.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/TextBox.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

namespace korva {

namespace {

constexpr int totalsWidth = 8000; // twips
constexpr int totalsHeight = 4000;
constexpr int totalsMargin = 120;

} // namespace

// Can be called again on an open window to replace its text: the box is created on the first call
// and reused afterwards.
void SlideForm::InitTotals(const QString& text)
{
    hideParts();
    setCaption(txGetText(6110, 0));
    SlideFormTypeSS = QStringLiteral("totals");
    if (!TotalsText) {
        TotalsText = ui::placeControl<ui::TextBox>(this, "TotalsText", totalsMargin, totalsMargin);
        TotalsText->setMultiLine(true);
        TotalsText->setLocked(true);
        TotalsText->setScrollBars(3);
        TotalsText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    }
    // A window already shown keeps its place.
    if (!isVisible()) {
        // At 15 twips per pixel this makes a window about 533 pixels wide.
        setFixedSize(ui::pixelsFromTwips(totalsWidth), ui::pixelsFromTwips(totalsHeight));
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // Only the size of this rectangle matters, since centring it on the available screen
            // area gives the window's place.
            QRect placed = rect();
            placed.moveCenter(screen->availableGeometry().center());
            move(placed.topLeft());
        }
    }
    // Measured from the window's present size, which a visible window keeps from before. At 15
    // twips per pixel the margin is 8 pixels, so the box is 16 narrower than the window.
    TotalsText->setGeometry(ui::pixelsFromTwips(totalsMargin), ui::pixelsFromTwips(totalsMargin),
        width() - 2 * ui::pixelsFromTwips(totalsMargin), height() - 2 * ui::pixelsFromTwips(totalsMargin));
    TotalsText->setText(text);
    TotalsText->setVisible(true);
}

} // namespace korva
