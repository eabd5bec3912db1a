// The contract every model dialog keeps with its opener, over a table of openers: the close box acts as Cancel
// and hands nothing back, an unedited value comes back exactly after Done, a refused key beeps twice and
// changes nothing. A new designer joins by adding its row. A dialog without a numeric box (the implement dialog)
// gives its own edit for the close-box case and has no refused key.
#include "ControllerArrayCells.h"
#include "DesignProcessHost.h"
#include "MimoDesignHost.h"
#include "StepResponseHost.h"
#include "frmExport.h"
#include "frmSeries.h"

#include <QCheckBox>

namespace corvane::test {

namespace {

struct Opener {
    const char* name;
    QString dialog;
    QString box; // a numeric box on the page the opening shows
    std::function<void()> reset;
    std::function<void()> open;      // one opening with the responder already queued
    std::function<bool()> unchanged; // the caller's record holds what it passed in
    QString doneButton = QStringLiteral("DoneBtn");
    QString cancelButton = QStringLiteral("CancelBtn");
    std::function<void(QWidget&)> edit = {}; // in place of typing into `box`
};

// The series dialog as the labelling window opens it: a proposal in, the values read back after it closed.
struct SeriesRun {
    bool changed = true;
    double start = 0.0, increment = 0.0;
};
SeriesRun& seriesRun() {
    static SeriesRun r;
    return r;
}
void openSeries() {
    frmSeries d;
    d.SetOrig(1000.25, 0.125, false, false, frmSeries::kNoLowerBound, frmSeries::kNoUpperBound, false, 0.0,
              frmSeries::kNoUpperBound, true);
    platform::ShowModal(d);
    SeriesRun& r = seriesRun();
    r.changed = d.GetValues(r.start, r.increment);
    if (d.SeriesCancelled())
        r.start = r.increment = 0.0;
}

SisoModelRecord& sisoModel() {
    static SisoModelRecord m{"SisoModel"};
    return m;
}
MimoModelRecord& mimoModel() {
    static MimoModelRecord m{"MimoModel"};
    return m;
}

// The stored controller array the implement dialog would write, as it stood before the opening.
ControllerArray& exportBefore() {
    static ControllerArray a{"exportBefore"};
    return a;
}

template <typename R> bool sameRecord(const R& a, const R& b) {
    for (int i = 0; i < R::size; ++i)
        if (a.element(i) != b.element(i))
            return false;
    return true;
}

const std::vector<Opener>& openers() {
    static const std::vector<Opener> rows{
        {"DesignProcessDialog", kDesigner, QStringLiteral("txtGp(1)"), [] { sisoModel() = defaultSisoModel(); },
         [] {
             designProcess(sisoModel(), 0, TwRect{1000, 500, 9000, 8000});
         },
         [] { return sameRecord(sisoModel(), defaultSisoModel()); }},
        {"MimoDAPDialog", kMimoDesigner, QStringLiteral("txtGp1(1)"),
         [] {
             MimoDAPDialog::resetWorkingState();
             mimoModel() = defaultMimoModel();
         },
         [] {
             MimoDAPDialog::Constructor(mimoModel(), 0);
             MimoDAPDialog::form().SSTab1()->setCurrentIndex(0);
             platform::ShowModal(MimoDAPDialog::form());
             MimoDAPDialog::GetSettings(mimoModel());
             MimoDAPDialog::unload();
         },
         [] { return sameRecord(mimoModel(), defaultMimoModel()); }},
        {"frmSeries", QStringLiteral("frmSeries"), QStringLiteral("txtIncrement"), [] { seriesRun() = SeriesRun{}; },
         openSeries,
         // Cancel and the close box hand nothing back; Done unchanged hands back the proposal exactly and
         // reports nothing to do.
         [] {
             const SeriesRun& r = seriesRun();
             return !r.changed && (r.start == 0.0 || (r.start == 1000.25 && r.increment == 0.125));
         },
         QStringLiteral("cmdDone"), QStringLiteral("cmdCancel")},
        {"DMCStepResponseProcess", QStringLiteral("DMCStepResponseProcess"), QStringLiteral("txtGp(1)"),
         [] {
             resetStepResponseDialogs();
             runKind(PK::GravityTanks);
             controllers().DMCParam = defaultDMCParam(PK::GravityTanks);
         },
         [] {
             specifyStepResponseModel(TwRect{1000, 500, 9000, 8000});
         },
         [] { return sameModels(controllers().DMCParam, defaultDMCParam(PK::GravityTanks), PK::GravityTanks); }},
        {"DMCStepResMIMO", QStringLiteral("DMCStepResMIMO"), QStringLiteral("txtGp1(1)"),
         [] {
             resetStepResponseDialogs();
             runKind(PK::CustomMimo);
             controllers().DMCParam = defaultDMCParam(PK::CustomMimo);
         },
         [] {
             specifyStepResponseModel(TwRect{1000, 500, 9000, 8000});
         },
         [] { return sameModels(controllers().DMCParam, defaultDMCParam(PK::CustomMimo), PK::CustomMimo); }},
        {"frmExport", QStringLiteral("frmExport"), QString(),
         [] {
             run().ProcessState.element(PS::ProcessKind) = PK::GravityTanks;
             DesignToolsState& d = designTools();
             d.ModelOrder = 2;
             d.FitResults(2, 1) = 1;
             d.FitResults(2, 5) = 2;
             d.FitResults(2, 6) = 10;
             d.FitResults(2, 9) = 2;
             exportBefore() = controllers().GDTController;
         },
         [] {
             frmExport d(nullptr, 0);
             d.Form_Load();
             platform::ShowModal(d);
         },
         [] { return controllers().GDTController == exportBefore(); }, QStringLiteral("DoneBtn"),
         QStringLiteral("CancelBtn"),
         [](QWidget& w) {
             for (const char* name : {"chkController(1)", "chkTunings(0)", "chkModel(0)"})
                 w.findChild<QCheckBox*>(QString::fromLatin1(name))->setChecked(true);
         }},
    };
    return rows;
}

class DialogContract : public ::testing::TestWithParam<std::size_t> {
  protected:
    const Opener& row() const { return openers()[GetParam()]; }
    void SetUp() override {
        shell().SolutionMethodIndex = 0;
        shell().SolutionMethodFraction = 1.0 / 50.0;
        Controller1().ControllerType = 0;
        Controller2().ControllerType = 0;
        row().reset();
    }
    void TearDown() override {
        MimoDAPDialog::resetWorkingState();
        resetStepResponseDialogs();
    }
    void open(platform::testing::Responder user) {
        platform::testing::pushResponder(row().dialog, std::move(user));
        row().open();
    }
};

} // namespace

TEST_P(DialogContract, CloseBoxHandsNothingBack) {
    const QString name = row().box;
    const auto edit = row().edit;
    open([name, edit](QWidget& w) {
        if (edit)
            edit(w);
        else
            retype(box(w, name), QStringLiteral("7"));
        w.close();
    });
    EXPECT_TRUE(row().unchanged());
}

TEST_P(DialogContract, UnchangedDoneHandsEveryValueBackExactly) {
    const QString done = row().doneButton;
    open([done](QWidget& w) {
        clickButton(w, done);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(row().unchanged());
}

TEST_P(DialogContract, RefusedKeyBeepsTwiceAndChangesNothing) {
    if (row().box.isEmpty())
        GTEST_SKIP() << "no numeric box";
    const QString name = row().box;
    const QString cancel = row().cancelButton;
    open([name, cancel](QWidget& w) {
        QLineEdit* b = box(w, name);
        const QString before = b->text();
        const int beeps = platform::testing::beepCount();
        QTest::keyClick(b, Qt::Key_End);
        QTest::keyClicks(b, QStringLiteral("q"));
        EXPECT_EQ(platform::testing::beepCount() - beeps, 2);
        EXPECT_EQ(b->text(), before);
        clickButton(w, cancel);
    });
    EXPECT_TRUE(row().unchanged());
}

INSTANTIATE_TEST_SUITE_P(Designers, DialogContract, ::testing::Range<std::size_t>(0, openers().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& i) { return openers()[i.param].name; });

} // namespace corvane::test
