// The 2x2 FOPDT entry dialog, driven as the design tools open it: modal show, then GetSettings.
#include "CommonProc.h"
#include "DialogDriving.h"
#include "GeneralFunctions.h"
#include "ProgramState.h"
#include "dlgDMCTuningMIMO.h"

#include <functional>

namespace corvane {
namespace {

using namespace test;
using platform::testing::pushResponder;

const QString kHead = "Please type in valid FOPDT models for all of the processes on the form.\n";
const QString kRelativeGain = "Relative Gain is approaching infinity, please adjust your gains.";

struct FOPDTEntry : ::testing::Test {
    // One use by the design tools: show with the responder acting on the dialog, then GetSettings.
    void open(const std::function<void(QWidget&)>& act) {
        pushResponder("dlgDMCTuningMIMO", act);
        platform::ShowModal(dlgDMCTuningMIMO::form());
        dlgDMCTuningMIMO::GetSettings(controllers().FOPDTArrayMIMO);
    }

    // Types the twelve values (channel by channel: gain, time constant, dead time) with Enter after each.
    static void typeModels(QWidget& d, const std::array<const char*, 12>& values) {
        for (int i = 0; i < 12; ++i)
            enter(d, indexed("txtGp", i), QString::fromLatin1(values[static_cast<std::size_t>(i)]));
    }

    // Done expecting one message; returns its text.
    static QString doneWithMessage(QWidget& d) {
        QString msg;
        expectMessage(&msg);
        clickButton(d, "DoneBtn");
        return msg;
    }

    // FOPDTArrayMIMO holds these (channel by channel: gain, time constant, dead time).
    static void expectHandedOver(const std::array<std::array<double, 3>, 4>& expected) {
        const auto& f = controllers().FOPDTArrayMIMO;
        for (int c = 1; c <= 4; ++c)
            for (int p = 1; p <= 3; ++p)
                EXPECT_EQ(f(c, p), expected[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(p - 1)])
                    << c << "," << p;
    }

    static constexpr std::array<const char*, 12> kValid{"2",   "10", "2", "0.5", "12", "3",
                                                        "0.8", "8",  "1", "1.5", "9",  "2"};
};

TEST_F(FOPDTEntry, DoneHandsTheTwelveValuesOver) {
    controllers().MIMOTuningCancelled = true;
    open([](QWidget& d) {
        EXPECT_EQ(d.windowTitle(), "Construct MIMO FOPDT Models");
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(text(d, indexed("txtGp", i)), "0");
        typeModels(d, kValid);
        screenshot(d);
        clickButton(d, "DoneBtn");
    });
    EXPECT_FALSE(controllers().MIMOTuningCancelled);
    expectHandedOver({{{2, 10, 2}, {0.5, 12, 3}, {0.8, 8, 1}, {1.5, 9, 2}}});
    const auto& f = controllers().FOPDTArrayMIMO;

    // Shown again: the last accepted values, the window still loaded.
    EXPECT_TRUE(dlgDMCTuningMIMO::isLoaded());
    open([](QWidget& d) {
        EXPECT_EQ(text(d, "txtGp(0)"), "2");
        EXPECT_EQ(text(d, "txtGp(4)"), "12");
        // Cancel this time: the array keeps the values of the last Done.
        enter(d, "txtGp(0)", "7");
        clickButton(d, "CancelBtn");
    });
    EXPECT_TRUE(controllers().MIMOTuningCancelled);
    EXPECT_EQ(f(1, 1), 2);
    EXPECT_FALSE(dlgDMCTuningMIMO::isLoaded());

    // After Cancel the next show starts from zeros.
    open([](QWidget& d) {
        EXPECT_EQ(text(d, "txtGp(0)"), "0");
        EXPECT_EQ(text(d, "txtGp(4)"), "0");
        clickButton(d, "CancelBtn");
    });
}

TEST_F(FOPDTEntry, DoneListsEveryFaultOrOnlyTheRelativeGain) {
    const struct {
        std::array<const char*, 12> values;
        QString message;
    } cases[] = {
        // All zeros: K11 K22 - K21 K12 = 0, the only message.
        {{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}, kRelativeGain},
        // Nonzero gains with 2 x 3 - 6 x 1 = 0.
        {{"2", "10", "2", "1", "12", "3", "6", "8", "1", "3", "9", "2"}, kRelativeGain},
        // Dead times must be above 0.
        {{"2", "10", "2", "0.5", "12", "3", "0.8", "8", "1", "1.5", "9", "0"},
         kHead + "\t-(CO2 to PV2) dead time must be larger then zero.\n"},
        // Both interaction gains 0: CO1 to PV2 before CO2 to PV1.
        {{"2", "10", "2", "0", "12", "3", "0", "8", "1", "1.5", "9", "2"},
         kHead + "\t-(CO1 to PV2) gain cannot equal zero.\n\t-(CO2 to PV1) gain cannot equal zero.\n"},
        // Every kind of fault, in the order of the checks.
        {{"0", "0", "2", "3", "0", "0", "4", "8", "1", "5", "9", "0"},
         kHead + "\t-(CO1 to PV1) gain cannot equal zero.\n\t-(CO1 to PV1) time constant must be larger then zero.\n"
                 "\t-(CO1 to PV2) time constant must be larger then zero.\n"
                 "\t-(CO1 to PV2) dead time must be larger then zero.\n"
                 "\t-(CO2 to PV2) dead time must be larger then zero.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        controllers().FOPDTArrayMIMO(1, 1) = 42;
        open([&](QWidget& d) {
            typeModels(d, c.values);
            EXPECT_EQ(doneWithMessage(d), c.message);
            EXPECT_TRUE(d.isVisible()); // the dialog stays open
            EXPECT_FALSE(controllers().MIMOTuningCancelled);
            clickButton(d, "CancelBtn");
        });
        EXPECT_TRUE(controllers().MIMOTuningCancelled);
        EXPECT_EQ(controllers().FOPDTArrayMIMO(1, 1), 42); // nothing reached the array
    }
}

// The close box is Cancel, and so is Esc; Enter does not end the dialog.
TEST_F(FOPDTEntry, CloseBoxCancels) {
    for (const bool escape : {false, true}) {
        controllers().FOPDTArrayMIMO(2, 2) = 5;
        open([escape](QWidget& d) {
            typeModels(d, kValid);
            QTest::keyClick(&d, Qt::Key_Return);
            EXPECT_TRUE(d.isVisible());
            if (escape)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                closeBox(d);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_TRUE(controllers().MIMOTuningCancelled);
        EXPECT_EQ(controllers().FOPDTArrayMIMO(2, 2), 5);
        EXPECT_FALSE(dlgDMCTuningMIMO::isLoaded());
    }
}

// Entry checks: a refusal (out of range, not a number) raises InputErrorFlag and changes nothing but the box's text,
// which shows the box's last accepted value again (exactly that value is handed over by Done); letters are refused
// in every box, the interaction gains included.
TEST_F(FOPDTEntry, EntryChecks) {
    open([](QWidget& d) {
        std::array<const char*, 12> accepted = kValid;
        accepted[0] = "1.23456789"; // more digits than a written-back value shows
        typeModels(d, accepted);
        const struct {
            int index;
            const char* value;
            const char* name;
        } refused[] = {{1, "10001", "Time Constant"}, {2, "1001", "Dead Time"},      {0, "-10001", "Process Gain"},
                       {3, "10001", "Process Gain"},  {6, "-20000", "Process Gain"}, {10, "-1", "Time Constant"},
                       {0, "1.2.3", "Process Gain"},  {4, "--5", "Time Constant"}};
        for (const auto& r : refused) {
            SCOPED_TRACE(r.index);
            shell().InputErrorFlag = 0;
            QString msg;
            expectMessage(&msg);
            enter(d, indexed("txtGp", r.index), QString::fromLatin1(r.value));
            EXPECT_TRUE(msg.contains(QStringLiteral("The value you entered for the ") + r.name)) << msg.toStdString();
            const double kept = CommonProc::ToNumber(accepted[static_cast<std::size_t>(r.index)]);
            EXPECT_EQ(text(d, indexed("txtGp", r.index)),
                      QString::fromStdString(GeneralFunctions::FormatByMagnitude(kept)));
            EXPECT_EQ(shell().InputErrorFlag, -1);
        }
        clickButton(d, "DoneBtn");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_FALSE(controllers().MIMOTuningCancelled);
    expectHandedOver({{{1.23456789, 10, 2}, {0.5, 12, 3}, {0.8, 8, 1}, {1.5, 9, 2}}});

    open([](QWidget& d) {
        // Limits are inclusive, and 0 is taken at entry (Done judges it).
        for (const auto& [index, value] : {std::pair{1, "10000"}, {2, "1000"}, {9, "-10000"}, {4, "0"}}) {
            enter(d, indexed("txtGp", index), QString::fromLatin1(value));
            EXPECT_EQ(text(d, indexed("txtGp", index)), QString::fromLatin1(value));
        }
        // A letter is refused with two beeps, also in the interaction-gain boxes.
        for (int index : {0, 3, 6}) {
            platform::testing::resetRecords();
            QLineEdit* b = box(d, indexed("txtGp", index));
            retype(b, "1");
            QTest::keyClicks(b, "e");
            EXPECT_EQ(b->text(), "1") << index;
            EXPECT_EQ(platform::testing::beepCount(), 2) << index;
        }
        clickButton(d, "CancelBtn");
    });
}

// Tab order: down each channel's column, across the channels, then Done and Cancel.
TEST_F(FOPDTEntry, TabOrderRunsDownEachChannel) {
    open([](QWidget& d) {
        QWidget* w = box(d, "txtGp(0)");
        for (int i = 1; i < 12; ++i) {
            w = nextTabStop(w);
            EXPECT_EQ(w->objectName(), indexed("txtGp", i));
        }
        EXPECT_EQ(nextTabStop(w)->objectName(), "DoneBtn");
        EXPECT_EQ(nextTabStop(nextTabStop(w))->objectName(), "CancelBtn");
        clickButton(d, "CancelBtn");
    });
}

// GetSettings without a show (or after a failed Done that was then closed) reports a cancelled entry.
TEST_F(FOPDTEntry, GetSettingsWithoutDoneIsCancelled) {
    controllers().MIMOTuningCancelled = false;
    dlgDMCTuningMIMO::GetSettings(controllers().FOPDTArrayMIMO);
    EXPECT_TRUE(controllers().MIMOTuningCancelled);
}

} // namespace
} // namespace corvane
