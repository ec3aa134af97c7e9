// The main window's three image buttons: the program's bitmaps where the
// layout puts them, and what a click on each does; and the window's icon.
#include <QIcon>

#include "dialog/imagebutton.h"
#include "support/dlg_fixture.h"
#include "window/shell.h"

namespace {

QImage Grab(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

QImage Bitmap(int id) {
    InitProgramResources();
    return QImage(QStringLiteral(":/bitmaps/%1.png").arg(id)).convertToFormat(QImage::Format_RGB32);
}

// The colours the grab shows where the bitmap's pixels not of colour mask
// land, with the image's top-left corner at `at`.
std::vector<QRgb> OpaquePixels(const QImage& grab, const QImage& bitmap, QPoint at, QColor mask) {
    std::vector<QRgb> out;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if (bitmap.pixelColor(x, y) != mask) out.push_back(grab.pixel(at + QPoint(x, y)));
    return out;
}

struct WindowButton {
    const char* name;
    int id;
    int bitmap;
    QSize size;
};

void PrintTo(const WindowButton& b, std::ostream* os) { *os << b.name; }

const WindowButton kWindowButtons[] = {
    {"copy_1_to_2", IDC_COPY12, IDB_COPY12, {25, 19}},
    {"swap", IDC_SWAP, IDB_SWAP, {32, 19}},
    {"copy_2_to_1", IDC_COPY21, IDB_COPY21, {25, 19}},
};

class MainWindowButton : public DlgTest, public ::testing::WithParamInterface<WindowButton> {};

// The image centred in the button (both centrings, caption area beside it),
// in its own colours wherever the bitmap is not white.
TEST_P(MainWindowButton, shows_its_bitmap_centred) {
    const WindowButton& b = GetParam();
    const QImage bitmap = Bitmap(b.bitmap);
    ASSERT_EQ(bitmap.size(), b.size);
    QWidget* button = item(b.id);
    const LayoutRect image = LayoutImageButton(IBS_TEXT | IBS_VCENTER | IBS_HCENTER | IBS_FOCUSTEXT,
                                               button->size(), bitmap.size())
                                 .image;
    EXPECT_EQ(OpaquePixels(Grab(button), bitmap, {image.left, image.top}, Qt::white),
              OpaquePixels(bitmap, bitmap, {0, 0}, Qt::white));
}

INSTANTIATE_TEST_SUITE_P(Buttons, MainWindowButton, ::testing::ValuesIn(kWindowButtons), RowName());

struct ClickCase {
    const char* name;
    int id;
    bool firstGetsSecond;  // the first calendar then shows the second date
    bool secondGetsFirst;  // the second calendar then shows the first date
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ImageButtonClick : public DlgTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ImageButtonClick, copies_or_swaps_the_dates) {
    const ClickCase& c = GetParam();
    const COleDateTime a = Date(2024, 3, 1), b = Date(2025, 7, 19);
    setDates(a, b);
    click(c.id);
    EXPECT_TRUE(calendarShows(0, c.firstGetsSecond ? b : a));
    EXPECT_TRUE(calendarShows(1, c.secondGetsFirst ? a : b));
}

INSTANTIATE_TEST_SUITE_P(Buttons, ImageButtonClick,
                         ::testing::Values(ClickCase{"copy_1_to_2", IDC_COPY12, false, true},
                                           ClickCase{"copy_2_to_1", IDC_COPY21, true, false},
                                           ClickCase{"swap", IDC_SWAP, true, true}),
                         RowName());

using WindowIconTest = DlgTest;

TEST_F(WindowIconTest, is_the_program_icon_in_two_sizes) {
    const QIcon icon = dlg->windowIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_TRUE(sizes.contains(QSize(48, 48)));
    const QImage small = icon.pixmap(32, 32).toImage();
    // Not an empty square: the page covers most of it.
    int opaque = 0;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) opaque += qAlpha(small.pixel(x, y)) == 255;
    EXPECT_GT(opaque, 32 * 32 / 2);
}

}  // namespace
