// A window holding a rich-text box with formatted text, saved as a screenshot under the
// build folder.
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/testing/Driver.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace {

namespace drv = korva::ui::testing;

// The colour table's empty first entry is the automatic colour, so \cf1 is (200,0,0), \cf2 is
// (0,0,200) and \highlight3 is (255,255,0). The test searches the picture for exactly these
// values, so they must change together. The text also covers a Cyrillic font, a Unicode escape,
// bullets, numbering and each alignment.
constexpr const char* formatted =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Liberation Sans;}"
    "{\\f1\\froman\\fcharset0 Liberation Serif;}{\\f2\\fswiss\\fcharset204 Liberation Sans;}"
    "{\\f3\\fnil\\fcharset2 Symbol;}}"
    "{\\colortbl ;\\red200\\green0\\blue0;\\red0\\green0\\blue200;\\red255\\green255\\blue0;}"
    "\\viewkind4\\uc1\\pard\\qc\\f1\\fs32\\b Quarterly stock report\\b0\\par"
    "\\pard\\f0\\fs20 Plain, \\b bold\\b0 , \\i italic\\i0 , \\ul underlined\\ulnone , \\strike struck\\strike0 , "
    "x\\super 2\\nosupersub , H\\sub 2\\nosupersub O, \\up6 raised\\up0  and \\dn6 lowered\\dn0 .\\par"
    "\\cf1 Red text\\cf0  and \\highlight3 highlighted\\highlight0  and \\cf2\\fs28 big blue\\cf0\\fs20 .\\par"
    "\\f2\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2, \\'ec\\'e8\\'f0!\\f0  caf\\'e9 na\\'efve \\u8364?\\par"
    "{\\pntext\\f3\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf3\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li360 A bullet\\par"
    "{\\pntext\\f3\\'B7\\tab}Another bullet\\par"
    "\\pard{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta.}}\\fi-360\\li360 Numbered one\\par "
    "Numbered two\\par"
    "\\pard\\qr Right aligned\\par"
    "\\pard\\qj\\sl360\\slmult1 A justified paragraph at one and a half lines, long enough to wrap "
    "over more than one line so that the spacing shows.\\par}";

// The object names matter: the test looks the box up by the path "RichTextForm.SomeRTF", made of
// the form's name and the box's name.
class RichTextForm final : public korva::ui::Form {
public:
    RichTextForm()
    {
        setObjectName(QStringLiteral("RichTextForm"));
        setCaption(QStringLiteral("Rich text"));
        Move(0, 0, 7800, 5400);
        SomeRTF = new korva::richtext::RichTextBox(this);
        SomeRTF->setObjectName(QStringLiteral("SomeRTF"));
        // The box ends at 120 + 7440 = 7560 across and 120 + 4920 = 5040 down, within the form's
        // 7800 by 5400.
        SomeRTF->Move(120, 120, 7440, 4920);
    }

    korva::richtext::RichTextBox* SomeRTF{};
};

// Looks for one pixel of exactly this colour. Smoothed glyph edges are blended with the background
// and do not match, so the text must be large or heavy enough to have a fully coloured pixel.
bool shows(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour)
                return true;
        }
    }
    return false;
}

TEST(RichTextBoxScreenshot, FormattedTextShows)
{
    RichTextForm form;
    form.SomeRTF->setTextRTF(QString::fromLatin1(formatted));
    form.Show();
    // Pending events are handled before the picture is taken, so that the form has been laid out
    // and painted.
    drv::runEvents();
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/richtextbox.png");
    drv::screenshot(&form, path);
    EXPECT_TRUE(QFileInfo::exists(path));
    // The conversion to RGB32 makes every pixel opaque, as qRgb values are; otherwise the
    // comparison could fail on alpha alone.
    const QImage shot = drv::grab(form.SomeRTF).convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(shows(shot, qRgb(255, 255, 0))) << "the highlight";
    EXPECT_TRUE(shows(shot, qRgb(200, 0, 0))) << "the red text";
    EXPECT_TRUE(shows(shot, qRgb(0, 0, 200))) << "the blue text";
    // The lookup by name must give the very box the form created, not merely one of the same type.
    EXPECT_EQ(drv::find<korva::richtext::RichTextBox>(QStringLiteral("RichTextForm.SomeRTF")), form.SomeRTF);
}

} // namespace
