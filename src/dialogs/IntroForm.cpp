#include "dialogs/IntroForm.h"

#include "base/DesktopOpen.h"
#include "base/LanguageTexts.h"
#include "base/Product.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "common/Colors.h"
#include "dialogs/DialogsState.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TextBox.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>
#include <QScreen>
#include <QTime>
#include <QWindow>

namespace korva {

namespace {

constexpr int clientWidthTwips = 7485;
constexpr int clientHeightTwips = 3750;
constexpr int editionTopPx = 15;
constexpr int editionRightMarginPx = 8;  // the last letter's overhang stays inside the window
constexpr int probeLeftOfRightPx = 20;  // where the edition label's background is read
constexpr int probeTopPx = 16;

// Kept scrambled like the maker's other built-in texts.
const char* const noticeLine = "VmVyc2lvbiAxIG9mIHRoZSBpbnZlbnRvcnkgZWRpdGlvbi4gS2VlcCBhIGJhY2t1cCBjb3B5IG9mIHlvdXIgZGF0YWJhc2VzLg==";

ui::Label* label(QWidget* parent, const char* name, double left, double top, double width, double size, int16_t alignment)
{
    auto* lab = ui::placeControl<ui::Label>(parent, name, left, top, width, 255);
    lab->setAlignment(alignment);
    lab->setFontName(QStringLiteral("Arial"));
    lab->setFontSize(size);
    lab->setBackStyle(0);
    return lab;
}

// A window is shown by the window system a little later; start-up goes on without events for
// a while, and would hide the splash before it was ever drawn. Wait (briefly) until it can be
// drawn on, then draw it at once.
constexpr int exposeWaitMs = 500;

void paintNow(QWidget& window)
{
    const QDeadlineTimer deadline(exposeWaitMs);
    auto exposed = [&window] { return window.windowHandle() && window.windowHandle()->isExposed(); };
    while (!exposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    window.repaint();
    QCoreApplication::processEvents();
}

} // namespace

IntroForm::IntroForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("IntroForm"));
    setCaption(QStringLiteral(" "));
    // A tool window: the splash and the About box have no entry of their own in the task bar.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setBackColor(ui::rgb(224, 224, 224));
    setFontName(QStringLiteral("Arial"));
    setFontSize(9.75);
    setFixedSize(ui::pixelsFromTwips(clientWidthTwips), ui::pixelsFromTwips(clientHeightTwips));

    BackPic = ui::placeControl<ui::PictureBox>(this, "BackPic", 120, 480);
    BackPic->setVisible(false);
    BackPic->setBorderStyle(0);
    BackPic->setAutoSize(true);
    BackPic->setAutoRedraw(true);
    actText = ui::placeControl<ui::TextBox>(this, "actText", 0, 0, 600, 285);
    actText->setVisible(false);
    Image1 = ui::placeControl<ui::Label>(this, "Image1", 240, 120, 6975, 735);
    Image1->setBackStyle(0);
    Image1->setCursor(Qt::PointingHandCursor);

    AboutFrame = ui::placeControl<ui::PictureBox>(this, "AboutFrame", 2520, 1080, 4815, 2535);
    AboutFrame->setBorderStyle(0);
    AboutFrame->setBackColor(ui::rgb(255, 255, 255));
    Label3 = label(AboutFrame, "Label3", 0, 160, 4815, 11.25, 2);
    Label4 = label(AboutFrame, "Label4", 120, 470, 4695, 8.25, 2);
    Label4->setWordWrap(true);
    Label4->Move(120, 470, 4695, 1200);
    Label4->setAlignment(2);
    // Inset from the panel's top right corner, which would cut its last digit.
    BuildLab = label(AboutFrame, "BuildLab", 3720, 60, 975, 6.75, 1);
    BuildLab->setForeColor(ui::rgb(192, 192, 192));
    BuildLab->setCaption(productBuildLabel());
    LoadingLab = label(AboutFrame, "LoadingLab", 0, 2280, 4695, 9.75, 1);
    LoadingLab->setFontBold(true);
    LoadingLab->setCaption(QStringLiteral("Loading..."));
    Label9 = label(AboutFrame, "Label9", 120, 1980, 4575, 8.25, 0);
    Label9->setVisible(false);

    OkButt = ui::placeControl<ui::Button>(this, "OkButt", 6120, 3240, 1215, 375);
    OkButt->setCaption(txGetText(372, 0));
    OkButt->setCancel(true);

    BackPic->setPicture(QImage(gProgram.appPath + gProgram.editionFolder + QStringLiteral("logo.gif")));

    ui::on(this, &ui::Form::Activate, this, &IntroForm::Form_Activate);
    ui::on(actText, &ui::TextBox::Change, this, &IntroForm::actText_Change);
    ui::on(OkButt, &ui::Button::Click, this, &IntroForm::OkButt_Click);
    ui::on(Image1, &ui::Label::Click, this, &IntroForm::Image1_Click);
}

void IntroForm::InitMode()
{
    AboutFrame->setVisible(false);
    OkButt->setVisible(gDialogsState.introMode != introModeSplash);
    LoadingLab->setVisible(gDialogsState.introMode == introModeSplash);
    if (gDialogsState.introMode == introModeAbout)
        Label9->setVisible(false);
    if (gDialogsState.introMode == introModeAbout || gDialogsState.introMode == introModeSplash) {
        setCaption(QStringLiteral("About"));
        AboutFrame->setVisible(true);
        Label3->setCaption(productName());
        Label4->setCaption(txUnscramble(QString::fromLatin1(noticeLine)));
    }
    drawSurface();
    update();
}

void IntroForm::drawSurface()
{
    m_surface = QImage(size(), QImage::Format_RGB32);
    m_surface.fill(QColor(224, 224, 224));
    QPainter painter(&m_surface);
    // The logo is stretched over the whole window, whatever its own size.
    const QImage& logo = BackPic->Picture();
    if (!logo.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(m_surface.rect(), logo);
    }
    if (!gDialogsState.editionText.isEmpty()) {
        const QColor probe = m_surface.pixelColor(m_surface.width() - probeLeftOfRightPx, probeTopPx);
        painter.setPen(ui::toQColor(glContrastColor(ui::fromQColor(probe))));
        painter.setFont(font());
        const QRect line(0, editionTopPx, m_surface.width() - editionRightMarginPx, painter.fontMetrics().height());
        painter.drawText(line, Qt::AlignRight | Qt::AlignTop, gDialogsState.editionText);
    }
}

void IntroForm::paintEvent(QPaintEvent* event)
{
    if (!m_surface.isNull()) {
        QPainter painter(this);
        painter.drawImage(0, 0, m_surface);
    }
    ui::Form::paintEvent(event);
}

void IntroForm::Form_Activate()
{
    // The first showing is centred on the owner: the screen while the main window is not shown
    // yet (at start-up it is loaded but has no place).
    const MainForm* main = MainForm::loaded();
    if (m_activated || (main && main->isVisible())) {
        suCenterOnMainWindow(this);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    m_activated = true;
    if (gDialogsState.introMode != introModeSplash)
        suSafeSetFocus(OkButt);
}

void IntroForm::actText_Change() { InitMode(); }

void IntroForm::OkButt_Click() { Hide(); }

void IntroForm::Image1_Click()
{
    suOpenInDesktop(productMakerPage());
}

IntroForm& introForm()
{
    static QPointer<IntroForm> form;
    if (!form) {
        form = new IntroForm;
        qAddPostRoutine([] { delete form; });
    }
    return *form;
}

bool isIntroForm(const QObject* object) { return qobject_cast<const IntroForm*>(object) != nullptr; }

void suShowIntroForm(int16_t mode, bool modeless)
{
    if (gDialogsState.editionText.isEmpty())
        gDialogsState.editionText = txGetText(375, 0);
    IntroForm& form = introForm();
    gDialogsState.introMode = mode;
    // A text that always differs, so the activation always sets the window up.
    form.actText->setText(QTime::currentTime().toString(QStringLiteral("ss")) + QString::number(QRandomGenerator::global()->generate())
        + QString::number(QTime::currentTime().msecsSinceStartOfDay()));
    form.Show(!modeless, MainForm::loaded());
    if (modeless)
        paintNow(form);
}

} // namespace korva
