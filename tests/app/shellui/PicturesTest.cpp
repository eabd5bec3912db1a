#include "Pictures.h"
#include "BitmapTransparency.h"
#include "InactivePainter.h"
#include "Resources.h"
#include "TestSupport.h"
#include "Twips.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using namespace corvane;

TEST(BitmapTransparency, PanelSizeRule) {
    // Int(himetric / 1.76491) + 1, hand-computed.
    struct Case {
        double himetric;
        int twips;
    } cases[] = {
        {6000, 3400},         // Int(3399.61) + 1
        {3000, 1700},         // Int(1699.80) + 1
        {0, 1},               // an empty picture still gets one twip
        {10557.1875, 5982},   // 399 px: Int(5981.71) + 1
        {5080, 2879},         // 192 px: Int(2878.33) + 1
        {1.76491 * 100, 101}, // exactly on a whole twip
    };
    for (const auto& c : cases)
        EXPECT_EQ(BitmapTransparency::PanelTwips(c.himetric), c.twips) << c.himetric;
}

TEST(BitmapTransparency, PanelSizeFromWholeHimetric) {
    // A picture's extent is whole HIMETRIC before the panel rule: 19 x 23 px are 503 x 609 (not 502.7 x 608.5),
    // so the panel is Int(285.00) + 1 = 286 by Int(345.06) + 1 = 346 twips (285 x 345 from the unrounded extent).
    // 15 px: 397 -> 225; 86 x 150 px: 2275 x 3969 -> 1290 x 2249.
    struct Case {
        int picture;
        int w, h;
    } cases[] = {{1201, 286, 346}, {1205, 286, 346}, {1505, 225, 225}, {2006, 1290, 2249}, {2007, 585, 375}};
    for (const auto& c : cases) {
        const QSizeF hm = platform::pictureHimetric(c.picture);
        EXPECT_EQ(BitmapTransparency::PanelTwips(hm.width()), c.w) << c.picture;
        EXPECT_EQ(BitmapTransparency::PanelTwips(hm.height()), c.h) << c.picture;
    }
}

TEST(BitmapTransparency, PanelTakesThePictureWithoutFrame) {
    QWidget host;
    auto* panel = make<PicturePanel>(&host, "image1", TwRect{150, 300, 600, 600});
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    BitmapTransparency::DrawTransparentBitmap(3540, *panel);
    EXPECT_EQ(panel->pictureNumber(), 3540);
    EXPECT_EQ(panel->frameShape(), QFrame::NoFrame);
    EXPECT_FALSE(panel->autoFillBackground());
    // 5982 x 2879 twips from (150, 300): edges at 10 and 409 px, 20 and 212 px.
    EXPECT_EQ(panel->geometry(), QRect(10, 20, 399, 192));

    // A number with no picture leaves the panel empty at its size.
    BitmapTransparency::DrawTransparentBitmap(9999, *panel);
    EXPECT_EQ(panel->pictureNumber(), 0);
    EXPECT_EQ(panel->geometry(), QRect(10, 20, 399, 192));
}

namespace {
// The rectangle of pixels with any ink.
QRect inkOf(const QImage& img) {
    QRect ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) != 0)
                ink |= QRect(x, y, 1, 1);
    return ink;
}
} // namespace

TEST(BitmapTransparency, PictureDrawnAtAnotherSizeKeepsItsProportionsAndScale) {
    // The model-row captions the process designers draw in their own boxes: made 138 x 18 for the controller
    // design dialog, shown 15 high and as wide as their words there. Each keeps the height and shape of its
    // writing (one letter height in every row) and lies whole inside its box.
    struct Case {
        int picture;
        int w, h;
    } cases[] = {{3511, 107, 15}, {3512, 116, 15}, {3513, 134, 15}, {3515, 76, 15}, {3516, 76, 15}, {3541, 91, 15}};
    for (const auto& c : cases) {
        const QRect nominal = inkOf(platform::picturePixmap(c.picture, 1.0).toImage());
        ASSERT_FALSE(nominal.isEmpty()) << c.picture;
        QWidget host;
        PicturePanel panel(&host);
        panel.setGeometry(0, 0, c.w, c.h);
        BitmapTransparency::DrawTransparentBitmap(c.picture, panel, QSize(c.w, c.h));
        QImage img(panel.size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        panel.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
        const QRect ink = inkOf(img);
        ASSERT_FALSE(ink.isEmpty()) << c.picture;
        // Evenly smaller only where the words are wider than the box (3512 and 3513), never below 85 %.
        const double scale = std::min({1.0, double(c.w) / (nominal.right() + 1), double(c.h) / nominal.height()});
        EXPECT_GE(scale, 0.85) << c.picture;
        EXPECT_NEAR(ink.width(), nominal.width() * scale, 2) << c.picture;
        EXPECT_NEAR(ink.height(), nominal.height() * scale, 2) << c.picture;
        EXPECT_TRUE(QRect(QPoint(0, 0), panel.size()).contains(ink)) << c.picture;
    }
}

TEST(Resources, EveryShellPictureRenders) {
    for (int n : {2016, 2017, 2018, 2019, 2020, 2021, 2022, 2023, 2026, 2030, 3004, 3540, 3550}) {
        const QPixmap pm = platform::picturePixmap(n);
        ASSERT_FALSE(pm.isNull()) << n;
        const auto* info = platform::picture(n);
        EXPECT_EQ(pm.size(), QSize(info->widthPx, info->heightPx)) << n;
        // Something is drawn: the picture is not one flat colour.
        const QImage img = pm.toImage();
        const QRgb first = img.pixel(info->widthPx / 2, info->heightPx / 2);
        bool varied = false;
        for (int y = 0; y < img.height() && !varied; y += 3)
            for (int x = 0; x < img.width() && !varied; x += 3)
                varied = img.pixel(x, y) != first;
        EXPECT_TRUE(varied) << n;
    }
}

// A picture panel or button whose painter cannot begin (as out of memory) draws nothing on it.
TEST(PictureButton, NothingIsDrawnWhereThePainterCannotBegin) {
    PicturePanel panel;
    panel.setPicture(3004);
    panel.resize(32, 32);
    PictureButton button;
    button.setPictures(2016, 2017);
    button.resize(134, 73);
    for (QWidget* w : std::initializer_list<QWidget*>{&panel, &button})
        EXPECT_EQ(test::drawingOnAnInactivePainter(*w).join(QLatin1Char('\n')).toStdString(), "")
            << w->metaObject()->className();
}

TEST(PictureButton, PressedPictureWhileAnyMouseButtonIsDown) {
    QWidget host;
    auto* b = make<PictureButton>(&host, "cmdExit", TwRect{0, 0, 2010, 390});
    b->setPictures(2022, 2023);
    host.show();
    QSignalSpy clicked(b, &PictureButton::clicked);
    QSignalSpy right(b, &PictureButton::rightReleased);

    EXPECT_EQ(b->currentPicture(), 2022);
    QTest::mousePress(b, Qt::LeftButton);
    EXPECT_EQ(b->currentPicture(), 2023);
    QTest::mouseRelease(b, Qt::LeftButton);
    EXPECT_EQ(b->currentPicture(), 2022);
    EXPECT_EQ(clicked.count(), 1);

    int pictureDuringSignal = 0;
    QObject::connect(b, &PictureButton::rightReleased, [&] { pictureDuringSignal = b->currentPicture(); });
    QTest::mousePress(b, Qt::RightButton);
    EXPECT_EQ(b->currentPicture(), 2023);
    QTest::mouseRelease(b, Qt::RightButton);
    EXPECT_EQ(right.count(), 1);
    EXPECT_EQ(pictureDuringSignal, 2023); // a menu popped up by the release sees the pressed picture
    EXPECT_EQ(b->currentPicture(), 2022);
    EXPECT_EQ(clicked.count(), 1); // the right button does not click
}

TEST(PictureButton, FocusedButtonCarriesAMarkThatShowsOnItsPicture) {
    // The four buttons of the main window, each with its own picture; focus given with the window, as it is
    // when the window opens, and moved on by Tab.
    QWidget host;
    host.resize(200, 300);
    struct Pic {
        const char* name;
        int normal, pressed;
        TwRect r;
    } pics[] = {{"cmdCaseStudies", 2016, 2017, {0, 0, 2010, 1095}},
                {"cmdCustomizeProcess", 2018, 2019, {0, 1095, 2010, 1095}},
                {"cmdDesignTools", 2020, 2021, {0, 2190, 2010, 1095}},
                {"cmdExit", 2022, 2023, {0, 3600, 2010, 390}}};
    std::vector<PictureButton*> buttons;
    for (const Pic& p : pics) {
        auto* b = make<PictureButton>(&host, p.name, p.r);
        b->setPictures(p.normal, p.pressed);
        buttons.push_back(b);
    }
    // The pictures without focus, taken before the window shows (the first button takes focus with it).
    std::vector<QImage> plainImages;
    for (PictureButton* b : buttons)
        plainImages.push_back(b->grab().toImage().convertToFormat(QImage::Format_RGB32));
    host.show();
    QApplication::setActiveWindow(&host);
    ASSERT_TRUE(host.isActiveWindow());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        PictureButton* b = buttons[i];
        const QImage& plain = plainImages[i];
        if (i == 0)
            b->setFocus(Qt::ActiveWindowFocusReason);
        else
            QTest::keyClick(buttons[i - 1], Qt::Key_Tab);
        ASSERT_TRUE(b->hasFocus()) << pics[i].name;
        const QImage marked = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Pixels of the two-pixel ring that differ strongly from the plain picture.
        const int in = PictureButton::kFocusInsetPx;
        int ring = 0, strong = 0;
        for (int y = in; y < plain.height() - in; ++y)
            for (int x = in; x < plain.width() - in; ++x) {
                const bool onRing =
                    x < in + 2 || y < in + 2 || x >= plain.width() - in - 2 || y >= plain.height() - in - 2;
                if (!onRing)
                    continue;
                ++ring;
                const QRgb a = plain.pixel(x, y), c = marked.pixel(x, y);
                const int d = std::max(
                    {std::abs(qRed(a) - qRed(c)), std::abs(qGreen(a) - qGreen(c)), std::abs(qBlue(a) - qBlue(c))});
                strong += d > 96;
            }
        EXPECT_GT(strong, ring * 2 / 5) << pics[i].name << ": " << strong << " of " << ring << " ring pixels";
    }
    corvane::test::screenshot(host);
}
