/*
 * Drives the shell's small dialogs as a user would and checks what they show, return and write.
 * For a modal window, a responder is queued under the window's name before the call that opens it;
 * it works on the open window and closes it, and the checks after the call read what it captured.
 * The other tests build a form, run Form_Load and look its children up by object name. Expected
 * sizes are converted from twips at 15 to the pixel, less a frame of 8 px across and 27 px down.
 * The speed dialog works on the shared ExecutionSpeed, so the tests that depend on its value set
 * it before loading the form.
 */
#include "AboutDialog.h"
#include "FormGeometry.h"
#include "OpenWebSite.h"
#include "Pictures.h"
#include "ProgramState.h"
#include "TestSupport.h"
#include "frmNomenclature.h"
#include "frmProcessLead.h"
#include "frmSpeed.h"

#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::platform;
using namespace corvane::platform::testing;

namespace {

// Built from the code point of the registered sign, so the comparison does not depend on the
// encoding of this source file.
const QString kReg = QString(QChar(0x00AE));

// What a responder saw of the about box before pressing OK.
struct AboutSeen {
    // Stays -1, which QTabWidget uses for no current tab, until a responder fills it in.
    int tab = -1;
    QString caption;
    QStringList tabs;
    QSize size;
};

// The returned responder keeps a reference to seen, which must therefore outlive the modal call,
// but its own copy of shot.
Responder lookAtAboutBox(AboutSeen& seen, const QString& shot) {
    return [&seen, shot](QWidget& w) {
        auto* tabs = w.findChild<QTabWidget*>("SSTab1");
        // A failed ASSERT returns from the lambda only, before the null pointer is used; the test
        // body itself runs on.
        ASSERT_NE(tabs, nullptr);
        seen.tab = tabs->currentIndex();
        seen.caption = w.windowTitle();
        for (int i = 0; i < tabs->count(); ++i)
            seen.tabs << tabs->tabText(i);
        seen.size = w.size();
        test::screenshot(w, shot);
        // The click comes last because it ends the dialog: everything of interest has to be read
        // while the box is still open.
        QTest::mouseClick(w.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    };
}

} // namespace

TEST(AboutDialog, OpensOnTheAskedTabAndClosesWithOK) {
    AboutSeen info, ack;
    pushResponder("AboutDialog", lookAtAboutBox(info, "info"));
    AboutDialog::ShowMoreInfoMsgBox();
    pushResponder("AboutDialog", lookAtAboutBox(ack, "ack"));
    AboutDialog::ShowAckMsgBox();

    EXPECT_EQ(info.tab, AboutDialog::MoreInformationTab);
    EXPECT_EQ(ack.tab, AboutDialog::AcknowledgementTab);
    EXPECT_EQ(info.caption, "About Corvane" + kReg);
    EXPECT_EQ(info.tabs, (QStringList{"Acknowledgement", " More Information"}));
    // 7020 x 5580 twips outside: 468 x 372 px less the nominal frame.
    EXPECT_EQ(info.size, QSize(460, 345));
}

TEST(AboutDialog, TabsCarryTheHeadingFramesAndContactText) {
    AboutDialog dlg;
    dlg.Form_Load();
    // The heading labels share one object name, so findChildren is needed to reach both; findChild
    // would give just one.
    const auto headings = dlg.findChildren<QLabel*>("lblHeading");
    ASSERT_EQ(headings.size(), 2);
    for (QLabel* h : headings) {
        EXPECT_TRUE(h->text().startsWith("Corvane" + kReg + " For Windows\n"));
        EXPECT_TRUE(h->font().bold());
    }
    EXPECT_EQ(dlg.findChild<QGroupBox*>("fraArchitects")->title(), "Corvane Architects: ");
    EXPECT_EQ(dlg.findChild<QGroupBox*>("fraBuilders")->title(), "Corvane Builders: ");
    EXPECT_EQ(dlg.findChild<QGroupBox*>("fraVexloZarkin")->title(), "Vexlo and Zarkin Architects:");
    auto* info = dlg.findChild<QPlainTextEdit*>("txtMoreInfo");
    EXPECT_TRUE(info->isReadOnly());
    EXPECT_TRUE(info->toPlainText().contains("short courses"));
    // At 96 pixels to the inch, 6.75 pt x 96 / 72 = 9 px.
    EXPECT_EQ(dlg.findChild<QLabel*>("Warning")->font().pixelSize(), 9); // 6.75 pt
    EXPECT_EQ(dlg.findChild<QPushButton*>("cmdOK")->text(), "&OK");
}

TEST(frmNomenclature, WindowFitsThePictureAndCentresOK) {
    frmNomenclature dlg;
    dlg.Form_Load();
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Nomenclature");
    auto* pic = dlg.findChild<PicturePanel*>("imgNomenclature");
    auto* ok = dlg.findChild<QPushButton*>("cmdOK");
    EXPECT_EQ(pic->geometry(), QRect(0, 0, 241, 206));
    // Client width = picture width (241 px), so that the frame cuts nothing of it; outer height = 3 x 375 + 3090
    // + 120 twips = 289 px.
    EXPECT_EQ(dlg.size(), QSize(241, 289 - 27));
    // The button height is the 375 twips of the sum above: 375 / 15 = 25 px, so the button starts
    // at 231.
    EXPECT_EQ(ok->y(), 206 + 25); // one button height under the picture
    // QRect::center() gives whole pixels while half of 241 is 120.5, hence the tolerance of one
    // pixel.
    EXPECT_NEAR(ok->geometry().center().x(), dlg.width() / 2.0, 1.0);
    test::screenshot(dlg);
}

// Enter closes a picture dialog: its Ok button is the default button.
TEST(PictureDialogs, EnterClosesThemThroughOk) {
    frmNomenclature nomenclature;
    frmProcessLead lead;
    // The casts give the list one element type, since the two forms are of different classes.
    for (QDialog* dlg : {static_cast<QDialog*>(&nomenclature), static_cast<QDialog*>(&lead)}) {
        // The key goes to the dialog and not to the button, so that it is the default-button
        // handling that closes it.
        pushResponder(dlg->objectName(), [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Return); });
        EXPECT_EQ(ShowModal(*dlg), QDialog::Accepted) << dlg->objectName().toStdString();
    }
}

TEST(frmProcessLead, ShowsTheNoteOnAPanelSizedByTheRule) {
    frmProcessLead dlg;
    dlg.Form_Load();
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Feed Forward Element");
    // 6135 / 15 = 409 and 3525 / 15 = 235, which leaves a client area of 401 x 208.
    EXPECT_EQ(dlg.size(), QSize(409 - 8, 235 - 27)); // 6135 x 3525 twips outside
    auto* panel = dlg.findChild<PicturePanel*>("image1");
    EXPECT_EQ(panel->pictureNumber(), frmProcessLead::kPicture);
    EXPECT_EQ(panel->size(), QSize(399, 192));
    auto* ok = dlg.findChild<QPushButton*>("cmdOk");
    EXPECT_EQ(ok->text(), "Ok");
    EXPECT_NEAR(ok->geometry().center().x(), dlg.width() / 2.0, 1.0);
    EXPECT_LE(ok->geometry().bottom(), dlg.height());
    test::screenshot(dlg);
}

TEST(OpenWebSite, OpensTheAddress) {
    OpenWebSite::OpenWebSite(OpenWebSite::kMakerWebSite);
    EXPECT_EQ(lastOpenedUrl(), QUrl(OpenWebSite::kMakerWebSite));
}

TEST(OpenWebSite, ReportsAMissingOrFailingBrowser) {
    struct Case {
        UrlOpenResult result;
        const char* message;
    } cases[] = {
        {UrlOpenResult::NoBrowser,
         "Could not find a web browser \non your system in order for Corvane to connect to the web."},
        {UrlOpenResult::Failed,
         "Corvane could not open \nthe web browser.  Please make sure\nyour web browser is working properly."},
    };
    for (const auto& c : cases) {
        // Has to be set before the call, which then meets this outcome instead of a successful
        // opening.
        setOpenUrlResult(c.result);
        // Fresh strings for each case: if no message box came up they would stay empty and the
        // comparisons below would fail.
        QString text, title;
        pushResponder(kMsgBox, [&](QWidget& w) {
            EXPECT_EQ(static_cast<QMessageBox&>(w).icon(), QMessageBox::Warning);
            // answerMsgBox builds a responder, which is run here at once on the same window; the
            // icon is checked first, while the box is still unanswered.
            answerMsgBox(MsgResult::OK, &text, &title)(w);
        });
        OpenWebSite::OpenWebSite("https://www.corvane.org/");
        EXPECT_EQ(text, c.message);
        EXPECT_EQ(title, "Corvane");
    }
}

namespace {
// Gives the index of the first checked option, or -1 when none is checked.
int checkedOption(const frmSpeed& dlg) {
    for (int k = 0; k < 5; ++k)
        if (dlg.option(k)->isChecked())
            return k;
    return -1;
}
} // namespace

TEST(frmSpeed, OpensOnThePresentSpeed) {
    // k = ExecutionSpeed - 1, nearest with halves to even; a speed outside 1 to 5 selects nothing.
    struct Case {
        // 3.5 gives k = 2.5, which rounds to the even 2; 4.5 gives 3.5, which rounds to 4. 0 and 6
        // give -1 and 5, both outside the options 0 to 4.
        double speed;
        int option;
    } cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {3.5, 2}, {4.5, 4}, {0, -1}, {6, -1}};
    for (const auto& c : cases) {
        shell().ExecutionSpeed = c.speed;
        // A new form for each row, so no option stays checked from the row before.
        frmSpeed dlg;
        dlg.Form_Load();
        EXPECT_EQ(checkedOption(dlg), c.option) << c.speed;
    }
}

TEST(frmSpeed, OKWritesTheChosenSpeedAndTheFrameWritesNothing) {
    shell().ExecutionSpeed = 4.0;
    {
        frmSpeed dlg;
        dlg.Form_Load();
        EXPECT_EQ(dlg.windowTitle(), "Execution Speed");
        pushResponder("frmSpeed", [&](QWidget& w) {
            test::screenshot(w);
            QTest::mouseClick(dlg.option(0), Qt::LeftButton);
            EXPECT_EQ(shell().ExecutionSpeed, 4.0); // nothing written before OK
            QTest::mouseClick(w.findChild<QPushButton*>("Command1"), Qt::LeftButton);
        });
        EXPECT_EQ(ShowModal(dlg), QDialog::Accepted);
        // Option 0 stands for speed 1. The next block relies on this value being left in place.
        EXPECT_EQ(shell().ExecutionSpeed, 1.0);
    }
    {
        frmSpeed dlg;
        dlg.Form_Load();
        pushResponder("frmSpeed", [&](QWidget& w) {
            QTest::mouseClick(dlg.option(4), Qt::LeftButton);
            w.close(); // the frame's close box
        });
        EXPECT_EQ(ShowModal(dlg), QDialog::Rejected);
        // Option 4 would have written 5, so the 1 from the block before shows that closing by the
        // frame discards the choice.
        EXPECT_EQ(shell().ExecutionSpeed, 1.0);
    }
    {
        // The focus starts on the present speed, so one Right arrow moves to the next one; Enter presses OK.
        shell().ExecutionSpeed = 4.0;
        frmSpeed dlg;
        dlg.Form_Load();
        pushResponder("frmSpeed", [&](QWidget& w) {
            EXPECT_EQ(w.focusWidget(), dlg.option(3));
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w)); // the arrow keys move the application's focus
            QTest::keyClick(dlg.option(3), Qt::Key_Right);
            EXPECT_EQ(checkedOption(dlg), 4);
            // The focus widget is asked for again because the arrow key has moved the focus away
            // from option 3.
            QTest::keyClick(w.focusWidget(), Qt::Key_Return);
        });
        EXPECT_EQ(ShowModal(dlg), QDialog::Accepted);
        EXPECT_EQ(shell().ExecutionSpeed, 5.0);
    }
    {
        // None selected: OK leaves the value.
        shell().ExecutionSpeed = 0.0;
        // Speed 0 matches no option, so the form opens with none checked and OK has no choice to
        // write.
        frmSpeed dlg;
        dlg.Form_Load();
        pushResponder("frmSpeed",
                      [&](QWidget& w) { QTest::mouseClick(w.findChild<QPushButton*>("Command1"), Qt::LeftButton); });
        ShowModal(dlg);
        EXPECT_EQ(shell().ExecutionSpeed, 0.0);
    }
}

// The resize must have no effect, which shows that the size is fixed and not just the initial one.
// The closing loop compares the gaps on both sides of options 1, 2 and 3, which covers all four
// gaps; one pixel is allowed for rounding to whole positions.
TEST(frmSpeed, FixedSizeWithCentredContents) {
    frmSpeed dlg;
    dlg.Form_Load();
    dlg.show();
    // 3480 x 2715 twips outside.
    EXPECT_EQ(dlg.size(), QSize(232 - 8, 181 - 27));
    dlg.resize(400, 300);
    EXPECT_EQ(dlg.size(), QSize(224, 154));
    auto* label = dlg.findChild<QLabel*>("Label1");
    auto* panel = dlg.findChild<QFrame*>("SSPanel1");
    auto* ok = dlg.findChild<QPushButton*>("Command1");
    EXPECT_EQ(label->text(), "The speed at which Corvane runs can be changed by clicking on one of the options below.");
    EXPECT_EQ(panel->x(), label->x());
    EXPECT_NEAR(label->geometry().center().x(), dlg.width() / 2.0, 1.0);
    EXPECT_NEAR(ok->geometry().center().x(), dlg.width() / 2.0, 1.0);
    // Five options evenly spaced across the panel.
    for (int k = 1; k < 4; ++k)
        EXPECT_NEAR(dlg.option(k + 1)->x() - dlg.option(k)->x(), dlg.option(k)->x() - dlg.option(k - 1)->x(), 1.0);
}
