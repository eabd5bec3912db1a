// The fit on the design-tools window: the Start checks, the ticks over a scripted fitting library (counts,
// captions, the end of a fit with its boxes and the plot, a refit from the plot, the commands locked meanwhile),
// the parameter grid of every model code, the two-minima list and the plot hand-off; and one fit of an analytic
// FOPDT step test with the real library.
#include "Analytic.h"
#include "ControllerTunings.h"
#include "DesignDataLoad.h"
#include "DesignToolsFixture.h"
#include "Pictures.h"
#include "RecentFileMenu.h"
#include "ScientificGraph.h"
#include "Ticker.h"
#include "TimeWritings.h"
#include "ZarPlot.h"
#include "frmGraphicalIntFit.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QTableWidget>
#include <QTimeZone>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <future>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <tuple>
#include <utility>

namespace corvane::test {
namespace {

using namespace std::chrono_literals;
using platform::MsgResult;
using platform::testing::answerMsgBox;
using platform::testing::kMsgBox;
using platform::testing::pushResponder;

// ---- The scripted library ---------------------------------------------------------------------------------------

// Per pass the call that converges and the call that meets a singular step; the parameters the conversion
// writes (data units) and, after a second pass, the number of minima and the better fit.
struct Script {
    std::map<int, int> convergeAt;
    std::map<int, int> singularAt;
    int pass = 0;
    int calls = 0;
    std::vector<double> initgueFlags;
    std::array<double, 5> fit1{2, 5, 0, 0, 3};
    std::array<double, 5> fit2{2.5, 6, 0, 0, 4};
    double minima = 1, better = 1;
    std::chrono::steady_clock::time_point now{};
    std::chrono::nanoseconds perCall = 0ns;
    std::shared_future<void> guessGate; // when set, INITGUE waits for it
};
Script& script() {
    static Script s;
    return s;
}

namespace scripted {
void SETKMOD(double*) noexcept {}
void SETDATA(double*, double*, double*, double*, double*, double*, double*, double*, double*) noexcept {}
void INITZAR(double* pass) noexcept { script().pass = static_cast<int>(*pass); }
void INITGUE(double*, double*, double*, double* flag) noexcept {
    if (script().guessGate.valid())
        script().guessGate.wait();
    script().initgueFlags.push_back(*flag);
}
void FITTING(double* p, double* status, double* iteration, double* done) noexcept {
    Script& s = script();
    ++s.calls;
    s.now += s.perCall;
    const int it = static_cast<int>(*iteration);
    if (auto c = s.convergeAt.find(s.pass); c != s.convergeAt.end() && c->second == it)
        *status = 1;
    if (auto c = s.singularAt.find(s.pass); c != s.singularAt.end() && c->second == it) {
        *done = 1;
        return;
    }
    // The objective falls as 100 / call; the gain moves.
    p[s.pass == 2 ? 9 : 3] = 100.0 / it;
    p[s.pass == 2 ? 10 : 4] = 1.0 + 0.001 * it;
}
void FINADEFI(double* p, double* out4, double* a, double* b) noexcept {
    const Script& s = script();
    if (s.pass == 2) {
        p[1] = s.minima;
        p[2] = s.better;
    }
    for (int i = 0; i < 5; ++i) {
        p[4 + i] = s.fit1[static_cast<std::size_t>(i)];
        p[10 + i] = s.fit2[static_cast<std::size_t>(i)];
    }
    out4[0] = 0.02;
    out4[1] = 0.01;
    out4[2] = 50;
    out4[3] = 5;
    *a = 0.01;
    *b = 0.02;
}
// Curves PV + 1 (fit 1) and PV + 2 (fit 2): SSE n and 4n over n rows.
void PLOTDATA(double* data, double* p) noexcept {
    const int n = designTools().NumDataRows;
    for (int i = 0; i < n; ++i) {
        data[3 * CorvTools_DataRows + i] = data[2 * CorvTools_DataRows + i] + 1;
        data[4 * CorvTools_DataRows + i] = data[2 * CorvTools_DataRows + i] + 2;
    }
    p[3] = n;
    p[9] = 4.0 * n;
}
} // namespace scripted

// ---- Fixture ----------------------------------------------------------------------------------------------------

class FitWindow : public DesignToolsFixture {
  protected:
    void SetUp() override {
        DesignToolsFixture::SetUp();
        script() = {};
        setCorvTools({&scripted::SETKMOD, &scripted::SETDATA, &scripted::INITZAR, &scripted::INITGUE,
                      &scripted::FITTING, &scripted::FINADEFI, &scripted::PLOTDATA});
        plot::releaseZarPlot();
    }
    void TearDown() override {
        EXPECT_EQ(platform::testing::pendingResponders(), 0);
        plot::releaseZarPlot();
        DesignToolsFixture::TearDown();
    }

    // The window with a 20-row data file open (time 0..19, CO 50 -> 60 at row 3, PV 20 + row).
    frmZarkin& openWithData(int rows = 20) {
        open();
        path = dataFile("step.txt", rows);
        openFile(path);
        w->setFitClock([] { return script().now; }, 0ns);
        return *w;
    }
    bool tick() { return w->fitTimer().fire(); }
    // A tick, then a pause while background guesses are still running (the ticks meanwhile make no call).
    bool tickOrWait() {
        const bool fired = tick();
        if (w->fitSequence().guessing())
            std::this_thread::sleep_for(100us);
        return fired;
    }
    QString cell(const char* grid, int r, int c) {
        auto* g = qobject_cast<QTableWidget*>(w->control(QString::fromLatin1(grid)));
        return g->item(r, c) ? g->item(r, c)->text() : QString();
    }
    QTableWidget* paramGrid() { return qobject_cast<QTableWidget*>(w->control(QStringLiteral("ModelParamGrid"))); }
    int rowPicture(int r) {
        auto* p = qobject_cast<PicturePanel*>(paramGrid()->cellWidget(r, 0));
        return p ? p->pictureNumber() : 0;
    }
    QString stateCaption() {
        return qobject_cast<QGroupBox*>(w->control(QStringLiteral("CurrentStatePanel")))->title();
    }
    QComboBox* minimaList() { return qobject_cast<QComboBox*>(w->control(QStringLiteral("cmbSelectMinima"))); }
    // The plot window takes the next responder; this one closes it after `act`.
    static void expectPlot(std::function<void(plot::ZarPlot&)> act = {}) {
        pushResponder(QStringLiteral("ZarPlot"), [act](QWidget& dialog) {
            auto& z = static_cast<plot::ZarPlot&>(dialog);
            if (act)
                act(z);
            if (z.isVisible())
                z.mnuClose_Click();
        });
    }
    // A stored fit of model m: status, minima, shown fit, the two parameter sets and objectives.
    static void storeFit(int m, double status, double minima, double shown, std::array<double, 5> p1,
                         std::array<double, 5> p2, double j1 = 7.5, double j2 = 9.25) {
        DesignToolsState& d = designTools();
        d.FitResults(m, 1) = status;
        d.FitResults(m, 2) = minima;
        d.FitResults(m, 3) = shown;
        d.FitResults(m, 4) = j1;
        d.FitResults(m, 10) = j2;
        for (int i = 0; i < 5; ++i) {
            d.FitResults(m, 5 + i) = p1[static_cast<std::size_t>(i)];
            d.FitResults(m, 11 + i) = p2[static_cast<std::size_t>(i)];
        }
    }

    // The data as the design tools hold them and the fit (status, then K, T1, T2, lead time, dead time).
    struct FitOutcome {
        std::vector<std::array<double, 3>> data;
        std::array<double, 6> fit{};
        double sse = 0.0;
    };
    // Opens the file on a desktop of the given locale with the real library and fits it. A stamped file tells
    // where its time zero is, when it is opened and again when the fit starts.
    FitOutcome fitFileIn(const std::string& file, const QLocale& locale, int rows, const QString& timeZero = {},
                         int model = 2) {
        const QLocale saved;
        QLocale::setDefault(locale);
        std::array<QString, 2> boxes;
        pushResponder(platform::testing::kOpenFile, platform::testing::chooseFile(QString::fromStdString(file)));
        if (!timeZero.isEmpty())
            pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &boxes[0]));
        w->cmdOpen_Click();
        FitOutcome o;
        const DesignToolsState& d = designTools();
        EXPECT_EQ(d.NumDataRows, rows);
        EXPECT_EQ(d.NumDataCols, 3);
        for (int i = 1; i <= d.NumDataRows; ++i)
            o.data.push_back({d.DesignData(i, 1), d.DesignData(i, 2), d.DesignData(i, 3)});
        if (!timeZero.isEmpty())
            pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &boxes[1]));
        w->ApplyModelChoice(model);
        expectPlot();
        w->toolbarButton(QStringLiteral("StartFitting"))->click();
        for (int ticks = 0; w->fitTimer().isEnabled() && ticks < 20000; ++ticks)
            tickOrWait();
        EXPECT_FALSE(w->fitTimer().isEnabled());
        o.fit[0] = d.FitResults(model, 1);
        o.sse = d.FitResults(model, 4);
        for (int i = 0; i < 5; ++i)
            o.fit[static_cast<std::size_t>(i + 1)] = d.FitResults(model, 5 + i);
        QLocale::setDefault(saved);
        EXPECT_EQ(platform::testing::pendingResponders(), 0);
        for (const QString& b : boxes) {
            if (!timeZero.isEmpty()) {
                EXPECT_EQ(b, QStringLiteral("Date/Time format found and converted to seconds from time zero (") +
                                 timeZero + QStringLiteral(")."));
            }
        }
        return o;
    }

    // Opens a file that is refused with one box on a desktop of the given locale; the box's text.
    QString openRefused(const std::string& file, const QLocale& locale) {
        QString text, title;
        pushResponder(platform::testing::kOpenFile, platform::testing::chooseFile(QString::fromStdString(file)));
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text, &title));
        const QLocale saved;
        QLocale::setDefault(locale);
        w->cmdOpen_Click();
        QLocale::setDefault(saved);
        EXPECT_EQ(platform::testing::pendingResponders(), 0);
        EXPECT_EQ(title, QStringLiteral("Data File Conversion"));
        return text;
    }

    std::string path;
};

bool shownTo(frmZarkin& w, const char* name) { return w.control(QString::fromLatin1(name))->isVisibleTo(&w); }

// ---- Start checks -----------------------------------------------------------------------------------------------

// The checks run in order (file, constant column, time order) and each leaves the timer off and the library
// untouched.
TEST_F(FitWindow, StartChecksInOrderWithTheirMessages) {
    struct Case {
        const char* name;
        std::string bytes; // empty: no file opened
        QString message;
    };
    const QString constant = QStringLiteral(
        "Warning: A problem has been detected\n\nEither:\n - the data file being used does not contain valid data\n"
        " - a label is assigned to a column containing constant values\n\n"
        "Please correct the problem before starting a model fit");
    std::string flatPV, backwards, both;
    for (int r = 0; r < 12; ++r) {
        const std::string t = std::to_string(r == 5 ? 3 : r);
        const std::string co = r < 3 ? "50" : "60";
        flatPV += std::to_string(r) + " " + co + " 7\r\n";
        backwards += t + " " + co + " " + std::to_string(20 + r) + "\r\n";
        both += t + " " + co + " 7\r\n";
    }
    const Case cases[] = {
        {"none", "", QStringLiteral("No data file selected for Fitting to Begin.")},
        {"flat", flatPV, constant},
        {"both", both, constant},
        {"backwards", backwards,
         QStringLiteral("The time values must increase down the column.\n - if there are duplicate time values, "
                        "correct so the\n   time values increase from one row to the next.\n - if the time values "
                        "are not in increasing order; use the insert, copy, and\n   paste commands available on the "
                        "Label Data form to place them in the\n   correct order.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        if (!c.bytes.empty()) {
            const std::string file = (tempDir() + "/" + c.name + ".txt").toStdString();
            ASSERT_EQ(textfile::writeAtomic(file, c.bytes), 0);
            openFile(file);
        }
        QString text;
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
        w->toolbarButton(QStringLiteral("StartFitting"))->click();
        EXPECT_EQ(text, c.message);
        EXPECT_FALSE(w->fitTimer().isEnabled());
        EXPECT_FALSE(w->fitRunning());
        EXPECT_EQ(w->toolbarButton(QStringLiteral("StartFitting"))->text(), QStringLiteral("Start Fitting"));
        EXPECT_EQ(script().pass, 0);
        w->unloadMe();
        flush();
    }
}

// A file that shrank to 9 rows since it was opened: its refusal, then "no data file"; the loaded data set stays.
TEST_F(FitWindow, ReReadOfAShrunkFileForgetsTheFileButKeepsTheData) {
    openWithData();
    const DesignToolsState& d = designTools();
    ASSERT_EQ(d.NumDataRows, 20);
    dataFile("step.txt", 9);
    QString refusal, none;
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &refusal));
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &none));
    item("mnuTask(1)")->trigger();
    EXPECT_TRUE(refusal.contains(QStringLiteral("Number of rows detected   : 9.00\n"))) << refusal.toStdString();
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("The File : step.txt is not a valid data file.")));
    EXPECT_EQ(none, QStringLiteral("No data file selected for Fitting to Begin."));
    EXPECT_EQ(d.NumDataRows, 20);
    EXPECT_EQ(d.NumDataCols, 3);
    EXPECT_EQ(d.RawData(20, 3), 39.0);
    EXPECT_EQ(d.DataFilePath, "NoneSelected");
    EXPECT_FALSE(w->fitTimer().isEnabled());
}

// ---- The ticks --------------------------------------------------------------------------------------------------

// Pass 1 converges at call 3, pass 2 at call 2, one call per tick: the counts and captions tick by tick, the
// commands locked from the start to the end, the stored fit, the grid and the plot at the end.
TEST_F(FitWindow, TwoPassesTickByTickThenGridAndPlot) {
    openWithData();
    script().convergeAt = {{1, 3}, {2, 2}};
    w->toolbarButton(QStringLiteral("StartFitting"))->click();
    EXPECT_TRUE(w->fitTimer().isEnabled());
    EXPECT_EQ(w->fitTimer().interval(), 10);
    EXPECT_EQ(w->toolbarButton(QStringLiteral("StartFitting"))->text(), QStringLiteral("Stop Fitting"));
    EXPECT_EQ(w->toolbarButton(QStringLiteral("StartFitting"))->toolTip(), QStringLiteral("Stop Fitting"));
    EXPECT_EQ(item("mnuTask(1)")->text(), QStringLiteral("Stop Fitting"));
    EXPECT_EQ(script().initgueFlags, std::vector<double>{0.0});

    // Locked while the fit runs: Open, Label Data, Select Model, Plot, Save Fit, Implement, the minima list.
    for (const char* key : {"Open", "LabelData", "SelectModel", "Plot", "Export", "Save"})
        EXPECT_FALSE(w->toolbarButton(QString::fromLatin1(key))->isEnabled()) << key;
    for (const char* key : {"StartFitting", "Navigate", "Help"})
        EXPECT_TRUE(w->toolbarButton(QString::fromLatin1(key))->isEnabled()) << key;
    for (const char* name : {"mnuFileItem(0)", "mnuFileItem(1)", "mnuFileItem(3)", "mnuTask(3)"})
        EXPECT_FALSE(item(name)->isEnabled()) << name;
    EXPECT_TRUE(item("mnuTask(1)")->isEnabled());
    EXPECT_FALSE(minimaList()->isEnabled());
    ASSERT_GE(w->recentFiles().size(), 2);
    EXPECT_FALSE(w->recentFiles().item(1)->isEnabled());
    // Calling a locked command's handler does nothing either.
    w->Toolbar1_ButtonClick(QStringLiteral("Plot"));
    w->mnuFileItem_Click(1);
    EXPECT_EQ(grid.shows, 1);

    struct Step {
        const char* count;
        const char* sse;
        const char* caption;
    };
    const Step steps[] = {{"1", "100.00", "First initial guess"},
                          {"2", "50.00", "First initial guess"},
                          {"3", "33.333333333", "First initial guess"},
                          {"1", "100.00", "Second initial guess"}};
    for (const Step& s : steps) {
        ASSERT_TRUE(tick());
        EXPECT_EQ(cell("CurrentStateGrid", 0, 1), QString::fromLatin1(s.count));
        EXPECT_EQ(cell("CurrentStateGrid", 1, 1), QString::fromLatin1(s.sse));
        EXPECT_EQ(stateCaption(), QString::fromLatin1(s.caption));
        EXPECT_TRUE(shownTo(*w, "CurrentStatePanel"));
        EXPECT_EQ(qobject_cast<QProgressBar*>(w->control(QStringLiteral("ProgressBar")))->value(),
                  QString::fromLatin1(s.count).toInt());
    }
    EXPECT_EQ(w->fitSequence().FitPass, 2.0);
    screenshot(*w, QStringLiteral("during"));

    // The last tick ends the fit: the plot opens while the timer is still on.
    bool timerOnInPlot = false;
    expectPlot([&](plot::ZarPlot&) { timerOnInPlot = w->fitTimer().isEnabled(); });
    ASSERT_TRUE(tick());
    EXPECT_TRUE(timerOnInPlot);
    EXPECT_FALSE(w->fitTimer().isEnabled());
    EXPECT_FALSE(w->fitRunning());
    EXPECT_EQ(script().calls, 5);
    EXPECT_FALSE(shownTo(*w, "CurrentStatePanel"));
    EXPECT_EQ(w->toolbarButton(QStringLiteral("StartFitting"))->text(), QStringLiteral("Start Fitting"));
    EXPECT_EQ(item("mnuTask(1)")->text(), QStringLiteral("Start Fitting"));
    for (const char* key : {"Open", "LabelData", "SelectModel", "Plot"})
        EXPECT_TRUE(w->toolbarButton(QString::fromLatin1(key))->isEnabled()) << key;
    for (const char* key : {"Export", "Save"}) // not built yet: disabled as before the fit
        EXPECT_EQ(w->toolbarButton(QString::fromLatin1(key))->isEnabled(),
                  frmZarkin::commandAvailable(QString::fromLatin1(key)))
            << key;
    EXPECT_TRUE(w->recentFiles().item(1)->isEnabled());

    const DesignToolsState& d = designTools();
    EXPECT_EQ(d.FitResults(2, 1), 1.0);
    EXPECT_EQ(d.FitResults(2, 2), 1.0);
    EXPECT_EQ(d.FitResults(2, 5), 2.0);
    EXPECT_EQ(d.BestFit(2), 1);
    const plot::ZarPlot* z = plot::existingZarPlot();
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->RefitT1, 0.01);
    EXPECT_EQ(z->RefitT2, 0.02);
    EXPECT_EQ(z->RefitTMax, 50.0);
    EXPECT_EQ(z->RefitTMin, 5.0);
    EXPECT_TRUE(shownTo(*w, "ModelParameterPanel"));
    // K 2, T1 5, TD 3; SSE of the curve PV + 1 over 20 rows is 20; SStot of 20..39 is 665: R2 = 1 - 20/665.
    EXPECT_EQ(cell("ModelParamGrid", 0, 1), QStringLiteral("2.00"));
    EXPECT_EQ(cell("ModelParamGrid", 1, 1), QStringLiteral("5.00"));
    EXPECT_EQ(cell("ModelParamGrid", 2, 1), QStringLiteral("3.00"));
    EXPECT_EQ(cell("ModelParamGrid", 4, 1), QStringLiteral("20.0"));
    EXPECT_EQ(cell("ModelParamGrid", 5, 1), QStringLiteral("0.9699"));
    screenshot(*w, QStringLiteral("after"));
}

// The initial guesses run beside the window: the Start click returns with the guess panel and the wait cursor
// up while they are computed, and the ticks meanwhile make no call; the tick that finds them in takes the panel
// and the cursor down and makes the first call. Pass 2's guesses run beside the window too. The stored fit is
// the one of the tick-by-tick fit with the guesses made in the click.
TEST_F(FitWindow, InitialGuessesRunBesideTheWindow) {
    openWithData();
    w->setFitClock([] { return script().now; }, 0ns, true);
    script().convergeAt = {{1, 3}, {2, 2}};
    std::promise<void> gate;
    script().guessGate = gate.get_future().share();
    w->toolbarButton(QStringLiteral("StartFitting"))->click();
    EXPECT_TRUE(w->fitSequence().guessing());
    EXPECT_TRUE(shownTo(*w, "InitialGuessPanel"));
    EXPECT_EQ(qobject_cast<QLabel*>(w->control(QStringLiteral("lblInitialGuess")))->text(),
              QStringLiteral("Initial Guesses are Being Computed"));
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(w->toolbarButton(QStringLiteral("StartFitting"))->text(), QStringLiteral("Stop Fitting"));
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(tick());
        EXPECT_EQ(script().calls, 0);
        EXPECT_FALSE(shownTo(*w, "CurrentStatePanel"));
        EXPECT_TRUE(shownTo(*w, "InitialGuessPanel"));
    }
    gate.set_value();
    for (int k = 0; script().calls == 0 && k < 100000; ++k)
        ASSERT_TRUE(tickOrWait());
    EXPECT_EQ(script().calls, 1);
    EXPECT_FALSE(shownTo(*w, "InitialGuessPanel"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(shownTo(*w, "CurrentStatePanel"));
    EXPECT_EQ(cell("CurrentStateGrid", 0, 1), QStringLiteral("1"));
    EXPECT_EQ(stateCaption(), QStringLiteral("First initial guess"));
    expectPlot();
    for (int k = 0; w->fitTimer().isEnabled() && k < 100000; ++k)
        ASSERT_TRUE(tickOrWait());
    script().guessGate = {};
    EXPECT_EQ(script().calls, 5);
    EXPECT_EQ(script().initgueFlags, (std::vector<double>{0.0, 0.0}));
    EXPECT_FALSE(w->fitRunning());
    const DesignToolsState& d = designTools();
    EXPECT_EQ(d.FitResults(2, 1), 1.0);
    EXPECT_EQ(d.FitResults(2, 2), 1.0);
    EXPECT_EQ(d.FitResults(2, 5), 2.0);
}

// Thread starts for the guesses that fail on demand: the starts numbered in `failing` (1 the first) throw as
// std::async does when the process may start no more threads; the others start as the program's do.
class FailingThreadStarts {
  public:
    explicit FailingThreadStarts(std::set<int> failing) {
        FitSequence::setThreadStart([this, failing](std::function<void()> work) {
            if (failing.count(++starts))
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            return std::async(std::launch::async, std::move(work));
        });
    }
    ~FailingThreadStarts() { FitSequence::setThreadStart(nullptr); }
    FailingThreadStarts(const FailingThreadStarts&) = delete;
    FailingThreadStarts& operator=(const FailingThreadStarts&) = delete;
    int starts = 0;
};

// Start when no thread can be had for the initial guesses: one message, and the window is as before the click
// (no guess panel, the normal cursor, the Start key, the timer off, the commands free, the stored fit and the
// parameters kept); the window is like that already while the message is up. The next Start, with threads free
// again, runs the fit to its usual end.
TEST_F(FitWindow, AGuessThreadThatCannotStartLeavesTheWindowAsBeforeStart) {
    openWithData();
    w->setFitClock([] { return script().now; }, 0ns, true);
    script().convergeAt = {{1, 3}, {2, 2}};
    storeFit(2, 1, 1, 1, {1.5, 4, 0, 0, 2}, {1.75, 4.5, 0, 0, 2.5});
    DesignToolsState& d = designTools();
    d.FitParams(1, 5) = 1.25;
    auto row = [&d] {
        std::vector<double> r;
        for (int e = 1; e <= 15; ++e) {
            r.push_back(d.FitResults(2, e));
            r.push_back(d.FitParams(1, e));
        }
        return r;
    };
    const std::vector<double> before = row();
    auto startKey = [this] { return w->toolbarButton(QStringLiteral("StartFitting")); };
    struct Shown {
        bool panel, waitCursor, timer, running;
        QString key;
    };
    auto shownNow = [&] {
        return Shown{shownTo(*w, "InitialGuessPanel"), QApplication::overrideCursor() != nullptr,
                     w->fitTimer().isEnabled(), w->fitRunning(), startKey()->text()};
    };
    FailingThreadStarts starts({1});
    QString text;
    Shown atMessage{};
    pushResponder(kMsgBox, [&](QWidget& box) {
        atMessage = shownNow();
        answerMsgBox(MsgResult::OK, &text)(box);
    });
    startKey()->click();
    EXPECT_EQ(text, QStringLiteral("Error # 5:Resource temporarily unavailable"));
    for (const Shown& s : {atMessage, shownNow()}) {
        EXPECT_FALSE(s.panel);
        EXPECT_FALSE(s.waitCursor);
        EXPECT_FALSE(s.timer);
        EXPECT_FALSE(s.running);
        EXPECT_EQ(s.key, QStringLiteral("Start Fitting"));
    }
    EXPECT_FALSE(w->fitSequence().guessing());
    EXPECT_TRUE(startKey()->isEnabled());
    EXPECT_EQ(row(), before);
    EXPECT_FALSE(tick());
    EXPECT_EQ(script().calls, 0);

    // Threads are free again.
    expectPlot();
    startKey()->click();
    EXPECT_TRUE(w->fitTimer().isEnabled());
    for (int k = 0; w->fitTimer().isEnabled() && k < 100000; ++k)
        ASSERT_TRUE(tickOrWait());
    EXPECT_EQ(starts.starts, 3);
    EXPECT_EQ(script().calls, 5);
    EXPECT_FALSE(w->fitRunning());
    EXPECT_EQ(d.FitResults(2, 1), 1.0);
    EXPECT_EQ(d.FitResults(2, 5), 2.0);
    EXPECT_EQ(startKey()->text(), QStringLiteral("Start Fitting"));
}

// No thread for the second pass's guesses: they are made at the end of pass 1 instead, and the fit ends as with
// its thread, without a message.
TEST_F(FitWindow, WithoutAThreadForThePassTwoGuessesTheFitEndsAsUsual) {
    openWithData();
    w->setFitClock([] { return script().now; }, 0ns, true);
    script().convergeAt = {{1, 3}, {2, 2}};
    FailingThreadStarts starts({2});
    expectPlot();
    w->toolbarButton(QStringLiteral("StartFitting"))->click();
    for (int k = 0; w->fitTimer().isEnabled() && k < 100000; ++k)
        ASSERT_TRUE(tickOrWait());
    EXPECT_EQ(starts.starts, 2);
    EXPECT_EQ(script().calls, 5);
    EXPECT_EQ(script().initgueFlags, (std::vector<double>{0.0, 0.0}));
    const DesignToolsState& d = designTools();
    EXPECT_EQ(d.FitResults(2, 1), 1.0);
    EXPECT_EQ(d.FitResults(2, 2), 1.0);
    EXPECT_EQ(d.FitResults(2, 5), 2.0);
}

// A fit tick that throws (here its clock fails once) goes on to the error trap and leaves the fit's timer firing:
// the next ticks carry the fit on to its end, with the calls it would have made anyway.
TEST_F(FitWindow, AFitTickThatThrowsLeavesTheTimerFiring) {
    openWithData();
    static bool failNext = false;
    w->setFitClock(
        [] {
            if (std::exchange(failNext, false))
                throw std::runtime_error("clock failed");
            return script().now;
        },
        0ns);
    script().convergeAt = {{1, 3}, {2, 2}};
    w->StartStopFitting();
    ASSERT_TRUE(tick());
    failNext = true;
    EXPECT_THROW(tick(), std::runtime_error);
    EXPECT_FALSE(w->fitTimer().isTicking());
    EXPECT_EQ(script().calls, 1);
    expectPlot();
    for (int k = 0; w->fitTimer().isEnabled() && k < 100; ++k)
        ASSERT_TRUE(tick());
    EXPECT_EQ(script().calls, 5);
    EXPECT_EQ(designTools().FitResults(2, 1), 1.0);
}

// A budget of 8 ms with 1 ms per call: eight calls per tick, the progress shown once per tick with the eighth
// call; a convergence at the third call of a tick ends that tick, and pass 2 starts on the next one.
TEST_F(FitWindow, EightCallsPerTickWithinTheBudget) {
    openWithData();
    script().perCall = 1ms;
    script().convergeAt = {{1, 11}, {2, 30}};
    w->setFitClock([] { return script().now; }, 8ms);
    w->StartStopFitting();
    ASSERT_TRUE(tick());
    EXPECT_EQ(script().calls, 8);
    EXPECT_EQ(w->fitSequence().lastTickCalls(), 8);
    EXPECT_EQ(cell("CurrentStateGrid", 0, 1), QStringLiteral("8"));
    EXPECT_EQ(cell("CurrentStateGrid", 1, 1), QStringLiteral("12.50"));
    ASSERT_TRUE(tick());
    EXPECT_EQ(script().calls, 11);
    EXPECT_EQ(cell("CurrentStateGrid", 0, 1), QStringLiteral("11"));
    EXPECT_EQ(w->fitSequence().FitPass, 2.0);
    EXPECT_EQ(stateCaption(), QStringLiteral("First initial guess"));
    ASSERT_TRUE(tick());
    EXPECT_EQ(script().calls, 19);
    EXPECT_EQ(stateCaption(), QStringLiteral("Second initial guess"));
}

// Stop in pass 1: entries 1, 2, 3 = 0, 1, 1, fit 1 shown with the interrupted message on every display of it
// (the end of the fit, the list and the display after the plot, a later model choice).
TEST_F(FitWindow, StopStoresAnInterruptedFitThatSaysSoOnEveryDisplay) {
    openWithData();
    w->StartStopFitting();
    tick();
    tick();
    const QString interrupted = QStringLiteral("Previous attempt to fit the current model was interrupted before "
                                               "fit converged.\n\nIntermediate model fit will be displayed.");
    std::vector<QString> texts(4);
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &texts[0]));
    expectPlot();
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &texts[1]));
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &texts[2]));
    w->toolbarButton(QStringLiteral("StartFitting"))->click();
    EXPECT_FALSE(w->fitTimer().isEnabled());
    const DesignToolsState& d = designTools();
    EXPECT_EQ(d.FitResults(2, 1), 0.0);
    EXPECT_EQ(d.FitResults(2, 2), 1.0);
    EXPECT_EQ(d.FitResults(2, 3), 1.0);
    EXPECT_EQ(cell("ModelParamGrid", 0, 1), QStringLiteral("2.00"));
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &texts[3]));
    w->DisplayFitResults();
    for (const QString& t : texts)
        EXPECT_EQ(t, interrupted);

    // The graphical forms store status 0 for an accepted fit: no message.
    storeFit(13, 0, 1, 1, {0.5, 10, 0, 55, 2}, {});
    designTools().ModelOrder = 13;
    w->DisplayFitResults();
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
}

// A singular step in pass 2 ends the fit as interrupted.
TEST_F(FitWindow, ASingularStepInPassTwoEndsTheFitAsInterrupted) {
    openWithData();
    script().convergeAt = {{1, 1}};
    script().singularAt = {{1, 1}, {2, 2}};
    w->StartStopFitting();
    tick(); // pass 1: the singular step is ignored, the convergence ends the pass
    tick();
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK));
    expectPlot();
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK));
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK));
    tick();
    EXPECT_EQ(designTools().FitResults(2, 1), 0.0);
    EXPECT_FALSE(w->fitTimer().isEnabled());
}

// A fit that ends with a value that is not finite leaves the model unfitted: one box says so, the grid shows no
// parameter, no tuning is computed and Implement asks for a fit first.
TEST_F(FitWindow, ANonFiniteFitResultIsNeverShownOrOffered) {
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        openWithData();
        script() = {};
        script().convergeAt = {{1, 1}, {2, 1}};
        script().fit2 = {2.5, bad, 0, 0, 4};
        w->StartStopFitting();
        tick();
        QString text;
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
        tick();
        EXPECT_FALSE(w->fitTimer().isEnabled());
        EXPECT_EQ(text, QStringLiteral("The model fit ended without a usable result: a fitted value is not a finite "
                                       "number.\n\nNo model is shown and no tuning is offered. Please check the "
                                       "data and fit again."));
        DesignToolsState& d = designTools();
        EXPECT_EQ(d.FitResults(2, 1), -1.0);
        for (int e = 2; e <= 15; ++e)
            EXPECT_EQ(d.FitResults(2, e), 0.0) << e;
        for (int r = 0; r < paramGrid()->rowCount(); ++r)
            EXPECT_EQ(cell("ModelParamGrid", r, 1), QString()) << r;
        ControllerTunings::ClosedLoop tc;
        EXPECT_EQ(ControllerTunings::compute(d, 0, tc), ControllerTunings::Outcome::NotFitted);
        QString implement;
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &implement));
        w->ImplementParameters();
        EXPECT_TRUE(implement.contains(QStringLiteral("You must have fit a model"))) << implement.toStdString();
        w->unloadMe();
        flush();
    }
}

// Values the fit cannot carry that reach the labelled data after the file was read (as an edit in the labelling
// grid does) stop the fit at its start, naming their row; the library is not called.
TEST_F(FitWindow, ALabelledValueTheFitCannotCarryStopsTheStart) {
    const struct {
        double value;
        const char* shown;
    } cases[] = {{1e200, "1e+200"},
                 {-1e151, "-1e+151"},
                 {std::numeric_limits<double>::quiet_NaN(), "not a number"},
                 {-std::numeric_limits<double>::infinity(), "minus infinity"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        openWithData();
        DesignToolsState& d = designTools();
        d.RawData(7, 3) = c.value;
        DesignDataLoad::LoadLabelledData();
        QString text;
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
        w->toolbarButton(QStringLiteral("StartFitting"))->click();
        EXPECT_EQ(text, QStringLiteral("Row 7 of the labelled data holds a value the model fit cannot use: %1.\n\n"
                                       "Every value must be a finite number from -1e+150 to 1e+150.\n\n"
                                       "Please correct the problem before starting a model fit")
                            .arg(QLatin1String(c.shown)));
        EXPECT_FALSE(w->fitTimer().isEnabled());
        EXPECT_EQ(script().pass, 0);
        w->unloadMe();
        flush();
    }
}

// No tick runs while a warning of the end of a fit or the plot window is open; the warnings come in order.
TEST_F(FitWindow, NoFittingCallInsideTheEndOfFitBoxesOrThePlot) {
    openWithData();
    script().convergeAt = {{1, 1}, {2, 1}};
    script().minima = 2;
    script().better = 2;
    script().fit1 = {2, 500, 0, 0, 3};   // T1 beyond the last time stamp 19: W1
    script().fit2 = {2.5, 6, 0, 400, 4}; // lead time beyond 190: W3
    designTools().ModelOrder = 8;
    w->StartStopFitting();
    tick();
    int callsAtEnd = -1;
    std::vector<QString> warnings(2);
    bool ranInside = true;
    auto probe = [&](QWidget&) {
        callsAtEnd = script().calls;
        ranInside = tick();
    };
    // Two minima: the appearance update says so first.
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK));
    pushResponder(kMsgBox, [&](QWidget& box) {
        probe(box);
        answerMsgBox(MsgResult::OK, &warnings[0])(box);
    });
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &warnings[1]));
    bool ranInPlot = true;
    expectPlot([&](plot::ZarPlot&) { ranInPlot = tick(); });
    tick();
    EXPECT_FALSE(ranInside);
    EXPECT_FALSE(ranInPlot);
    EXPECT_EQ(callsAtEnd, 2);
    EXPECT_EQ(script().calls, 2);
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("Warning:  the time constant computed")));
    EXPECT_TRUE(warnings[1].startsWith(QStringLiteral("Warning:  The lead time computed")));
    EXPECT_FALSE(w->fitTimer().isEnabled());
}

// A refit chosen in the plot window at the end of a fit runs on after that tick returns: one pass from the
// user's guesses, captioned as such, stored as finished with one minimum.
TEST_F(FitWindow, ARefitChosenInThePlotKeepsTheTimerOn) {
    openWithData();
    script().convergeAt = {{1, 1}, {2, 1}};
    w->StartStopFitting();
    tick();
    expectPlot([](plot::ZarPlot& z) {
        pushResponder(kMsgBox, answerMsgBox(MsgResult::Yes));
        z.cmdRefit_Click();
    });
    tick();
    EXPECT_TRUE(w->fitTimer().isEnabled());
    EXPECT_TRUE(w->fitRunning());
    EXPECT_EQ(w->toolbarButton(QStringLiteral("StartFitting"))->text(), QStringLiteral("Stop Fitting"));
    EXPECT_EQ(script().initgueFlags, (std::vector<double>{0.0, 0.0, 1.0}));

    script().convergeAt = {{1, 2}};
    tick();
    EXPECT_EQ(stateCaption(), QStringLiteral("User defined initial guess"));
    expectPlot();
    tick();
    EXPECT_FALSE(w->fitTimer().isEnabled());
    const DesignToolsState& d = designTools();
    EXPECT_EQ(d.FitResults(2, 1), 1.0);
    EXPECT_EQ(d.FitResults(2, 2), 1.0);
    EXPECT_EQ(d.FitResults(2, 3), 1.0);
    EXPECT_EQ(plot::existingZarPlot()->RefitChoice, 0);
}

// Closing the window during a fit drops it: the timer stops, the row stays never fitted.
TEST_F(FitWindow, ClosingDuringAFitDropsIt) {
    openWithData();
    w->StartStopFitting();
    tick();
    platform::Ticker* timer = &w->fitTimer();
    EXPECT_TRUE(timer->isEnabled());
    w->unloadMe();
    EXPECT_FALSE(timer->isEnabled());
    EXPECT_EQ(designTools().FitResults(2, 1), -1.0);
    flush();
}

// ---- The grid ---------------------------------------------------------------------------------------------------

// Every code's rows: label pictures, values and the 40-twip separator (rows 240 twips). K 2, T1 10, T2 3, TL 4,
// TD 5, J 7.5; SSE and R2 of the curves the display computed (PV + 1 over 20 rows: 20 and 1 - 20/665).
TEST_F(FitWindow, GridRowsOfEveryCode) {
    openWithData();
    struct Case {
        int code;
        std::vector<int> pictures;
        std::vector<const char*> values;
    };
    const Case cases[] = {
        {1, {1040, 1028, 4065, 1039, 1049}, {"2.00", "10.0", "", "20.0", "0.9699"}},
        {2, {1040, 1028, 1031, 4065, 1039, 1049}, {"2.00", "10.0", "5.00", "", "20.0", "0.9699"}},
        {3, {1054, 1055, 4065, 1039, 1049}, {"2.00", "10.0", "", "20.0", "0.9699"}},
        {4, {1054, 1055, 1031, 4065, 1039, 1049}, {"2.00", "10.0", "5.00", "", "20.0", "0.9699"}},
        {5, {1040, 1029, 1030, 4065, 1039, 1049}, {"2.00", "10.0", "3.00", "", "20.0", "0.9699"}},
        {6, {1040, 1029, 1030, 1031, 4065, 1039, 1049}, {"2.00", "10.0", "3.00", "5.00", "", "20.0", "0.9699"}},
        {7, {1040, 1029, 1030, 1032, 4065, 1039, 1049}, {"2.00", "10.0", "3.00", "4.00", "", "20.0", "0.9699"}},
        {8,
         {1040, 1029, 1030, 1032, 1031, 4065, 1039, 1049},
         {"2.00", "10.0", "3.00", "4.00", "5.00", "", "20.0", "0.9699"}},
        {9, {1040, 1047, 1048, 4065, 1039, 1049}, {"2.00", "10.0", "3.00", "", "20.0", "0.9699"}},
        {10, {1040, 1047, 1048, 1031, 4065, 1039, 1049}, {"2.00", "10.0", "3.00", "5.00", "", "20.0", "0.9699"}},
        {11, {1054, 4065, 1039, 1049}, {"0.2000", "", "20.0", "0.9699"}},
        {12, {1054, 1031, 4065, 1039, 1049}, {"0.2000", "5.00", "", "20.0", "0.9699"}},
        // The graphical forms: the curves are not recomputed here (the statistics of the curves in place);
        // code 13 shows its stored objective.
        {13, {1054, 4065, 1039, 1049}, {"0.2000", "", "7.50", "0.9699"}},
        {14, {1054, 1031, 4065, 1039, 1049}, {"0.2000", "5.00", "", "20.0", "0.9699"}},
    };
    const int row240 = toPixelRect(TwRect{0, 0, 0, 240}).height();
    const int row40 = toPixelRect(TwRect{0, 0, 0, 40}).height();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        storeFit(c.code, 1, 1, 1, {2, 10, 3, 4, 5}, {9, 9, 9, 9, 9});
        designTools().ModelOrder = static_cast<short>(c.code);
        w->DisplayFitResults();
        ASSERT_EQ(paramGrid()->rowCount(), static_cast<int>(c.pictures.size()));
        for (int r = 0; r < paramGrid()->rowCount(); ++r) {
            EXPECT_EQ(rowPicture(r), c.pictures[std::size_t(r)]) << r;
            EXPECT_EQ(cell("ModelParamGrid", r, 1), QString::fromLatin1(c.values[std::size_t(r)])) << r;
            EXPECT_EQ(paramGrid()->rowHeight(r), c.pictures[std::size_t(r)] == 4065 ? row40 : row240) << r;
        }
        // FitParams holds the stored fit; the curves' recomputation writes its objectives 4 and 10.
        for (int e = 1; e <= 15; ++e)
            if (c.code > 12 || (e != 4 && e != 10)) {
                EXPECT_EQ(designTools().FitParams(1, e), designTools().FitResults(c.code, e)) << e;
            }
        if (c.code == 8 || c.code == 10 || c.code == 12) {
            w->UpdateFormAppearance();
            screenshot(*w, QStringLiteral("code%1").arg(c.code));
        }
    }
    // An integrator gain with a time constant of 0 has no value.
    storeFit(11, 1, 1, 1, {2, 0, 0, 0, 0}, {});
    designTools().ModelOrder = 11;
    w->DisplayFitResults();
    EXPECT_EQ(cell("ModelParamGrid", 0, 1), QStringLiteral(" -- "));
    // Never fitted: the grid stays as it was.
    designTools().FitResults(2, 1) = -1;
    designTools().ModelOrder = 2;
    w->DisplayFitResults();
    EXPECT_EQ(paramGrid()->rowCount(), 4);
}

// Two minima, fit 2 the better: "Display Second Best Model" shows fit 1, item 0 fit 2 again.
TEST_F(FitWindow, TheMinimaListSwitchesBetweenTheFits) {
    openWithData();
    DesignToolsState& d = designTools();
    storeFit(2, 1, 2, 2, {2, 10, 0, 0, 5}, {3, 12, 0, 0, 6});
    d.BestFit(2) = 2;
    w->DisplayFitResults();
    EXPECT_EQ(cell("ModelParamGrid", 0, 1), QStringLiteral("3.00"));
    pick(minimaList(), 1);
    EXPECT_EQ(d.FitResults(2, 3), 1.0);
    EXPECT_EQ(cell("ModelParamGrid", 0, 1), QStringLiteral("2.00"));
    // Fit 1 on show: the SSE of its curve PV + 1.
    EXPECT_EQ(cell("ModelParamGrid", 4, 1), QStringLiteral("20.0"));
    pick(minimaList(), 0);
    EXPECT_EQ(d.FitResults(2, 3), 2.0);
    EXPECT_EQ(cell("ModelParamGrid", 0, 1), QStringLiteral("3.00"));
    EXPECT_EQ(cell("ModelParamGrid", 4, 1), QStringLiteral("80.0"));
}

// ---- The plot hand-off ------------------------------------------------------------------------------------------

TEST_F(FitWindow, ViewPlotWithoutAFileOrWithoutAFit) {
    open();
    QString text;
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
    w->toolbarButton(QStringLiteral("Plot"))->click();
    EXPECT_EQ(text, QStringLiteral("Design Tools cannot plot data.\n\nNo valid data file has been selected.\n"
                                   "Please open another data file."));
    EXPECT_EQ(plot::existingZarPlot(), nullptr);

    openFile(dataFile("step.txt", 20));
    std::vector<std::string> labels;
    expectPlot([&](plot::ZarPlot& z) {
        for (int s = 0; s < z.Pesgo1().data().subsets(); ++s)
            labels.push_back(z.Pesgo1().data().subsetLabel(s));
    });
    item("mnuFileItem(3)")->trigger();
    EXPECT_EQ(labels, (std::vector<std::string>{"Process Variable ", "Controller Output"}));
    EXPECT_FALSE(shownTo(*w, "ModelParameterPanel"));
}

// "Model Fit &2" chosen in the plot window of a fit whose better fit is 1: the list shows item 1, the grid fit 2.
TEST_F(FitWindow, ModelFitTwoChosenInThePlotShowsFitTwo) {
    openWithData();
    DesignToolsState& d = designTools();
    storeFit(2, 1, 2, 1, {2, 10, 0, 0, 5}, {3, 12, 0, 0, 6});
    d.BestFit(2) = 1;
    w->DisplayFitResults();
    expectPlot([](plot::ZarPlot& z) { z.menuItem(QStringLiteral("mnuModel(2)"))->trigger(); });
    w->cmdPlot_Click();
    EXPECT_EQ(minimaList()->currentIndex(), 1);
    EXPECT_EQ(d.FitResults(2, 3), 2.0);
    EXPECT_EQ(cell("ModelParamGrid", 0, 1), QStringLiteral("3.00"));
}

TEST_F(FitWindow, AlterDataInThePlotOpensTheLabellingWindow) {
    openWithData();
    const int before = grid.shows;
    expectPlot([](plot::ZarPlot& z) { z.menuItem(QStringLiteral("mnuAlterData"))->trigger(); });
    w->cmdPlot_Click();
    EXPECT_EQ(grid.shows, before + 1);
    EXPECT_EQ(plot::existingZarPlot()->EditOption, 0);
}

// The graphical forms go to their window through the seam: Start (after the checks) to fit, the plot of an
// accepted fit to view it, and the display recomputes its curve from K / T1, the steady CO and the dead time.
TEST_F(FitWindow, GraphicalFormsGoThroughTheirSeam) {
    openWithData();
    std::vector<bool> shows;
    std::vector<std::array<double, 3>> curves;
    graphicalFitWindow() = {[&](QWidget&, bool viewPlot) { shows.push_back(viewPlot); },
                            [&](double k, double uss, double td) {
                                curves.push_back({k, uss, td});
                            }};
    designTools().ModelOrder = 14;
    w->StartStopFitting();
    EXPECT_EQ(shows, std::vector<bool>{false});
    EXPECT_FALSE(w->fitTimer().isEnabled());
    EXPECT_EQ(script().pass, 0);

    storeFit(14, 0, 1, 1, {0.5, 10, 0, 55.123456, 2}, {});
    w->DisplayFitResults();
    w->UpdateFormAppearance();
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_DOUBLE_EQ(curves[0][0], 0.05);
    EXPECT_EQ(curves[0][1], 55.123456); // the steady CO as stored, not its display text "55.12"
    EXPECT_DOUBLE_EQ(curves[0][2], 2);
    w->cmdPlot_Click();
    EXPECT_EQ(shows, (std::vector<bool>{false, true}));
    graphicalFitWindow() = {};
}

// A graphical fit accepted in its window is shown by the design tools exactly as the window computed it: an
// integrating step test (K* 0.02, Uss 45.127, dead time 6; the window finds them from the data) keeps its SSE
// through the acceptance, though Uss shows as "45.13".
TEST_F(FitWindow, AnAcceptedGraphicalFitKeepsItsSSE) {
    std::string bytes;
    double y = 50.0;
    auto u = [](int i) { return i <= 40 ? 40.0 : 50.0; };
    for (int i = 1; i <= 200; ++i) {
        if (i > 1)
            y += 0.02 * (u(i - 6) - 45.127);
        bytes += QStringLiteral("%1 %2 %3\r\n").arg(i).arg(u(i)).arg(y, 0, 'g', 17).toStdString();
    }
    const std::string file = (tempDir() + "/integrating.txt").toStdString();
    ASSERT_EQ(textfile::writeAtomic(file, bytes), 0);
    open();
    openFile(file);
    registerGraphicalIntFit(launcher());
    designTools().ModelOrder = 14;
    double windowSSE = -1;
    QString uss;
    pushResponder(QStringLiteral("frmGraphicalIntFit"), [&](QWidget& fit) {
        QCoreApplication::sendPostedEvents();
        windowSSE = designTools().FitSSE;
        uss = fit.findChild<QLabel*>(QStringLiteral("txtUss"))->text();
        clickButton(fit, QStringLiteral("cmdAccept"));
    });
    w->StartStopFitting();
    EXPECT_EQ(uss, QStringLiteral("45.13"));
    EXPECT_NEAR(designTools().FitResults(14, 8), 45.127, 1e-9);
    EXPECT_LT(windowSSE, 1e-12); // the data are the model's own response
    EXPECT_EQ(designTools().FitSSE, windowSSE);
    graphicalFitWindow() = {};
}

// ---- End to end with the real library ---------------------------------------------------------------------------

// An analytic FOPDT step test (K 2, tau 10, theta 3; CO moving linearly between samples one time unit apart)
// written to a file, opened, fitted with code 2 through the ticks: the fit recovers the truth; a refit from the
// untouched boxes of the plot window ends where the fit ended.
TEST_F(FitWindow, EndToEndFitOfAnAnalyticFOPDT) {
    setCorvTools(linkedCorvTools());
    const fittest::ModelSpec truth{2, 2.0, 10.0, 0.0, 0.0, 3.0};
    const fitdriver::DesignArray data = fittest::stepTest(truth, 200, 1.0, 20);
    std::string bytes;
    for (int i = 1; i <= data.rows; ++i)
        bytes += QStringLiteral("%1 %2 %3\r\n")
                     .arg(data.at(i, 1), 0, 'g', 17)
                     .arg(data.at(i, 2), 0, 'g', 17)
                     .arg(data.at(i, 3), 0, 'g', 17)
                     .toStdString();
    const std::string file = (tempDir() + "/fopdt.txt").toStdString();
    ASSERT_EQ(textfile::writeAtomic(file, bytes), 0);
    open();
    openFile(file);
    ASSERT_EQ(designTools().NumDataRows, 200);

    // The plot at the end of the fit asks for a refit from its untouched boxes; the refit's plot is closed.
    std::array<double, 5> fitted{};
    expectPlot([&](plot::ZarPlot& z) {
        const DesignToolsState& d = designTools();
        const int first = d.ShownFit(2) == 2 ? 11 : 5;
        for (int i = 0; i < 5; ++i)
            fitted[std::size_t(i)] = d.FitResults(2, first + i);
        z.cmdRefit_Click(); // answered Yes by the next responder
    });
    pushResponder(kMsgBox, answerMsgBox(MsgResult::Yes));
    expectPlot();
    w->toolbarButton(QStringLiteral("StartFitting"))->click();
    int ticks = 0;
    while (w->fitTimer().isEnabled() && ticks < 100000) {
        tickOrWait();
        ++ticks;
    }
    EXPECT_FALSE(w->fitTimer().isEnabled());

    // The fit before the refit: within 1 % (K, tau) and a twentieth of a sample (theta) of the truth.
    EXPECT_NEAR(fitted[0], 2.0, 0.02);
    EXPECT_NEAR(fitted[1], 10.0, 0.1);
    EXPECT_NEAR(fitted[4], 3.0, 0.05);
    const DesignToolsState& d = designTools();
    EXPECT_EQ(d.FitResults(2, 1), 1.0);
    EXPECT_EQ(d.FitResults(2, 3), 1.0);
    // The refit from the same values ends at the same parameters (0.1 %).
    EXPECT_NEAR(d.FitResults(2, 5), fitted[0], 1e-3 * fitted[0]);
    EXPECT_NEAR(d.FitResults(2, 6), fitted[1], 1e-3 * fitted[1]);
    EXPECT_NEAR(d.FitResults(2, 9), fitted[4], 1e-3 * fitted[4]);
    EXPECT_GT(d.FitRSquared, 0.999);
    screenshot(*w);
}

// A step test saved with decimal commas, semicolons, a header and a byte-order mark, opened on a desktop whose
// locale writes decimal commas, fits exactly as its twin with decimal points opened on a decimal-point desktop.
TEST_F(FitWindow, ADecimalCommaFileFitsLikeItsPointTwin) {
    setCorvTools(linkedCorvTools());
    const fittest::ModelSpec truth{2, 2.0, 10.0, 0.0, 0.0, 3.0};
    const fitdriver::DesignArray data = fittest::stepTest(truth, 120, 1.0, 20);
    const QLocale german(QLocale::German, QLocale::Germany), english(QLocale::English, QLocale::UnitedStates);
    std::string comma = "\xEF\xBB\xBFZeit;Stellgr\xC3\xB6\xC3\x9F"
                        "e;Regelgr\xC3\xB6\xC3\x9F"
                        "e\r\n";
    std::string point = "Time\tCO\tPV\r\n";
    for (int i = 1; i <= data.rows; ++i)
        for (int c = 1; c <= 3; ++c) {
            comma += german.toString(data.at(i, c), 'g', 17).toStdString() + (c < 3 ? ";" : "\r\n");
            point += english.toString(data.at(i, c), 'g', 17).toStdString() + (c < 3 ? "\t" : "\r\n");
        }
    ASSERT_NE(comma.find(","), std::string::npos); // the PV is written with decimal commas
    const std::string commaFile = (tempDir() + "/komma.csv").toStdString();
    const std::string pointFile = (tempDir() + "/point.txt").toStdString();
    ASSERT_EQ(textfile::writeAtomic(commaFile, comma), 0);
    ASSERT_EQ(textfile::writeAtomic(pointFile, point), 0);

    open();
    const QLocale saved;
    auto fitIn = [&](const std::string& file, const QLocale& locale) {
        QLocale::setDefault(locale); // for the opening and for the import that starts the fit
        openFile(file);
        EXPECT_EQ(designTools().NumDataRows, data.rows);
        EXPECT_EQ(designTools().NumDataCols, 3);
        expectPlot();
        w->toolbarButton(QStringLiteral("StartFitting"))->click();
        for (int ticks = 0; w->fitTimer().isEnabled() && ticks < 100000; ++ticks)
            tickOrWait();
        EXPECT_FALSE(w->fitTimer().isEnabled());
        std::array<double, 6> r{designTools().FitResults(2, 1)};
        for (int i = 0; i < 5; ++i)
            r[static_cast<std::size_t>(i + 1)] = designTools().FitResults(2, 5 + i);
        QLocale::setDefault(saved);
        return r;
    };
    const auto fromComma = fitIn(commaFile, german);
    const auto fromPoint = fitIn(pointFile, english);
    EXPECT_EQ(fromComma, fromPoint);
    EXPECT_NEAR(fromComma[1], 2.0, 0.02);
    EXPECT_NEAR(fromComma[2], 10.0, 0.1);
}

// One step test (time 0 to 119 s, CO stepping from 1000 to 1040 at 10 s, PV a first-order response with dead time,
// four decimals) written as the files engineers bring: a historian's CSV with decimal points, a spreadsheet's
// semicolons with decimal commas and grouped thousands, TABs with decimal commas, ISO stamps in UTC and with an
// offset. Opened on a German or an English desktop, each gives every row, three columns and the fit of the plain
// file (the stamps within their day-count rounding); a file that mixes "1.525" and "1,5" is refused with the
// line named, and the data loaded before stay.
TEST_F(FitWindow, EveryFormOfAStepTestFitsLikeThePlainFile) {
    setCorvTools(linkedCorvTools());
    constexpr int kRows = 120;
    struct Sample {
        int t;
        double co, pv;
    };
    std::vector<Sample> samples;
    for (int t = 0; t < kRows; ++t) {
        const double co = t < 10 ? 1000.0 : 1040.0;
        const double pv = t > 13 ? 30.0 + 0.05 * 40.0 * (1.0 - std::exp(-(t - 13) / 12.0)) : 30.0;
        samples.push_back({t, co, QString::number(pv, 'f', 4).toDouble()});
    }
    auto point = [](double v, int decimals) { return QString::number(v, 'f', decimals).toStdString(); };
    auto comma = [&](double v, int decimals) {
        std::string s = point(v, decimals);
        std::replace(s.begin(), s.end(), '.', ',');
        return s;
    };
    // 1040 as "1.040,00".
    auto grouped = [&](double v) {
        std::string s = comma(v, 2);
        return s.size() > 6 ? s.substr(0, s.size() - 6) + "." + s.substr(s.size() - 6) : s;
    };
    // The stamp of second t after 2024-03-10 23:30:00 UTC, in UTC or one hour ahead.
    auto stamp = [](int t, bool ahead) {
        const QDateTime at =
            QDateTime(QDate(2024, 3, 10), QTime(23, 30), QTimeZone::utc()).addSecs(t + (ahead ? 3600 : 0));
        return at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString() + (ahead ? "+01:00" : ".000Z");
    };
    using Line = std::function<std::string(const Sample&)>;
    auto file = [&](const char* name, const std::string& header, const Line& line) {
        std::string bytes = header + "\r\n";
        for (const Sample& s : samples)
            bytes += line(s) + "\r\n";
        const std::string path = (tempDir() + "/" + name).toStdString();
        EXPECT_EQ(textfile::writeAtomic(path, bytes), 0);
        return path;
    };
    const std::string plain = file("plain.txt", "Time\tCO\tPV", [&](const Sample& s) {
        return std::to_string(s.t) + "\t" + point(s.co, 2) + "\t" + point(s.pv, 4);
    });
    const std::string historian = file("historian.csv", "Time,CO,PV", [&](const Sample& s) {
        return std::to_string(s.t) + "," + point(s.co, 2) + "," + point(s.pv, 4);
    });
    const std::string spreadsheet =
        file("tabelle.csv",
             "Zeit;Stellgr\xF6\xDF"
             "e;Regelgr\xF6\xDF"
             "e",
             [&](const Sample& s) { return std::to_string(s.t) + ";" + grouped(s.co) + ";" + comma(s.pv, 4); });
    const std::string tabs = file("tabs.txt", "Zeit\tCO\tPV", [&](const Sample& s) {
        return std::to_string(s.t) + "\t" + comma(s.co, 2) + "\t" + comma(s.pv, 4);
    });
    const std::string utc = file("utc.csv", "Timestamp,CO,PV", [&](const Sample& s) {
        return stamp(s.t, false) + "," + point(s.co, 2) + "," + point(s.pv, 4);
    });
    const std::string offset = file("offset.txt", "Timestamp\tCO\tPV", [&](const Sample& s) {
        return stamp(s.t, true) + "\t" + point(s.co, 2) + "\t" + point(s.pv, 4);
    });

    const QLocale german(QLocale::German, QLocale::Germany), english(QLocale::English, QLocale::UnitedStates);
    const QLocale saved;
    open();
    auto fitIn = [&](const std::string& file, const QLocale& locale, const QString& timeZero = {}) {
        return fitFileIn(file, locale, kRows, timeZero);
    };
    const FitOutcome reference = fitIn(plain, english);
    ASSERT_EQ(reference.data.size(), static_cast<std::size_t>(kRows));
    EXPECT_EQ(reference.data[20][1], 1040.0);
    EXPECT_NEAR(reference.fit[1], 0.05, 1e-3);
    EXPECT_NEAR(reference.fit[2], 12.0, 0.1);

    struct Case {
        const char* name;
        std::string path;
        QLocale locale;
        QString timeZero; // the first stamp, for a stamped file
    };
    const std::vector<Case> cases = {
        {"historian CSV, German desktop", historian, german, {}},
        {"historian CSV, English desktop", historian, english, {}},
        {"semicolons, decimal commas and grouped thousands, German desktop", spreadsheet, german, {}},
        {"semicolons, decimal commas and grouped thousands, English desktop", spreadsheet, english, {}},
        {"TABs and decimal commas, English desktop", tabs, english, {}},
        {"ISO stamps in UTC with a fraction, German desktop", utc, german, QStringLiteral("2024-03-10T23:30:00.000Z")},
        {"ISO stamps with an offset, English desktop", offset, english, QStringLiteral("2024-03-11T00:30:00+01:00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FitOutcome o = fitIn(c.path, c.locale, c.timeZero);
        const bool stamped = !c.timeZero.isEmpty();
        ASSERT_EQ(o.data.size(), reference.data.size());
        for (std::size_t i = 0; i < o.data.size(); ++i) {
            // A stamp is read as a day count rounded to 15 digits: its seconds within some microseconds.
            if (stamped) {
                EXPECT_NEAR(o.data[i][0], reference.data[i][0], 1e-4) << i;
            } else {
                EXPECT_EQ(o.data[i][0], reference.data[i][0]) << i;
            }
            EXPECT_EQ(o.data[i][1], reference.data[i][1]) << i;
            EXPECT_EQ(o.data[i][2], reference.data[i][2]) << i;
        }
        if (stamped) {
            EXPECT_EQ(o.fit[0], reference.fit[0]);
            for (std::size_t k = 1; k < o.fit.size(); ++k)
                EXPECT_NEAR(o.fit[k], reference.fit[k], 1e-5 * (1 + std::fabs(reference.fit[k]))) << k;
        } else {
            EXPECT_EQ(o.fit, reference.fit);
        }
    }

    // "1.525" in the first ten rows reads with a decimal point; "1,5" in the 110 rows after them with a
    // decimal comma: the file is refused naming its first line against the others (line 2, after the header), and
    // the plain file loaded before stays.
    QLocale::setDefault(english);
    openFile(plain);
    const std::string mixed = file("gemischt.csv", "Zeit;CO;PV", [&](const Sample& s) {
        return std::to_string(s.t) + ";" + (s.t < 10 ? std::string("1.525") : std::string("1,5")) + ";" +
               std::to_string(30 + s.t);
    });
    QLocale::setDefault(saved);
    EXPECT_EQ(openRefused(mixed, german),
              QStringLiteral("The data file writes its numbers in forms that contradict each other.\n\nLine 2 "
                             "(0;1.525;30) does not read with the decimal mark and the column separator of "
                             "the other lines.\n\nThe file was not loaded."));
    const DesignToolsState& d = designTools();
    EXPECT_EQ(d.NumDataRows, kRows);
    EXPECT_EQ(d.NumDataCols, 3);
    EXPECT_EQ(d.DataFilePath, plain);
    EXPECT_EQ(d.RawData(21, 2), 1040.0);
}

// The step test of the two tests below: 300 rows every 2 s, CO 50 -> 60 at 20 s (two decimals), PV the
// first-order response of gain 1.5 and lag 40 s from the given onset, the step's 20 s and the dead time (four
// decimals); a file of it with a header and one line per second t = 0, 2, 4, ...
constexpr int kStepRows = 300;
QString stepPV(int t, double onset) {
    const double pv = t > onset ? 30.0 + 1.5 * 10.0 * (1.0 - std::exp(-(t - onset) / 40.0)) : 30.0;
    return QString::number(pv, 'f', 4);
}
QString stepCO(int t) { return QString::number(t < 20 ? 50.0 : 60.0, 'f', 2); }
std::string stepFile(const QString& name, const std::function<QString(int t)>& line) {
    std::string bytes = "Time\tCO\tPV\r\n";
    for (int k = 0; k < kStepRows; ++k)
        bytes += line(2 * k).toStdString() + "\r\n";
    const std::string path = (tempDir() + "/" + name).toStdString();
    EXPECT_EQ(textfile::writeAtomic(path, bytes), 0);
    return path;
}

// One step test of 300 rows every 2 s (CO 50 -> 60 at 20 s, PV a first-order response, gain 1.5, lag 40 s, dead
// time 13.3 s, four decimals), its times written as other tools write them: plain seconds; seconds with 1e-7 s of
// rounding; ISO stamps in UTC with a fraction, with an offset, and across the start of summer time; epoch
// seconds; German stamps and decimal commas on a German desktop; US stamps on an English one. Each gives every row
// of the plain file (the rounded times within their rounding, epoch seconds from their first) and its fit.
TEST_F(FitWindow, RoundedAndStampedTimesFitLikeThePlainFile) {
    setCorvTools(linkedCorvTools());
    constexpr int kRows = kStepRows;
    auto pvAt = [](int t) { return stepPV(t, 33.3); };
    auto coAt = stepCO;
    auto clock = [](int s) { return QTime(0, 0).addSecs(s).toString(QStringLiteral("HH:mm:ss")); };
    constexpr int kStart = 8 * 3600 + 59 * 60;  // 08:59:00
    using Line = std::function<QString(int t)>; // the line of second t (0, 2, 4, ...)
    auto file = [](const char* name, const Line& line) { return stepFile(QString::fromLatin1(name), line); };
    auto tabbed = [&](const QString& time, int t) { return time + "\t" + coAt(t) + "\t" + pvAt(t); };
    const std::string plain = file("plain.txt", [&](int t) { return tabbed(QString::number(t), t); });
    // 1e-7 s early or late in turn, as a clock that counts in ticks of 100 ns writes them.
    const std::string rounded = file("rounded.txt", [&](int t) {
        return tabbed(QString::number(t + (t % 4 == 0 ? 1e-7 : -1e-7) * (t > 0), 'f', 7), t);
    });
    const std::string utc =
        file("utc.csv", [&](int t) { return "2026-03-10T" + clock(kStart + t) + ".000Z," + coAt(t) + "," + pvAt(t); });
    const std::string offset =
        file("offset.txt", [&](int t) { return tabbed("2026-03-10T" + clock(kStart + t) + "+01:00", t); });
    // Summer time begins at 01:00 UTC on 29 March 2026: 01:59:58 +01:00 is followed by 03:00:00 +02:00.
    const std::string summer = file("summer.txt", [&](int t) {
        const int at = 3600 - 100 + t;
        const bool ahead = at >= 3600;
        return tabbed("2026-03-29T" + clock(at + (ahead ? 7200 : 3600)) + (ahead ? "+02:00" : "+01:00"), t);
    });
    const std::string epoch = file("epoch.txt", [&](int t) { return tabbed(QString::number(1773133140 + t), t); });
    const QLocale german(QLocale::German, QLocale::Germany), english(QLocale::English, QLocale::UnitedStates);
    const std::string germanStamps = file("deutsch.csv", [&](int t) {
        return "10.03.2026 " + clock(kStart + t) + ";" + german.toString(coAt(t).toDouble(), 'f', 2) + ";" +
               german.toString(pvAt(t).toDouble(), 'f', 4);
    });
    const std::string usStamps = file("us.txt", [&](int t) {
        return tabbed(QTime(0, 0).addSecs(kStart + t).toString(QStringLiteral("h:mm:ss AP")).prepend("3/10/2026 "), t);
    });

    open();
    const FitOutcome reference = fitFileIn(plain, english, kRows);
    ASSERT_EQ(reference.data.size(), static_cast<std::size_t>(kRows));
    EXPECT_NEAR(reference.fit[1], 1.5, 0.01);
    EXPECT_NEAR(reference.fit[2], 40.0, 0.5);
    // The fit ramps the input across the 2 s sample in which it steps: the dead time counts from its middle.
    EXPECT_NEAR(reference.fit[5], 13.3 + 1.0, 0.2);

    struct Case {
        const char* name;
        std::string path;
        QLocale locale;
        QString timeZero;    // the first stamp, for a stamped file
        double timeRounding; // how far the times may lie from the plain file's
    };
    const std::vector<Case> cases = {
        {"times with 1e-7 s of rounding", rounded, english, {}, 1.5e-7},
        {"ISO stamps in UTC with a fraction", utc, english, QStringLiteral("2026-03-10T08:59:00.000Z"), 0},
        {"ISO stamps with an offset, German desktop", offset, german, QStringLiteral("2026-03-10T08:59:00+01:00"), 0},
        {"ISO stamps across the start of summer time", summer, english, QStringLiteral("2026-03-29T01:58:20+01:00"), 0},
        {"epoch seconds, German desktop", epoch, german, {}, 0},
        {"German stamps, German desktop", germanStamps, german, QStringLiteral("10.03.2026 08:59:00"), 0},
        {"US stamps, English desktop", usStamps, english, QStringLiteral("3/10/2026 8:59:00 AM"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FitOutcome o = fitFileIn(c.path, c.locale, kRows, c.timeZero);
        ASSERT_EQ(o.data.size(), reference.data.size());
        for (std::size_t i = 0; i < o.data.size(); ++i) {
            EXPECT_NEAR(o.data[i][0] - o.data[0][0], reference.data[i][0], c.timeRounding) << i;
            EXPECT_EQ(o.data[i][1], reference.data[i][1]) << i;
            EXPECT_EQ(o.data[i][2], reference.data[i][2]) << i;
        }
        EXPECT_EQ(o.fit[0], reference.fit[0]);
        EXPECT_NEAR(o.fit[1], reference.fit[1], 1e-4 * std::fabs(reference.fit[1])); // K
        EXPECT_NEAR(o.fit[2], reference.fit[2], 1e-4 * std::fabs(reference.fit[2])); // T1
        EXPECT_NEAR(o.fit[5], reference.fit[5], 0.01);                               // dead time, s
    }
}

// One step test of 300 rows every 2 s (CO 50 -> 60 at 20 s, PV a first-order response: gain 1.5, lag 40 s, dead
// time 12 s), its times written in seconds to 0 to 3 decimals, in minutes to 3 to 7, in hours to 6 to 9, and as
// ISO and German stamps with a fraction of a second (".250", ",250"). Rounded to their last decimal the times still
// lie on the 2 s grid: each file fits as the plain seconds do, first order and second order plus dead time alike
// (times in minutes or hours give the time constants and the dead time in that unit).
TEST_F(FitWindow, TimesWrittenToAFewDecimalsFitLikeSeconds) {
    setCorvTools(linkedCorvTools());
    constexpr int kRows = kStepRows;
    auto pvAt = [](int t) { return stepPV(t, 32.0); };
    auto coAt = stepCO;
    auto file = stepFile;
    const QLocale german(QLocale::German, QLocale::Germany), english(QLocale::English, QLocale::UnitedStates);
    auto clock = [](int t) { return QTime(8, 59).addSecs(t).toString(QStringLiteral("HH:mm:ss")); };
    struct Case {
        QString name;
        std::string path;
        QLocale locale;
        double unit; // seconds per time unit of the file
        QString timeZero;
    };
    std::vector<Case> cases;
    auto decimals = [&](const char* unitName, double perUnit, int from, int to) {
        for (int places = from; places <= to; ++places) {
            const QString name = QStringLiteral("%1 to %2 decimals").arg(QLatin1String(unitName)).arg(places);
            cases.push_back({name,
                             file(QString(name).replace(' ', '_') + ".txt",
                                  [&](int t) {
                                      return QString::number(t / perUnit, 'f', places) + "\t" + coAt(t) + "\t" +
                                             pvAt(t);
                                  }),
                             english,
                             perUnit,
                             {}});
        }
    };
    decimals("seconds", 1.0, 0, 3);
    decimals("minutes", 60.0, 3, 7);
    decimals("hours", 3600.0, 6, 9);
    cases.push_back({QStringLiteral("ISO stamps with a fraction"),
                     file(QStringLiteral("iso.csv"),
                          [&](int t) { return "2026-03-10T" + clock(t) + ".250Z," + coAt(t) + "," + pvAt(t); }),
                     english, 1.0, QStringLiteral("2026-03-10T08:59:00.250Z")});
    cases.push_back({QStringLiteral("German stamps with a decimal-comma fraction, German desktop"),
                     file(QStringLiteral("deutsch.csv"),
                          [&](int t) {
                              return "10.03.2026 " + clock(t) + ",250;" + german.toString(coAt(t).toDouble(), 'f', 2) +
                                     ";" + german.toString(pvAt(t).toDouble(), 'f', 4);
                          }),
                     german, 1.0, QStringLiteral("10.03.2026 08:59:00,250")});

    open();
    for (int model : {2, 6}) {
        SCOPED_TRACE(model);
        const FitOutcome reference = fitFileIn(cases[0].path, english, kRows, {}, model);
        ASSERT_EQ(reference.fit[0], 1.0);
        EXPECT_NEAR(reference.fit[1], 1.5, 0.1);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name.toStdString());
            const FitOutcome o = fitFileIn(c.path, c.locale, kRows, c.timeZero, model);
            ASSERT_EQ(o.data.size(), reference.data.size());
            // Every time within the rounding of its last decimal, every CO and PV as written.
            for (std::size_t i = 0; i < o.data.size(); ++i) {
                EXPECT_NEAR(o.data[i][0] * c.unit, reference.data[i][0], 0.03) << i;
                EXPECT_EQ(o.data[i][1], reference.data[i][1]) << i;
                EXPECT_EQ(o.data[i][2], reference.data[i][2]) << i;
            }
            EXPECT_EQ(o.fit[0], reference.fit[0]);
            EXPECT_NEAR(o.fit[1], reference.fit[1], 1e-3 * std::fabs(reference.fit[1]));          // K
            EXPECT_NEAR(o.fit[2] * c.unit, reference.fit[2], 1e-3 * std::fabs(reference.fit[2])); // T1
            EXPECT_NEAR(o.fit[3] * c.unit, reference.fit[3], 1e-3 * std::fabs(reference.fit[3])); // T2
            EXPECT_NEAR(o.fit[5] * c.unit, reference.fit[5], 0.02 * 2.0);                         // dead time
        }
    }
}

// A simulated step test of 300 samples every 0.1 to 10 s: CO 50 -> 60 at a step row, PV the response of gain
// 1.5 with a dead time of 6.4 samples and one lag of 16 samples (first order) or lags of 12 and 5 samples
// (second order). Its times are written in seconds, minutes or hours in every writing that rounds them by less
// than half an interval (exactly, to a few decimals, to six significant digits, as floats to their shortest decimal
// and to 7, 8 and 9 significant digits), with the step on a row whose time is rounded up and on one rounded down,
// and on the rows that lie furthest above and below the grid through the first and last written times. Each file
// fits as the same data in seconds do, the step on the same row: the same status, gain and sum of squared errors,
// the lags within the rounding of the record's span (0.45 of a sample in 299), the dead time within 0.02 of a
// sample. One case per time unit, model order and sample interval.
class EvenTimesInAnyWriting : public FitWindow,
                              public ::testing::WithParamInterface<std::tuple<std::size_t, int, double>> {
  protected:
    static constexpr int kRows = 300;
    static std::string stepTestFile(double interval, int stepRow, int model, const TimeUnit& unit,
                                    const TimeWriting& writing) {
        std::string bytes = "Time\tCO\tPV\r\n";
        for (int k = 0; k < kRows; ++k) {
            const double x = k - stepRow - 6.4; // samples since the response began
            double y = 0.0;
            if (x > 0.0)
                y = model == 2 ? 1.0 - std::exp(-x / 16.0)
                               : 1.0 - (12.0 * std::exp(-x / 12.0) - 5.0 * std::exp(-x / 5.0)) / 7.0;
            bytes += writing(k * interval / unit.seconds) + "\t" + (k < stepRow ? "50.00" : "60.00") + "\t" +
                     QString::number(30.0 + 15.0 * y, 'f', 6).toStdString() + "\r\n";
        }
        const std::string path = (tempDir() + "/even.txt").toStdString();
        EXPECT_EQ(textfile::writeAtomic(path, bytes), 0);
        return path;
    }
    // The first row from 20 on whose written time lies above (up) or below the time itself; row 20 when the
    // writing is exact there.
    static int stepRow(double interval, const TimeUnit& unit, const TimeWriting& writing, bool up) {
        for (int k = 20; k < 60; ++k) {
            const double time = k * interval / unit.seconds;
            const double written = std::strtod(writing(time).c_str(), nullptr);
            if (up ? written > time : written < time)
                return k;
        }
        return 20;
    }
    // The row from 20 to 59 whose written time lies furthest above (up) or below the grid through the first and
    // last written times, where a step taken a sample late or early would show; row 20 when none does.
    static int stepRowOffTheGrid(double interval, const TimeUnit& unit, const TimeWriting& writing, bool up) {
        auto written = [&](int k) { return std::strtod(writing(k * interval / unit.seconds).c_str(), nullptr); };
        const double first = written(0), step = (written(kRows - 1) - first) / (kRows - 1);
        int row = 20;
        double furthest = 0.0;
        for (int k = 20; k < 60; ++k) {
            const double off = (written(k) - (first + k * step)) * (up ? 1.0 : -1.0);
            if (off > furthest) {
                furthest = off;
                row = k;
            }
        }
        return row;
    }
};

TEST_P(EvenTimesInAnyWriting, FitsLikeTheSameDataInSeconds) {
    const auto [unitIndex, model, interval] = GetParam();
    const TimeUnit& unit = kTimeUnits[unitIndex];
    setCorvTools(linkedCorvTools());
    open();
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const TimeUnit seconds{"seconds", 1.0};
    const TimeWriting exact{TimeWriting::Exact, 0};
    std::map<int, FitOutcome> references; // by step row
    for (const TimeWriting& writing : writingsUnder(interval / unit.seconds)) {
        std::set<int> rows{stepRow(interval, unit, writing, true), stepRow(interval, unit, writing, false),
                           stepRowOffTheGrid(interval, unit, writing, true),
                           stepRowOffTheGrid(interval, unit, writing, false)};
        for (int row : rows) {
            SCOPED_TRACE(std::to_string(interval) + " s in " + unit.name + ", " + writing.name() + ", step row " +
                         std::to_string(row));
            if (!references.count(row))
                references[row] =
                    fitFileIn(stepTestFile(interval, row, model, seconds, exact), english, kRows, {}, model);
            const FitOutcome& reference = references[row];
            ASSERT_EQ(reference.fit[0], 1.0);
            const FitOutcome o =
                fitFileIn(stepTestFile(interval, row, model, unit, writing), english, kRows, {}, model);
            EXPECT_EQ(o.fit[0], reference.fit[0]);
            EXPECT_NEAR(o.fit[1], reference.fit[1], 1e-3 * std::fabs(reference.fit[1])); // K
            for (int lag : {2, 3})
                EXPECT_NEAR(o.fit[lag] * unit.seconds, reference.fit[lag], 2e-3 * std::fabs(reference.fit[lag]));
            EXPECT_NEAR(o.fit[5] * unit.seconds, reference.fit[5], 0.02 * interval); // dead time
            EXPECT_NEAR(o.sse, reference.sse, 1e-3 * reference.sse);
        }
    }
}

// The case's name, as "minutes_SecondOrder_150ms".
std::string evenTimesCaseName(const ::testing::TestParamInfo<EvenTimesInAnyWriting::ParamType>& info) {
    const auto [unitIndex, model, interval] = info.param;
    return std::string(kTimeUnits[unitIndex].name) + (model == 2 ? "_FirstOrder_" : "_SecondOrder_") +
           std::to_string(std::lround(interval * 1000.0)) + "ms";
}

INSTANTIATE_TEST_SUITE_P(UnitsOrdersAndIntervals, EvenTimesInAnyWriting,
                         ::testing::Combine(::testing::Values(std::size_t{0}, std::size_t{1}, std::size_t{2}),
                                            ::testing::Values(2, 6), ::testing::ValuesIn(kSampleIntervals)),
                         evenTimesCaseName);

// A comma file with one line in semicolons and decimal commas (a hand edit) is refused naming that line as the
// file counts it, also when it is the first data line; the data set loaded before stays whole, path and title
// included, on an English and a German desktop alike.
TEST_F(FitWindow, ALineInAnotherSeparatorIsRefusedAndTheLoadedDataStay) {
    openWithData();
    const DesignToolsState& d = designTools();
    const std::string title = d.DataFileTitle;
    auto commaFile = [&](const char* name, int oddRow) {
        std::string bytes = "Time,CO,PV\r\n";
        for (int k = 0; k < 30; ++k)
            bytes += k == oddRow ? "198,0;60,00;1039,00\r\n"
                                 : std::to_string(2 * k) + ".0," + (k < 5 ? "50.00," : "60.00,") + "1039.00\r\n";
        const std::string file = (tempDir() + "/" + name).toStdString();
        EXPECT_EQ(textfile::writeAtomic(file, bytes), 0);
        return file;
    };
    struct Case {
        const char* name;
        int oddRow;
        int line; // in the file, the header counted
    };
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German)}) {
        for (const Case& c : {Case{"a line in the middle", 12, 14}, Case{"the first data line", 0, 2}}) {
            SCOPED_TRACE(c.name);
            const std::string odd = commaFile("hand-edit.csv", c.oddRow);
            EXPECT_EQ(openRefused(odd, locale),
                      QStringLiteral("The data file writes its numbers in forms that contradict each other.\n\n"
                                     "Line %1 (198,0;60,00;1039,00) does not read with the decimal mark and the "
                                     "column separator of the other lines.\n\nThe file was not loaded.")
                          .arg(c.line));
            EXPECT_EQ(d.NumDataRows, 20);
            EXPECT_EQ(d.NumDataCols, 3);
            EXPECT_EQ(d.DataFilePath, path);
            EXPECT_EQ(d.DataFileTitle, title);
            EXPECT_EQ(d.RawData(20, 3), 39.0);
        }
    }
}

// Cells that are no number or lie beyond what the fit carries, in a column no fit uses (a historian's tag): the
// file loads with its fourth column, the unusable cells replaced and counted in one box, and the fit is the fit of
// the same file without that column. In the labelled PV column a cell that is no number is replaced and counted
// the same way; a finite value beyond 1e150 loads and Start refuses it by its row.
TEST_F(FitWindow, UnusableCellsInAColumnNoFitUsesLeaveTheFitAlone) {
    setCorvTools(linkedCorvTools());
    const QLocale english(QLocale::English, QLocale::UnitedStates), german(QLocale::German, QLocale::Germany);
    auto line = [](int t) { return QString::number(t) + "\t" + stepCO(t) + "\t" + stepPV(t, 33.3); };
    open();
    const FitOutcome reference = fitFileIn(stepFile(QStringLiteral("three.txt"), line), english, kStepRows);
    ASSERT_EQ(reference.fit[0], 1.0);
    struct Case {
        const char* name;
        QLocale locale;
        QString separator;
        std::function<QString(int t)> tag; // the fourth column's cell of second t
        int replaced;
    };
    const Case cases[] = {
        {"NaN and infinities", english, QStringLiteral("\t"),
         [](int t) { return t % 14 == 0   ? QStringLiteral("NaN")
                            : t % 10 == 0 ? QStringLiteral("-inf")
                                          : "1"; }, 94},
        {"1e200 and 1e400", english, QStringLiteral(" "),
         [](int t) { return t % 4 == 0 ? QStringLiteral("1e200") : QStringLiteral("1e400"); }, 150},
        {"German decimal commas beyond the largest double", german, QStringLiteral(";"),
         [](int t) { return t % 4 == 0 ? QStringLiteral("-1,5E+400") : QStringLiteral("2,5"); }, 150},
    };
    const DesignToolsState& d = designTools();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = stepFile(QString::fromLatin1(c.name).replace(' ', '_') + ".txt", [&](int t) {
            QString text = line(t) + "\t" + c.tag(t);
            if (c.locale == german)
                text.replace('.', ',');
            return text.replace('\t', c.separator);
        });
        QString box;
        pushResponder(platform::testing::kOpenFile, platform::testing::chooseFile(QString::fromStdString(file)));
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &box));
        const QLocale saved;
        QLocale::setDefault(c.locale);
        w->cmdOpen_Click();
        QLocale::setDefault(saved);
        EXPECT_EQ(box, QStringLiteral("Errors occurred in converting the data file into a numerical matrix.\n\n"
                                      " %1 non-numeric values were replaced by the value zero (0).")
                           .arg(c.replaced));
        ASSERT_EQ(d.NumDataRows, kStepRows);
        ASSERT_EQ(d.NumDataCols, 4);
        for (int i = 1; i <= kStepRows; ++i)
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(d.DesignData(i, k + 1), reference.data[static_cast<std::size_t>(i - 1)][k]) << i;
        // Start reads the file again and says so again.
        QString again;
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &again));
        expectPlot();
        w->toolbarButton(QStringLiteral("StartFitting"))->click();
        for (int ticks = 0; w->fitTimer().isEnabled() && ticks < 20000; ++ticks)
            tickOrWait();
        EXPECT_EQ(again, box);
        EXPECT_EQ(d.FitResults(2, 1), reference.fit[0]);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(d.FitResults(2, 5 + i), reference.fit[static_cast<std::size_t>(i + 1)]) << i;
        EXPECT_EQ(platform::testing::pendingResponders(), 0);
    }

    // In the labelled PV column: NaN is replaced and counted, 1e200 is refused at Start by its row.
    const std::string nan = stepFile(QStringLiteral("pv-nan.txt"), [&](int t) {
        return t == 40 ? QString::number(t) + "\t" + stepCO(t) + "\tNaN" : line(t);
    });
    QString box;
    pushResponder(platform::testing::kOpenFile, platform::testing::chooseFile(QString::fromStdString(nan)));
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &box));
    w->cmdOpen_Click();
    EXPECT_EQ(box, QStringLiteral("Errors occurred in converting the data file into a numerical matrix.\n\n"
                                  " 1 non-numeric values were replaced by the value zero (0)."));
    EXPECT_EQ(d.DesignData(21, 3), 0.0);
    const std::string huge = stepFile(QStringLiteral("pv-huge.txt"), [&](int t) {
        return t == 40 ? QString::number(t) + "\t" + stepCO(t) + "\t1E+200" : line(t);
    });
    pushResponder(platform::testing::kOpenFile, platform::testing::chooseFile(QString::fromStdString(huge)));
    w->cmdOpen_Click();
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
    ASSERT_EQ(d.NumDataRows, kStepRows);
    EXPECT_EQ(d.DesignData(21, 3), 1e200);
    QString refusal;
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &refusal));
    w->toolbarButton(QStringLiteral("StartFitting"))->click();
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
    EXPECT_EQ(refusal, QStringLiteral("Row 21 of the labelled data holds a value the model fit cannot use: 1e+200.\n\n"
                                      "Every value must be a finite number from -1e+150 to 1e+150.\n\n"
                                      "Please correct the problem before starting a model fit"));
    EXPECT_FALSE(w->fitTimer().isEnabled());
}

} // namespace
} // namespace corvane::test
