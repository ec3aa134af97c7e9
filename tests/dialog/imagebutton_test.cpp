// The image button: where image, caption and focus rectangle go, how each
// state is drawn and the transparent mask colour, with bitmaps of the
// test's own (test_bitmaps.qrc).
#include "dialog/imagebutton.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <optional>

#include "support/window_wait.h"

namespace {

// ---- Layout ---------------------------------------------------------------

struct LayoutCase {
    const char* name;
    int flags;
    QSize client;
    QSize bitmap;
    ImageButtonLayout expected;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

constexpr LayoutRect kEmpty{};

const LayoutCase kLayoutCases[] = {
    // The main window's buttons: both centrings raised to the minimum 4, and
    // caption and focus areas that come out inverted.
    {"main_window_0x35",
     0x35,
     {31, 26},
     {25, 19},
     {{4, 4, 29, 23}, {35, 6, 25, 20}, {33, 4, 27, 22}}},
    {"image_top_left_0x01",
     0x01,
     {31, 26},
     {25, 19},
     {{6, 6, 31, 25}, {6, 31, 25, 20}, {4, 29, 27, 22}}},
    {"default_0x25", 0x25, {100, 30}, {25, 19}, {{6, 5, 31, 24}, {37, 6, 94, 24}, {35, 4, 96, 26}}},
    {"right_with_caption_left_0x07",
     0x07,
     {100, 30},
     {25, 19},
     {{69, 5, 94, 24}, {6, 6, 63, 24}, {4, 4, 65, 26}}},
    {"bottom_with_caption_above_0x09",
     0x09,
     {100, 60},
     {25, 19},
     {{6, 35, 31, 54}, {6, 6, 94, 29}, {4, 4, 96, 31}}},
    {"bottom_never_above_6", 0x08, {30, 20}, {25, 19}, {{6, 6, 31, 25}, kEmpty, kEmpty}},
    {"vcenter_wins_over_bottom", 0x0C, {100, 60}, {25, 19}, {{6, 20, 31, 39}, kEmpty, kEmpty}},
    {"vcenter_without_room_stays", 0x04, {100, 19}, {25, 19}, {{6, 6, 31, 25}, kEmpty, kEmpty}},
    {"vcenter_too_small_stays", 0x04, {100, 10}, {25, 19}, {{6, 6, 31, 25}, kEmpty, kEmpty}},
    {"hcenter", 0x10, {100, 30}, {25, 19}, {{37, 6, 62, 25}, kEmpty, kEmpty}},
    {"hcenter_without_room_stays", 0x10, {25, 30}, {25, 19}, {{6, 6, 31, 25}, kEmpty, kEmpty}},
    {"hcenter_overrides_right", 0x12, {100, 30}, {25, 19}, {{37, 6, 62, 25}, kEmpty, kEmpty}},
    {"double_arrow_0x35",
     0x35,
     {40, 26},
     {32, 19},
     {{4, 4, 36, 23}, {42, 6, 34, 20}, {40, 4, 36, 22}}},
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, places_image_caption_and_focus_area) {
    const LayoutCase& c = GetParam();
    const ImageButtonLayout got = LayoutImageButton(c.flags, c.client, c.bitmap);
    auto str = [](const LayoutRect& r) {
        return testing::PrintToString(std::vector<int>{r.left, r.top, r.right, r.bottom});
    };
    EXPECT_EQ(got.image, c.expected.image) << str(got.image);
    EXPECT_EQ(got.text, c.expected.text) << str(got.text);
    EXPECT_EQ(got.focus, c.expected.focus) << str(got.focus);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Drawing --------------------------------------------------------------

QImage Grab(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The test's bitmaps: an orange block with a dark outline, 25 by 19 like
// the main window's copy buttons, and a wider bar, 32 by 19; both on white.
constexpr int kBlockBitmap = 901;
constexpr int kWideBitmap = 902;

QImage Bitmap(int id) {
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

std::vector<QRgb> Expected(const QImage& bitmap, QColor mask) {
    return OpaquePixels(bitmap, bitmap, {0, 0}, mask);
}

// Whether every pixel of r's one-pixel border is black.
bool BlackRing(const QImage& img, const QRect& r) {
    for (int x = r.left(); x <= r.right(); ++x)
        if (img.pixel(x, r.top()) != qRgb(0, 0, 0) || img.pixel(x, r.bottom()) != qRgb(0, 0, 0))
            return false;
    for (int y = r.top(); y <= r.bottom(); ++y)
        if (img.pixel(r.left(), y) != qRgb(0, 0, 0) || img.pixel(r.right(), y) != qRgb(0, 0, 0))
            return false;
    return true;
}

// A button face colour that neither the bitmap nor the style's frame uses,
// so that whatever shows through the mask is plainly not the bitmap's white.
const QColor kFace(170, 200, 120);

class ImageButtonTest : public ::testing::Test {
   protected:
    void SetUp() override {
        QPalette pal = window.palette();
        pal.setColor(QPalette::Button, kFace);
        window.setPalette(pal);
        window.resize(220, 80);
        button = new QPushButton(&window);
        button->setGeometry(10, 10, 31, 26);
        other = new QPushButton(QStringLiteral("Başka"), &window);
        other->setGeometry(120, 10, 80, 26);
        btn.Attach(button);
        btn.SetLayoutFlags(0x35);
        ASSERT_TRUE(btn.SetBitmap(kBlockBitmap, Qt::white));
        window.show();
        window.activateWindow();  // no window manager on the test's X server
        ASSERT_TRUE(WaitForWindowActive(&window));
        other->setFocus();
        bitmap = Bitmap(kBlockBitmap);
        ASSERT_EQ(bitmap.size(), QSize(25, 19));
    }

    QPoint imageAt() const { return {btn.GetLayout().image.left, btn.GetLayout().image.top}; }

    // The button as it looks with no image loaded, in its current state.
    QImage bareGrab() {
        CImageButton bare;
        auto* plain = new QPushButton(&window);
        plain->setGeometry(button->geometry().translated(0, 40));
        plain->setEnabled(button->isEnabled());
        plain->setDown(button->isDown());
        bare.Attach(plain);
        bare.SetLayoutFlags(btn.GetLayoutFlags());
        plain->show();
        const QImage img = Grab(plain);
        delete plain;
        return img;
    }

    QWidget window;
    QPushButton* button = nullptr;
    QPushButton* other = nullptr;
    CImageButton btn;
    QImage bitmap;
};

TEST_F(ImageButtonTest, mask_colour_pixels_show_the_button_face_and_the_rest_the_bitmap) {
    const QImage shown = Grab(button);
    const QImage bare = bareGrab();
    int maskPixels = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            const QPoint p = imageAt() + QPoint(x, y);
            if (bitmap.pixelColor(x, y) == Qt::white) {
                ++maskPixels;
                ASSERT_EQ(shown.pixel(p), bare.pixel(p)) << x << "," << y;
                ASSERT_NE(shown.pixelColor(p), QColor(Qt::white)) << x << "," << y;
            } else {
                ASSERT_EQ(shown.pixel(p), bitmap.pixel(x, y)) << x << "," << y;
            }
        }
    EXPECT_GT(maskPixels, 100);
}

TEST_F(ImageButtonTest, the_mask_colour_given_is_the_one_made_transparent) {
    // Mask the block's outline instead of the white background.
    std::optional<QColor> outline;
    for (int x = 0; x < bitmap.width() && !outline; ++x)
        if (bitmap.pixelColor(x, 9) != Qt::white) outline = bitmap.pixelColor(x, 9);
    ASSERT_TRUE(outline);
    ASSERT_TRUE(btn.SetBitmap(kBlockBitmap, *outline));
    const QImage shown = Grab(button);
    const QImage bare = bareGrab();
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            const QPoint p = imageAt() + QPoint(x, y);
            if (bitmap.pixelColor(x, y) == *outline)
                ASSERT_EQ(shown.pixel(p), bare.pixel(p)) << x << "," << y;
            else
                ASSERT_EQ(shown.pixel(p), bitmap.pixel(x, y)) << x << "," << y;
        }
}

TEST_F(ImageButtonTest, a_missing_bitmap_drops_the_previous_image_and_leaves_the_frame) {
    EXPECT_EQ(btn.SetBitmap(4242, Qt::white), FALSE);
    EXPECT_FALSE(btn.IsLoaded());
    EXPECT_EQ(Grab(button), bareGrab());
}

struct StateCase {
    const char* name;
    bool down;
    bool enabled;
    bool focus;
    bool ringAlongItem;    // black frame along the whole button
    bool ringInsideFocus;  // black frame one pixel in (the pressed frame of a focused button)
};

const StateCase kStates[] = {
    {"normal", false, true, false, false, false},
    {"pressed", true, true, false, true, false},
    {"focused", false, true, true, true, false},
    {"focused_pressed", true, true, true, true, true},
    {"disabled", false, false, false, false, false},
    {"disabled_pressed", true, false, false, false, false},
};

void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class ImageButtonStateTest : public ImageButtonTest,
                             public ::testing::WithParamInterface<StateCase> {};

TEST_P(ImageButtonStateTest, frames_and_image_follow_the_state) {
    const StateCase& s = GetParam();
    const QImage normal = Grab(button);
    button->setEnabled(s.enabled);
    if (s.focus) {
        QTest::keyClick(other, Qt::Key_Tab);
        ASSERT_TRUE(button->hasFocus());
    }
    button->setDown(s.down);
    const QImage shown = Grab(button);
    const QRect r = button->rect();

    EXPECT_EQ(BlackRing(shown, r), s.ringAlongItem);
    EXPECT_EQ(BlackRing(shown, r.adjusted(1, 1, -1, -1)), s.ringInsideFocus);

    // Pressed moves the image one pixel right and down.
    const QPoint at = imageAt() + (s.down ? QPoint(1, 1) : QPoint(0, 0));
    const std::vector<QRgb> image = OpaquePixels(shown, bitmap, at, Qt::white);
    if (s.enabled) {
        EXPECT_EQ(image, Expected(bitmap, Qt::white));
    } else {
        // A grey copy of the same picture, in the same place as when enabled.
        EXPECT_NE(image, Expected(bitmap, Qt::white));
        for (QRgb c : image) ASSERT_LT(QColor(c).hsvSaturation(), 40) << std::hex << c;
        button->setDown(false);
        EXPECT_EQ(OpaquePixels(Grab(button), bitmap, imageAt(), Qt::white), image);
    }
    if (s.down || !s.enabled || s.focus) {
        EXPECT_NE(shown, normal);
    }
}

INSTANTIATE_TEST_SUITE_P(States, ImageButtonStateTest, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageButtonTest, focus_rectangle_goes_inside_the_frame_unless_caption_area_is_asked_for) {
    button->setGeometry(10, 10, 80, 40);
    // Reached with the keyboard, as styles show focus cues only then.
    QTest::keyClick(other, Qt::Key_Tab);
    ASSERT_TRUE(button->hasFocus());
    // With IBS_FOCUSTEXT and no caption the focus area is inverted: no
    // dotted rectangle, only the black frame.
    const QImage captionArea = Grab(button);
    // The choice of focus rectangle needs no new layout.
    btn.SetLayoutFlags(0x15);
    const QImage inner = Grab(button);

    const QRect focusRect = button->rect().adjusted(4, 4, -4, -4);
    int ringChanged = 0, ringPixels = 0;
    for (int y = 0; y < inner.height(); ++y)
        for (int x = 0; x < inner.width(); ++x) {
            const bool onRing =
                focusRect.contains(x, y) && !focusRect.adjusted(1, 1, -1, -1).contains(x, y);
            const bool changed = inner.pixel(x, y) != captionArea.pixel(x, y);
            if (onRing) {
                ++ringPixels;
                ringChanged += changed;
            } else if (!focusRect.contains(x, y)) {
                ASSERT_FALSE(changed) << "outside the focus rectangle at " << x << "," << y;
            }
        }
    EXPECT_GT(ringChanged, ringPixels / 2);
    EXPECT_TRUE(BlackRing(inner, button->rect()));
}

TEST_F(ImageButtonTest, layout_follows_resizing_and_new_bitmaps_not_new_flags) {
    EXPECT_EQ(btn.GetLayout(), LayoutImageButton(0x35, {31, 26}, {25, 19}));
    btn.SetLayoutFlags(0x01);
    EXPECT_EQ(btn.GetLayout(), LayoutImageButton(0x35, {31, 26}, {25, 19}));
    button->resize(40, 30);
    EXPECT_EQ(btn.GetLayout(), LayoutImageButton(0x01, {40, 30}, {25, 19}));
    btn.SetLayoutFlags(0x35);
    ASSERT_TRUE(btn.SetBitmap(kWideBitmap, Qt::white));
    EXPECT_EQ(btn.GetLayout(), LayoutImageButton(0x35, {40, 30}, {32, 19}));
    // And the picture is drawn where the new layout says.
    const QImage wide = Bitmap(kWideBitmap);
    EXPECT_EQ(OpaquePixels(Grab(button), wide, imageAt(), Qt::white), Expected(wide, Qt::white));
}

// The darkest pixels inside r: where the caption's strokes are.
QRect DarkBox(const QImage& img, const QRect& r) {
    QRect box;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (QColor(img.pixel(x, y)).lightness() < 90) box |= QRect(x, y, 1, 1);
    return box;
}

TEST_F(ImageButtonTest, caption_beside_the_image_moves_when_pressed_and_greys_when_disabled) {
    button->setGeometry(10, 10, 110, 40);
    btn.SetLayoutFlags(IBS_TEXT | IBS_VCENTER | IBS_FOCUSTEXT);
    ASSERT_TRUE(btn.SetBitmap(kBlockBitmap, Qt::white));
    button->setText(QStringLiteral("Kopyala"));
    const QRect area = btn.GetLayout().text.ToQRect();
    ASSERT_EQ(area, QRect(QPoint(37, 6), QPoint(103, 33)));

    const QRect normal = DarkBox(Grab(button), area);
    ASSERT_FALSE(normal.isEmpty());
    button->setDown(true);
    EXPECT_EQ(DarkBox(Grab(button), area.adjusted(0, 0, 1, 1)), normal.translated(1, 1));
    button->setDown(false);

    button->setEnabled(false);
    const QImage disabled = Grab(button);
    EXPECT_TRUE(DarkBox(disabled, area).isEmpty());
    button->setText(QString());
    EXPECT_NE(Grab(button).copy(area), disabled.copy(area));
}

// A screen of two device pixels a pixel shows the bitmap drawn at twice the
// size pixel for pixel, not the 1x one doubled; 1x shows the 1x one. Test
// 903 is a blue block at 1x and a blue and red checker of device pixels at
// 2x; the same test runs at QT_SCALE_FACTOR=2.
TEST_F(ImageButtonTest, device_pixels_show_the_bitmap_drawn_for_their_scale) {
    if (qgetenv("QT_SCALE_FACTOR") == "2") {
        ASSERT_EQ(button->devicePixelRatioF(), 2.0);
    }
    ASSERT_TRUE(btn.SetBitmap(903, Qt::white));
    // The layout is in pixels, the same at either scale.
    EXPECT_EQ(btn.GetLayout().image.right - btn.GetLayout().image.left, 8);
    EXPECT_EQ(btn.GetLayout().image.bottom - btn.GetLayout().image.top, 6);
    const QImage shown = Grab(button);
    const int scale = qRound(button->devicePixelRatioF());
    const QPoint at = imageAt() * scale;
    const QColor blue(0x20, 0x50, 0xC0), red(0xC0, 0x20, 0x20);
    // The block's inside, device pixel by device pixel.
    for (int y = 2; y < 4 * scale + 1; ++y)
        for (int x = 2; x < 6 * scale + 1; ++x) {
            const QColor want = scale == 2 && (x + y) % 2 != 0 ? red : blue;
            ASSERT_EQ(shown.pixelColor(at + QPoint(x, y)), want) << x << "," << y;
        }
    // The white frame around the block is masked at either scale.
    EXPECT_NE(shown.pixelColor(at), QColor(Qt::white));
}

TEST_F(ImageButtonTest, a_click_is_still_a_click) {
    QSignalSpy clicked(button, &QPushButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicked.count(), 2);
}

}  // namespace
