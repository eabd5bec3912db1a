// The storage-rate dialog: the proposed rate, the typed rate rounded halves to even, refused rates, and the
// close box.
#include "popSave.h"
#include "DialogDriving.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::platform;
using namespace corvane::platform::testing;

namespace {
void type(popSave& dlg, const QString& text) { test::retype(test::box(dlg, "Text1"), text); }
void ok(popSave& dlg) { QTest::mouseClick(dlg.findChild<QPushButton*>("Command1"), Qt::LeftButton); }
} // namespace

TEST(popSave, ProposesTenForTheCustomProcessesAndNineElsewhere) {
    for (double kind : {1.0, 2.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0}) {
        run().ProcessState.element(PS::ProcessKind) = kind;
        popSave dlg;
        dlg.Form_Load();
        const QString expected = (kind == PK::CustomSiso || kind == PK::CustomMimo) ? "10" : "9";
        EXPECT_EQ(dlg.findChild<QLineEdit*>("Text1")->text(), expected) << kind;
        EXPECT_EQ(shell().StorageRate, expected.toShort());
        EXPECT_TRUE(dlg.findChild<QCheckBox*>("Check1")->isChecked());
    }
    popSave dlg;
    dlg.Form_Load();
    EXPECT_EQ(dlg.windowTitle(), "Save Simulation History");
    EXPECT_EQ(dlg.findChild<QLabel*>("Label3")->text(), "Storage Rate:  Every ");
    EXPECT_EQ(dlg.findChild<QLabel*>("Label4")->text(), "th   Sample");
    EXPECT_EQ(dlg.findChild<QCheckBox*>("Check1")->text(), "Reset Simulation clock to Zero");
    EXPECT_EQ(dlg.findChild<QPushButton*>("Command1")->text(), "&OK");
    // A client area of 3360 x 1320 twips; the OK button's lower edge (852 + 360) lies inside it.
    EXPECT_EQ(dlg.size(), QSize(224, 88));
    const QRect okRect = dlg.findChild<QPushButton*>("Command1")->geometry();
    EXPECT_LE(okRect.bottom(), dlg.height());
    dlg.show();
    test::screenshot(dlg);
}

TEST(popSave, OkTakesTheRoundedRateAndTheCheckBox) {
    struct Case {
        const char* typed;
        short rate;
    };
    // Rounded halves to even, with no range check inside 16 bits: a rate of 1 or less (stored as typed) writes a
    // row at every sample.
    for (const Case& c : {Case{"4.5", 4}, Case{"5.5", 6}, Case{"12", 12}, Case{" 7 ", 7}, Case{"32767", 32767},
                          Case{"0", 0}, Case{"0.4", 0}, Case{"-3", -3}, Case{"-32768", -32768}}) {
        shell().NextStoreTime = 55;
        popSave dlg;
        dlg.Form_Load();
        dlg.findChild<QCheckBox*>("Check1")->setChecked(false);
        type(dlg, c.typed);
        ok(dlg);
        EXPECT_EQ(shell().StorageRate, c.rate) << c.typed;
        EXPECT_FALSE(shell().ResetClockOnSave);
        EXPECT_EQ(shell().NextStoreTime, -1);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
}

// A rate beyond 16 bits, or a text that is not one whole number, is refused with the box's message.
TEST(popSave, ARateBeyondSixteenBitsOrNotANumberIsRefused) {
    for (const char* typed : {"32768", "1e9", "-32769", "32767.5", "abc", "12abc", "2,5,1", "1.2.3", ""}) {
        shell().NextStoreTime = 55;
        shell().ResetClockOnSave = false;
        popSave dlg;
        dlg.Form_Load();
        dlg.show();
        type(dlg, typed);
        QString text;
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
        ok(dlg);
        EXPECT_TRUE(text.startsWith("The value you entered for the Storage Rate is : ")) << typed;
        const bool number = QString::fromLatin1(typed).toDouble() != 0;
        EXPECT_EQ(text.endsWith("This is not a number."), !number) << typed;
        // Nothing taken; the box shows the stored rate again and the dialog stays open for another number.
        EXPECT_EQ(text.count(QStringLiteral("The value you entered")), 1) << typed;
        EXPECT_EQ(dlg.findChild<QLineEdit*>("Text1")->text(), QStringLiteral("9")) << typed;
        EXPECT_TRUE(dlg.isVisible()) << typed;
        EXPECT_EQ(shell().StorageRate, 9);
        EXPECT_EQ(shell().NextStoreTime, 55);
        EXPECT_FALSE(shell().ResetClockOnSave);
        type(dlg, "2");
        ok(dlg);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(shell().StorageRate, 2);
    }
}

// OK is the dialog's only button and its default: Enter in the rate box takes the rate as OK does.
TEST(popSave, EnterInTheRateBoxIsOk) {
    shell().NextStoreTime = 55;
    popSave dlg;
    dlg.Form_Load();
    dlg.show();
    EXPECT_TRUE(dlg.findChild<QPushButton*>("Command1")->isDefault());
    QLineEdit* rate = test::box(dlg, "Text1");
    test::retype(rate, "12");
    QTest::keyClick(rate, Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(shell().StorageRate, 12);
    EXPECT_EQ(shell().NextStoreTime, -1);
}

// The close box takes nothing from the dialog: the proposed rate, and NextStoreTime as it was (only OK resets
// it), so a recording resumes the row schedule it had.
TEST(popSave, TheCloseBoxKeepsTheProposedRateAndTheNextStoreTime) {
    run().ProcessState.element(PS::ProcessKind) = 7;
    shell().NextStoreTime = 55;
    shell().ResetClockOnSave = false;
    pushResponder("popSave", [](QWidget& w) {
        test::retype(test::box(w, "Text1"), "3");
        w.close();
    });
    popSave dlg;
    dlg.Form_Load();
    EXPECT_EQ(ShowModal(dlg), QDialog::Rejected);
    EXPECT_EQ(shell().StorageRate, 10);
    EXPECT_EQ(shell().NextStoreTime, 55);
    EXPECT_FALSE(shell().ResetClockOnSave);
}
