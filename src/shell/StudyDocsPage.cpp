// The welcome window's documents page: the list of study documents, drawn by the program.
#include "shell/WelcomeForm.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/TextHelpers.h"
#include "platform/ui/Color.h"
#include "platform/ui/ScrollBar.h"
#include "report/TextDrawing.h"
#include "store/MenuImages.h"

#include <QIcon>
#include <QPixmap>

#include <algorithm>

namespace korva {

namespace {

constexpr int16_t keyUp = 38;
constexpr int16_t keyDown = 40;
constexpr double descriptionLineTwips = 200;
constexpr double descriptionOffsetTwips = 250;

double docPx(int pixels) { return pixels * double(gProgram.twipsPerPixelX); }
double docPy(int pixels) { return pixels * double(gProgram.twipsPerPixelY); }

QImage kindImage(const QString& word) { return menuImage(QStringLiteral("doc_") + word); }

} // namespace

// Reads the documents anew and selects the first. The selection is 0 for an empty list too, so
// code that uses it must check it against the size of m_docs.
void WelcomeForm::LoadStudyDocs()
{
    m_docs = readStudyDocs(studyDocsFolder());
    m_selectedDoc = 0;
    DocsScroll->setMax(studyDocsScrollMax(int(m_docs.size())));
    RedrawDocs();
}

// Draws the list and lays it out in the same pass: the row positions stored in the documents are
// what DocsPic_MouseUp later compares clicks with, and the view buttons are moved to the selected
// row.
void WelcomeForm::RedrawDocs()
{
    ui::PictureBox& list = *DocsPic(1);
    const double width = list.ScaleWidth();
    const double height = list.ScaleHeight();
    const double right = width - docPx(1);
    list.Cls();
    // Each scroll step is one plain row, whatever the row heights are. At value 2 the list starts
    // at -600, so a selected first row, 1200 high, still shows its lower half.
    double y = -double(studyDocRowTwips) * DocsScroll->Value();
    bool selectedDrawn = false;
    for (int i = 0; i < int(m_docs.size()); ++i) {
        DocEntry& doc = m_docs[size_t(i)];
        const bool selected = i == m_selectedDoc;
        const double rowHeight = selected ? studyDocSelectedRowTwips : studyDocRowTwips;
        // Stored for rows outside the visible area as well, so no position from an earlier drawing
        // is left to match a click.
        doc.rowTop = y;
        doc.rowBottom = y + rowHeight;
        if (doc.rowTop < height && doc.rowBottom > 0) {
            const int32_t rowColor = selected ? ui::rgb(210, 210, 255) : ui::rgb(255, 255, 255);
            list.Line(docPx(1), doc.rowTop, right, doc.rowBottom, rowColor, ui::LineKind::FilledBox);
            list.Line(docPx(1), doc.rowTop, right + 1000, doc.rowTop, ui::rgb(200, 200, 200));
            list.setFontBold(selected);
            const QString titleLine = QString::number(i + 1) + QStringLiteral(". ") + doc.title;
            repDrawText(list, docPx(3), doc.rowTop + docPy(3), titleLine, QString(), 0, 0);
            if (selected) {
                selectedDrawn = true;
                list.setFontBold(false);
                const double buttonHeight = DocViewButt(0)->Height();
                const double buttonTop = doc.rowBottom - buttonHeight - docPy(3);
                const bool withButtons = doc.viewCount > 0;
                // Lines that would run into the view buttons are left out.
                const double lineBottomLimit = withButtons ? buttonTop : doc.rowBottom;
                double lineTop = doc.rowTop + docPy(3) + descriptionOffsetTwips;
                const QStringList lines = wrapText(doc.description, right - docPx(14), [&list](const QString& text) {
                    return list.TextWidth(text);
                });
                for (const QString& line : lines) {
                    if (lineTop + list.TextHeight(line) > lineBottomLimit)
                        break;
                    repDrawText(list, docPx(8), lineTop, line, QString(), 0, 0);
                    lineTop += descriptionLineTwips;
                }
                // Only the first two views get a button here, though a document can hold more.
                for (int16_t j = 0; j < 2; ++j) {
                    ui::Button* button = DocViewButt(j);
                    if (j >= doc.viewCount) {
                        button->setVisible(false);
                        continue;
                    }
                    button->setCaption(doc.viewCaptions[size_t(j)]);
                    // The picture goes by the kind word at the view's position, not by the view's
                    // own kind. Without a picture an empty icon is set, which clears the one left
                    // by the document selected before.
                    const QImage picture = j < doc.kindCount ? kindImage(doc.kindWords[size_t(j)]) : QImage();
                    button->setIcon(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
                    button->setTop(buttonTop);
                    button->setVisible(true);
                }
            }
            for (int j = 0; j < doc.kindCount; ++j) {
                const double iconTop = doc.rowTop + docPy(2);
                const QImage icon = kindImage(doc.kindWords[size_t(j)]);
                // The icons end at the right edge in the order of their words: three of them start
                // 54, 36 and 18 pixels from it. A row whose icons would start above the list's top
                // goes without them.
                if (iconTop >= 0 && !icon.isNull())
                    list.PaintPicture(icon, right - docPx(18) * (doc.kindCount - j), iconTop);
            }
        }
        y += rowHeight;
    }
    // The buttons are controls, which Cls does not wipe; they would stay behind when the selected
    // row is scrolled out of view or the list is empty.
    if (!selectedDrawn)
        for (ui::Button* button : DocViewButt.members())
            button->setVisible(false);
    // Drawn last, so that the rows do not paint over the frame.
    list.Line(0, 0, width, height - docPy(1), ui::rgb(170, 170, 170), ui::LineKind::Box);
}

void WelcomeForm::DocsScroll_Change() { RedrawDocs(); }

// Moves the selection by one and stops at both ends. The scroll position is left alone, so the
// selected row can lie outside the visible part.
void WelcomeForm::DocsPic_KeyUp(int16_t& keyCode, int16_t)
{
    if (keyCode == keyUp && m_selectedDoc > 0)
        --m_selectedDoc;
    else if (keyCode == keyDown && m_selectedDoc < int(m_docs.size()) - 1)
        ++m_selectedDoc;
    RedrawDocs();
}

void WelcomeForm::DocsPic_MouseUp(int16_t, int16_t, double, double y)
{
    for (int i = 0; i < int(m_docs.size()); ++i) {
        const DocEntry& doc = m_docs[size_t(i)];
        // Both edges count, so a click exactly on a border fits two rows; the upper one wins
        // unless it is already selected.
        if (doc.rowTop <= y && y <= doc.rowBottom && i != m_selectedDoc) {
            m_selectedDoc = i;
            RedrawDocs();
            return;
        }
    }
}

void WelcomeForm::DocViewButt_Click(int16_t index)
{
    if (m_selectedDoc < 0 || m_selectedDoc >= int(m_docs.size()))
        return;
    const DocEntry& doc = m_docs[size_t(m_selectedDoc)];
    const QString path = studyDocViewPath(studyDocsFolder(), doc, index);
    if (path.isEmpty()) {
        // The path is also empty for an index without a view, so the index is clamped before it
        // reaches the fixed array for the message.
        const QString file = doc.viewFiles[size_t(std::clamp<int>(index, 0, studyDocViewLimit - 1))];
        suMsgBox(glFillPlaceholder(txGetText(2901, 3), file), MsgBoxExclamation);
        return;
    }
    openDocument(path);
}

} // namespace korva
