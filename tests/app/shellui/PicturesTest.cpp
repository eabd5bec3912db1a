#include "Pictures.h"
#include "BitmapTransparency.h"
#include "Resources.h"
#include "TestSupport.h"
#include "Twips.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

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
