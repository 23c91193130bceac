/*
 * Drives the welcome window: a banner, a strip of self-drawn buttons at the left and one of four
 * pages beside it. showWelcomeWindow loads the single form, reads the study documents and lets
 * Init build the strip for the wanted page. m_selected and m_hovered index the strip's buttons;
 * the mouse handlers change them and call RedrawButts, which paints the strip and switches the
 * page when the selection has changed. Opening or creating a database hides the window, while a
 * failed or cancelled attempt to open one leaves it up.
 */
#include "shell/WelcomeForm.h"

#include "base/EditionHooks.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/OptionsFile.h"
#include "base/Paths.h"
#include "base/Product.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "base/SessionState.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/ActionCommandPicker.h"
#include "dialogs/DialogsState.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/NewDatabaseLaunch.h"
#include "dialogs/RecentFiles.h"
#include "dialogs/SmallServices.h"
#include "dialogs/TextServices.h"
#include "dialogs/WizardLaunch.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowSettings.h"
#include "net/WebPageGet.h"
#include "platform/grid/Grid.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Color.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Mnemonics.h"
#include "platform/ui/Placement.h"
#include "platform/ui/ScrollBar.h"
#include "platform/winapi/WinApi.h"
#include "report/TextDrawing.h"
#include "shell/UpdateCheck.h"
#include "shell/WelcomeImages.h"
#include "store/Database.h"
#include "store/DatabaseOpen.h"
#include "store/DbHead.h"
#include "store/HeadStream.h"
#include "store/PasswordVerifier.h"
#include "store/UsersGroups.h"
#include "tableview/IconList.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWheelEvent>

#include <cmath>

namespace korva {

namespace {

// The client area: the banner over the strip and a page beside it.
constexpr double welcomeWidthTwips = 9255;
constexpr double welcomeHeightTwips = 5295;
// The page rectangle fills the client area to its edges: 2760 + 6495 = 9255 across and 1440 + 3855
// = 5295 down. A change to one of these values needs the matching one changed too.
constexpr double pageLeft = 2760;
constexpr double pageTop = 1440;
constexpr double pageWidth = 6495;
constexpr double pageHeight = 3855;
// Painting in RedrawButts and hit testing in ButtonsPic_MouseMove both use these two values, so
// the marks stay under the pointer. Button 2, for example, starts at 15 + 45 * 2 = 105 pixels.
constexpr int buttonTopPx = 15;
constexpr int buttonPitchPx = 45;
constexpr int screenMarginTwips = 1000;
// This mark in a slot of gProgram.recentFiles means that the slot holds no file.
const QString noRecentFile = QStringLiteral("-");

// The strip is laid out in pixels but drawn in twips; at 15 twips per pixel, 9 pixels become 135.
double stripPx(int pixels) { return pixels * double(gProgram.twipsPerPixelX); }
double stripPy(int pixels) { return pixels * double(gProgram.twipsPerPixelY); }

// The pages made here share one rectangle and lie on top of each other, so SetNewFrame has to keep
// at most one of them visible.
ui::PictureBox* page(QWidget* parent, const char* name)
{
    auto* box = ui::placeControl<ui::PictureBox>(parent, name, pageLeft, pageTop, pageWidth, pageHeight);
    box->setBorderStyle(0);
    box->setBackColor(ui::rgb(255, 255, 255));
    return box;
}

// A label of the new-database page: plain text on the page's white.
ui::Label* pageLabel(ui::ControlArray<ui::Label>& array, int16_t index, QWidget* parent, double left, double top,
    double width, double height, bool bold = false)
{
    ui::Label* label = ui::placeMember(array, index, parent, left, top, width, height);
    label->setBackStyle(0);
    label->setFontBold(bold);
    return label;
}

ui::TextBox* passwordBox(ui::ControlArray<ui::TextBox>& array, int16_t index, QWidget* parent, double top)
{
    ui::TextBox* box = ui::placeMember(array, index, parent, 1560, top, 2415, 285);
    box->setLocked(false);
    box->setPasswordChar(QStringLiteral("*"));
    box->setVisible(false);
    return box;
}

} // namespace

// Builds the controls and connects them. Most captions are left to Form_Load, and what depends on
// the current files is left to Init, which runs again at each showing.
WelcomeForm::WelcomeForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("WelcomeForm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFontName(QStringLiteral("Arial"));
    setFontSize(8.25);
    setBackColor(ui::rgb(255, 255, 255));
    setFixedSize(ui::pixelsFromTwips(welcomeWidthTwips), ui::pixelsFromTwips(welcomeHeightTwips));

    TopPic = ui::placeControl<ui::PictureBox>(this, "TopPic", 0, 0, 9375, 1480);
    TopPic->setBorderStyle(0);
    TopPic->setBackColor(ui::rgb(128, 128, 255));
    TopPic->setCursor(Qt::PointingHandCursor);

    ButtonsPic = ui::placeControl<ui::PictureBox>(this, "ButtonsPic", 0, pageTop, 2775, 3885);
    ButtonsPic->setBorderStyle(0);
    ButtonsPic->setBackColor(ui::rgb(255, 255, 255));
    ButtonsPic->setAutoRedraw(true);
    // Without tracking, Qt reports moves only while a mouse button is held down, and the hover
    // mark would not follow the pointer.
    ButtonsPic->setMouseTracking(true);
    ButtonsPic->setCursor(Qt::PointingHandCursor);
    // The filter is how the form learns that the pointer has left the strip.
    ButtonsPic->installEventFilter(this);
    UpdButt = ui::placeControl<ui::Button>(ButtonsPic, "UpdButt", 240, 3360, 2295, 375);
    UpdButt->setVisible(false);
    ButtonsIm = new ui::ImageList(this);
    ButtonsIm->setObjectName(QStringLiteral("ButtonsIm"));
    // The list is filled before the pages are built, because createQuickStartPage takes its button
    // icons from it by key. AddButt stores keys of the same list for the strip.
    for (const char* key : {"new", "open2", "open", "help", "inet", "sun", "video", "lt", "db"})
        ButtonsIm->Add(welcomeIcon(QString::fromLatin1(key)), QString::fromLatin1(key));
    SelPic = ui::placeControl<ui::PictureBox>(this, "SelPic", 0, 0);
    SelPic->setVisible(false);

    createNewDatabasePage();
    createOpenPage();
    createQuickStartPage();
    createDocumentsPage();

    // The connections come last because they need the controls that the four create methods make,
    // DocsPic(1) among them.
    ui::on(this, &ui::Form::Load, this, &WelcomeForm::Form_Load);
    ui::on(this, &ui::Form::Activate, this, &WelcomeForm::Form_Activate);
    ui::on(ButtonsPic->events(), &ui::ControlEvents::MouseMove, this, &WelcomeForm::ButtonsPic_MouseMove);
    ui::on(ButtonsPic->events(), &ui::ControlEvents::MouseDown, this, &WelcomeForm::ButtonsPic_MouseDown);
    ui::on(UpdButt, &ui::Button::Click, this, &WelcomeForm::UpdButt_Click);
    ui::on(TopPic, &ui::PictureBox::Click, this, &WelcomeForm::TopPic_Click);
    ui::on(OpenButt, &ui::Button::Click, this, &WelcomeForm::OpenButt_Click);
    ui::on(NWFiles, &grid::Grid::rowActivated, this, &WelcomeForm::NWFiles_RowActivated);
    ui::on(ClearFilesButt, &ui::Button::Click, this, &WelcomeForm::ClearFilesButt_Click);
    NewDBButt.on(&ui::Button::Click, this, &WelcomeForm::NewDBButt_Click);
    ui::on(NewDBPassCheck, &ui::CheckBox::Click, this, &WelcomeForm::NewDBPassCheck_Click);
    ui::on(NewDBOkButt, &ui::Button::Click, this, &WelcomeForm::NewDBOkButt_Click);
    qStartButt.on(&ui::Button::Click, this, &WelcomeForm::qStartButt_Click);
    ui::on(DocsScroll, &ui::ScrollBar::Change, this, &WelcomeForm::DocsScroll_Change);
    ui::on(DocsScroll, &ui::ScrollBar::Scroll, this, &WelcomeForm::DocsScroll_Change);
    ui::on(DocsPic(1)->events(), &ui::ControlEvents::KeyUp, this, &WelcomeForm::DocsPic_KeyUp);
    ui::on(DocsPic(1)->events(), &ui::ControlEvents::MouseUp, this, &WelcomeForm::DocsPic_MouseUp);
    DocViewButt.on(&ui::Button::Click, this, &WelcomeForm::DocViewButt_Click);
}

// Labels 2 and 4 belong to password boxes 1 and 2; all four start hidden and are shown by
// NewDBPassCheck_Click. SDKPic lies over the same area, from 1680 to 3015 twips down, so it must
// stay hidden while the password rows are in use.
void WelcomeForm::createNewDatabasePage()
{
    NewDBPic = page(this, "NewDBPic");
    pageLabel(NewLab, 0, NewDBPic, 3720, 0, 4815, 255, true)->setVisible(false);
    pageLabel(NewLab, 1, NewDBPic, 240, 360, 4815, 255, true);
    ui::placeMember(NewDBText, 0, NewDBPic, 480, 720, 4335, 285)->setLocked(true);
    ui::placeMember(NewDBButt, 0, NewDBPic, 4920, 720, 1455, 375);
    pageLabel(NewLab, 3, NewDBPic, 480, 1080, 4215, 495)->setWordWrap(true);
    NewDBPassCheck = ui::placeControl<ui::CheckBox>(NewDBPic, "NewDBPassCheck", 240, 1800, 6015, 255);
    pageLabel(NewLab, 2, NewDBPic, 480, 2160, 1035, 255)->setVisible(false);
    passwordBox(NewDBText, 1, NewDBPic, 2160);
    pageLabel(NewLab, 4, NewDBPic, 480, 2520, 1035, 255)->setVisible(false);
    passwordBox(NewDBText, 2, NewDBPic, 2520);
    SDKPic = ui::placeControl<ui::PictureBox>(NewDBPic, "SDKPic", 120, 1680, 6255, 1335);
    SDKPic->setBorderStyle(0);
    SDKPic->setBackColor(ui::rgb(255, 255, 255));
    SDKPic->setVisible(false);
    pageLabel(NewLab, 5, SDKPic, 120, 120, 2400, 255);
    ui::TextBox* appTitle = ui::placeMember(NewDBText, 3, SDKPic, 2520, 120, 3495, 285);
    appTitle->setLocked(false);
    appTitle->setText(QStringLiteral("My Application v1.0"));
    NewDBOkButt = ui::placeControl<ui::Button>(NewDBPic, "NewDBOkButt", 4800, 3360, 1575, 375);
}

void WelcomeForm::createOpenPage()
{
    OpenDBPic = page(this, "OpenDBPic");
    NWFiles = new grid::Grid(OpenDBPic);
    NWFiles->setObjectName(QStringLiteral("NWFiles"));
    NWFiles->setGeometry(ui::pixelsFromTwips(240), ui::pixelsFromTwips(240), ui::pixelsFromTwips(6135),
        ui::pixelsFromTwips(3015));
    ClearFilesButt = ui::placeControl<ui::Button>(OpenDBPic, "ClearFilesButt", 240, 3360, 2415, 375);
    OpenButt = ui::placeControl<ui::Button>(OpenDBPic, "OpenButt", 4800, 3360, 1575, 375);
}

void WelcomeForm::createQuickStartPage()
{
    qStartPic = page(this, "qStartPic");
    // The guide is this program's own, so its caption names this program.
    const QString captions[] = {QStringLiteral("Read printable ") + productName() + QStringLiteral(" PDF documentation"),
        QStringLiteral("View video tutorials"), QStringLiteral("View demo database (automation of a translation bureau)"),
        QStringLiteral("Additional Tutorials Online...")};
    const char* const icons[] = {"lt", "video", "db", "inet"};
    const double tops[] = {240, 1080, 1920, 2760};
    // The position in these three arrays becomes the button's index, and qStartButt_Click chooses
    // its action by that index. Reordering the entries means reordering the cases there as well.
    for (int16_t i = 0; i < 4; ++i) {
        ui::Button* button = ui::placeMember(qStartButt, i, qStartPic, 600, tops[i], 5415, 735);
        button->setCaption(captions[i]);
        button->setIcon(QIcon(QPixmap::fromImage(ButtonsIm->Picture(QString::fromLatin1(icons[i])))));
        button->setIconSize(QSize(32, 32));
        button->setStyleSheet(QStringLiteral("text-align: left; padding-left: 12px;"));
    }
}

void WelcomeForm::createDocumentsPage()
{
    // DocsPic(0) is the page and DocsPic(1) the list on it. The view buttons are children of the
    // list, so their positions count from the list's corner and not from the page's.
    ui::PictureBox* docsPage = DocsPic(0);
    docsPage->setParent(this);
    docsPage->Move(pageLeft, pageTop, pageWidth, pageHeight);
    docsPage->setBorderStyle(0);
    docsPage->setBackColor(ui::rgb(255, 255, 255));
    ui::PictureBox* list = ui::placeMember(DocsPic, 1, docsPage, 240, 240, 5880, 3495);
    list->setBorderStyle(0);
    list->setBackColor(ui::rgb(255, 255, 255));
    list->setAutoRedraw(true);
    list->setFontName(QStringLiteral("Arial"));
    list->setFontSize(8.25);
    // The list must be able to take the focus, by click or Tab, for key events to reach
    // DocsPic_KeyUp.
    list->setFocusPolicy(Qt::StrongFocus);
    list->installEventFilter(this);
    DocsScroll = new ui::ScrollBar(Qt::Vertical, docsPage);
    DocsScroll->setObjectName(QStringLiteral("DocsScroll"));
    // The bar starts where the list ends, at 240 + 5880 = 6120 twips, and has the list's height.
    DocsScroll->Move(6120, 240, 255, 3495);
    DocsScroll->setSmallChange(1);
    DocsScroll->setLargeChange(7);
    const double lefts[] = {360, 3000, 5640, 8280};
    for (int16_t j = 0; j < 4; ++j)
        ui::placeMember(DocViewButt, j, list, lefts[j], 0, 2535, 375)->setVisible(false);
}

void WelcomeForm::Form_Load()
{
    setWindowIcon(akGetAppIcon());
    setCaption(txGetText(2903, 0) + QLatin1Char(' ') + productName());
    UpdButt->setCaption(txGetText(6300, 0));
    ClearFilesButt->setCaption(txGetText(2965, 0));
    OpenButt->setCaption(txGetText(9, 2));
    NewLab(0)->setCaption(txGetText(3210, 3));
    NewLab(1)->setCaption(txGetText(3210, 0));
    NewDBButt(0)->setCaption(txGetText(3210, 2));
    NewLab(3)->setCaption(txGetText(3210, 1));
    NewDBPassCheck->setCaption(txGetText(3215, 0));
    NewLab(2)->setCaption(txGetText(3215, 1));
    NewLab(4)->setCaption(txGetText(3215, 2));
    NewLab(5)->setCaption(txGetText(5010, 0));
    NewDBOkButt->setCaption(txGetText(9, 2));
    NewDBPassCheck->setVisible(true);

    const QSize banner(ui::pixelsFromTwips(9375), ui::pixelsFromTwips(1480));
    TopPic->setPicture(welcomeBanner(banner, productName(), txGetText(2900, 3)));
    // The picture is 9 pixels narrower than the strip and is painted flush with the right edge, so
    // it begins at pixel 9, where RedrawButts draws the left line. At 15 twips per pixel the strip
    // is 185 pixels wide and the picture 176.
    SelPic->setPicture(welcomeSelectionPicture(QSize(ButtonsPic->width() - 9, 36)));
    addWelcomeMenuImages();
    // The strip reaches 15 twips into the pages (2775 against 2760) and the banner 40 twips into
    // the strip and pages (1480 against 1440). Raising the strip first and the banner second
    // leaves the banner on top of both.
    ButtonsPic->raise();
    TopPic->raise();
}

void WelcomeForm::Form_Activate()
{
    if (MainForm* main = MainForm::loaded(); main && main->isVisible())
        suCenterOnMainWindow(this);
    // The whole window stays clear of the screen's lower and right edges.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const int margin = ui::pixelsFromTwips(screenMarginTwips);
    // The frame is measured with its title bar and borders, and move() places a window by its
    // frame corner as well, so the limits hold for the whole window. The margin of 1000 twips is
    // about 67 pixels at 15 twips per pixel.
    QRect frame = frameGeometry();
    if (frame.bottom() > area.bottom() - margin)
        frame.moveBottom(area.bottom() - margin);
    if (frame.right() > area.right() - margin)
        frame.moveRight(area.right() - margin);
    move(frame.topLeft());
}

// Prepares the window for one showing; the same form is used again, so whatever an earlier showing
// left behind is reset here. The word names the page to select. A word that no button carries
// leaves the former selection standing, as far as the new strip still has that position.
void WelcomeForm::Init(const QString& word)
{
    // Checking for updates is offered only where the settings ask for it.
    UpdButt->setVisible(
        ParGet(gProgram.settingsPar, QStringLiteral("welcome_updates")) == QLatin1String("1"));
    // No button has index -1, so RedrawButts is sure to call SetNewFrame. The same index may now
    // stand for another page, since the guide and documents buttons come and go.
    m_pageShownLast = -1;
    m_buttonCount = 0;
    // The word "welcome" selects by position: 1 is the open page when there is a recent file, 0
    // the new-database page. This relies on these two buttons being added first and in this order.
    if (word == QLatin1String("welcome"))
        m_selected = gProgram.recentFiles[0] != noRecentFile ? 1 : 0;
    AddButt(txGetText(2900, 0), QStringLiteral("new"), QStringLiteral("new"), word);
    AddButt(txGetText(2900, 1), QStringLiteral("open"), QStringLiteral("open"), word);
    // The quick start page is offered only when its guide is on disk, and the documents page below
    // only when m_docs has entries.
    if (QFileInfo::exists(gProgram.appPath + gProgram.editionFolder + QStringLiteral("basics.pdf")))
        AddButt(txGetText(2900, 2), QStringLiteral("video"), QStringLiteral("start"), word);
    if (!m_docs.empty())
        AddButt(txGetText(2901, 1), QStringLiteral("help"), QStringLiteral("ex"), word);
    // A selection left from an earlier, longer strip falls back to the first button.
    if (m_selected >= m_buttonCount)
        m_selected = 0;
    RedrawButts();
    SetRecentFiles();
    // The password boxes are emptied so that an entry from an earlier showing does not come up
    // again.
    NewDBText(1)->setText(QString());
    NewDBText(2)->setText(QString());
    // The Tag has to be set before SetNewDBText0, which derives the visible text from it.
    NewDBText(0)->setTag(suNewDatabaseProposal());
    SetNewDBText0();
    SDKPic->setVisible(false);
}

// Appends one button to the three parallel arrays, where the same index gives caption, icon and
// page. Once buttonSlots is reached, further buttons are dropped without a message.
void WelcomeForm::AddButt(const QString& caption, const QString& iconKey, const QString& page, const QString& word)
{
    if (m_buttonCount >= buttonSlots)
        return;
    const auto i = size_t(m_buttonCount);
    m_buttonCaptions[i] = ui::withoutMnemonics(caption); // texts shared with menus carry "&"
    m_buttonIcons[i] = iconKey;
    m_buttonPages[i] = page;
    // The count is still the new button's own index here, so the selection has to be set before
    // the count goes up.
    if (page == word)
        m_selected = m_buttonCount;
    ++m_buttonCount;
}

// The box shows only a display form of the path, while its Tag keeps the full one that the save
// dialog and NewDBOkButt_Click work with. Call this after each change of the Tag.
void WelcomeForm::SetNewDBText0() { NewDBText(0)->setText(glPathForDisplay(NewDBText(0)->Tag(), 60)); }

void WelcomeForm::SetNewFrame()
{
    // With no button at the selected index the page name is empty, which matches none of the four
    // words and hides all pages.
    m_currentPage = m_selected < m_buttonCount ? m_buttonPages[size_t(m_selected)] : QString();
    NewDBPic->setVisible(m_currentPage == QLatin1String("new"));
    OpenDBPic->setVisible(m_currentPage == QLatin1String("open"));
    qStartPic->setVisible(m_currentPage == QLatin1String("start"));
    DocsPic(0)->setVisible(m_currentPage == QLatin1String("ex"));
}

// Paints the whole strip anew and is called on every mouse move. The page is therefore switched
// only when the selection differs from the one shown last, not at each repaint.
void WelcomeForm::RedrawButts()
{
    if (m_selected != m_pageShownLast) {
        SetNewFrame();
        m_pageShownLast = m_selected;
    }
    ui::PictureBox& strip = *ButtonsPic;
    const double right = strip.ScaleWidth();
    strip.Cls();
    strip.Line(right - stripPx(1), 0, right - stripPx(1), 10000, ui::rgb(200, 200, 200));
    strip.setFontName(QStringLiteral("Arial"));
    strip.setFontSize(9);
    const QImage& selection = SelPic->Picture();
    for (int i = 0; i < m_buttonCount; ++i) {
        const double top = stripPy(buttonTopPx + buttonPitchPx * i);
        int32_t color = 0;
        bool underline = false;
        int offset = 0;
        // The selected button is tested first, so it keeps its own look and gets no blue
        // underlined caption while the pointer is over it.
        if (i == m_selected) {
            offset = 2;
            strip.PaintPicture(selection, right - stripPx(selection.width()), top);
            strip.Line(right, top + stripPy(35), stripPx(9), top + stripPy(35), ui::rgb(150, 150, 150));
            strip.Line(stripPx(9), top + stripPy(31), stripPx(9), top + stripPy(36), ui::rgb(150, 150, 150));
        } else if (i == m_hovered) {
            color = ui::rgb(0, 0, 255);
            underline = true;
            offset = 2;
        }
        // The underline is set for each button, on or off, because the font setting would
        // otherwise carry over from the hovered button to those below it.
        strip.setFontUnderline(underline);
        strip.PaintPicture(ButtonsIm->Picture(m_buttonIcons[size_t(i)]), stripPx(10 + offset), top);
        const QString& caption = m_buttonCaptions[size_t(i)];
        // A caption with a line break starts 2 pixels below the button's top instead of 14, which
        // leaves room for its second line.
        const double textTop = top + stripPy(caption.contains(QLatin1Char('\r')) ? 2 : 14);
        repDrawText(strip, stripPx(50), textTop, caption, QString(), color, 0);
    }
    strip.setFontUnderline(false);
}

bool WelcomeForm::eventFilter(QObject* watched, QEvent* event)
{
    // The hover mark goes when the pointer leaves the strip.
    if (watched == ButtonsPic && event->type() == QEvent::Leave && m_hovered != -1) {
        m_hovered = -1;
        RedrawButts();
    }
    // The wheel over the documents list moves its scroll bar.
    if (watched == DocsPic(1) && event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        DocsScroll->setValue(DocsScroll->Value() + (delta > 0 ? -1 : 1));
        // The event ends here, so the list does not handle the same wheel turn a second time.
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}

void WelcomeForm::ButtonsPic_MouseMove(int16_t, int16_t, double, double y)
{
    // Rounding down matters above the first button: at y = 10 pixels, (10 - 15) / 45 gives -1,
    // while a plain cast would give 0 and mark the first button. At y = 60 the result is 1. Below
    // the last button the index runs past m_buttonCount and matches nothing in RedrawButts.
    m_hovered = int(std::floor((y - stripPy(buttonTopPx)) / stripPy(buttonPitchPx)));
    RedrawButts();
}

void WelcomeForm::ButtonsPic_MouseDown(int16_t, int16_t, double, double)
{
    // The press uses the index found by the last move, not its own position. The range test drops
    // presses above the first and below the last button.
    if (m_hovered >= 0 && m_hovered < m_buttonCount) {
        m_selected = m_hovered;
        RedrawButts();
    }
}

// Fills the list with two fixed rows, followed by the recent files. The number in a row's key
// tells openChosenRow what to do: "file-1" and "file-2" are the fixed rows, and "file3" is
// recentFiles[3].
void WelcomeForm::SetRecentFiles()
{
    tsSetupIconList(*NWFiles, 1.6);
    grid::CellStyle bold;
    QFont boldFont = NWFiles->font();
    boldFont.setBold(true);
    bold.font = boldFont;
    constexpr int captionColumn = 3;
    NWFiles->setCellStyle(
        tsAddIconListRow(*NWFiles, QStringLiteral("file-1"), txGetText(1941, 0), QStringLiteral("open")), captionColumn,
        bold);
    NWFiles->setCellStyle(
        tsAddIconListRow(*NWFiles, QStringLiteral("file-2"), txGetText(1941, 1), QStringLiteral("net")), captionColumn,
        bold);
    ClearFilesButt->setEnabled(false);
    for (int i = 0; i < recentFileSlots; ++i) {
        const QString& path = gProgram.recentFiles[size_t(i)];
        // The first unused slot ends the list, so entries after a gap would not be shown. The
        // clear button becomes enabled only when at least one file is listed.
        if (path == noRecentFile || path.isEmpty())
            break;
        ClearFilesButt->setEnabled(true);
        tsAddIconListRow(*NWFiles, QStringLiteral("file") + QString::number(i), glPathForDisplay(path, 70),
            QStringLiteral("doc_db"));
    }
    NWFiles->moveFirst();
}

void WelcomeForm::OpenButt_Click() { openChosenRow(); }

void WelcomeForm::NWFiles_RowActivated(int) { openChosenRow(); }

// Shared by the OK button and by row activation. The window is hidden only after a database has
// been opened; otherwise it stays up for another choice.
void WelcomeForm::openChosenRow()
{
    const QString key = iconListCurrentKey(*NWFiles);
    if (key.isEmpty())
        return;
    const int32_t n = suKeyNumber(key);
    bool opened = false;
    if (n == -2) {
        QString params;
        QString tag;
        opened = suOpenWizardPage(6, params, tag);
    } else if (n == -1) {
        // The range test keeps a key number without a matching slot from indexing recentFiles;
        // such a row opens nothing.
        opened = neOpenDb(QString());
    } else if (n >= 0 && n < recentFileSlots) {
        opened = neOpenDb(gProgram.recentFiles[size_t(n)]);
    }
    if (opened)
        databaseOpened();
}

void WelcomeForm::databaseOpened()
{
    // The flag is set before Hide, so that code running as a result of the hiding already finds
    // it.
    gProgram.activateMainWindow = true;
    Hide();
}

void WelcomeForm::ClearFilesButt_Click()
{
    suClearRecentFiles();
    // The rebuilt list loses its file rows, and SetRecentFiles also disables the clear button
    // again.
    SetRecentFiles();
}

void WelcomeForm::NewDBButt_Click(int16_t)
{
    const QString path
        = suSaveFileDialog(gProgram.dbFileFilter, txGetText(2905, 0), NewDBText(0)->Tag(), false);
    // The dialog reports cancelling by the word "cancel" in place of a path; the former path then
    // stays in both the Tag and the text.
    if (path == QLatin1String("cancel"))
        return;
    NewDBText(0)->setTag(path);
    SetNewDBText0();
}

// Only the visibility changes here. Text typed before the box was unticked stays in the password
// boxes, but NewDBOkButt_Click then ignores it.
void WelcomeForm::NewDBPassCheck_Click()
{
    const bool on = NewDBPassCheck->Value() == 1;
    NewLab(2)->setVisible(on);
    NewDBText(1)->setVisible(on);
    NewLab(4)->setVisible(on);
    NewDBText(2)->setVisible(on);
}

// Creates the database in steps that build on each other: check the password entries, copy the
// blank file, load it, set the password and then offer the first form. The entries are checked
// first, so a missing or mistyped password leaves no file behind.
void WelcomeForm::NewDBOkButt_Click()
{
    const bool withPassword = NewDBPassCheck->Value() == 1;
    const QString password = NewDBText(1)->Text();
    if (withPassword) {
        if (password.isEmpty()) {
            suMsgBox(txGetText(3215, 4), MsgBoxExclamation);
            return;
        }
        if (NewDBText(2)->Text() != password) {
            suMsgBox(txGetText(3215, 3), MsgBoxExclamation);
            suSafeSetFocus(NewDBText(2));
            return;
        }
    }
    QString path = NewDBText(0)->Tag();
    if (!copyBlankDatabase(path))
        return;
    Hide();
    neLoadDB(path);
    // The steps below work on the loaded database, so a nonzero gDbClosed after the load ends the
    // method; the window has been hidden by then.
    if (gDbClosed != 0)
        return;
    // The password goes to the first user record, as the value that userPasswordVerifier makes of
    // it and not as typed. The empty test protects users[0].
    if (withPassword && !gDatabase.users.empty()) {
        gDatabase.users[0].Password = userPasswordVerifier(password);
        (void)neSaveHeadOrTell(); // a refusal was told; the head stays in memory for the next save
    }
    // The flag holds only for the duration of the wizard call and is taken back at once, so that
    // forms made later are not treated as the first one.
    gDialogsState.newDbFirstForm = true;
    QString params;
    QString tag;
    suOpenWizardPage(wizardNewFormPage, params, tag);
    gDialogsState.newDbFirstForm = false;
    // The event comes last, after the wizard call has returned, so its actions meet the database
    // with whatever the user set up there.
    akOnEvent(QStringLiteral("on_new_database"), QString());
}

void WelcomeForm::qStartButt_Click(int16_t index)
{
    const QString edition = gProgram.appPath + gProgram.editionFolder;
    switch (index) {
    case 0:
        openDocument(edition + QStringLiteral("basics.pdf"));
        break;
    case 1:
        openDocument(edition + QStringLiteral("videos/index.html"));
        break;
    case 2:
        // The demo database is opened from the user's data folder, unlike the guide and the
        // videos, which come from the edition folder. The window stays up when it cannot be
        // opened.
        if (neOpenDb(suGetUserDataFolder() + QStringLiteral("demo.korva")))
            databaseOpened();
        break;
    case 3:
        openWebPageInBrowser(tutorialsPageAddress());
        break;
    default:
        break;
    }
}

void WelcomeForm::openDocument(const QString& path)
{
    // The lambda keeps its own copy of the path, so the message does not depend on the caller's
    // string still existing.
    winapi::shellOpen(
        path, [path](int) { suMsgBox(glFillPlaceholder(txGetText(2901, 2), path), MsgBoxExclamation); });
}

// The update page is read only from a secure address, so nobody on the way can fake it.
void WelcomeForm::UpdButt_Click()
{
    const QString address = updatePageAddress();
    // With an address that is not secure no request is made; the empty text then counts as a page
    // not accepted, and the user gets that message.
    showUpdateAnswer(isSecureWebAddress(address) ? ieWebPageGet(address, 0, QString()) : QString());
}

void WelcomeForm::TopPic_Click()
{
    QString category;
    suPickActionCommand(QString(), category);
}

namespace {

// The QPointer becomes null by itself when the form is deleted, so welcomeForm() then makes a new
// one instead of returning a dangling reference.
QPointer<WelcomeForm>& welcomeInstance()
{
    static QPointer<WelcomeForm> form;
    return form;
}

} // namespace

WelcomeForm& welcomeForm()
{
    QPointer<WelcomeForm>& form = welcomeInstance();
    if (!form) {
        form = new WelcomeForm;
        // The form has no parent to delete it. Qt runs this routine while the application object
        // is being destroyed, which is earlier than static destructors would act; if the form is
        // already gone, deleting null does nothing.
        qAddPostRoutine([] { delete welcomeInstance().data(); });
    }
    return *form;
}

void hideWelcomeWindow()
{
    // The pointer is read directly, because welcomeForm() would create a window merely to hide it.
    if (WelcomeForm* form = welcomeInstance())
        form->Hide();
}

// The order counts: Init tests m_docs to decide on the documents button, so LoadStudyDocs goes
// before it, and the strip and page are ready before Show brings the window up.
void showWelcomeWindow(const QString& word)
{
    WelcomeForm& form = welcomeForm();
    form.load();
    form.LoadStudyDocs();
    form.Init(word);
    form.Show(true, MainForm::loaded());
}

} // namespace korva
