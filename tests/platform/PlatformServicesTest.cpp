#include "EntryFocus.h"
#include "Fonts.h"
#include "Gauge.h"
#include "Help.h"
#include "InactivePainter.h"
#include "Look.h"
#include "MenuMnemonics.h"
#include "Resources.h"
#include "SettingsStore.h"
#include "Slider.h"
#include "TestSupport.h"
#include "Twips.h"

#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRect>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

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

// Out of memory a picture's pixmap (or its painter) cannot be made: the picture comes back null, nothing is drawn
// on a pixmap that is not there, and a widget whose painter cannot begin draws nothing. Here the pixmap is too
// large for any memory (its bytes overflow the largest image) and the painter is refused outside a paint event.
TEST(Resources, NothingIsDrawnWhereThePixmapOrPainterCannotBeMade) {
    const QSize tooLarge(1 << 20, 1 << 20);
    {
        test::MessageCatcher messages;
        EXPECT_TRUE(picturePixmap(100, tooLarge, 1.0).isNull());
        EXPECT_TRUE(picturePixmapFitted(100, tooLarge, 1.0).isNull());
        EXPECT_EQ(test::drawnWithoutAPainter(messages).join(QLatin1Char('\n')).toStdString(), "");
    }
    EXPECT_FALSE(picturePixmap(100, QSize(32, 32), 1.0).isNull()); // and the next one is made as usual

    Gauge gauge;
    gauge.resize(40, 120);
    Slider slider;
    slider.resize(200, 40);
    for (QWidget* w : std::initializer_list<QWidget*>{&gauge, &slider})
        EXPECT_EQ(test::drawingOnAnInactivePainter(*w).join(QLatin1Char('\n')).toStdString(), "")
            << w->metaObject()->className();
}

// Every axis-title picture holds its whole text: no ink on the picture's first or last pixel row (vertical
// titles) or column (horizontal ones). A clipped title would show a cut letter beside the chart.
TEST(Resources, AxisTitlesFitTheirPictures) {
    int checked = 0;
    for (int n = 1000; n < 5000; ++n) {
        const PictureInfo* p = picture(n);
        if (!p || !QString::fromLatin1(p->path).contains(QStringLiteral("ylabel")))
            continue;
        ++checked;
        const QImage img = picturePixmap(n).toImage();
        ASSERT_FALSE(img.isNull()) << n;
        const bool vertical = img.height() > img.width();
        const int along = vertical ? img.height() : img.width();
        const int across = vertical ? img.width() : img.height();
        for (int end : {0, along - 1}) {
            int ink = 0;
            for (int i = 0; i < across; ++i) {
                const QRgb c = vertical ? img.pixel(i, end) : img.pixel(end, i);
                if (qAlpha(c) > 128 && qGray(c) < 160)
                    ++ink;
            }
            EXPECT_EQ(ink, 0) << "picture " << n << (end == 0 ? " first" : " last") << " line";
        }
    }
    EXPECT_GE(checked, 20);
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
    ASSERT_NE(helpWindow(), nullptr);
    EXPECT_EQ(helpWindow()->windowTitle(), "Corvane Help") << "one title on the contents page";
    closeHelp();
}

TEST(Help, EveryContextABuiltWindowCallsHasItsOwnPage) {
    // 30 the gravity drained tanks window; 160 the controller and DMC design dialogs.
    for (int context : {30, 160}) {
        EXPECT_NE(helpPageTitle(context), helpPageTitle(0)) << context;
        EXPECT_EQ(helpCaption(context), "Corvane Help - " + helpPageTitle(context));
    }
    EXPECT_EQ(helpPageTitle(160), "Controller Design");
}

TEST(Help, UsableWhileAModalDialogRunsAndShownOverIt) {
    setScreenGeometry(QRect(0, 0, 1280, 1024));
    QDialog dialog;
    dialog.setObjectName("AskingDialog");
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setGeometry(700, 500, 320, 240);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);

    ShowHelp(160);
    QPointer<QWidget> help = helpWindow();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), "Corvane Help - Controller Design");
    // Comes up beside the dialog that asked for it (no room on its right: on its left), level with its top.
    EXPECT_FALSE(help->frameGeometry().intersects(dialog.frameGeometry()));
    EXPECT_LT(help->frameGeometry().right(), dialog.frameGeometry().left());
    EXPECT_NEAR(help->frameGeometry().top(), dialog.frameGeometry().top(), 8);

    // A dialog-type window, the transient of the modal dialog: the window manager keeps it above that dialog.
    EXPECT_EQ(help->windowType(), Qt::Dialog);
    ASSERT_NE(help->windowHandle(), nullptr);
    EXPECT_EQ(help->windowHandle()->transientParent(), dialog.windowHandle());

    // Keys reach it while the dialog runs: End scrolls the page to its foot.
    auto* browser = help->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    help->resize(300, 150);
    QApplication::processEvents();
    QScrollBar* bar = browser->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the page is longer than the window";
    ASSERT_EQ(bar->value(), 0);
    QTest::keyClick(help->windowHandle(), Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum()) << "the help window is blocked by the modal dialog";
    // Esc closes it; the dialog stays.
    QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(help && help->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(help.isNull());
    EXPECT_TRUE(dialog.isVisible());
    dialog.hide();
}

// Help beside the window that asked for it where the screen has room, else clear of its title bar and of the
// button row along its foot; always on the screen.
TEST(Help, StandsBesideTheAskerOrLeavesItsCaptionAndButtonsInSight) {
    setScreenGeometry(QRect(0, 0, 1280, 1024));
    struct Case {
        QRect asker;
        const char* where;
    };
    for (const Case& c :
         {Case{{100, 200, 400, 300}, "right"}, Case{{800, 200, 400, 300}, "left"}, Case{{420, 200, 800, 300}, "left"},
          Case{{100, 100, 1080, 700}, "over"}, Case{{0, 0, 1280, 1024}, "over"}, Case{{300, 850, 700, 120}, "above"}}) {
        SCOPED_TRACE(c.where);
        QDialog dialog;
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setGeometry(c.asker);
        dialog.show();
        ShowHelp(160);
        QPointer<QWidget> help = helpWindow();
        ASSERT_TRUE(help);
        const QRect h = help->frameGeometry(), d = dialog.frameGeometry();
        EXPECT_TRUE(QRect(0, 0, 1280, 1024).contains(h))
            << h.x() << "," << h.y() << " " << h.width() << "x" << h.height();
        const std::string where = c.where;
        if (where == "right" || where == "left") {
            EXPECT_FALSE(h.intersects(d));
            EXPECT_EQ(where == "right", h.left() > d.right());
        } else if (where == "over") {
            EXPECT_GE(h.top(), d.top() + 30) << "the caption in sight";
            EXPECT_LE(h.bottom(), d.bottom() - 50) << "the button row in sight";
            EXPECT_GE(h.height(), 200);
        } else {
            EXPECT_LT(h.bottom(), d.top());
            EXPECT_GE(h.height(), 200);
        }
        closeHelp();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dialog.hide();
    }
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
    EXPECT_EQ(fonts::smallFonts(6).pixelSize(), 8); // a caption a point smaller
    EXPECT_EQ(fonts::smallFonts(6).family(), fonts::smallFonts().family());
    EXPECT_EQ(fonts::courierNew().pixelSize(), 14);
    EXPECT_EQ(fonts::symbolLetter('t'), QString::fromUtf8("τ"));
    EXPECT_EQ(fonts::symbolLetter('q'), QString::fromUtf8("θ"));
}

// The end labels are drawn in a smaller font also when the slider's font is given in pixels (the windows' fonts
// are): no font of a negative size, and the labels show.
TEST(Slider, EndLabelsInAPixelSizedFont) {
    test::MessageCatcher messages;
    platform::Slider s;
    QFont f = s.font();
    f.setPixelSize(11);
    s.setFont(f);
    s.resize(60, 200);
    s.setRange(0, 100);
    s.setScale(0, 100);
    s.setEndLabels(QStringLiteral("0"), QStringLiteral("100"));
    const QImage img = s.grab().toImage();
    EXPECT_TRUE(messages.messages().isEmpty()) << messages.messages().join(QLatin1Char('\n')).toStdString();
    // The upper label's ink beside the top of the scale, left of the tick marks (found on a middle row).
    auto dark = [&img](int x, int y) { return qGray(img.pixel(x, y)) < 128; };
    int tickLeft = img.width();
    for (int y = img.height() / 4; y < img.height() / 2; ++y)
        for (int x = 0; x < tickLeft; ++x)
            if (dark(x, y))
                tickLeft = x;
    bool ink = false;
    for (int y = 0; y < 12 && !ink; ++y)
        for (int x = 0; x < tickLeft - 1 && !ink; ++x)
            ink = dark(x, y);
    EXPECT_TRUE(ink);
}

TEST(Screen, TestsSetTheScreenGeometry) {
    setScreenGeometry(QRect(0, 0, 800, 600));
    EXPECT_EQ(ScreenGeometry(), QRect(0, 0, 800, 600));
}

// A box that gets the focus by Tab, by a page change or from the program has its whole text selected, so a typed
// digit replaces the value; a click leaves the caret where it fell, and a window coming back leaves the box as it
// was. Delivered through the window, as the window system delivers keys and clicks.
TEST(EntryFocus, ABoxGivenTheFocusSelectsItsTextAsTabDoes) {
    QDialog dlg;
    auto* tabs = new QTabWidget(&dlg);
    tabs->setGeometry(0, 0, 300, 200);
    QLineEdit* first[2] = {};
    QLineEdit* second[2] = {};
    for (int p = 0; p < 2; ++p) {
        auto* page = new QWidget;
        first[p] = new QLineEdit(QStringLiteral("2.0"), page);
        first[p]->setGeometry(10, 10, 100, 22);
        second[p] = new QLineEdit(QStringLiteral("4.5"), page);
        second[p]->setGeometry(10, 40, 100, 22);
        tabs->addTab(page, QStringLiteral("Page %1").arg(p));
    }
    dlg.resize(320, 220);
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    QWindow* window = dlg.windowHandle();
    auto type3 = [window] { QTest::keyClick(window, Qt::Key_3); };

    // A click puts the caret at the end of "2.0": the digit goes after it.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      first[0]->mapTo(&dlg, QPoint(first[0]->width() - 4, first[0]->height() / 2)));
    ASSERT_EQ(QApplication::focusWidget(), first[0]);
    type3();
    EXPECT_EQ(first[0]->text(), QStringLiteral("2.03"));
    // Tab to the next box: its text is replaced.
    QTest::keyClick(window, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), second[0]);
    type3();
    EXPECT_EQ(second[0]->text(), QStringLiteral("3"));
    // A page change moves the focus into the new page's first box: its text is replaced.
    tabs->setCurrentIndex(1);
    ASSERT_EQ(QApplication::focusWidget(), first[1]);
    type3();
    EXPECT_EQ(first[1]->text(), QStringLiteral("3"));
    // The program puts the focus in a box: its text is replaced.
    second[1]->setFocus();
    type3();
    EXPECT_EQ(second[1]->text(), QStringLiteral("3"));
    // Back to the first page, whose box had the focus last: its text is replaced.
    second[0]->setText(QStringLiteral("4.5"));
    tabs->setCurrentIndex(0);
    ASSERT_EQ(QApplication::focusWidget(), second[0]);
    type3();
    EXPECT_EQ(second[0]->text(), QStringLiteral("3"));
}

// A window that opens with the focus in a box has the box's text selected, as after Tab, each time the program
// shows it; coming back to it from another window leaves the box as the user left it.
TEST(EntryFocus, AWindowOpensWithItsBoxsTextSelected) {
    for (const bool dialog : {false, true}) {
        SCOPED_TRACE(dialog ? "dialog" : "window");
        std::unique_ptr<QWidget> owned = dialog ? std::make_unique<QDialog>() : std::make_unique<QWidget>();
        QWidget& w = *owned;
        auto* first = new QLineEdit(QStringLiteral("70.0"), &w);
        first->setGeometry(10, 10, 100, 22);
        auto* second = new QLineEdit(QStringLiteral("9"), &w);
        second->setGeometry(10, 40, 100, 22);
        w.resize(200, 100);
        QWidget other;
        other.resize(100, 100);
        auto openWith = [&w](QLineEdit* box) {
            box->setFocus();
            w.show();
            w.activateWindow();
            return QTest::qWaitForWindowActive(&w);
        };
        auto type3 = [&w] { QTest::keyClick(w.windowHandle(), Qt::Key_3); };
        ASSERT_TRUE(openWith(second));
        ASSERT_EQ(QApplication::focusWidget(), second);
        type3();
        EXPECT_EQ(second->text(), QStringLiteral("3"));
        // Another window in front and back again: the caret stays where the user left it.
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        type3();
        EXPECT_EQ(second->text(), QStringLiteral("33"));
        // Closed and opened again with the focus in the first box: its text is selected.
        w.hide();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        ASSERT_TRUE(openWith(first));
        ASSERT_EQ(QApplication::focusWidget(), first);
        type3();
        EXPECT_EQ(first->text(), QStringLiteral("3"));
        w.hide();
    }
}

// A menu opened from the keyboard (Alt and its letter) and closed again leaves the box as the user left it: a
// wholly selected text is selected again, so a typed digit still replaces the value; a caret stays a caret.
TEST(EntryFocus, AMenuFromTheKeyboardLeavesTheBoxAsTheUserLeftIt) {
    for (const bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "wholly selected" : "caret at the end");
        QMainWindow w;
        QMenu* tasks = w.menuBar()->addMenu(QStringLiteral("&Tasks"));
        tasks->addAction(QStringLiteral("&Pause"));
        auto* box = new QLineEdit(QStringLiteral("60.0"));
        w.setCentralWidget(box);
        w.resize(300, 120);
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        box->setFocus(Qt::MouseFocusReason);
        if (whole)
            box->selectAll();
        else
            box->end(false);
        QTest::keyClick(w.windowHandle(), Qt::Key_T, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([tasks] { return tasks->isVisible(); }));
        QTest::keyClick(tasks, Qt::Key_Escape);
        if (QApplication::focusWidget() != box)
            QTest::keyClick(w.windowHandle(), Qt::Key_Escape);
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keyClick(w.windowHandle(), Qt::Key_5);
        EXPECT_EQ(box->text(), whole ? QStringLiteral("5") : QStringLiteral("60.05"));
    }
}

// The rule is one of reasons and of boxes: a spin box's own edit line follows its spin box.
TEST(EntryFocus, OnlyTheOtherReasonSelectsAndOnlyInPlainBoxes) {
    QLineEdit box;
    QSpinBox spin;
    QLineEdit* spinLine = spin.findChild<QLineEdit*>();
    ASSERT_NE(spinLine, nullptr);
    struct Case {
        Qt::FocusReason reason;
        bool selects;
    };
    for (const Case& c :
         {Case{Qt::OtherFocusReason, true}, Case{Qt::MouseFocusReason, false}, Case{Qt::ActiveWindowFocusReason, false},
          Case{Qt::PopupFocusReason, false}, Case{Qt::TabFocusReason, false}, Case{Qt::MenuBarFocusReason, false}}) {
        SCOPED_TRACE(c.reason);
        const QFocusEvent e(QEvent::FocusIn, c.reason);
        EXPECT_EQ(selectsOnFocus(box, e), c.selects);
        EXPECT_FALSE(selectsOnFocus(*spinLine, e));
        EXPECT_FALSE(selectsOnFocus(spin, e));
    }
    // A box that places its own caret keeps it.
    keepCaretOnFocus(box);
    EXPECT_FALSE(selectsOnFocus(box, QFocusEvent(QEvent::FocusIn, Qt::OtherFocusReason)));
}

// A menu's shown items keep the mnemonics their captions give, the first of two alike keeps its own; an item
// without one, or the second of two alike, takes the first free letter or digit, first letters of words first. A
// shown ampersand is no place for one; hidden items and separators take none.
TEST(MenuMnemonics, EveryShownItemGetsALetterOfItsOwn) {
    struct Item {
        const char* caption;
        bool visible;
        const char* after;
    };
    const Item items[] = {
        {"&File", true, "&File"},
        {"Save", true, "S&ave"},        // S is Save As's, the first free letter is its second
        {"&Save As", true, "&Save As"}, // its own, given by the caption
        {"A && B", true, "A && &B"},    // A is taken by Save, the shown ampersand is passed over
        {"Last 200 mins", true, "&Last 200 mins"},
        {"Last 2500 mins", true, "Last &2500 mins"}, // L taken: the first letter of the next word
        {"&Dist", true, "&Dist"},
        {"&Dog", true, "D&og"}, // the second D
        {"Hidden", false, "Hidden"},
        {"", true, ""},
    };
    QMenu menu;
    for (const Item& i : items) {
        QAction* a = menu.addAction(QString::fromUtf8(i.caption));
        a->setVisible(i.visible);
    }
    menu.addSeparator();
    giveMnemonics(menu.actions());
    for (int k = 0; k < static_cast<int>(std::size(items)); ++k)
        EXPECT_EQ(menu.actions().at(k)->text(), QString::fromUtf8(items[k].after)) << items[k].caption;
    EXPECT_TRUE(menu.actions().last()->isSeparator());
    // Given again, nothing moves.
    giveMnemonics(menu.actions());
    for (int k = 0; k < static_cast<int>(std::size(items)); ++k)
        EXPECT_EQ(menu.actions().at(k)->text(), QString::fromUtf8(items[k].after)) << items[k].caption;
    EXPECT_EQ(withoutMnemonic(QStringLiteral("Tom && &Jerry")), QStringLiteral("Tom && Jerry"));
}

// The rule runs as a menu opens: a caption set at run time has its mnemonic when the user sees it.
TEST(MenuMnemonics, AMenuOpeningGivesItsItemsTheirLetters) {
    QMenu menu;
    QAction* first = menu.addAction(QStringLiteral("Last 15 mins"));
    QAction* second = menu.addAction(QStringLiteral("Last 30 mins"));
    menu.popup(QPoint(0, 0));
    EXPECT_EQ(first->text(), QStringLiteral("&Last 15 mins"));
    EXPECT_EQ(second->text(), QStringLiteral("Last &30 mins"));
    menu.hide();
}
