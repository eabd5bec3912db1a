// The plot window in the design tools' mode, driven by a test host that plays the design tools: synthetic
// step-test data, a real fit through the linked fitting library, the plot command, and the results read back.
// Also the window's commands, print and copy, and the graph's mouse events.
#include "ZarPlot.h"

#include "CorvTools.h"
#include "CustomizePlot.h"
#include "DialogDriving.h"
#include "EntryClicks.h"
#include "FileSizeLimit.h"
#include "FitDriver.h"
#include "GeneralFunctions.h"
#include "Help.h"
#include "KeyPress.h"
#include "NumberPattern.h"
#include "NumberText.h"
#include "ProgramState.h"
#include "ScientificGraph.h"
#include "SpinButton.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <array>
#include <cmath>
#include <csignal>
#include <string>

#include <gtest/gtest.h>
#include <qcustomplot.h>
#include <sys/resource.h>

using namespace corvane;
using namespace corvane::plot;
using corvane::test::pressEnter;
using corvane::test::retype;
namespace pt = corvane::platform::testing;

namespace {
// Answers the print dialog as a user who prints to the file `path`; `proposed` (when given) receives the file the
// dialog offered (empty when it offered no file).
pt::Responder printToFile(const QString& path, QString* proposed = nullptr) {
    return [path, proposed](QWidget& dlg) {
        QPrinter& choice = ScientificGraph::graphPrinter();
        if (proposed)
            *proposed = choice.outputFormat() == QPrinter::PdfFormat ? choice.outputFileName() : QString();
        static_cast<QDialog&>(dlg).accept();
        choice.setOutputFormat(QPrinter::PdfFormat);
        choice.setOutputFileName(path);
    };
}

// First order plus dead time step test: CO 50 -> 60 at t0 + 10, PV from 20 with gain K, time constant T1 and
// dead time TD; n rows one time unit apart.
struct StepTest {
    double t0 = 0, K = 2, T1 = 15, TD = 5;
    int n = 150;
    double pv(double t) const {
        const double since = t - t0 - 10 - TD;
        return 20 + (since > 0 ? K * 10 * (1 - std::exp(-since / T1)) : 0.0);
    }
};

class DesignPlotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        releaseZarPlot();
        flush();
        pt::resetRecords();
        run().ProcessState.element(PS::ProcessKind) = 0;
    }
    void TearDown() override {
        releaseZarPlot();
        flush();
        EXPECT_EQ(pt::pendingResponders(), 0);
    }
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Loads the data set into DesignData and its ranges, as the design tools keep them.
    static void loadData(const StepTest& s) {
        DesignToolsState& d = designTools();
        d.DesignData.fill(0.0);
        for (int i = 1; i <= s.n; ++i) {
            const double t = s.t0 + (i - 1);
            d.DesignData(i, 1) = t;
            d.DesignData(i, 2) = t >= s.t0 + 10 ? 60 : 50;
            d.DesignData(i, 3) = s.pv(t);
        }
        d.NumDataRows = static_cast<short>(s.n);
        d.DataTMin = s.t0;
        d.DataTMax = s.t0 + s.n - 1;
        d.DataCOMin = 50;
        d.DataCOMax = 60;
        d.DataPVMin = s.pv(s.t0);
        d.DataPVMax = s.pv(s.t0 + s.n - 1);
        d.InitialPV = d.DesignData(1, 3);
        d.DataFileTitle = "step.txt";
    }

    // A real fit pair of the model code on the data, stored as the design tools store it; returns the
    // normalised parameters the fits ended with (before the conversion).
    fitdriver::Params fit(int code) {
        DesignToolsState& d = designTools();
        fitdriver::CorvToolsApi api = linkedCorvTools();
        fitdriver::DesignArray data;
        for (int i = 1; i <= d.NumDataRows; ++i)
            for (int c = 1; c <= 3; ++c)
                data.at(i, c) = d.DesignData(i, c);
        data.rows = d.NumDataRows;
        // The driver's steps, so that the normalised parameters can be kept before the conversion.
        fitdriver::Params p{};
        p[0] = -1;
        double c = code, reserved = 0, flag = 0, out = 0;
        api.SETKMOD(&c);
        fitdriver::loadData(api, data);
        double f = 1;
        api.INITZAR(&f);
        api.INITGUE(p.data(), &out, &reserved, &flag);
        const auto fit1 = fitdriver::runFit(api, p, 1);
        f = 2;
        api.INITZAR(&f);
        api.INITGUE(p.data(), &out, &reserved, &flag);
        fitdriver::runFit(api, p, 2);
        p[0] = fit1.status > 0 ? 1 : 0;
        const fitdriver::Params normalised = p;
        std::array<double, 4> out4{};
        double a = 0, b = 0;
        api.FINADEFI(p.data(), out4.data(), &a, &b);
        for (int i = 1; i <= 15; ++i) {
            d.FitParams(1, i) = p[static_cast<std::size_t>(i - 1)];
            d.FitResults(code, i) = p[static_cast<std::size_t>(i - 1)];
        }
        PLOTDATA(d.DesignData.data(), d.FitParams.data());
        for (int i = 1; i <= 15; ++i)
            d.FitResults(code, i) = d.FitParams(1, i);
        d.ModelOrder = static_cast<short>(code);
        ZarPlot& z = zarPlot();
        z.RefitT1 = out4[1];
        z.RefitT2 = out4[0];
        z.RefitTMax = out4[2];
        z.RefitTMin = out4[3];
        return normalised;
    }

    // A stored fit of any form without running the library: parameters of fit 1 and fit 2, the curves in
    // columns 4 (PV + 1) and 5 (PV + 2).
    static void storedFit(int form, int distinct, int shown, const std::array<double, 5>& p1,
                          const std::array<double, 5>& p2) {
        DesignToolsState& d = designTools();
        d.ModelOrder = static_cast<short>(form);
        for (int i = 1; i <= d.NumDataRows; ++i) {
            d.DesignData(i, 4) = d.DesignData(i, 3) + 1;
            d.DesignData(i, 5) = d.DesignData(i, 3) + 2;
        }
        d.FitResults(form, 1) = 1;
        d.FitResults(form, 2) = distinct;
        d.FitResults(form, 3) = shown;
        for (int i = 0; i < 5; ++i) {
            d.FitResults(form, 5 + i) = p1[static_cast<std::size_t>(i)];
            d.FitResults(form, 11 + i) = p2[static_cast<std::size_t>(i)];
        }
        for (int i = 1; i <= 15; ++i)
            d.FitParams(1, i) = d.FitResults(form, i);
    }

    // The design tools' plot command up to the modal showing.
    static ZarPlot& openPlot() {
        ZarPlot& z = zarPlot();
        z.SetPlotForDesignTools();
        z.place(TwRect{1140, 2190, 12930, 7655}, FormState::Normal);
        z.AutoRescaleYAxes();
        z.show();
        z.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&z));
        z.layout()->activate();
        z.Pesgo1().replot();
        return z;
    }
    // The plot command with the modal showing: the responder acts on the open window.
    static void runPlot(const std::function<void(ZarPlot&)>& act) {
        ZarPlot& z = zarPlot();
        z.SetPlotForDesignTools();
        z.place(TwRect{1140, 2190, 12930, 7655}, FormState::Normal);
        z.AutoRescaleYAxes();
        pt::pushResponder(QStringLiteral("ZarPlot"), [&](QWidget&) { act(z); });
        platform::ShowModal(z);
    }

    // A fresh window on the step test fitted with a first-order model with dead time.
    ZarPlot& openFreshFit() {
        releaseZarPlot();
        flush();
        loadData(StepTest{});
        fit(2);
        return openPlot();
    }

    static QLineEdit* box(ZarPlot& z, ParamBox b) { return z.paramBox(b); }
    static QWidget* ctl(ZarPlot& z, const char* name) { return z.control(QString::fromLatin1(name)); }
    static TwRect tw(QWidget* w) { return toTwRect(w->geometry()); }
};

// ---- Set-up: curves by the number of distinct fits -------------------------------------------------------------

TEST_F(DesignPlotTest, CurvesLabelsColoursAndAxesByDistinctFits) {
    loadData(StepTest{});
    designTools().DesignData(1, 3) = 99; // the design tools changed the first PV; the plot shows it as loaded
    struct Case {
        int distinct, shown;
        std::vector<std::string> labels;
        int firstAxisSubsets;
        int modelColumn; // the column of the first model curve (0: none)
        bool selectEnabled;
    };
    const Case cases[] = {
        {0, 1, {"Process Variable ", "Controller Output"}, 1, 0, false},
        {1, 1, {"Process Variable ", "Model Fit", "Controller Output"}, 2, 4, false},
        {1, 2, {"Process Variable ", "Model Fit", "Controller Output"}, 2, 5, false},
        {2,
         2,
         {"Process Variable ", "Model Fit (Initial Guess1)", "Model Fit (Initial Guess2)", "Controller Output"},
         3,
         4,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distinct * 10 + c.shown);
        storedFit(2, c.distinct, c.shown, {2, 15, 0, 0, 5}, {2.5, 12, 0, 0, 6});
        ZarPlot& z = openPlot();
        const GraphData& g = z.Pesgo1().data();
        ASSERT_EQ(g.subsets(), int(c.labels.size()));
        for (int s = 0; s < g.subsets(); ++s) {
            EXPECT_EQ(g.subsetLabel(s), c.labels[std::size_t(s)]);
            const bool model = s > 0 && s < g.subsets() - 1;
            EXPECT_EQ(g.subsetColor(s).b, model ? 0 : 255);
        }
        EXPECT_EQ(g.axisCount(), 2);
        EXPECT_EQ(g.axisSubsetCount(0), c.firstAxisSubsets);
        EXPECT_EQ(g.axisSubsetCount(1), 1);
        EXPECT_EQ(g.points(), 150);
        EXPECT_FLOAT_EQ(g.y(0, 0), float(designTools().InitialPV));
        EXPECT_EQ(designTools().DesignData(1, 3), 99);
        EXPECT_FLOAT_EQ(g.y(0, 40), float(designTools().DesignData(41, 3)));
        EXPECT_FLOAT_EQ(g.y(g.subsets() - 1, 40), float(designTools().DesignData(41, 2)));
        if (c.modelColumn) {
            EXPECT_FLOAT_EQ(g.y(1, 40), float(designTools().DesignData(41, c.modelColumn)));
        }
        EXPECT_EQ(z.menu(QStringLiteral("mnuSelectModel"))->menuAction()->isEnabled(), c.selectEnabled);
        if (c.distinct == 2) {
            EXPECT_EQ(g.shownSubsets, (std::vector<int>{0, 2, 3}));
            EXPECT_TRUE(z.menuItem(QStringLiteral("mnuModel(2)"))->isChecked());
        }
        EXPECT_EQ(g.mainTitle, "Corvane: Design Tools");
        EXPECT_EQ(g.subtitleLines[0], "Model: First Order Plus Dead Time (FOPDT)||File Name: step.txt");
        EXPECT_TRUE(z.menu(QStringLiteral("mnuEdit"))->menuAction()->isVisible());
        EXPECT_FALSE(z.menu(QStringLiteral("mnuVariables"))->menuAction()->isVisible());
        EXPECT_FALSE(z.menu(QStringLiteral("mnuHistoryMenu"))->menuAction()->isVisible());
        EXPECT_FALSE(z.toolbarButton(QStringLiteral("History"))->isVisible());
        releaseZarPlot();
        flush();
    }
}

// Times written as seconds since 1970 (about 1.7e9 s, rows a second apart): every point keeps its own time, the
// curves are drawn point by point, and the time axis labels tell their ticks apart, stand at least a digit's
// width apart and lie inside the plot (ticks whose labels would not have none).
TEST_F(DesignPlotTest, EpochTimeStampsKeepTheirSecondsOnTheTimeAxis) {
    StepTest s;
    s.t0 = 1.7e9;
    loadData(s);
    storedFit(2, 1, 1, {2, 15, 0, 0, 5}, {});
    ZarPlot& z = openPlot();
    const GraphData& g = z.Pesgo1().data();
    for (int i : {0, 1, 2, 75, 149})
        for (int curve = 0; curve < g.subsets(); ++curve)
            EXPECT_EQ(g.x(curve, i), s.t0 + i) << i;
    QCustomPlot* plot = z.Pesgo1().plot();
    ASSERT_GE(plot->graphCount(), 1);
    const auto curve = plot->graph(0)->data();
    ASSERT_EQ(curve->size(), 150);
    EXPECT_EQ(curve->at(1)->key - curve->at(0)->key, 1.0);
    // The window about its opening size, its grid reset: ten time lines 15 s apart, too close for ten labels.
    z.ResetLinesTicks(4, 2);
    z.resize(720, 520);
    z.show();
    z.layout()->activate();
    z.Form_Resize();
    z.Pesgo1().replot();
    // Each tick's label reads as its own time.
    QVector<QString> labels;
    QVector<double> ticks;
    QCPAxis* x = nullptr;
    for (QCPAxisRect* r : plot->axisRects())
        if (r->axis(QCPAxis::atBottom)->tickLabels()) {
            x = r->axis(QCPAxis::atBottom);
            labels = x->tickVectorLabels();
            ticks = x->tickVector();
        }
    ASSERT_NE(x, nullptr);
    ASSERT_EQ(labels.size(), ticks.size());
    const QFontMetrics metrics(x->tickLabelFont());
    int shown = 0;
    double previousRight = -1e9;
    for (int k = 0; k < labels.size(); ++k) {
        if (labels[k].isEmpty())
            continue;
        ++shown;
        bool ok = false;
        EXPECT_EQ(labels[k].toDouble(&ok), ticks[k]) << labels[k].toStdString();
        EXPECT_TRUE(ok) << labels[k].toStdString();
        const double half = metrics.horizontalAdvance(labels[k]) / 2.0;
        const double centre = x->coordToPixel(ticks[k]);
        EXPECT_GE(centre - half - previousRight, metrics.horizontalAdvance(QLatin1Char('0'))) << k;
        EXPECT_GE(centre - half, plot->viewport().left()) << k;
        EXPECT_LE(centre + half, plot->viewport().right()) << k;
        previousRight = centre + half;
    }
    EXPECT_GE(shown, 3);
    test::screenshot(z, QStringLiteral("epoch"));
}

// ---- Parameter boxes and caption -------------------------------------------------------------------------------

TEST_F(DesignPlotTest, PanelsAndCaptionsOfEveryForm) {
    loadData(StepTest{});
    const std::array<double, 5> p1{2, 15, 4, 3, 5}, p2{2.5, 12, 0.5, 2, 6};
    struct Case {
        int form, shown;
        std::vector<const char*> panels;
        const char* caption;
    };
    const Case cases[] = {
        {1, 1, {"pnlKpTC1"}, "Gain (K) = 2.00, Time Constant (T1) = 15.0"},
        {2, 1, {"pnlKpTC1", "pnlDT"}, "Gain (K) = 2.00, Time Constant (T1) = 15.0, Dead Time (TD) = 5.00"},
        {3, 1, {"pnlKpTC1"}, "Integrator Gain, (K*) = 2.00, Integrator Time Constant (T*) = 15.0"},
        {4,
         1,
         {"pnlKpTC1", "pnlDT"},
         "Integrator Gain, (K*) = 2.00, Integrator Time Constant (T*) = 15.0, Dead Time (TD) = 5.00"},
        {5, 1, {"pnlKpTC1", "pnlTC2"}, "Gain (K) = 2.00, Time Constant (T1) = 15.0, Time Constant (T2) = 4.00"},
        {6, 2, {"pnlKpTC1", "pnlTC2", "pnlDT"}, "K = 2.50, T1 = 12.0, T2 = 0.50, TD = 6.00"},
        {7, 1, {"pnlKpTC1", "pnlTC2", "pnlTL"}, "K = 2.00, T1 = 15.0, T2 = 4.00, TL = 3.00"},
        {8, 1, {"pnlKpTC1", "pnlTC2", "pnlTL", "pnlDT"}, "K = 2.00, T1 = 15.0, T2 = 4.00, TD = 5.00, TL = 3.00"},
        {9, 2, {"pnlKpTC1", "pnlTC2"}, "K = 2.50, Natural Period = 12.0, Damping Factor = 0.50"},
        {10, 2, {"pnlKpTC1", "pnlTC2", "pnlDT"}, "K = 2.50, Natural Period = 12.0, Damping Factor = 0.50, TD = 6.00"},
        {11, 1, {"pnlKpTauP"}, "Integrator Gain, (K*) = 0.133333"},
        {12, 1, {"pnlKpTauP", "pnlDT"}, "Integrator Gain, (K*) = 0.133333, Dead Time (TD) = 5.00"},
        {13, 1, {}, "Integrator Gain, (K*) = -- "},
        {14, 1, {}, "Integrator Gain, (K*) = -- , Dead Time (TD) = 5.00"},
    };
    const char* all[] = {"pnlKpTC1", "pnlTC2", "pnlDT", "pnlTL", "pnlKpTauP"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        storedFit(c.form, 2, c.shown, p1, p2);
        ZarPlot& z = openPlot();
        for (const char* name : all) {
            const bool listed = std::find_if(c.panels.begin(), c.panels.end(),
                                             [&](const char* n) { return std::string(n) == name; }) != c.panels.end();
            EXPECT_EQ(ctl(z, name)->isVisible(), listed) << name;
        }
        // Left to right, 270 twips apart, on the top of the first panel; the refit button after the last.
        const double top = tw(ctl(z, "pnlKpTC1")).T;
        for (std::size_t i = 1; i < c.panels.size(); ++i) {
            const TwRect prev = tw(ctl(z, c.panels[i - 1])), me = tw(ctl(z, c.panels[i]));
            EXPECT_NEAR(me.L, prev.L + prev.W + 270, 15) << c.panels[i];
            EXPECT_NEAR(me.T, top, 15);
        }
        QWidget* refit = ctl(z, "cmdRefit");
        EXPECT_EQ(refit->isVisible(), c.form <= 12);
        if (!c.panels.empty()) {
            const TwRect last = tw(ctl(z, c.panels.back()));
            EXPECT_NEAR(tw(refit).L, last.L + last.W + 270, 15);
            EXPECT_NEAR(tw(refit).T, top + 24, 15);
        }
        if (c.form >= 11 && c.form <= 12) {
            EXPECT_NEAR(tw(ctl(z, "pnlKpTauP")).L, tw(ctl(z, "pnlKpTC1")).L, 15);
        }
        if (c.form == 12) {
            EXPECT_NEAR(tw(ctl(z, "pnlKpTauP")).T, top, 15);
        }
        const bool under = c.form == 9 || c.form == 10;
        EXPECT_EQ(ctl(z, "ImageTauN")->isVisible(), under && c.form <= 10);
        EXPECT_EQ(ctl(z, "imagesquiggle")->isVisible(), under);
        EXPECT_EQ(z.Pesgo1().data().bottomLines[2], std::string("|") + c.caption + "|");
        if (c.form == 6) {
            EXPECT_EQ(box(z, ParamBox::Kp)->text(), QStringLiteral("2.50"));
            EXPECT_EQ(box(z, ParamBox::DT)->text(), QStringLiteral("6.00"));
        }
        releaseZarPlot();
        flush();
    }
}

TEST_F(DesignPlotTest, NeverFittedFormShowsNoParametersAndGoodnessLineCarriesTheStatistics) {
    loadData(StepTest{});
    storedFit(1, 1, 1, {2, 15, 0, 0, 0}, {0, 0, 0, 0, 0});
    designTools().FitResults(1, 1) = -1;
    ZarPlot& z = openPlot();
    for (const char* name : {"pnlKpTC1", "pnlTC2", "pnlDT", "pnlTL", "pnlKpTauP", "cmdRefit", "cmdHelp"})
        EXPECT_FALSE(ctl(z, name)->isVisible()) << name;
    EXPECT_TRUE(z.Pesgo1().data().bottomLines[1].empty());

    designTools().FitResults(1, 1) = 1;
    designTools().FitRSquared = 0.9876;
    designTools().FitSSE = 12.5;
    z.DisplayModelParameters();
    // The statistics are those of the curve on show: PV + 1 over 150 rows gives SSE 150.
    EXPECT_EQ(z.Pesgo1().data().bottomLines[1],
              "|Goodness of Fit: R-Squared = " + GeneralFunctions::FormatByMagnitude(designTools().FitRSquared) +
                  ", SSE = 150.0|");
    EXPECT_EQ(GeneralFunctions::FormatByMagnitude(0.9876), "0.9876");
    EXPECT_EQ(GeneralFunctions::FormatByMagnitude(12.5), "12.5");
}

// A number too long to show in its digits (from 1e15 on) is written in exponent form in the captions, as the data
// files and the refusals write it: a gain of 2e20 and the sum of squared errors of a curve 1e149 off the data, not a
// line of hundreds of digits.
TEST_F(DesignPlotTest, NumbersTooLongToShowAreWrittenInExponentForm) {
    loadData(StepTest{});
    storedFit(1, 1, 1, {2e20, 15, 0, 0, 0}, {0, 0, 0, 0, 0});
    DesignToolsState& d = designTools();
    for (int i = 1; i <= d.NumDataRows; ++i)
        d.DesignData(i, 4) = d.DesignData(i, 3) + 1e149;
    ZarPlot& z = openPlot();
    EXPECT_EQ(z.Pesgo1().data().bottomLines[2], "|Gain (K) = 2e+20, Time Constant (T1) = 15.0|");
    const std::string& goodness = z.Pesgo1().data().bottomLines[1];
    EXPECT_LT(goodness.size(), 90u) << goodness;
    const std::size_t sse = goodness.find(", SSE = ");
    ASSERT_NE(sse, std::string::npos) << goodness;
    EXPECT_EQ(goodness.substr(sse), ", SSE = 1.5e+300|");
}

// ---- ApplyModelParameters ------------------------------------------------------------------------------------

TEST_F(DesignPlotTest, ApplyChecksReplacesAndStores) {
    loadData(StepTest{});
    storedFit(2, 1, 1, {2, 15, 0, 0, 5}, {0, 0, 0, 0, 0});
    ZarPlot& z = openPlot();
    QString text;
    // K 0: the message, nothing stored.
    box(z, ParamBox::Kp)->setText(QStringLiteral("0"));
    box(z, ParamBox::Kp)->setModified(true);
    pt::expectMsgBox(&text);
    z.ApplyModelParameters();
    EXPECT_EQ(text, QStringLiteral("Please Enter a non zero Kp"));
    EXPECT_EQ(designTools().FitResults(2, 5), 2);
    // T1 0 on a first-order form: message S and the first sample interval; dead time -1 becomes 0 silently.
    retype(box(z, ParamBox::Kp), QStringLiteral("2"));
    box(z, ParamBox::TC1)->setText(QStringLiteral("0"));
    box(z, ParamBox::TC1)->setModified(true);
    box(z, ParamBox::DT)->setText(QStringLiteral("-1"));
    box(z, ParamBox::DT)->setModified(true);
    pt::expectMsgBox(&text);
    z.ApplyModelParameters();
    EXPECT_EQ(text,
              QStringLiteral("Entered value is less than zero\nValue modified to the sample time of the data set"));
    EXPECT_EQ(box(z, ParamBox::TC1)->text(), QStringLiteral("1.00"));
    EXPECT_EQ(designTools().FitResults(2, 6), 1.0);
    EXPECT_EQ(designTools().FitResults(2, 9), 0.0);
    EXPECT_EQ(box(z, ParamBox::DT)->text(), QStringLiteral("0.0"));
    EXPECT_TRUE(ctl(z, "cmdRefit")->isEnabled());

    // Damping -0.2 on an underdamped form.
    storedFit(10, 1, 1, {2, 15, 0.5, 0, 5}, {0, 0, 0, 0, 0});
    z.SetPlotForDesignTools();
    box(z, ParamBox::TC2)->setText(QStringLiteral("-0.2"));
    box(z, ParamBox::TC2)->setModified(true);
    pt::expectMsgBox(&text);
    z.ApplyModelParameters();
    EXPECT_EQ(text, QStringLiteral("Damping factor cannot be less than zero\nValue modified to 0.001"));
    EXPECT_EQ(box(z, ParamBox::TC2)->text(), QStringLiteral("0.001"));
    EXPECT_EQ(designTools().FitResults(10, 7), 0.001);
}

// A parameter box reads its whole text in the user's decimal mark; any other text is refused with a message naming
// the quantity, the box shows the stored value again and nothing else changes.
TEST_F(DesignPlotTest, ParameterBoxReadsTheWholeTextOrRefusesIt) {
    struct Scoped {
        QLocale saved;
        ~Scoped() { QLocale::setDefault(saved); }
    } restore;
    const QLocale german(QLocale::German, QLocale::Germany), english(QLocale::English, QLocale::UnitedStates);
    const QString nines(400, QLatin1Char('9'));
    struct Case {
        QString text;
        const QLocale* locale;
        std::optional<double> K; // nothing: refused
    } cases[] = {
        {"2,5", &german, 2.5},
        {"2,5", &english, std::nullopt},
        {"1,5", &english, std::nullopt},
        {"2,5,1", &german, std::nullopt},
        {"12abc", &english, std::nullopt},
        {nines, &german, std::nullopt},
        {nines, &english, std::nullopt},
        {" 7 ", &german, 7.0},
        {"-0", &english, std::nullopt},
    };
    loadData(StepTest{});
    for (const Case& c : cases) {
        const std::string where = c.text.left(12).toStdString() + " / " + c.locale->name().toStdString();
        QLocale::setDefault(*c.locale);
        storedFit(2, 1, 1, {2, 15, 0, 0, 5}, {0, 0, 0, 0, 0});
        ZarPlot& z = openPlot();
        const auto fitParams = designTools().FitParams;
        const auto fitResults = designTools().FitResults;
        const auto data = designTools().DesignData;
        box(z, ParamBox::Kp)->setFocus();
        box(z, ParamBox::Kp)->setText(c.text); // typed or pasted: the user's text
        box(z, ParamBox::Kp)->setModified(true);
        QString text;
        pt::expectMsgBox(&text);
        if (c.K) {
            pt::clearResponders();
            pressEnter(box(z, ParamBox::Kp));
            EXPECT_EQ(designTools().FitResults(2, 5), *c.K) << where;
            EXPECT_EQ(designTools().FitResults(2, 6), 15) << where;
        } else {
            pressEnter(box(z, ParamBox::Kp));
            if (c.text == "-0") {
                EXPECT_EQ(text, "Please Enter a non zero Kp") << where; // a typed zero
            } else {
                // A long text is shown by its start.
                const QString shown = c.text.size() > 40 ? c.text.left(40) + "..." : c.text;
                EXPECT_EQ(text, "The value you entered for the Gain (K) is : " + shown + "\nThis is not a number.")
                    << where;
                EXPECT_EQ(box(z, ParamBox::Kp)->text(), QStringLiteral("2.00")) << where;
            }
            EXPECT_TRUE(designTools().FitResults == fitResults) << where;
            EXPECT_TRUE(designTools().FitParams == fitParams) << where;
            EXPECT_TRUE(designTools().DesignData == data) << where;
            EXPECT_FALSE(ctl(z, "cmdRefit")->isEnabled()) << where;
        }
        releaseZarPlot();
        flush();
    }
}

// The axes' tick labels write "." as the decimal point in every locale, as the boxes and the caption do.
TEST_F(DesignPlotTest, TickLabelsUseTheProgramsDecimalPointInEveryLocale) {
    struct Scoped {
        QLocale saved;
        ~Scoped() { QLocale::setDefault(saved); }
    } restore;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    StepTest s;
    loadData(s);
    storedFit(2, 1, 1, {0.02, 15, 0, 0, 5}, {});
    ZarPlot& z = openPlot();
    QCustomPlot* plot = z.Pesgo1().plot();
    int decimals = 0;
    for (QCPAxisRect* r : plot->axisRects())
        for (QCPAxis* a : r->axes())
            for (const QString& label : a->tickVectorLabels()) {
                EXPECT_FALSE(label.contains(QLatin1Char(','))) << label.toStdString();
                decimals += label.contains(QLatin1Char('.'));
            }
    EXPECT_GT(decimals, 0) << "some label has a decimal point";
    releaseZarPlot();
}

TEST_F(DesignPlotTest, UnchangedBoxesLeaveRefitAndNeverFittedFormBecomesFitOne) {
    loadData(StepTest{});
    fit(2);
    ZarPlot& z = openPlot();
    const double K = designTools().FitResults(2, 5);
    z.ApplyModelParameters(); // the exact values behind the rounded texts
    EXPECT_FALSE(ctl(z, "cmdRefit")->isEnabled());
    EXPECT_EQ(designTools().FitResults(2, 5), K);

    designTools().FitResults(2, 1) = -1;
    z.ApplyModelParameters();
    EXPECT_EQ(designTools().FitResults(2, 1), 0);
    EXPECT_EQ(designTools().FitResults(2, 2), 1);
    EXPECT_EQ(designTools().FitResults(2, 3), 1);
}

TEST_F(DesignPlotTest, IntegratingFormsStoreKStarTimesT1) {
    loadData(StepTest{});
    for (int form : {11, 12}) {
        SCOPED_TRACE(form);
        storedFit(form, 1, 1, {2, 10, 0, 0, 5}, {0, 0, 0, 0, 0});
        ZarPlot& z = openPlot();
        EXPECT_EQ(box(z, ParamBox::KpTauP)->text(), QStringLiteral("0.20"));
        retype(box(z, ParamBox::KpTauP), QStringLiteral("0.3"));
        pressEnter(box(z, ParamBox::KpTauP));
        EXPECT_DOUBLE_EQ(designTools().FitResults(form, 5), 3.0);
        releaseZarPlot();
        flush();
    }
}

TEST_F(DesignPlotTest, TypedFopdtValuesGiveTheAnalyticResponse) {
    const StepTest s;
    loadData(s);
    fit(2);
    ZarPlot& z = openPlot();
    retype(box(z, ParamBox::Kp), QStringLiteral("3"));
    retype(box(z, ParamBox::TC1), QStringLiteral("20"));
    retype(box(z, ParamBox::DT), QStringLiteral("8"));
    pressEnter(box(z, ParamBox::DT));
    const DesignToolsState& d = designTools();
    EXPECT_EQ(d.FitResults(2, 5), 3);
    EXPECT_EQ(d.FitResults(2, 6), 20);
    EXPECT_EQ(d.FitResults(2, 9), 8);
    const int col = d.ShownFit(2) == 2 ? 5 : 4;
    // Steady change K x dCO = 30 over the initial PV; 63.2 % of it one T1 after the step and the dead time.
    EXPECT_NEAR(d.DesignData(150, col) - d.InitialPV, 30.0 * (1 - std::exp(-(139 - 8) / 20.0)), 0.05);
    const double at = 10 + 8 + 20; // t of 1 - e^-1
    const double y = d.DesignData(int(at) + 1, col) - d.InitialPV;
    // Within half a sample of the analytic curve (slope K dCO / T1 e^-1 = 0.55 per unit).
    EXPECT_NEAR(y, 30.0 * (1 - std::exp(-1.0)), 0.6);
    EXPECT_TRUE(ctl(z, "cmdRefit")->isEnabled());
}

// ---- Keys and spin buttons -----------------------------------------------------------------------------------

TEST_F(DesignPlotTest, KeysAndSpinButtons) {
    loadData(StepTest{});
    fit(2); // the library holds the data, so an edit recomputes the curve
    ZarPlot& z = openPlot();
    QLineEdit* kp = box(z, ParamBox::Kp);
    kp->setFocus();
    QTest::keyClicks(kp, QStringLiteral("x"));
    EXPECT_EQ(pt::beepCount(), 2);
    EXPECT_EQ(kp->text(), QStringLiteral("2.00"));

    // Leaving a changed box applies it.
    retype(kp, QStringLiteral("4"));
    box(z, ParamBox::TC1)->setFocus();
    EXPECT_EQ(designTools().FitResults(2, designTools().ShownFit(2) == 2 ? 11 : 5), 4);

    // A value typed into the box that holds the keys is entered first, with Enter's checks: a zero gain is refused
    // with Enter's message, which takes the arrow's click (nothing steps).
    struct Spin {
        ParamBox b;
        const char* start;
        bool up;
        const char* text;
        bool applied;
        const char* message; // Enter's message as the typed value is taken; null: none
    };
    const Spin spins[] = {
        {ParamBox::Kp, "2", true, "2.22", true, nullptr},
        {ParamBox::Kp, "0", true, "0", false, "Please Enter a non zero Kp"},
        {ParamBox::Kp, "-2", false, "-1.80", true, nullptr},
        {ParamBox::DT, "-1", false, "0.0", true, nullptr},
        {ParamBox::TL, "-5", false, "-5.50", true, nullptr},
    };
    for (const Spin& sp : spins) {
        SCOPED_TRACE(sp.text);
        z.SetPlotForDesignTools();
        QLineEdit* b = box(z, sp.b);
        b->setText(QString::fromLatin1(sp.start));
        b->setModified(true);
        const int column = designTools().ShownFit(2) == 2 ? 5 : 4;
        const double curveBefore = designTools().DesignData(100, column);
        SpinButton* spin = z.spinButton(sp.b);
        QString message;
        if (sp.message)
            pt::expectMsgBox(&message);
        QTest::mouseClick(sp.up ? spin->upArrow() : spin->downArrow(), Qt::LeftButton);
        EXPECT_EQ(message, QLatin1String(sp.message ? sp.message : ""));
        EXPECT_EQ(b->text(), QString::fromLatin1(sp.text));
        if (sp.b == ParamBox::Kp && sp.applied) {
            EXPECT_NE(designTools().DesignData(100, column), curveBefore);
        }
        if (!sp.applied) {
            EXPECT_EQ(designTools().DesignData(100, column), curveBefore);
        }
    }
    // A text that is not a number, typed into the box (which takes the keys from the box stepped last): Enter's
    // message takes the click, Enter puts the kept value back, and the arrow steps nothing.
    kp->setFocus(Qt::MouseFocusReason);
    kp->setText(QStringLiteral("-"));
    kp->setModified(true);
    QString notANumber;
    pt::expectMsgBox(&notANumber);
    QTest::mouseClick(z.spinButton(ParamBox::Kp)->upArrow(), Qt::LeftButton);
    EXPECT_FALSE(notANumber.isEmpty());
    EXPECT_EQ(kp->text(), QStringLiteral("-1.80"));
    z.close(); // the close box drops the text being typed
}

// The arrow beside the parameter box that holds the keys steps the value and leaves it wholly selected, as a spin box
// does, whether the box showed its value selected or held a number half typed: the number typed next replaces the
// stepped value instead of running on after it.
TEST_F(DesignPlotTest, NumberTypedAfterAnArrowReplacesTheSteppedValue) {
    loadData(StepTest{});
    fit(2);
    ZarPlot& z = openPlot();
    struct Case {
        ParamBox b;
        const char* half; // typed into the box before the arrow; null: the value selected as the box took the keys
        bool up;
    };
    // No two cases in a row click the same spin button: two quick clicks there would make a double click.
    const Case cases[] = {
        {ParamBox::Kp, nullptr, true}, {ParamBox::TC1, nullptr, false}, {ParamBox::DT, "3", true},
        {ParamBox::Kp, "3", false},    {ParamBox::TC1, nullptr, true},
    };
    for (const Case& c : cases) {
        QLineEdit* b = box(z, c.b);
        SCOPED_TRACE(b->objectName().toStdString() + (c.half ? ", half typed" : ", selected") +
                     (c.up ? ", up" : ", down"));
        b->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), b);
        ASSERT_EQ(b->selectedText(), b->text());
        const QString shown = b->text();
        if (c.half)
            for (const char* k = c.half; *k; ++k)
                QTest::keyClick(z.windowHandle(), *k);
        const QString before = b->text();
        QToolButton* arrow = c.up ? z.spinButton(c.b)->upArrow() : z.spinButton(c.b)->downArrow();
        QTest::mouseClick(z.windowHandle(), Qt::LeftButton, Qt::NoModifier, arrow->mapTo(&z, arrow->rect().center()));
        ASSERT_NE(b->text(), before) << "the arrow stepped nothing";
        ASSERT_EQ(QApplication::focusWidget(), b);
        const QString stepped = b->text();
        for (const char k : {'4', '5'})
            QTest::keyClick(z.windowHandle(), k);
        EXPECT_EQ(b->text(), QStringLiteral("45")) << "stepped to \"" << stepped.toStdString() << "\"";
        b->setText(shown);
        b->setModified(false);
        z.setFocus();
    }
}

// A number half typed in one parameter box, then a click on the spin arrow of another: the half typed number is
// applied as a click beside the boxes applies it, and the arrow's box takes the keys with its stepped value selected,
// so that the number typed next replaces that value; no box runs on with the digits. Both ways end alike: the fit and
// every box as after a click on a caption, the arrow and the same keys.
TEST_F(DesignPlotTest, AnotherBoxsArrowTakesTheKeysAndLeavesTheTypedBoxAsAClickBesideDoes) {
    struct Case {
        ParamBox typedInto;
        const char* half;
        ParamBox arrowOf;
        bool up;
        const char* typed;
    };
    const Case cases[] = {
        {ParamBox::TC1, "9.6", ParamBox::DT, true, "5"},
        {ParamBox::Kp, "3", ParamBox::TC1, false, "12"},
        {ParamBox::DT, "2", ParamBox::Kp, true, "1.5"},
    };
    const char* const names[kParamBoxes] = {"K", "T1", "T2", "TL", "TD", "K*"};
    auto place = [](ParamBox b) { return static_cast<std::size_t>(b); }; // also its place among the parameters
    for (const Case& c : cases) {
        QStringList boxes[2];
        std::array<double, 5> params[2]{};
        for (const bool beside : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1 half typed in %2, %3 the %4 arrow of %5")
                             .arg(QLatin1String(c.half), QLatin1String(names[place(c.typedInto)]),
                                  QLatin1String(beside ? "a click on a caption and" : "a click on"),
                                  QLatin1String(c.up ? "up" : "down"), QLatin1String(names[place(c.arrowOf)]))
                             .toStdString());
            ZarPlot& z = openFreshFit();
            QWindow* window = z.windowHandle();
            test::clickCentre(z, *box(z, c.typedInto));
            ASSERT_EQ(QApplication::focusWidget(), box(z, c.typedInto));
            test::typeKeys(z, QLatin1String(c.half));
            if (beside)
                test::clickCentre(z, *ctl(z, "Label1"));
            test::clickCentre(z, *(c.up ? z.spinButton(c.arrowOf)->upArrow() : z.spinButton(c.arrowOf)->downArrow()));
            QLineEdit* stepped = box(z, c.arrowOf);
            ASSERT_EQ(QApplication::focusWidget(), stepped);
            EXPECT_EQ(stepped->selectedText(), stepped->text());
            test::typeKeys(z, QLatin1String(c.typed));
            EXPECT_EQ(stepped->text(), QLatin1String(c.typed));
            QTest::keyClick(window, Qt::Key_Return);
            const DesignToolsState& d = designTools();
            const int base = d.ShownFit(2) == 2 ? 11 : 5;
            std::array<double, 5>& p = params[beside ? 0 : 1];
            for (int i = 0; i < 5; ++i)
                p[static_cast<std::size_t>(i)] = d.FitResults(2, base + i);
            for (int i = 0; i < kParamBoxes; ++i)
                boxes[beside ? 0 : 1] << box(z, static_cast<ParamBox>(i))->text();
            EXPECT_EQ(p[place(c.typedInto)], std::stod(c.half));
            EXPECT_EQ(p[place(c.arrowOf)], std::stod(c.typed));
            z.close();
        }
        EXPECT_EQ(boxes[1], boxes[0]);
        EXPECT_EQ(params[1], params[0]);
    }
}

// A text in one box that is no number (or one the window corrects), then a click on another box's arrow: the box
// refuses (corrects) the text with its message as the click takes the keys from it, and the click is the message's:
// the arrow does not stay down repeating its step behind the message, and steps nothing; the arrow's box shows its
// value selected, and a number typed next replaces it.
TEST_F(DesignPlotTest, ARefusalAsTheKeysLeaveABoxTakesTheArrowsClick) {
    struct Case {
        ParamBox typedInto;
        const char* typed;
        const char* message;
        const char* left; // what the box left shows after the message; null: the sample time
    };
    const Case cases[] = {
        {ParamBox::Kp, "1.2.3", "The value you entered for the Gain (K) is : 1.2.3\nThis is not a number.", "2.00"},
        {ParamBox::TC1, "-3", "Entered value is less than zero\nValue modified to the sample time of the data set",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ZarPlot& z = openFreshFit();
        QLineEdit* typed = box(z, c.typedInto);
        test::clickCentre(z, *typed);
        test::typeKeys(z, QLatin1String(c.typed));
        QLineEdit* dt = box(z, ParamBox::DT);
        const QString shown = dt->text();
        QToolButton* up = z.spinButton(ParamBox::DT)->upArrow();
        QString message;
        pt::expectMsgBox(&message);
        test::clickCentre(z, *up);
        EXPECT_EQ(message, QLatin1String(c.message));
        EXPECT_FALSE(up->isDown());
        QTest::qWait(up->autoRepeatDelay() + 3 * up->autoRepeatInterval());
        EXPECT_EQ(dt->text(), shown);
        // The message closed, the window is in front again with the keys in the arrow's box.
        z.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&z));
        EXPECT_EQ(QApplication::focusWidget(), dt);
        EXPECT_EQ(dt->selectedText(), shown);
        const DesignToolsState& d = designTools();
        const double sample = d.DesignData(2, 1) - d.DesignData(1, 1);
        EXPECT_EQ(typed->text(), c.left ? QString::fromLatin1(c.left)
                                        : QString::fromStdString(GeneralFunctions::FormatByMagnitude(sample)));
        const QHash<QLineEdit*, QString> others = test::boxTexts(z);
        test::typeKeys(z, QStringLiteral("5"));
        EXPECT_EQ(dt->text(), QStringLiteral("5"));
        QHash<QLineEdit*, QString> before = others;
        before.remove(dt);
        EXPECT_EQ(test::changedBoxes(before), QStringList());
        z.close();
    }
}

// An arrow held down whose step brings up a message (a zero time constant stepped down to -0.01, corrected to the
// sample time) stops there: the release goes to the message, and the arrow does not go on stepping behind it. The
// box takes the keys back with the corrected value selected.
TEST_F(DesignPlotTest, AnArrowHeldDownStopsAtTheMessageOfItsStep) {
    ZarPlot& z = openFreshFit();
    QLineEdit* t1 = box(z, ParamBox::TC1);
    test::clickCentre(z, *t1);
    test::typeKeys(z, QStringLiteral("0"));
    QToolButton* down = z.spinButton(ParamBox::TC1)->downArrow();
    const QPoint at = down->mapTo(&z, down->rect().center());
    QString message;
    // The message takes the focus, as on a desktop.
    const pt::Responder answer = pt::answerMsgBox(platform::MsgResult::OK, &message);
    pt::pushResponder(pt::kMsgBox, [answer](QWidget& box) {
        QApplication::setActiveWindow(&box);
        answer(box);
    });
    QTest::mousePress(z.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::qWait(down->autoRepeatDelay() + 5 * down->autoRepeatInterval());
    QTest::mouseRelease(z.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(message,
              QStringLiteral("Entered value is less than zero\nValue modified to the sample time of the data set"));
    EXPECT_FALSE(down->isDown());
    QTest::qWait(3 * down->autoRepeatInterval());
    const DesignToolsState& d = designTools();
    const double sample = d.DesignData(2, 1) - d.DesignData(1, 1);
    const QString corrected = QString::fromStdString(GeneralFunctions::FormatByMagnitude(sample));
    EXPECT_EQ(t1->text(), corrected);
    EXPECT_EQ(d.FitResults(2, (d.ShownFit(2) == 2 ? 11 : 5) + 1), sample);
    // The message closed, the window is in front again with the keys in the box, its value selected.
    z.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&z));
    EXPECT_EQ(QApplication::focusWidget(), t1);
    EXPECT_EQ(t1->selectedText(), corrected);
    z.close();
}

// From a value an arrow cannot scale (a zero) it writes a small value instead, and that value is a step like any
// other: the model, its curve and the caption take it at once, and Enter, a click beside the boxes or a click into
// another box keep it; the box and the fit never disagree afterwards, also after an Enter in another box.
TEST_F(DesignPlotTest, TheArrowsValueFromZeroIsAppliedAsAnyStep) {
    enum class Leave { Enter, Beside, OtherBox };
    struct Case {
        ParamBox b;
        const char* refusal; // the message of 0 entered in the box; null: the zero is stored
        ParamBox via;        // clicked before the arrow (the box itself: no click)
        bool up;
        Leave leave;
        double stepped;
    };
    const Case cases[] = {
        {ParamBox::DT, nullptr, ParamBox::Kp, true, Leave::Enter, 0.01},
        {ParamBox::DT, nullptr, ParamBox::Kp, true, Leave::Beside, 0.01},
        {ParamBox::Kp, "Please Enter a non zero Kp", ParamBox::Kp, true, Leave::Enter, 0.01},
        {ParamBox::Kp, "Please Enter a non zero Kp", ParamBox::TC1, true, Leave::OtherBox, 0.01},
        {ParamBox::Kp, "Please Enter a non zero Kp", ParamBox::Kp, false, Leave::Beside, -0.01},
    };
    const char* const names[] = {"Gain (K) = ", "Time Constant (T1) = ", "", "", "Dead Time (TD) = "};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << names[static_cast<int>(c.b)] << (c.up ? "up" : "down") << ", leaving by "
                                        << static_cast<int>(c.leave));
        ZarPlot& z = openFreshFit();
        QWindow* window = z.windowHandle();
        QLineEdit* b = box(z, c.b);
        const DesignToolsState& d = designTools();
        auto stored = [&] { return d.FitResults(2, (d.ShownFit(2) == 2 ? 11 : 5) + static_cast<int>(c.b)); };
        auto agree = [&](const char* when) {
            SCOPED_TRACE(when);
            EXPECT_EQ(b->text(), QString::fromStdString(GeneralFunctions::FormatByMagnitude(c.stepped)));
            EXPECT_EQ(stored(), c.stepped);
            EXPECT_NE(z.Pesgo1().data().bottomLines[2].find(names[static_cast<int>(c.b)] + b->text().toStdString()),
                      std::string::npos)
                << z.Pesgo1().data().bottomLines[2];
        };
        test::clickCentre(z, *b);
        test::typeKeys(z, QStringLiteral("0"));
        QString message;
        if (c.refusal)
            pt::expectMsgBox(&message);
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_EQ(message, QLatin1String(c.refusal ? c.refusal : ""));
        if (c.refusal) {
            // The message closed, the window is in front again.
            z.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&z));
        } else {
            ASSERT_EQ(stored(), 0.0);
        }
        if (c.via != c.b)
            test::clickCentre(z, *box(z, c.via));
        const int column = d.ShownFit(2) == 2 ? 5 : 4;
        const double curveBefore = d.DesignData(100, column);
        test::clickCentre(z, *(c.up ? z.spinButton(c.b)->upArrow() : z.spinButton(c.b)->downArrow()));
        ASSERT_EQ(QApplication::focusWidget(), b);
        EXPECT_EQ(b->selectedText(), b->text());
        agree("stepped");
        EXPECT_NE(d.DesignData(100, column), curveBefore);
        if (c.leave == Leave::Enter)
            QTest::keyClick(window, Qt::Key_Return);
        else if (c.leave == Leave::Beside)
            test::clickCentre(z, *ctl(z, "Label1"));
        else
            test::clickCentre(z, *box(z, ParamBox::TC1));
        agree("left");
        // Enter in another box applies every box again.
        QLineEdit* other = box(z, c.b == ParamBox::Kp ? ParamBox::TC1 : ParamBox::Kp);
        test::clickCentre(z, *other);
        test::typeKeys(z, other->text());
        QTest::keyClick(window, Qt::Key_Return);
        agree("entered in another box");
        z.close();
    }
}

// A click into a parameter box selects its text, so 6 typed replaces the time constant. Escape closes the window as
// Cancel does: the 6 not yet applied changes neither the fit nor its curve. Leaving the box by a click into another
// applies the text: the fit's time constant becomes 6.
TEST_F(DesignPlotTest, EscapeDropsAPendingTextAndLeavingTheBoxAppliesIt) {
    loadData(StepTest{});
    fit(2); // the library holds the data, so an applied edit recomputes the curve
    const DesignToolsState& d = designTools();
    const int t1 = d.ShownFit(2) == 2 ? 12 : 6;
    const int column = d.ShownFit(2) == 2 ? 5 : 4;
    const double fitted = d.FitResults(2, t1);
    ASSERT_NE(fitted, 6.0);
    const double curveBefore = d.DesignData(100, column);
    auto clickInto = [](ZarPlot& z, ParamBox b) {
        QLineEdit* e = box(z, b);
        QTest::mouseClick(z.windowHandle(), Qt::LeftButton, Qt::NoModifier, e->mapTo(&z, e->rect().center()));
        EXPECT_EQ(QApplication::focusWidget(), e);
    };
    auto inFront = [](ZarPlot& z) {
        z.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&z));
    };
    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "a click into the gain");
        runPlot([&](ZarPlot& z) {
            inFront(z);
            clickInto(z, ParamBox::TC1);
            QTest::keyClick(z.windowHandle(), Qt::Key_6);
            EXPECT_EQ(box(z, ParamBox::TC1)->text(), QStringLiteral("6"));
            if (escape) {
                QTest::keyClick(z.windowHandle(), Qt::Key_Escape);
                EXPECT_FALSE(z.isVisible());
                return;
            }
            clickInto(z, ParamBox::Kp);
            z.close();
        });
        EXPECT_EQ(d.FitResults(2, t1), escape ? fitted : 6.0);
        if (escape) {
            EXPECT_EQ(d.DesignData(100, column), curveBefore);
        } else {
            EXPECT_NE(d.DesignData(100, column), curveBefore);
        }
    }
}

// ---- Refit ---------------------------------------------------------------------------------------------------

TEST_F(DesignPlotTest, RefitNoKeepsTheWindowYesHandsTheGuessesBack) {
    loadData(StepTest{});
    storedFit(10, 1, 1, {2, 15, 0.5, 0, 0}, {0, 0, 0, 0, 0});
    ZarPlot& zp = zarPlot();
    zp.RefitT1 = 0.0;
    zp.RefitT2 = 0.01;
    zp.RefitTMin = 0;
    zp.RefitTMax = 100;
    runPlot([](ZarPlot& z) {
        pt::pushResponder(pt::kMsgBox, pt::answerMsgBox(platform::MsgResult::No));
        z.cmdRefit_Click();
        EXPECT_TRUE(z.isVisible());
        EXPECT_EQ(z.RefitChoice, 0);
        QString question;
        pt::pushResponder(pt::kMsgBox, pt::answerMsgBox(platform::MsgResult::Yes, &question));
        z.cmdRefit_Click();
        EXPECT_TRUE(question.startsWith(QStringLiteral("You have changed parameter value(s).")));
    });
    EXPECT_EQ(zp.RefitChoice, 1);
    const auto& g = designTools().GuessParams;
    EXPECT_EQ(g(1, 7), 0.5);                 // the damping stays
    EXPECT_NEAR(g(1, 9), 1e-5 / 1.0, 1e-15); // a dead time of 0 enters as 1e-5, over (0.01 x 100)
    EXPECT_DOUBLE_EQ(g(1, 6), 0.15);
    EXPECT_EQ(g(1, 2), 1);
    EXPECT_EQ(g(1, 3), 1);
}

TEST_F(DesignPlotTest, RefitOfAnUntouchedFitGivesTheNormalisedParametersItEndedWith) {
    for (double t0 : {0.0, 100.0}) {
        SCOPED_TRACE(t0);
        StepTest s;
        s.t0 = t0;
        loadData(s);
        const fitdriver::Params normalised = fit(2);
        const int base = designTools().ShownFit(2) == 2 ? 10 : 4; // 0-based K of the shown fit
        runPlot([](ZarPlot& z) {
            pt::pushResponder(pt::kMsgBox, pt::answerMsgBox(platform::MsgResult::Yes));
            z.cmdRefit_Click();
        });
        const auto& g = designTools().GuessParams;
        for (int i = 0; i < 5; ++i) {
            if (i == 1 || i == 0 || i == 4) {
                EXPECT_NEAR(g(1, 5 + i), normalised[std::size_t(base + i)],
                            1e-9 * std::max(1.0, std::abs(normalised[std::size_t(base + i)])))
                    << i;
            }
        }
        releaseZarPlot();
        flush();
    }
}

// ---- Commands ------------------------------------------------------------------------------------------------

TEST_F(DesignPlotTest, ModelFitTwoGridStyleZoomHelpAndAlterData) {
    loadData(StepTest{});
    storedFit(6, 2, 1, {2, 15, 4, 0, 5}, {2.5, 12, 3, 0, 6});
    ZarPlot& z = openPlot();
    z.menuItem(QStringLiteral("mnuModel(2)"))->trigger();
    EXPECT_EQ(z.Pesgo1().data().shownSubsets, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(designTools().FitResults(6, 3), 2);
    EXPECT_EQ(box(z, ParamBox::Kp)->text(), QStringLiteral("2.50"));
    EXPECT_EQ(z.Pesgo1().data().bottomLines[2], "|K = 2.50, T1 = 12.0, T2 = 3.00, TD = 6.00|");

    z.menuItem(QStringLiteral("mnuGrid(1)"))->trigger();
    EXPECT_FALSE(z.Pesgo1().data().gridOn);
    EXPECT_TRUE(z.menuItem(QStringLiteral("mnuGrid(1)"))->isChecked());
    EXPECT_FALSE(z.menuItem(QStringLiteral("mnuGrid(0)"))->isChecked());
    z.menuItem(QStringLiteral("mnuGrid(0)"))->trigger();
    EXPECT_TRUE(z.Pesgo1().data().gridOn);
    z.menuItem(QStringLiteral("mnuViewStyle(1)"))->trigger();
    EXPECT_TRUE(z.Pesgo1().data().monochrome);
    EXPECT_FALSE(z.menuItem(QStringLiteral("mnuViewStyle(0)"))->isChecked());
    z.menuItem(QStringLiteral("mnuViewStyle(0)"))->trigger();
    EXPECT_FALSE(z.Pesgo1().data().monochrome);

    QString text;
    pt::expectMsgBox(&text);
    z.menuItem(QStringLiteral("mnuZoom"))->trigger();
    EXPECT_EQ(text,
              QStringLiteral("To use the zoom feature: \r\n\r\n1) Place your mouse pointer within the borders "
                             "\r\n    of the graph\r\n2) Hold down the left mouse button\r\n3) Drag the mouse so "
                             "that the box covers the \r\n    area of the graph that is of interest\r\n4) Release "
                             "the mouse button"));

    struct HelpCase {
        int kind;
        int context;
    };
    for (const HelpCase& h : {HelpCase{9, 90}, HelpCase{7, 140}, HelpCase{0, 290}}) {
        run().ProcessState.element(PS::ProcessKind) = h.kind;
        z.toolbarButton(QStringLiteral("Help"))->click();
        EXPECT_EQ(platform::lastHelpContext(), h.context);
    }
    static_cast<QToolButton*>(ctl(z, "cmdHelp"))->click();
    EXPECT_EQ(platform::lastHelpContext(), 290);
    z.menuItem(QStringLiteral("mnuHelpItem(0)"))->trigger();
    EXPECT_EQ(platform::lastHelpContext(), 0);
    platform::closeHelp();
    releaseZarPlot();
    flush();

    runPlot([](ZarPlot& w) { w.menuItem(QStringLiteral("mnuAlterData"))->trigger(); });
    EXPECT_EQ(zarPlot().EditOption, -1);
}

TEST_F(DesignPlotTest, RightClickPopsCustomizeUpAndAMoveShowsTheCoordinates) {
    loadData(StepTest{});
    storedFit(2, 1, 1, {2, 15, 0, 0, 5}, {0, 0, 0, 0, 0});
    for (int mode : {0, 2}) {
        SCOPED_TRACE(mode);
        ZarPlot& z = mode == 2 ? openPlot() : zarPlot();
        if (mode == 0) {
            z.place(TwRect{1140, 2190, 9930, 5655}, FormState::Normal);
            z.SetPesgoForSimulations();
            z.show();
            z.Pesgo1().replot();
        }
        QCustomPlot* plot = z.Pesgo1().plot();
        const QPoint at = z.Pesgo1().axisArea(0).center();
        pt::pushResponder(QStringLiteral("mnuCustomize"), pt::chooseMenuItem(QString()));
        QTest::mousePress(plot, Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseRelease(plot, Qt::RightButton, Qt::NoModifier, at);
        EXPECT_FALSE(z.Pesgo1().data().zoomMode);
        EXPECT_EQ(pt::pendingResponders(), 0);
        QMouseEvent move(QEvent::MouseMove, QPointF(at), plot->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(plot, &move);
        const double x = z.Pesgo1().xValueAt(0, at.x()), y = z.Pesgo1().yValueAt(0, at.y());
        const QString expected =
            QString::fromStdString("  " + formatPattern(x, "##0.0") + " - " + formatPattern(y, "##0.0"));
        EXPECT_EQ(static_cast<QLabel*>(ctl(z, "lblCoord"))->text(), expected);
        EXPECT_EQ(static_cast<QLabel*>(ctl(z, "lblCoord_GE"))->text(), expected);
        releaseZarPlot();
        flush();
    }
}

// ---- Print and copy ------------------------------------------------------------------------------------------

TEST_F(DesignPlotTest, AGraphGivenFreshDataDrawsThemWhateverItDrewBefore) {
    // The load step replaces the graph's data by fresh data; the same number of changes after that as in the
    // drawing before must still be drawn.
    ScientificGraph graph;
    graph.resize(400, 300);
    for (const char* title : {"First", "Second", "Third"}) {
        graph.data() = GraphData();
        graph.data().mainTitle = title;
        graph.data().setSize(1, 2);
        graph.data().setX(0, 1, 1.0f);
        graph.data().setY(0, 1, static_cast<float>(std::string(title).size()));
        graph.data().apply();
        graph.replot();
        ASSERT_FALSE(graph.drawnTitleRows().isEmpty());
        EXPECT_EQ(graph.drawnTitleRows().first(), QStringLiteral("|%1|").arg(QString::fromLatin1(title)));
        EXPECT_EQ(graph.plot()->graph(0)->data()->at(1)->value, double(std::string(title).size())) << title;
    }
}

TEST_F(DesignPlotTest, FiveFitsInARowEachDrawTheirOwnFit) {
    // The design tools' plot after each of five fits, the window closed in between as the user closes it:
    // every plot shows its own model line, caption and curve.
    loadData(StepTest{});
    int round = 0;
    QString previousCaption;
    for (const int form : {2, 10, 1, 6, 5}) {
        ++round;
        const double k = 1.5 + round;
        storedFit(form, 1, 1, {k, 15, 0.5, 0, 5}, {0, 0, 0, 0, 0});
        DesignToolsState& d = designTools();
        for (int i = 1; i <= d.NumDataRows; ++i)
            d.DesignData(i, 4) = d.DesignData(i, 3) + round;
        ZarPlot& z = openPlot();
        ScientificGraph& g = z.Pesgo1();
        const QStringList rows = g.drawnTitleRows();
        EXPECT_TRUE(rows.contains(QString::fromStdString(modelSubtitleLine()))) << form;
        const QString caption = QString::fromStdString(g.data().bottomLines[2]);
        EXPECT_TRUE(rows.contains(caption)) << form << " " << caption.toStdString();
        EXPECT_NE(caption, previousCaption);
        previousCaption = caption;
        ASSERT_GE(g.plot()->graphCount(), 2);
        EXPECT_NEAR(g.plot()->graph(1)->data()->at(20)->value, d.DesignData(21, 3) + round, 1e-4) << form;
        test::screenshot(z, QStringLiteral("fit%1-form%2").arg(round).arg(form));
        z.mnuClose_Click();
    }
}

TEST_F(DesignPlotTest, PrintBandOfTheGraph) {
    EXPECT_EQ(ScientificGraph::printBand(9000, 6000), QRect(0, 900, 9000, 4800));
    // Halves to even: 0.15 x 1010 = 151.5 -> 152, 0.8 x 1010 = 808.
    EXPECT_EQ(ScientificGraph::printBand(1000.5, 1010), QRect(0, 152, 1000, 808));
}

TEST_F(DesignPlotTest, CopyPrintAndPrinterSetUp) {
    loadData(StepTest{});
    storedFit(2, 1, 1, {2, 15, 0, 0, 5}, {0, 0, 0, 0, 0});
    ZarPlot& z = openPlot();
    ScientificGraph& g = z.Pesgo1();
    const QImage before = g.plot()->toPixmap().toImage();
    z.toolbarButton(QStringLiteral("Copy"))->click();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.size(), g.plot()->size() * g.plot()->devicePixelRatioF());
    EXPECT_EQ(QColor(copied.pixel(2, 2)), QColor(Qt::white));
    EXPECT_FALSE(g.outputLook());
    EXPECT_EQ(g.plot()->toPixmap().toImage(), before);
    copied.save(test::tempDir() + "/clip.png");
    test::screenshot(z, QStringLiteral("window"));
    {
        // The clipboard image, looked at.
        QLabel l;
        l.setPixmap(QPixmap::fromImage(copied));
        l.resize(copied.size());
        test::screenshot(l, QStringLiteral("clipboard"));
    }

    // Printer set-up: cancelled silently; chosen, kept for the print. Its button says that it stores the choice.
    pt::pushResponder(pt::kPrinter, pt::cancelDialog());
    z.menuItem(QStringLiteral("mnuPrinterSetup"))->trigger();
    const QString folder = test::tempDir() + "/setup";
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString pdf = folder + "/plot.pdf";
    QString setupButton;
    pt::pushResponder(pt::kPrinter, [&](QWidget& dlg) {
        if (auto* box = dlg.findChild<QDialogButtonBox*>())
            setupButton = box->button(QDialogButtonBox::Ok)->text();
        static_cast<QDialog&>(dlg).accept();
        ScientificGraph::graphPrinter().setOutputFormat(QPrinter::PdfFormat);
        ScientificGraph::graphPrinter().setOutputFileName(folder + "/chosen.pdf");
    });
    z.menuItem(QStringLiteral("mnuPrinterSetup"))->trigger();
    EXPECT_EQ(setupButton, QStringLiteral("Store Choice"));
    // The print asks for the file, offering a free name in the chosen folder; it ends with a message naming it.
    QString proposed, status;
    pt::pushResponder(pt::kPrinter, printToFile(pdf, &proposed));
    pt::expectMsgBox(&status);
    z.menuItem(QStringLiteral("mnuPrint"))->trigger();
    EXPECT_EQ(proposed, pdf);
    EXPECT_EQ(status, QStringLiteral("The graph was printed to ") + QDir::toNativeSeparators(pdf) + ".");
    EXPECT_FALSE(g.outputLook());
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1);
    if (!qEnvironmentVariableIsEmpty("CORVANE_SCREENSHOTS"))
        QFile::copy(pdf, qEnvironmentVariable("CORVANE_SCREENSHOTS") + "/DesignPlotTest.print.pdf");

    // A file that cannot be written: the message, and the screen look again.
    QString text;
    pt::pushResponder(pt::kPrinter, printToFile(QStringLiteral("/nonexistent-folder/x/plot.pdf")));
    pt::expectMsgBox(&text);
    z.toolbarButton(QStringLiteral("Print"))->click();
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("The graph could not be printed to the file (/nonexistent-folder/x/plot.pdf)")))
        << text.toStdString();
    EXPECT_FALSE(g.outputLook());
    EXPECT_EQ(g.plot()->toPixmap().toImage(), before);
    ScientificGraph::graphPrinter().setOutputFileName(QString());
    ScientificGraph::graphPrinter().setOutputFormat(QPrinter::NativeFormat);
}

// In the copied image the left and right parts of the title lines stand over the plot area's edges: the model
// line starts no further left than the plot area, and the file name ends no further right, as the plot keeps its
// room for the axis labels from the image's edges.
TEST_F(DesignPlotTest, TheCopiedTitleLinesKeepThePlotsMarginFromTheImagesEdges) {
    loadData(StepTest{});
    storedFit(2, 1, 1, {2, 15, 0, 0, 5}, {0, 0, 0, 0, 0});
    ZarPlot& z = openPlot();
    ScientificGraph& g = z.Pesgo1();
    z.toolbarButton(QStringLiteral("Copy"))->click();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), g.plot()->size());
    const QRect plotArea = g.axisArea(0);
    // The band of the model line: the row of the text element that reads "Model: ...".
    QRect band;
    for (QCPLayoutElement* e : g.plot()->plotLayout()->elements(true))
        if (auto* t = qobject_cast<QCPTextElement*>(e); t && t->text().startsWith(QStringLiteral("Model:")))
            band = t->outerRect();
    ASSERT_FALSE(band.isEmpty());
    int left = copied.width(), right = -1;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = 0; x < copied.width(); ++x)
            if (qGray(copied.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, 0) << "the line is drawn";
    EXPECT_GE(left, plotArea.left()) << "the model line starts over the plot area";
    EXPECT_LE(right, plotArea.right()) << "the file name ends over the plot area";
}

namespace {
// Pages of a PDF file; -1 when it cannot be read or is not a whole PDF.
int pdfPages(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = f.readAll();
    if (!bytes.startsWith("%PDF") || !bytes.trimmed().endsWith("%%EOF"))
        return -1;
    return static_cast<int>(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "));
}

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
} // namespace

TEST_F(DesignPlotTest, EveryPrintStartsAfreshAndAPrintToAFileNeverLeavesAPartialFile) {
    loadData(StepTest{});
    storedFit(2, 1, 1, {2, 15, 0, 0, 5}, {0, 0, 0, 0, 0});
    ZarPlot& z = openPlot();
    QPrinter& choice = ScientificGraph::graphPrinter();
    const QString dir = test::tempDir() + "/print";
    QDir().mkpath(dir);
    const QString pdf = dir + "/plot.pdf";

    // 1. A print that fails leaves nothing behind: the set-up can change the printer and the next print works.
    choice.setOutputFormat(QPrinter::PdfFormat);
    QString text;
    pt::pushResponder(pt::kPrinter, printToFile(QStringLiteral("/nonexistent-folder/x/plot.pdf")));
    pt::expectMsgBox(&text);
    z.menuItem(QStringLiteral("mnuPrint"))->trigger();
    EXPECT_FALSE(text.isEmpty());
    choice.setOutputFileName(pdf);
    EXPECT_EQ(choice.outputFileName(), pdf);
    pt::pushResponder(pt::kPrinter, printToFile(pdf));
    pt::expectMsgBox();
    z.menuItem(QStringLiteral("mnuPrint"))->trigger();
    EXPECT_EQ(pdfPages(pdf), 1);

    // 2. No printer to print on: the print dialog opens with print to a PDF file chosen; the PDF is written.
    QFile::remove(pdf);
    choice.setOutputFileName(QString());
    bool offeredPdf = false;
    pt::pushResponder(pt::kPrinter, [&](QWidget& dlg) {
        offeredPdf = choice.outputFormat() == QPrinter::PdfFormat && choice.outputFileName().endsWith(".pdf");
        static_cast<QDialog&>(dlg).accept();
        choice.setOutputFormat(QPrinter::PdfFormat);
        choice.setOutputFileName(pdf);
    });
    pt::expectMsgBox();
    z.toolbarButton(QStringLiteral("Print"))->click();
    EXPECT_TRUE(offeredPdf);
    EXPECT_EQ(pdfPages(pdf), 1);
    // Cancelled: nothing printed, nothing said.
    choice.setOutputFileName(QString());
    pt::pushResponder(pt::kPrinter, pt::cancelDialog());
    z.toolbarButton(QStringLiteral("Print"))->click();

    // 3. A write that fails half way (the file-size limit standing in for a full disk): reported with the
    //    file's name and the reason, the old file untouched, no partial or temporary file left.
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("the old plot");
    }
    choice.setOutputFormat(QPrinter::PdfFormat);
    choice.setOutputFileName(pdf);
    text.clear();
    pt::pushResponder(pt::kPrinter, printToFile(pdf));
    pt::expectMsgBox(nullptr, corvane::platform::MsgResult::Yes); // replace the old plot
    pt::expectMsgBox(&text);
    {
        const corvane::test::FileSizeLimit small(1000);
        z.menuItem(QStringLiteral("mnuPrint"))->trigger();
    }
    EXPECT_TRUE(text.contains(pdf)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("could not be printed"))) << text.toStdString();
    EXPECT_EQ(contents(pdf), QByteArray("the old plot"));
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{QStringLiteral("plot.pdf")});
    EXPECT_FALSE(z.Pesgo1().outputLook());

    choice.setOutputFileName(QString());
    choice.setOutputFormat(QPrinter::NativeFormat);
}

// Two prints to a file: each asks for the file, offering a name still free in the folder of the last print; an
// existing file is replaced only after the question (No: the dialog again, the file as it was; Yes: replaced).
// A cancelled print changes nothing.
TEST_F(DesignPlotTest, EveryPrintToAFileAsksAndNeverReplacesAFileInSilence) {
    loadData(StepTest{});
    storedFit(2, 1, 1, {2, 15, 0, 0, 5}, {0, 0, 0, 0, 0});
    ZarPlot& z = openPlot();
    QPrinter& choice = ScientificGraph::graphPrinter();
    const QString dir = test::tempDir() + "/twoprints";
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    choice.setOutputFormat(QPrinter::PdfFormat);
    choice.setOutputFileName(dir + "/earlier.pdf"); // the last print went to this folder

    // The first print: the dialog offers plot.pdf in that folder; the message names the file.
    QString proposed, status;
    pt::pushResponder(pt::kPrinter, printToFile(dir + "/plot.pdf", &proposed));
    pt::expectMsgBox(&status);
    z.menuItem(QStringLiteral("mnuPrint"))->trigger();
    EXPECT_EQ(proposed, dir + "/plot.pdf");
    EXPECT_TRUE(status.contains(QDir::toNativeSeparators(dir + "/plot.pdf"))) << status.toStdString();
    ASSERT_EQ(pdfPages(dir + "/plot.pdf"), 1);
    const QByteArray first = contents(dir + "/plot.pdf");

    // The second print asks again and offers a fresh name. The user picks the first file anyway: the question,
    // answered No, brings the dialog back, and a cancel there leaves the first file as it was.
    QString question;
    pt::pushResponder(pt::kPrinter, printToFile(dir + "/plot.pdf", &proposed));
    pt::expectMsgBox(&question, corvane::platform::MsgResult::No);
    QString proposedAgain;
    pt::pushResponder(pt::kPrinter, [&](QWidget& dlg) {
        proposedAgain = choice.outputFileName();
        static_cast<QDialog&>(dlg).reject();
    });
    z.toolbarButton(QStringLiteral("Print"))->click();
    EXPECT_EQ(pt::pendingResponders(), 0);
    EXPECT_EQ(proposed, dir + "/plot-2.pdf");
    EXPECT_TRUE(question.contains(QStringLiteral("plot.pdf already exists"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("replace"))) << question.toStdString();
    EXPECT_EQ(proposedAgain, dir + "/plot.pdf") << "the dialog comes back with the name the user chose";
    EXPECT_EQ(contents(dir + "/plot.pdf"), first);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{QStringLiteral("plot.pdf")});

    // Answered Yes, the existing file is replaced by the new page.
    {
        QFile old(dir + "/old.pdf");
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old plot");
    }
    pt::pushResponder(pt::kPrinter, printToFile(dir + "/old.pdf"));
    pt::expectMsgBox(nullptr, corvane::platform::MsgResult::Yes);
    pt::expectMsgBox(&status);
    z.menuItem(QStringLiteral("mnuPrint"))->trigger();
    EXPECT_EQ(pdfPages(dir + "/old.pdf"), 1);
    EXPECT_TRUE(status.contains(QStringLiteral("old.pdf"))) << status.toStdString();
    EXPECT_EQ(pt::pendingResponders(), 0);

    choice.setOutputFileName(QString());
    choice.setOutputFormat(QPrinter::NativeFormat);
}

TEST_F(DesignPlotTest, Screenshots) {
    loadData(StepTest{});
    struct Case {
        int form, distinct, shown;
        const char* name;
    };
    for (const Case& c :
         {Case{2, 1, 1, "form2"}, Case{6, 2, 2, "form6fit2"}, Case{10, 1, 1, "form10"}, Case{12, 1, 1, "form12"}}) {
        storedFit(c.form, c.distinct, c.shown, {2, 15, 0.5, 0, 5}, {2.5, 12, 3, 0, 6});
        ZarPlot& z = openPlot();
        test::screenshot(z, QString::fromLatin1(c.name));
        releaseZarPlot();
        flush();
    }
}

} // namespace

// A value half typed in the box whose own arrow is clicked is taken as Enter takes it, with Enter's checks and
// messages, before the arrow steps from it: the same keys with Enter pressed before the arrow end in the same box,
// the same message and the same stored fit. A refused or corrected value brings Enter's message, which takes the
// click, so nothing steps.
TEST_F(DesignPlotTest, AValueHalfTypedInTheArrowsOwnBoxIsTakenAsEnterTakesIt) {
    struct Case {
        ParamBox b;
        const char* typed;
        bool up;
        bool message; // Enter brings up a message for the typed value
    };
    const Case cases[] = {
        {ParamBox::Kp, "0", true, true},   // refused: a gain of zero
        {ParamBox::TC1, "0", true, true},  // corrected to the sample time
        {ParamBox::DT, "-1", true, false}, // a negative dead time is entered as zero, the step goes from there
        {ParamBox::TC1, "5", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "box " << static_cast<int>(c.b) << " typed " << c.typed);
        struct Outcome {
            QString text, message;
            double stored;
        };
        auto run = [&](bool enterFirst) {
            ZarPlot& z = openFreshFit();
            QLineEdit* b = box(z, c.b);
            const DesignToolsState& d = designTools();
            test::clickCentre(z, *b);
            test::typeKeys(z, QString::fromLatin1(c.typed));
            Outcome o;
            if (c.message)
                pt::expectMsgBox(&o.message);
            if (enterFirst) {
                QTest::keyClick(z.windowHandle(), Qt::Key_Return);
                z.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&z));
            }
            if (!enterFirst || !c.message)
                test::clickCentre(z, *(c.up ? z.spinButton(c.b)->upArrow() : z.spinButton(c.b)->downArrow()));
            if (c.message) {
                // The message closed, the window is in front again.
                z.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&z));
            }
            EXPECT_EQ(QApplication::focusWidget(), b);
            if (!enterFirst) {
                EXPECT_EQ(b->selectedText(), b->text());
            }
            o.text = b->text();
            o.stored = d.FitResults(2, (d.ShownFit(2) == 2 ? 11 : 5) + static_cast<int>(c.b));
            z.close();
            return o;
        };
        const Outcome entered = run(true), clicked = run(false);
        EXPECT_EQ(clicked.message, entered.message);
        EXPECT_EQ(clicked.message.isEmpty(), !c.message);
        EXPECT_EQ(clicked.text, entered.text);
        EXPECT_EQ(clicked.stored, entered.stored);
    }
}
