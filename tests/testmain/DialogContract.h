#pragma once
// The contract every modal dialog keeps with its opener, over a table of openers: the close box acts as Cancel
// and hands nothing back, an unedited value comes back exactly after Done, a refused key beeps (as often as the
// dialog's rule says) and changes nothing, and a box that holds the focus as the dialog opens has its text selected.
// Each test binary lists the dialogs it links (dialogOpeners) and instantiates the suite; a new dialog joins by adding
// its row. A dialog without a numeric box (the implement dialog) gives its own edit for the close-box case and has no
// refused key.
#include "DialogDriving.h"
#include "OpeningFocus.h"

#include <QClipboard>
#include <QGuiApplication>

#include <functional>
#include <string>
#include <vector>

namespace corvane::test {

struct Opener {
    const char* name;
    QString dialog;
    QString box; // a numeric box on the page the opening shows (none: the dialog takes no typed numbers)
    std::function<void()> reset;
    std::function<void()> open;      // one opening with the responder already queued
    std::function<bool()> unchanged; // the caller's record holds what it passed in
    QString doneButton = QStringLiteral("DoneBtn");
    QString cancelButton = QStringLiteral("CancelBtn");
    std::function<void(QWidget&)> edit = {}; // a user's change other than typing into the box
    bool refusesKeys = true;                 // the box refuses a letter
    int refusedBeeps = 2;                    // the beeps of one refused key
};

// The binary's table, and what every opening starts from and leaves behind in the binary's own modules.
const std::vector<Opener>& dialogOpeners();
void beforeEachOpening();
void afterEachOpening();

inline std::string openerName(const ::testing::TestParamInfo<std::size_t>& i) { return dialogOpeners()[i.param].name; }

class DialogContract : public ::testing::TestWithParam<std::size_t> {
  protected:
    const Opener& row() const { return dialogOpeners()[GetParam()]; }
    void SetUp() override {
        beforeEachOpening();
        row().reset();
    }
    void TearDown() override { afterEachOpening(); }
    void open(platform::testing::Responder user) {
        platform::testing::pushResponder(row().dialog, std::move(user));
        row().open();
    }
};

// The close box, and Esc pressed in the dialog after an edit (Esc acts as Cancel, the close box's rule; an entry box
// keeps its own rule for the key), end the dialog and hand nothing back.
TEST_P(DialogContract, CloseBoxHandsNothingBack) {
    const Opener& r = row();
    for (const bool escape : {false, true}) {
        r.reset();
        open([&r, escape](QWidget& w) {
            if (r.edit)
                r.edit(w);
            else
                retype(box(w, r.box), QStringLiteral("7"));
            if (!escape) {
                closeBox(w);
                return;
            }
            QTest::keyClick(&w, Qt::Key_Escape);
            EXPECT_FALSE(w.isVisible()) << "Esc";
            if (w.isVisible())
                closeBox(w);
        });
        EXPECT_TRUE(row().unchanged()) << (escape ? "Esc" : "close box");
    }
}

TEST_P(DialogContract, UnchangedDoneHandsEveryValueBackExactly) {
    const QString done = row().doneButton;
    open([done](QWidget& w) {
        clickButton(w, done);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(row().unchanged());
}

// A fixed dialog: a close box but no minimise or maximise box, and a frame the user does not resize.
TEST_P(DialogContract, FixedCaptionWithoutMinimiseOrMaximiseBox) {
    open([](QWidget& w) {
        const Qt::WindowFlags f = w.windowFlags();
        EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
        EXPECT_EQ(w.minimumSize(), w.maximumSize());
        closeBox(w);
    });
}

TEST_P(DialogContract, RefusedKeyBeepsAndChangesNothing) {
    if (row().box.isEmpty())
        GTEST_SKIP() << "no numeric box";
    const QString name = row().box;
    const QString cancel = row().cancelButton;
    const int beepsWanted = row().refusedBeeps;
    if (!row().refusesKeys)
        GTEST_SKIP() << "no box that refuses keys";
    open([name, cancel, beepsWanted](QWidget& w) {
        QLineEdit* b = box(w, name);
        const QString before = b->text();
        const int beeps = platform::testing::beepCount();
        QTest::keyClick(b, Qt::Key_End);
        QTest::keyClicks(b, QStringLiteral("q"));
        EXPECT_EQ(platform::testing::beepCount() - beeps, beepsWanted);
        EXPECT_EQ(b->text(), before);
        clickButton(w, cancel);
    });
    EXPECT_TRUE(row().unchanged());
}

// Inside a number box the keyboard works as in any other box, and Esc is still the dialog's Cancel: select all then
// typing replaces the text, copy puts the text on the clipboard, Esc ends the dialog and hands nothing back.
TEST_P(DialogContract, KeysInsideANumberBox) {
    if (row().box.isEmpty())
        GTEST_SKIP() << "no numeric box";
    const QString name = row().box;
    open([name](QWidget& w) {
        QLineEdit* b = box(w, name);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_End);
        const QString before = b->text();
        const int beeps = platform::testing::beepCount();
        QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(b->selectedText(), before);
        QTest::keyClick(b, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), before);
        QTest::keyClicks(b, QStringLiteral("7"));
        EXPECT_EQ(b->text(), QStringLiteral("7"));
        EXPECT_EQ(platform::testing::beepCount(), beeps);
        QTest::keyClick(b, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible()) << "Esc in the box";
        if (w.isVisible())
            closeBox(w);
    });
    EXPECT_TRUE(row().unchanged());
}

// The box that holds the focus as the dialog opens has its whole text selected: the first key replaces it.
TEST_P(DialogContract, OpeningFocusSelectsTheBoxsText) {
    const QString cancel = row().cancelButton;
    QStringList faults;
    open([&faults, cancel](QWidget& w) {
        checkOpeningFocus(w, faults);
        clickButton(w, cancel);
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace corvane::test
