// A window with every control of the layer, saved as a screenshot under the build folder.
#include "platform/ui/Ui.h"
#include "platform/ui/testing/Driver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>

namespace korva::ui {
namespace {

namespace drv = korva::ui::testing;

// Builds its whole content in the constructor, so the window is complete before its first show.
// Every position given to Move is in twips, 15 to a pixel, counted from the corner of the
// control's parent.
class DemoForm final : public Form {
public:
    // The control array needs its owner and its name when it is made, so it is set up in the
    // initialiser list. Member 0 exists from then on; the others have to be loaded.
    DemoForm()
        : OptKind(this, QStringLiteral("OptKind"))
    {
        setObjectName(QStringLiteral("DemoForm"));
        setCaption(QStringLiteral("Controls"));
        // 9600 / 15 = 640 and 7200 / 15 = 480 pixels, the size the test expects of the grabbed
        // window.
        Move(0, 0, 9600, 7200);

        mnFile = new Menu(this);
        mnFile->setCaption(QStringLiteral("&File"));
        // The parent decides the level: a menu made on the form is one of its top menus, and this
        // one, made on mnFile, belongs under File.
        auto* open = new Menu(mnFile);
        open->setCaption(QStringLiteral("&Open..."));
        mnView = new Menu(this);
        mnView->setCaption(QStringLiteral("&View"));

        MainBar = new Toolbar(this);
        Icons = new ImageList(this);
        // The first entry names std::pair and so fixes the type for the bare braces after it. The
        // keys are how the toolbar, the tree and the list refer to these pictures later on.
        for (const auto& [key, color] : { std::pair { "new", Qt::darkGreen }, { "save", Qt::darkBlue }, { "find", Qt::darkRed } }) {
            QImage icon(16, 16, QImage::Format_ARGB32);
            icon.fill(color);
            Icons->Add(icon, QString::fromLatin1(key));
        }
        MainBar->setImageList(Icons);
        MainBar->AddButton(QStringLiteral("new"), {}, QStringLiteral("new"), 0, QStringLiteral("New"));
        MainBar->AddButton(QStringLiteral("save"), {}, QStringLiteral("save"));
        MainBar->AddButton(QStringLiteral("sep"), {}, {}, 3);
        MainBar->AddButton(QStringLiteral("find"), {}, QStringLiteral("find"), 1);
        // 450 twips are 30 pixels. The controls below start at 480 or lower, so the bar covers
        // none of them.
        MainBar->Move(0, 0, 9600, 450);

        NameLab = new Label(this);
        NameLab->setCaption(QStringLiteral("&Name:"));
        NameLab->Move(120, 570, 900, 285);
        NameText = new TextBox(this);
        NameText->setText(QStringLiteral("Quorvane"));
        NameText->Move(1050, 540, 2400, 315);
        PassText = new TextBox(this);
        PassText->setPasswordChar(QStringLiteral("*"));
        PassText->setText(QStringLiteral("secret"));
        PassText->Move(1050, 930, 2400, 315);
        NotesText = new TextBox(this);
        // Made multi-line before its text is set, so the line break goes straight to the editor
        // that can show two lines.
        NotesText->setMultiLine(true);
        NotesText->setText(QStringLiteral("First line\r\nSecond line"));
        NotesText->Move(1050, 1320, 2400, 705);

        KindFrame = new Frame(this);
        KindFrame->setCaption(QStringLiteral("Kind"));
        KindFrame->Move(3600, 480, 2700, 1545);
        // Member 0 starts out as a child of the form. From here on its position counts from the
        // frame's corner.
        OptKind(0)->setParent(KindFrame);
        OptKind(0)->setCaption(QStringLiteral("Text"));
        OptKind(0)->Move(150, 300, 2000, 285);
        // Needed because Qt hides a widget whenever its parent is changed.
        OptKind(0)->show();
        for (int16_t i = 1; i <= 2; ++i) {
            // A loaded member copies the design of member 0, so the captions and positions set
            // above must be in place before this loop.
            OptKind.Load(i)->setCaption(i == 1 ? QStringLiteral("Number") : QStringLiteral("Date"));
            // Only the place is given; the width stays the one copied from member 0. The tops are
            // 300 + 360 = 660 and 300 + 720 = 1020, which stay inside the frame's height of 1545.
            OptKind(i)->Move(150, 300 + i * 360);
            // A loaded member starts hidden, as any copy in a control array does.
            OptKind(i)->show();
        }
        OptKind(1)->setValue(true);
        ActiveCheck = new CheckBox(KindFrame);
        ActiveCheck->setCaption(QStringLiteral("Active"));
        ActiveCheck->setValue(1);
        ActiveCheck->Move(1500, 300, 1100, 285);

        ColorCombo = new ComboBox(this, 2);
        for (const char* c : { "Red", "Green", "Blue" })
            ColorCombo->AddItem(QString::fromLatin1(c));
        // Index 2 is the third item, "Blue", so the items have to be added first.
        ColorCombo->setListIndex(2);
        ColorCombo->Move(6450, 540, 3000, 315);
        FieldList = new ListBox(this);
        for (const char* f : { "Title", "Author", "Year", "Pages" })
            FieldList->AddItem(QString::fromLatin1(f));
        FieldList->setListIndex(1);
        FieldList->Move(6450, 930, 3000, 1095);

        Canvas = new PictureBox(this);
        Canvas->setBackColor(rgb(255, 255, 255));
        // The drawing happens here, before the window is ever shown. The box has to keep it and
        // paint it again later, or the screenshot would show an empty canvas.
        Canvas->setAutoRedraw(true);
        Canvas->Move(120, 2160, 3300, 2250);
        // The fill style and colour apply to what is drawn after them, so they come before the
        // circle. The test later looks for this very fill colour.
        Canvas->setFillStyle(0);
        Canvas->setFillColor(rgb(255, 220, 120));
        Canvas->Circle(1650, 1100, 700, rgb(200, 100, 0));
        Canvas->Line(150, 150, 3000, 1950, rgb(0, 0, 200));
        Canvas->Line(150, 1500, 900, 1950, rgb(0, 150, 0), LineKind::FilledBox);
        // Print writes at the current point, so the point is set just before it.
        Canvas->setCurrentX(150);
        Canvas->setCurrentY(150);
        Canvas->Print(QStringLiteral("Picture box"));
        // A child of the canvas, placed from the canvas's corner. It covers about 140 to 207
        // pixels across and 110 to 135 down, clear of the point the test samples.
        auto* inner = new Button(Canvas);
        inner->setCaption(QStringLiteral("Child"));
        inner->Move(2100, 1650, 1000, 375);

        Photo = new Image(this);
        QImage photo(64, 48, QImage::Format_RGB32);
        // The gradient stays inside the colour range of 0 to 255: the largest values are 63 * 4 =
        // 252 for red and 47 * 5 = 235 for green.
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixelColor(x, y, QColor(x * 4, y * 5, 160));
        // Lets the 64 by 48 pixel picture fill a box of 1300 by 1000 twips, about 87 by 67 pixels.
        Photo->setStretch(true);
        Photo->setPicture(photo);
        Photo->setBorderStyle(1);
        Photo->Move(3600, 2160, 1300, 1000);
        Oval = new Shape(this);
        Oval->setShape(2);
        Oval->setFillStyle(0);
        Oval->setFillColor(rgb(120, 200, 120));
        Oval->setBorderWidth(2);
        Oval->Move(5050, 2160, 1250, 1000);

        Folders = new TreeView(this);
        Folders->setImageList(Icons);
        // The root has to be added first, because the two children name it by its key.
        Folders->AddNode({}, Relation::Last, QStringLiteral("root1"), QStringLiteral("Library"), QStringLiteral("new"));
        Folders->AddNode(QStringLiteral("root1"), Relation::Child, QStringLiteral("subr2"), QStringLiteral("Books"), QStringLiteral("save"));
        Folders->AddNode(QStringLiteral("root1"), Relation::Child, QStringLiteral("subr3"), QStringLiteral("Films"), QStringLiteral("find"));
        // Comes after the nodes, as expandAll opens only the nodes present when it is called.
        // Without it the screenshot would show the root alone.
        Folders->expandAll();
        Folders->Move(6450, 2160, 3000, 1000);

        Records = new ListView(this);
        Records->setSmallIcons(Icons);
        Records->AddColumn(QStringLiteral("Title"), 1500);
        Records->AddColumn(QStringLiteral("Year"), 900, 1);
        // Column 0 holds the text given to AddItem; sub-item 1 fills the second column, the year.
        // Both columns exist by now.
        ListView::setSubItem(Records->AddItem(QStringLiteral("r1"), QStringLiteral("Dune"), QStringLiteral("save")), 1, QStringLiteral("1965"));
        ListView::setSubItem(Records->AddItem(QStringLiteral("r2"), QStringLiteral("Solaris"), QStringLiteral("save")), 1, QStringLiteral("1961"));
        Records->Move(3600, 3300, 2700, 1110);

        Pages = new TabStrip(this);
        Pages->AddTab(QStringLiteral("General"), QStringLiteral("gen"));
        Pages->AddTab(QStringLiteral("Fields"), QStringLiteral("fld"));
        Pages->AddTab(QStringLiteral("Views"), QStringLiteral("views"));
        Pages->Move(6450, 3300, 3000, 390);

        Zoom = new Slider(this);
        Zoom->setValue(6);
        Zoom->Move(6450, 3750, 2400, 450);
        Count = new UpDown(this);
        Count->Move(9000, 3750, 300, 420);

        Progress = new ProgressBar(this);
        Progress->setValue(65);
        Progress->Move(120, 4560, 6180, 300);
        Scroll = new ScrollBar(Qt::Horizontal, this);
        // The range comes before the value, so that 30 is set against a maximum of 100.
        Scroll->setMax(100);
        Scroll->setValue(30);
        Scroll->Move(6450, 4560, 3000, 255);

        OkButt = new Button(this);
        OkButt->setCaption(QStringLiteral("OK"));
        OkButt->setDefault(true);
        OkButt->Move(6900, 5100, 1200, 375);
        CancelButt = new Button(this);
        CancelButt->setCaption(QStringLiteral("Cancel"));
        CancelButt->setCancel(true);
        CancelButt->Move(8250, 5100, 1200, 375);

        SecTimer = new Timer(this);
        SecTimer->setInterval(1000);
    }

    // The pointers do not own anything: each control was made with a Qt parent, which deletes it
    // together with the window.
    Menu* mnFile {};
    Menu* mnView {};
    Toolbar* MainBar {};
    ImageList* Icons {};
    Label* NameLab {};
    TextBox* NameText {};
    TextBox* PassText {};
    TextBox* NotesText {};
    Frame* KindFrame {};
    // Held by value, so it is destroyed before the Form base deletes the child controls. Its
    // members can therefore outlive it for a moment, a case the control array allows for.
    ControlArray<OptionButton> OptKind;
    CheckBox* ActiveCheck {};
    ComboBox* ColorCombo {};
    ListBox* FieldList {};
    PictureBox* Canvas {};
    Image* Photo {};
    Shape* Oval {};
    TreeView* Folders {};
    ListView* Records {};
    TabStrip* Pages {};
    Slider* Zoom {};
    UpDown* Count {};
    ProgressBar* Progress {};
    ScrollBar* Scroll {};
    Button* OkButt {};
    Button* CancelButt {};
    Timer* SecTimer {};
};

TEST(Demo, AWindowWithEveryControlIsSavedAsAScreenshot)
{
    DemoForm form;
    form.Show();
    // Lets the pending show, layout and paint events run before the picture is taken.
    drv::runEvents();
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/ui_demo.png");
    drv::screenshot(&form, path);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(drv::grab(&form).size(), QSize(640, 480));
    // The canvas's drawing shows through the window at its place.
    const QPoint canvasCentre = form.Canvas->mapTo(&form, QPoint(form.Canvas->width() / 2, form.Canvas->height() / 2 + 20));
    // The sampled point is about (110, 95) in canvas pixels. The circle has its centre near (110,
    // 73) and a radius of about 47, so the point is inside the fill. The blue line passes almost
    // exactly through the centre, and the extra 20 pixels keep the sample off it.
    EXPECT_EQ(drv::pixel(&form, canvasCentre.x(), canvasCentre.y()), QColor(255, 220, 120));
    // A member loaded at run time counts among the form's controls like one made by hand.
    EXPECT_TRUE(form.Controls().contains(form.OptKind(2)));
    EXPECT_TRUE(form.Controls().contains(form.Canvas));
    // The path is the form's object name, a dot, and the array's name with the index in brackets.
    EXPECT_EQ(drv::find<OptionButton>(QStringLiteral("DemoForm.OptKind(2)")), form.OptKind(2));
}

} // namespace
} // namespace korva::ui
