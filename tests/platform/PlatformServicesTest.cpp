#include "Fonts.h"
#include "Help.h"
#include "Look.h"
#include "Resources.h"
#include "SettingsStore.h"
#include "TestSupport.h"
#include "Twips.h"

#include <QFontInfo>
#include <QFrame>
#include <QRect>
#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::platform;

TEST(Resources, StringsAndPicturesByNumber) {
    EXPECT_EQ(resString(400), "Corvane");
    EXPECT_EQ(resString(1005), "Dynamic Matrix Control, DMC");
    EXPECT_TRUE(resString(99999).isEmpty());
    const PictureInfo* p = picture(100);
    ASSERT_NE(p, nullptr);
    const QPixmap pm = picturePixmap(100, 2.0);
    ASSERT_FALSE(pm.isNull());
    EXPECT_EQ(pm.width(), p->widthPx * 2); // rendered at nominal size x device pixel ratio
    EXPECT_TRUE(picturePixmap(99999).isNull());
    // Whole HIMETRIC: 32 px are 846.67, stored as 847.
    EXPECT_EQ(pictureHimetric(100).width(), 847.0);
}

TEST(SettingsStore, SavesReadsAndRemovesBySection) {
    const QString file = test::tempDir() + "/store.ini";
    {
        SettingsStore s(file);
        s.save("Corvane", "Recent Files", "File1", "/data/run1.txt");
        s.save("Corvane", "File Count", "Count", "1");
        s.sync();
    }
    SettingsStore s(file); // a second store on the same file reads what the first wrote
    EXPECT_TRUE(s.has("Corvane", "Recent Files", "File1"));
    EXPECT_EQ(s.get("Corvane", "Recent Files", "File1"), "/data/run1.txt");
    EXPECT_EQ(s.get("Corvane", "Recent Files", "File9", "none"), "none");
    s.removeSection("Corvane", "Recent Files");
    EXPECT_FALSE(s.has("Corvane", "Recent Files", "File1"));
    EXPECT_EQ(s.get("Corvane", "File Count", "Count"), "1");
}

TEST(SettingsStore, ProgramStoreUsesTheTestsOwnFile) {
    EXPECT_TRUE(settingsStore().filePath().startsWith(test::tempDir()));
}

TEST(Help, OpensAtTheContextOrTheContents) {
    ShowHelp(12345);
    EXPECT_EQ(lastHelpContext(), 12345);
    EXPECT_EQ(helpPageTitle(12345), helpPageTitle(0)); // unknown context: contents page
    closeHelp();
}

TEST(Geometry, ControlsArePlacedByTwipsEdges) {
    QFrame parent;
    auto* a = make<QFrame>(&parent, "picA", TwRect{0, 0, 1000, 300});
    auto* b = make<QFrame>(&parent, "picB", TwRect{1000, 0, 1000, 300});
    EXPECT_EQ(a->objectName(), "picA");
    EXPECT_EQ(a->geometry(), QRect(0, 0, 67, 20));
    EXPECT_EQ(b->geometry().left(), a->geometry().right() + 1); // no gap, no overlap
}

TEST(Fonts, PixelSizesFollowTheTable) {
    EXPECT_EQ(fonts::sansSerif(8.25).pixelSize(), 11);
    EXPECT_EQ(fonts::sansSerif(12).pixelSize(), 16);
    EXPECT_EQ(fonts::smallFonts().pixelSize(), 9);
    EXPECT_EQ(fonts::courierNew().pixelSize(), 14);
    EXPECT_EQ(fonts::symbolLetter('t'), QString::fromUtf8("τ"));
    EXPECT_EQ(fonts::symbolLetter('q'), QString::fromUtf8("θ"));
}

TEST(Screen, TestsSetTheScreenGeometry) {
    setScreenGeometry(QRect(0, 0, 800, 600));
    EXPECT_EQ(ScreenGeometry(), QRect(0, 0, 800, 600));
}
