#include "Seams.h"
#include "AllocationFailure.h"
#include "Guarded.h"
#include "TestSupport.h"
#include "Ticker.h"

#include "Fonts.h"

#include <QAction>
#include <QCompleter>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

using namespace corvane::platform;
using namespace corvane::platform::testing;

TEST(Seams, MessageBoxTakesItsResponderAndReturnsTheAnswer) {
    QString text, title;
    pushResponder(kMsgBox, answerMsgBox(MsgResult::No, &text, &title));
    EXPECT_EQ(MsgBox("Save changes?", MsgButtons::YesNo, MsgIcon::Question), MsgResult::No);
    EXPECT_EQ(text, "Save changes?");
    EXPECT_EQ(title, "Corvane"); // the product name unless a title is given
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, nullptr, &title));
    MsgBox("x", MsgButtons::OK, MsgIcon::None, "Own title");
    EXPECT_EQ(title, "Own title");
}

// Enter takes the box's default button: the one the caller names, else the first.
TEST(Seams, EnterInAMessageBoxPressesItsDefaultButton) {
    struct Row {
        MsgButtons buttons;
        std::optional<MsgResult> defaultButton;
        MsgResult enter;
    };
    const Row rows[] = {
        {MsgButtons::YesNo, std::nullopt, MsgResult::Yes},
        {MsgButtons::YesNo, MsgResult::No, MsgResult::No},
        {MsgButtons::YesNoCancel, MsgResult::No, MsgResult::No},
        {MsgButtons::YesNoCancel, MsgResult::Cancel, MsgResult::Cancel},
        {MsgButtons::OKCancel, std::nullopt, MsgResult::OK},
    };
    // The box's caption has a close box only.
    pushResponder(kMsgBox, [](QWidget& w) {
        EXPECT_FALSE(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
        answerMsgBox(MsgResult::OK)(w);
    });
    MsgBox("Fixed");
    for (const Row& r : rows) {
        pushResponder(kMsgBox, pressEnterOnMsgBox());
        EXPECT_EQ(MsgBox("Delete?", r.buttons, MsgIcon::Question, QString(), nullptr, r.defaultButton), r.enter)
            << static_cast<int>(r.buttons);
    }
}

TEST(Seams, NestedDialogsTakeTheNextResponderInOrder) {
    std::vector<QString> order;
    // The outer dialog's Done opens a message box, which must take the second responder.
    pushResponder("OuterDialog", [&](QWidget& w) {
        order.push_back("outer");
        auto* done = w.findChild<QPushButton*>("DoneBtn");
        ASSERT_NE(done, nullptr);
        done->click();
    });
    pushResponder(kMsgBox, [&](QWidget& w) {
        order.push_back("inner");
        answerMsgBox(MsgResult::OK)(w);
    });
    QDialog dlg;
    dlg.setObjectName("OuterDialog");
    auto* done = new QPushButton("Done", &dlg);
    done->setObjectName("DoneBtn");
    QObject::connect(done, &QPushButton::clicked, &dlg, [&] {
        MsgBox("checked");
        dlg.accept();
    });
    EXPECT_EQ(ShowModal(dlg), QDialog::Accepted);
    EXPECT_EQ(order, (std::vector<QString>{"outer", "inner"}));
}

namespace {
// The box's frame centre lies on the window's within a pixel or two (whole-pixel rounding).
void expectCentredOver(const QWidget& box, const QWidget& window) {
    const QPoint off = box.frameGeometry().center() - window.frameGeometry().center();
    EXPECT_LE(off.manhattanLength(), 2) << box.objectName().toStdString() << " off by " << off.x() << ", " << off.y();
}
} // namespace

TEST(Seams, BoxesAreCentredOverTheWindowTheyBelongTo) {
    // A window on the screen and a window it owns that is not shown yet (an editor whose file fails to load
    // before it appears): the message belongs to the shown window, not to the hidden one's corner.
    QMainWindow shown;
    shown.setGeometry(220, 160, 420, 300);
    shown.show();
    QDialog hidden(&shown);
    hidden.setWindowFlags(Qt::Window);
    hidden.setGeometry(0, 0, 200, 100);
    pushResponder(kMsgBox, [&](QWidget& box) {
        expectCentredOver(box, shown);
        answerMsgBox(MsgResult::OK)(box);
    });
    MsgBox("The file (/nowhere/x.txt) cannot be found.", MsgButtons::OK, MsgIcon::None, QString(), &hidden);

    // Without an owner, a box or input box asked for inside a modal dialog belongs to that dialog.
    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.setGeometry(360, 260, 300, 200);
    modal.show();
    pushResponder(kMsgBox, [&](QWidget& box) {
        expectCentredOver(box, modal);
        answerMsgBox(MsgResult::OK)(box);
    });
    MsgBox("Out of range");
    pushResponder(kInputBox, [&](QWidget& box) {
        expectCentredOver(box, modal);
        typeIntoInputBox("1")(box);
    });
    InputBox("Enter a number", "Corvane");
    modal.hide();
}

// A modal dialog minimised (by a window manager that offers the button whatever the hints say), or its owner
// minimised while it runs, comes back at once with its owner: the program never ends up without a window.
TEST(Seams, AMinimisedModalDialogComesBackWithItsOwner) {
    QMainWindow owner;
    owner.setGeometry(220, 160, 420, 300);
    owner.show();
    QDialog dlg(&owner);
    dlg.setObjectName("Minimised");
    dlg.resize(200, 100);
    bool dialogBack = false, ownerBack = false, bothBack = false;
    pushResponder("Minimised", [&](QWidget& w) {
        w.setWindowState(Qt::WindowMinimized);
        dialogBack = !w.isMinimized() && w.isVisible();
        owner.setWindowState(Qt::WindowMinimized);
        ownerBack = !owner.isMinimized() && !w.isMinimized();
        // Both at once, as the window manager takes a dialog's whole group down.
        owner.setWindowState(Qt::WindowMinimized);
        w.setWindowState(Qt::WindowMinimized);
        bothBack = !owner.isMinimized() && !w.isMinimized() && w.isVisible();
        static_cast<QDialog&>(w).accept();
    });
    EXPECT_EQ(ShowModal(dlg), QDialog::Accepted);
    EXPECT_TRUE(dialogBack);
    EXPECT_TRUE(ownerBack);
    EXPECT_TRUE(bothBack);
    // Once the dialog has closed, the owner minimises as any window does.
    owner.setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(owner.isMinimized());
}

TEST(Seams, DialogsAreAtLeastAsWideAsTheirCaptionNeeds) {
    // A fixed-size dialog narrower than its caption is widened to it, keeping its height.
    // Controls placed without a layout move right by half the added width, staying centred.
    QDialog fixed;
    fixed.setObjectName("FixedDialog");
    fixed.setWindowTitle("Save Simulation History");
    fixed.setFixedSize(150, 88);
    auto* ok = new QPushButton("OK", &fixed);
    ok->setGeometry(45, 50, 60, 24);
    pushResponder("FixedDialog", [ok](QWidget& w) {
        EXPECT_GE(w.width(), corvane::fonts::captionWidthPx("Save Simulation History"));
        EXPECT_EQ(w.height(), 88);
        EXPECT_NEAR(ok->geometry().center().x(), w.width() / 2, 1);
        static_cast<QDialog&>(w).reject();
    });
    ShowModal(fixed);
    // An input box whose caption is long ("Corvane:  Enter Measurement Noise").
    const QString title = "Corvane:  Enter Measurement Noise";
    pushResponder(kInputBox, [&](QWidget& w) {
        EXPECT_GE(w.width(), corvane::fonts::captionWidthPx(title));
        typeIntoInputBox("", false)(w);
    });
    InputBox("Span", title);
    // The caption needs its text in the bold caption font plus the icon and the title-bar buttons.
    const int text = QFontMetrics(corvane::fonts::captionFont()).horizontalAdvance(title);
    EXPECT_GE(corvane::fonts::captionWidthPx(title), text + 16 + 3 * 20);
}

// Failures raised inside the seams; these helpers use no locals, as the failure-capturing macros need.
static void openUnexpectedBox() { MsgBox("nobody expects this"); }
static void openWrongDialog() {
    pushResponder("SomethingElse", cancelDialog());
    MsgBox("wrong one");
    clearResponders();
}
static MsgResult g_answer;
static void openUnexpectedYesNo() { g_answer = MsgBox("Quit?", MsgButtons::YesNo); }

TEST(Seams, UnexpectedOrWrongDialogFailsAtOnceInsteadOfBlocking) {
    EXPECT_NONFATAL_FAILURE(openUnexpectedBox(), "Unexpected dialog \"MsgBox\"");
    EXPECT_NONFATAL_FAILURE(openWrongDialog(), "expects \"SomethingElse\"");
    EXPECT_NONFATAL_FAILURE(openUnexpectedYesNo(), "Unexpected dialog");
    EXPECT_EQ(g_answer, MsgResult::No); // an unanswered Yes/No box counts as No
}

static void leaveDialogOpen() {
    QDialog dlg;
    dlg.setObjectName("Sticky");
    pushResponder("Sticky", [](QWidget&) {});
    EXPECT_EQ(ShowModal(dlg), QDialog::Rejected);
}

TEST(Seams, ResponderThatLeavesTheDialogOpenFails) {
    EXPECT_NONFATAL_FAILURE(leaveDialogOpen(), "still open after its responder");
}

TEST(Seams, InputBoxAnswerAndCancel) {
    QString prompt, title, def;
    pushResponder(kInputBox, typeIntoInputBox("42.5", true, &prompt, &title, &def));
    EXPECT_EQ(InputBox("Value?", "Corvane: Enter", "7"), "42.5");
    EXPECT_EQ(prompt, "Value?");
    EXPECT_EQ(title, "Corvane: Enter");
    EXPECT_EQ(def, "7");
    pushResponder(kInputBox, typeIntoInputBox("ignored", false));
    EXPECT_EQ(InputBox("Value?", QString(), "7"), QString());
}

TEST(Seams, PopupMenuReturnsTheChosenAction) {
    QMenu menu;
    menu.setObjectName("mnuPopup");
    QAction* a = menu.addAction("&Pause");
    QAction* b = menu.addAction("&Resume");
    pushResponder("mnuPopup", chooseMenuItem("Resume"));
    EXPECT_EQ(PopupMenu(menu, QPoint(10, 10)), b);
    pushResponder("mnuPopup", chooseMenuItem(QString()));
    EXPECT_EQ(PopupMenu(menu, QPoint(10, 10)), nullptr);
    (void)a;
}

TEST(Seams, FileChooserReturnsThePathOrEmpty) {
    const QString path = corvane::test::tempDir() + "/data.txt";
    pushResponder(kSaveFile, chooseFile(path));
    EXPECT_EQ(ChooseSaveFile(nullptr, "Save Data", "Text files (*.txt)"), path);
    pushResponder(kOpenFile, cancelDialog());
    EXPECT_EQ(ChooseOpenFile(nullptr, "Open"), QString());
}

TEST(Seams, BeepAndUrlAreRecordedNotPerformed) {
    Beep();
    Beep();
    OpenUrl(QUrl("https://example.org/"));
    EXPECT_EQ(beepCount(), 2);
    EXPECT_EQ(lastOpenedUrl(), QUrl("https://example.org/"));
}

TEST(Ticker, SuspendedWhileASeamIsOpen) {
    Ticker t;
    int ticks = 0;
    QObject::connect(&t, &Ticker::timeout, [&] { ++ticks; });
    EXPECT_FALSE(t.fire()); // disabled: no tick
    t.setEnabled(true);
    EXPECT_TRUE(t.fire());
    bool firedInside = true;
    bool openInside = false;
    pushResponder(kMsgBox, [&](QWidget& w) {
        openInside = SeamOpen();
        firedInside = t.fire();
        answerMsgBox(MsgResult::OK)(w);
    });
    MsgBox("paused");
    EXPECT_TRUE(openInside);
    EXPECT_FALSE(firedInside);
    EXPECT_FALSE(SeamOpen());
    EXPECT_TRUE(t.fire()); // runs again once the box has closed
    EXPECT_EQ(ticks, 2);
}

TEST(Ticker, ATickNeverNests) {
    Ticker t;
    t.setEnabled(true);
    int depth = 0, maxDepth = 0, calls = 0;
    QObject::connect(&t, &Ticker::timeout, [&] {
        ++calls;
        maxDepth = std::max(maxDepth, ++depth);
        t.fire(); // a re-entrant request is refused
        --depth;
    });
    t.fire();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(maxDepth, 1);
}

// A tick whose slot throws ends as any other tick: called directly, the exception reaches the caller and the next
// fire runs; run by the event loop, the error trap shows the exception's message and the timer fires again at its
// interval, so the window it drives goes on.
TEST(Ticker, ATickThatThrowsLeavesTheTimerFiring) {
    Ticker t;
    t.setEnabled(true);
    int ticks = 0, throwOn = 1;
    QObject::connect(&t, &Ticker::timeout, [&] {
        if (++ticks == throwOn)
            throw std::runtime_error("tick failed");
    });
    EXPECT_THROW(t.fire(), std::runtime_error);
    EXPECT_FALSE(t.isTicking());
    EXPECT_TRUE(t.fire());
    EXPECT_EQ(ticks, 2);

    QString text;
    expectMsgBox(&text);
    ticks = 0;
    t.setInterval(0);
    Ticker::setManualMode(false);
    for (int spins = 0; ticks < 3 && spins < 1000; ++spins)
        QCoreApplication::processEvents();
    Ticker::setManualMode(true);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(text, "Error # 5:tick failed");
}

// The 1 ms timer at full speed, on a fake clock: each row is how long the tick takes (in microseconds) and the
// delay the next tick is scheduled after. Ticks start 1 ms apart, start to start, so a short tick waits out the
// rest of the millisecond (rounded to the nearest); a tick that overruns by a few milliseconds has the ticks it
// held up start at once, one after the other, until the grid is caught up. Paced speeds keep the interval plus
// the pause after the end of the tick.
TEST(Ticker, FullSpeedTicksStartOneIntervalApart) {
    using namespace std::chrono;
    TickSchedule::Clock::time_point clock{};
    Ticker::setClock([&] { return clock; });
    Ticker t;
    t.setInterval(1);
    int pause = 0;
    t.setPacer([&] { return pause; });
    microseconds tickTakes{0};
    QObject::connect(&t, &Ticker::timeout, [&] { clock += tickTakes; });
    t.setEnabled(true);
    struct Row {
        int tickUs, pauseMs, delayMs;
    };
    // Each tick starts when the previous row's delay has passed (the timer fires on time here).
    const Row rows[] = {
        {300, 0, 1},   // starts at 0 on its grid point: 0.7 ms left of the millisecond rounds to 1
        {300, 0, 0},   // starts at 1.3 (grid point 1): ends at 1.6, 0.4 ms before the next point, rounds to 0
        {600, 0, 1},   // starts at 1.6 (grid point 2): ends at 2.2, 0.8 ms left: the grid does not drift
        {3000, 0, 0},  // starts at 3.2 and overruns to 6.2, 2.2 ms past the next point 4: it starts at once...
        {200, 0, 0},   // ...6.2 to 6.4 for point 4, then point 5 at once...
        {200, 0, 0},   // ...6.4 to 6.6, then point 6 at once...
        {200, 0, 0},   // ...6.6 to 6.8: point 7 is 0.2 ms ahead, rounded to 0...
        {200, 0, 1},   // ...6.8 to 7.0: caught up, point 8 is 1 ms ahead
        {200, 50, 51}, // speed 4: interval plus pause after the end of the tick
        {200, 0, 1},   // back to full speed: a new grid from this tick's start
    };
    for (const Row& r : rows) {
        tickTakes = microseconds(r.tickUs);
        pause = r.pauseMs;
        ASSERT_TRUE(t.fire());
        EXPECT_EQ(t.lastScheduledDelay(), r.delayMs) << r.tickUs << " us";
        clock += milliseconds(t.lastScheduledDelay()); // the timer fires when asked
    }
    Ticker::setClock(nullptr);
}

// The 1 ms grid after one hold-up of the event loop before the second tick (the timer fires that late), on a fake
// clock whose ticks take no time: 40.5 ms of clock hold 41 grid points. Each row is the hold-up, how many ticks
// then start at once (delay 0, one after the other) and how many of the 41 are lost, worked by hand from the grid.
// A hold-up of up to five intervals is caught up whole; a longer one is given up: one tick at once, then a new
// grid from it, never a burst.
TEST(TickSchedule, AHoldUpOfAFewIntervalsIsCaughtUpALongerOneDropped) {
    using namespace std::chrono;
    struct Row {
        int holdUpUs, atOnce, lost;
    };
    const Row rows[] = {
        {0, 0, 0},      {2200, 2, 0}, // tick 1 at 3.2 for point 1, points 2 and 3 at once; point 4 0.8 ms on, at 4.2
        {4800, 5, 0},                 // tick 1 at 5.8: points 2 to 5 at once, point 6 0.2 ms ahead rounds to at once
        {5000, 5, 0},                 // tick 1 at 6.0, five intervals late: points 2 to 6 at once
        {6200, 1, 5},   // tick 1 at 7.2 is 5.2 ms behind point 2: given up, tick 2 at once, then 8.2, 9.2 ...
        {8000, 1, 7},   // tick 1 at 9.0: tick 2 at once, then 10.0 ... 40.0
        {30000, 1, 29}, // tick 1 at 31.0: tick 2 at once, then 32.0 ... 40.0
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.holdUpUs);
        TickSchedule s;
        TickSchedule::Clock::time_point clock{};
        const auto end = clock + microseconds(40500);
        int ticks = 0, atOnce = 0;
        bool running = true; // still in the run of ticks at once right after the hold-up
        while (clock < end) {
            s.tickStarted(clock);
            ++ticks;
            const int delay = s.delayAfterTick(clock, 1, 0);
            if (ticks == 1) {
                EXPECT_EQ(delay, 1);
                clock += microseconds(r.holdUpUs);
            } else if (running && delay == 0) {
                ++atOnce;
            } else {
                running = false;
            }
            clock += milliseconds(delay);
        }
        EXPECT_EQ(atOnce, r.atOnce);
        EXPECT_EQ(41 - ticks, r.lost);
    }
}

// A thousand short ticks at full speed take one second of the clock (a 2 ms cycle would take two), with the timer
// firing 50 us late each time.
TEST(Ticker, FullSpeedRunsAThousandShortTicksASecond) {
    using namespace std::chrono;
    TickSchedule::Clock::time_point clock{};
    Ticker::setClock([&] { return clock; });
    Ticker t;
    t.setInterval(1);
    QObject::connect(&t, &Ticker::timeout, [&] { clock += microseconds(400); });
    t.setEnabled(true);
    const auto start = clock;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(t.fire());
        clock += milliseconds(t.lastScheduledDelay()) + microseconds(50);
    }
    EXPECT_NEAR(duration<double>(clock - start).count(), 1.0, 0.002);
    Ticker::setClock(nullptr);
}

// Every event the program's application delivers runs under the error trap: a command (a queued call, as a
// menu click's handler is reached through an event) that runs out of memory shows "Error # 7:Out of memory" and
// is given up, and the next event is handled as usual.
TEST(GuardedApplication, AnAllocationFailureInACommandBecomesAMessage) {
    ASSERT_NE(dynamic_cast<GuardedApplication*>(QCoreApplication::instance()), nullptr);
    QString text;
    expectMsgBox(&text);
    bool reachedEnd = false, nextRan = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            throw std::bad_alloc(); // as operator new reports an allocation it cannot make
            reachedEnd = true;
        },
        Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { nextRan = true; }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    EXPECT_FALSE(reachedEnd);
    EXPECT_TRUE(nextRan);
    EXPECT_EQ(text, "Error # 7:Out of memory");
}

namespace {
int failureLines = 0;
void countFailureLine(const char*) { ++failureLines; }
} // namespace

// An allocation that fails while a dialog's own widget handles a key (a line edit with its completer, as in a
// file chooser) ends that key's handling and nothing else: every allocation the key's handling makes fails in
// turn, and each time there is one message, or one line of the failure log, and the dialog takes keys after.
// When the message itself cannot be shown, the failure is one line of the log.
TEST(GuardedApplication, AnAllocationFailureWhileADialogsWidgetHandlesAKeyIsOneMessage) {
    setFailureLog(&countFailureLine);
    QDialog dialog;
    auto* box = new QLineEdit(&dialog);
    QCompleter completer(QStringList{QStringLiteral("alpha"), QStringLiteral("alpine"), QStringLiteral("beta")});
    completer.setCompletionMode(QCompleter::InlineCompletion);
    box->setCompleter(&completer);
    dialog.show();
    int failures = 0;
    for (long n = 0; n < 100000; ++n) {
        box->setText(QStringLiteral("al"));
        QString text;
        expectMsgBox(&text);
        failureLines = 0;
        QKeyEvent key(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, QStringLiteral("p"));
        bool failed = false;
        {
            corvane::test::FailingAllocation fail(n);
            QCoreApplication::sendEvent(box, &key);
            failed = fail.failed();
        }
        const int messages = text.isEmpty() ? 0 : 1;
        clearResponders();
        if (!failed)
            break; // the key was handled with every allocation it needs
        ++failures;
        EXPECT_EQ(messages + failureLines, 1) << "allocation " << n;
        if (messages)
            EXPECT_EQ(text, "Error # 7:Out of memory");
    }
    EXPECT_GT(failures, 0);
    box->setText(QStringLiteral("al"));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, QStringLiteral("p"));
    QCoreApplication::sendEvent(box, &key);
    EXPECT_TRUE(box->text().startsWith(QStringLiteral("alp"))) << box->text().toStdString();

    failureLines = 0;
    pushResponder(kMsgBox, [](QWidget&) { throw std::bad_alloc(); }); // the message box cannot be made
    EXPECT_FALSE(Guarded("cmdOpen_Click", [] { throw std::bad_alloc(); }));
    EXPECT_EQ(failureLines, 1);
    setFailureLog(nullptr);
}

TEST(Guarded, ReportsTheErrorNumberAndGivesUp) {
    QString text;
    expectMsgBox(&text);
    bool reachedEnd = false;
    EXPECT_FALSE(Guarded("cmdOpen_Click", [&] {
        throw AppError(53, "File not found");
        reachedEnd = true;
    }));
    EXPECT_FALSE(reachedEnd);
    EXPECT_EQ(text, "Error # 53:File not found");
    EXPECT_TRUE(Guarded("ok", [] {}));
}
