// The model picker and the model choice of the design-tools window.
#include "DesignToolsFixture.h"
#include "Help.h"
#include "ModelCodes.h"
#include "frmSelectModel.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

namespace corvane::test {
namespace {

using platform::MsgResult;
using platform::testing::answerMsgBox;
using platform::testing::kMsgBox;
using platform::testing::pushResponder;

const QString kPicker = QStringLiteral("frmSelectModel");

QCheckBox* family(QWidget& dlg, int i) { return dlg.findChild<QCheckBox*>(indexed("ProcessModel", i)); }
QCheckBox* deadTime(QWidget& dlg) { return dlg.findChild<QCheckBox*>(QStringLiteral("DeadTimeCheck")); }
QRadioButton* option(QWidget& dlg, bool steady) {
    return dlg.findChild<QRadioButton*>(steady ? QStringLiteral("OptSteadyState") : QStringLiteral("OptUnSteadyState"));
}
int checkedFamily(QWidget& dlg) {
    int found = -1;
    for (int i = 0; i < 6; ++i)
        if (family(dlg, i)->isChecked()) {
            EXPECT_EQ(found, -1) << "two families checked";
            found = i;
        }
    return found;
}
void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(6, b->height() / 2)); }

class SelectModel : public DesignToolsFixture {
  protected:
    // Opens the picker on the current code; the responder acts on it.
    void pick(platform::testing::Responder act) {
        pushResponder(kPicker, std::move(act));
        w->SelectModel();
        EXPECT_EQ(platform::testing::pendingResponders(), 0);
    }
};

// Every code opens with its family box, dead-time box and data-shape option, and Done hands it back.
// (Codes 13 and 14: the integrating family with "Process data has 2 periods of constant CO".)
TEST_F(SelectModel, EveryCodeRoundTrips) {
    struct Row {
        int code, family;
        bool forcedZero, steady;
    };
    const Row rows[] = {{1, 0, true, true},   {2, 0, false, true},  {3, 3, true, true},  {4, 3, false, true},
                        {5, 1, true, true},   {6, 1, false, true},  {7, 2, true, true},  {8, 2, false, true},
                        {9, 4, true, true},   {10, 4, false, true}, {11, 5, true, true}, {12, 5, false, true},
                        {13, 5, true, false}, {14, 5, false, false}};
    open();
    for (const Row& r : rows) {
        designTools().ModelOrder = static_cast<short>(r.code);
        pick([&](QWidget& dlg) {
            EXPECT_EQ(checkedFamily(dlg), r.family) << r.code;
            EXPECT_EQ(deadTime(dlg)->isChecked(), r.forcedZero) << r.code;
            EXPECT_EQ(option(dlg, true)->isChecked(), r.steady) << r.code;
            EXPECT_EQ(option(dlg, true)->isVisibleTo(&dlg), r.family == 5) << r.code;
            EXPECT_EQ(w->equationPicture(), *ModelCodes::equationPicture(r.code)) << r.code;
            clickButton(dlg, QStringLiteral("DoneBtn"));
        });
        EXPECT_EQ(designTools().ModelOrder, r.code);
        EXPECT_EQ(w->SteadyState, r.steady) << r.code;
        EXPECT_EQ(w->equationPicture(), *ModelCodes::equationPicture(r.code));
    }
}

// Opening with 14: "FOPDT Integrating", a clear dead-time box and the second option, both options shown;
// Done without changes returns 14 and SteadyState false.
TEST_F(SelectModel, IntegratingLayoutWithTwoPeriods) {
    open();
    designTools().ModelOrder = 14;
    pick([&](QWidget& dlg) {
        EXPECT_TRUE(family(dlg, 5)->isChecked());
        EXPECT_FALSE(deadTime(dlg)->isChecked());
        EXPECT_TRUE(option(dlg, false)->isChecked());
        EXPECT_TRUE(option(dlg, true)->isVisibleTo(&dlg));
        EXPECT_TRUE(option(dlg, false)->isVisibleTo(&dlg));
        EXPECT_NEAR(form::outerRectTw(dlg).H, 4740, 15);
        screenshot(dlg, QStringLiteral("integrating"));
        clickButton(dlg, QStringLiteral("DoneBtn"));
    });
    EXPECT_EQ(designTools().ModelOrder, 14);
    EXPECT_FALSE(w->SteadyState);
    // Codes 13 and 14 are never handed to the library: it keeps the last least-squares code.
    EXPECT_EQ(libraryLog().setkmod.back(), 2.0);
}

// Opening with 2: the compact layout, the FOPDT equation on the window; a few previews and Cancel give 2 back
// and its picture again.
TEST_F(SelectModel, CompactLayoutPreviewsAndCancel) {
    frmZarkin& z = open();
    pick([&](QWidget& dlg) {
        EXPECT_FALSE(option(dlg, true)->isVisibleTo(&dlg));
        EXPECT_NEAR(form::outerRectTw(dlg).H, 4470, 15);
        EXPECT_EQ(z.equationPicture(), 1002);
        screenshot(dlg, QStringLiteral("compact"));
        click(family(dlg, 1));
        EXPECT_EQ(z.equationPicture(), 1006);
        click(deadTime(dlg));
        EXPECT_EQ(z.equationPicture(), 1005);
        click(family(dlg, 5));
        EXPECT_EQ(z.equationPicture(), 1052);
        EXPECT_EQ(checkedFamily(dlg), 5);
        EXPECT_TRUE(option(dlg, true)->isVisibleTo(&dlg));
        EXPECT_NEAR(form::outerRectTw(dlg).H, 4740, 15);
        clickButton(dlg, QStringLiteral("CancelBtn"));
    });
    EXPECT_EQ(designTools().ModelOrder, 2);
    EXPECT_EQ(z.equationPicture(), 1002);
    EXPECT_TRUE(z.SteadyState);
}

// The close box acts as Cancel.
TEST_F(SelectModel, CloseBoxIsCancel) {
    frmZarkin& z = open();
    pick([&](QWidget& dlg) {
        click(family(dlg, 2));
        dlg.close();
    });
    EXPECT_EQ(designTools().ModelOrder, 2);
    EXPECT_EQ(z.equationPicture(), 1002);
}

// Done with no family checked says so and the picker stays open.
TEST_F(SelectModel, DoneWithNothingChecked) {
    open();
    pick([&](QWidget& dlg) {
        click(family(dlg, 0)); // clears the only checked box
        EXPECT_EQ(checkedFamily(dlg), -1);
        QString text;
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
        clickButton(dlg, QStringLiteral("DoneBtn"));
        EXPECT_EQ(text, QStringLiteral("No model has been selected.  Please \nselect a model and click done."));
        EXPECT_TRUE(dlg.isVisible());
        click(family(dlg, 3));
        clickButton(dlg, QStringLiteral("DoneBtn"));
    });
    EXPECT_EQ(designTools().ModelOrder, 4);
}

// Codes 11 and 12 put the tuning tabs on tab 0 with "DMC Tuning" disabled; other codes enable it.
TEST_F(SelectModel, IntegratingCodesDisableTheDMCTab) {
    frmZarkin& z = open();
    QTabWidget* tabs = z.tuningTab();
    tabs->setCurrentIndex(2);
    pick([&](QWidget& dlg) {
        click(family(dlg, 5));
        clickButton(dlg, QStringLiteral("DoneBtn"));
    });
    EXPECT_EQ(designTools().ModelOrder, 12);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_FALSE(tabs->isTabEnabled(2));
    pick([&](QWidget& dlg) {
        click(family(dlg, 1));
        clickButton(dlg, QStringLiteral("DoneBtn"));
    });
    EXPECT_EQ(designTools().ModelOrder, 6);
    EXPECT_TRUE(tabs->isTabEnabled(2));
}

// ApplyModelChoice hands codes 1 to 12 to the library, never 13 or 14, and the unchanged code for 0.
TEST_F(SelectModel, ApplyModelChoiceTellsTheLibrary) {
    frmZarkin& z = open();
    for (int code = 0; code <= 15; ++code) {
        libraryLog().setkmod.clear();
        const short before = designTools().ModelOrder;
        z.ApplyModelChoice(code);
        if (ModelCodes::isGraphical(code)) {
            EXPECT_TRUE(libraryLog().setkmod.empty()) << code;
        } else {
            ASSERT_EQ(libraryLog().setkmod.size(), 1u) << code;
            EXPECT_EQ(libraryLog().setkmod[0], ModelCodes::isCode(code) ? code : before) << code;
        }
        EXPECT_EQ(designTools().ModelOrder, ModelCodes::isCode(code) ? code : before) << code;
    }
}

TEST_F(SelectModel, HelpAndNomenclature) {
    frmZarkin& z = open();
    pick([&](QWidget& dlg) {
        QTest::mouseClick(dlg.findChild<QWidget*>(QStringLiteral("cmdHelp")), Qt::LeftButton);
        EXPECT_EQ(platform::lastHelpContext(), 290);
        platform::ShowHelp(0);
        QTest::keyClick(dlg.findChild<QWidget*>(QStringLiteral("DoneBtn")), Qt::Key_F1);
        EXPECT_EQ(platform::lastHelpContext(), 290) << "F1 opens the picker's page as well";
        EXPECT_TRUE(platform::helpPageTitle(290).contains(QStringLiteral("Selecting")));
        // The page names the picker's boxes by their captions: each model form and the dead-time box, which
        // forces the dead time to zero.
        ASSERT_NE(platform::helpWindow(), nullptr);
        const QString page = platform::helpWindow()->findChild<QTextBrowser*>()->toPlainText();
        const QString deadTime = dlg.findChild<QCheckBox*>(QStringLiteral("DeadTimeCheck"))->text();
        EXPECT_TRUE(page.contains(deadTime)) << deadTime.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("to fit a dead time"))) << page.toStdString();
        for (int i = 0; i < 6; ++i) {
            const QString form = dlg.findChild<QCheckBox*>(QStringLiteral("ProcessModel(%1)").arg(i))->text();
            EXPECT_TRUE(page.contains(form.section(QLatin1Char(' '), 0, 0))) << form.toStdString();
        }
        clickButton(dlg, QStringLiteral("CancelBtn"));
    });
    platform::closeHelp();
    bool shownNomenclature = false;
    pushResponder(QStringLiteral("frmNomenclature"), [&](QWidget& dlg) {
        shownNomenclature = true;
        screenshot(dlg);
        clickButton(dlg, QStringLiteral("cmdOK"));
    });
    clickButton(z, QStringLiteral("cmdSymbols"));
    EXPECT_TRUE(shownNomenclature);
}

// Every equation picture on the window, for a look.
TEST_F(SelectModel, EquationPictures) {
    frmZarkin& z = open();
    for (int code = 1; code <= 12; ++code) {
        z.SetPicEquation(code);
        screenshot(*z.control(QStringLiteral("picEquation")), QString::number(code));
    }
}

} // namespace
} // namespace corvane::test
