// The plot window in the design tools' mode: the measured step test with the model curves of the fit, the
// model-parameter boxes with their spin buttons, the parameter caption and the refit request.
#include "ZarPlot.h"

#include "BitmapTransparency.h"
#include "CommonProc.h"
#include "CorvTools.h"
#include "CustomizePlot.h"
#include "DialogControls.h"
#include "Fonts.h"
#include "GeneralFunctions.h"
#include "KeyPress.h"
#include "NumberText.h"
#include "Pictures.h"
#include "ProgramState.h"
#include "QtText.h"
#include "Resources.h"
#include "ScientificGraph.h"
#include "Seams.h"
#include "ShownValue.h"
#include "SpinButton.h"
#include "StatisticalAnalyzers.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <optional>

namespace corvane::plot {

namespace {

// Symbols of the parameters.
constexpr int kPicTauN = 1045;
constexpr int kPicTau1 = 1033;
constexpr int kPicTau2 = 1034;
constexpr int kPicTL = 1035;
constexpr int kPicKpTauP = 1062;

// Entries of a FitParams / FitResults row.
constexpr int kStatus = 1, kDistinctFits = 2, kShown = 3;
constexpr int kFit1 = 5, kFit2 = 11; // K, T1, T2, TL, TD follow

// Space between two panels, and below the top of the first panel to the refit button (twips).
constexpr double kPanelGap = 270;
constexpr double kRefitDrop = 24;
constexpr double kHelpGap = 24;

const Rgb kWhite{255, 255, 255};
const Rgb kYellow{255, 255, 0};

const QString kSampleTimeMessage =
    QStringLiteral("Entered value is less than zero\nValue modified to the sample time of the data set");

// A value of the caption; one too long to show in its digits (from 1e15 on) in exponent form to 15 significant
// digits, its exponent written as the data files and the refusals write theirs ("2e+20").
QString v(double x) {
    if (std::isfinite(x) && std::fabs(x) >= GeneralFunctions::kDataFileExponentFrom) {
        std::string text = numtext::general(x);
        std::replace(text.begin(), text.end(), 'E', 'e');
        return qs(text);
    }
    return qs(GeneralFunctions::FormatByMagnitude(x));
}
QString p(double x) { return qs(GeneralFunctions::FormatByMagnitudePrecise(x)); }

void message(const QString& text, QWidget* owner) {
    platform::MsgBox(text, platform::MsgButtons::OK, platform::MsgIcon::None, QString(), owner);
}

// The number of distinct fits of a model row: 0, 1 or 2 (a value outside reads as 0).
int distinctFits(const DesignToolsState& d, int m) {
    if (m < 1 || m > d.FitResults.rows)
        return 0;
    const int n = RoundHalfEven(d.FitResults(m, kDistinctFits)).value_or(0);
    return n == 1 || n == 2 ? n : 0;
}

bool fitted(const DesignToolsState& d, int m) {
    return m >= 1 && m <= d.FitResults.rows && d.FitResults(m, kStatus) != -1;
}

// The number a box holds as a whole (dialogs::boxValue); nothing for a text that is not one (empty, "-", ".", "--").
std::optional<double> wholeNumber(const QLineEdit& box) {
    if (box.text() == QLatin1String("--"))
        return std::nullopt;
    return dialogs::boxValue(box);
}

// The quantity a parameter box holds in the given model form, as the caption names it.
QString paramName(ParamBox b, int form) {
    const bool integrating = form == 3 || form == 4, underdamped = form == 9 || form == 10;
    switch (b) {
    case ParamBox::Kp:
        return integrating ? QStringLiteral("Integrator Gain (K*)") : QStringLiteral("Gain (K)");
    case ParamBox::TC1:
        return integrating   ? QStringLiteral("Integrator Time Constant (T*)")
               : underdamped ? QStringLiteral("Natural Period")
                             : QStringLiteral("Time Constant (T1)");
    case ParamBox::TC2:
        return underdamped ? QStringLiteral("Damping Factor") : QStringLiteral("Time Constant (T2)");
    case ParamBox::TL:
        return QStringLiteral("Lead Time (TL)");
    case ParamBox::DT:
        return QStringLiteral("Dead Time (TD)");
    case ParamBox::KpTauP:
        return QStringLiteral("Integrator Gain (K*)");
    }
    return {};
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Controls.

void ZarPlot::buildParameterPanels() {
    auto panel = [this](const char* name, const TwRect& r) {
        auto* f = make<QFrame>(picToolBar, QString::fromLatin1(name), r);
        f->setFrameStyle(QFrame::Panel | QFrame::Raised);
        return f;
    };
    pnlKpTC1 = panel("pnlKpTC1", kPanelPlaces[0]);
    pnlTC2 = panel("pnlTC2", kPanelPlaces[1]);
    pnlDT = panel("pnlDT", kPanelPlaces[2]);
    pnlTL = panel("pnlTL", kPanelPlaces[3]);
    pnlKpTauP = panel("pnlKpTauP", kPanelPlaces[4]);

    struct BoxPlace {
        QFrame* panel;
        const char* box;
        const char* spin;
        double left, width;
    };
    const BoxPlace places[kParamBoxes] = {
        {pnlKpTC1, "txtKp", "KpUpDn", 300, 660},       {pnlKpTC1, "txtTC1", "TC1UpDn", 1590, 660},
        {pnlTC2, "txtTC2", "SpinButtonTC2", 360, 570}, {pnlTL, "txtTL", "SpinButtonTL", 390, 570},
        {pnlDT, "txtDT", "SpinButtonDT", 390, 570},    {pnlKpTauP, "txtKpTauP", "SpinButtonKpTauP", 390, 570},
    };
    for (int i = 0; i < kParamBoxes; ++i) {
        const BoxPlace& bp = places[i];
        const auto b = static_cast<ParamBox>(i);
        auto* box = make<QLineEdit>(bp.panel, QString::fromLatin1(bp.box), TwRect{bp.left, 45, bp.width, 300});
        box->setFont(fonts::defaultFont());
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->installEventFilter(this);
        dialogs::selectOnClick(box);
        entry::onKeyPress(box, [this, b](int& k) { ParamBox_KeyPress(b, k); });
        auto* spin = make<SpinButton>(bp.panel, QString::fromLatin1(bp.spin), TwRect{bp.left + bp.width, 45, 210, 300});
        connect(spin, &SpinButton::spinDown, this, [this, b] { SpinDown(b); });
        connect(spin, &SpinButton::spinUp, this, [this, b] { SpinUp(b); });
        spin->setBox(box);
        // A value typed in the box since it was last entered is entered, with Enter's checks and messages, before its
        // own arrow steps from it (as leaving the box enters it).
        spin->setTakeTyped([this, b] {
            if (dialogs::boxValue(*paramBox(b)) != OldParamValue)
                entry::sendKeyPress(paramBox(b), 13);
        });
        paramBoxes_[static_cast<std::size_t>(i)] = box;
        spins_[static_cast<std::size_t>(i)] = spin;
    }

    Label1 = make<QLabel>(pnlKpTC1, QStringLiteral("Label1"), TwRect{120, 75, 165, 240}, QStringLiteral("K"));
    Label1->setFont(fonts::sansSerif(9.75, true));
    auto picture = [](QFrame* parent, const char* name, const TwRect& r) {
        return make<PicturePanel>(parent, QString::fromLatin1(name), r);
    };
    imagetau1 = picture(pnlKpTC1, "imagetau1", TwRect{1230, 45, 300, 270});
    ImageTauN = picture(pnlKpTC1, "ImageTauN", TwRect{1230, 45, 300, 270});
    imgtau2 = picture(pnlTC2, "imgtau2", TwRect{60, 45, 300, 270});
    ImageTL = picture(pnlTL, "ImageTL", TwRect{60, 45, 300, 270});
    ImageKpTauP = picture(pnlKpTauP, "ImageKpTauP", TwRect{30, 45, 345, 270});
    auto symbol = [](QFrame* parent, const char* name, char letter, const TwRect& r) {
        auto* l = make<QLabel>(parent, QString::fromLatin1(name), r, fonts::symbolLetter(letter));
        QFont f = fonts::sansSerif(12);
        f.setFamily(QStringLiteral("Liberation Serif"));
        l->setFont(f);
        return l;
    };
    imagesquiggle = symbol(pnlTC2, "imagesquiggle", 'z', TwRect{90, 45, 225, 300});
    imageDT = symbol(pnlDT, "imageDT", 'q', TwRect{90, 45, 225, 300});

    connect(cmdRefit, &QPushButton::clicked, this, [this] { cmdRefit_Click(); });
}

bool ZarPlot::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < kParamBoxes; ++i) {
        if (watched != paramBoxes_[static_cast<std::size_t>(i)])
            continue;
        if (event->type() == QEvent::FocusIn)
            ParamBox_GotFocus(static_cast<ParamBox>(i));
        else if (event->type() == QEvent::FocusOut)
            ParamBox_LostFocus(static_cast<ParamBox>(i));
        break;
    }
    for (int i = 0; i < 4; ++i) {
        if (watched != txtGraphEdit[static_cast<std::size_t>(i)])
            continue;
        if (event->type() == QEvent::FocusIn)
            txtGraphEdit_GotFocus(i);
        else if (event->type() == QEvent::FocusOut)
            txtGraphEdit_LostFocus(i);
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------------
// Set-up.

void ZarPlot::SetPlotForDesignTools() {
    // 1: the mode first, so that a fresh window loads in it.
    PlotRequester = 2;
    ensureLoaded();
    DesignToolsState& d = designTools();
    const int m = d.ModelOrder;
    // 2-6: the "&Edit" menu, the tool strip with room for the parameter panels, the status line; no history.
    mnuEditMenuAction->setVisible(true);
    const double toolbarH = toTwRect(Toolbar->geometry()).H;
    const TwRect strip = toTwRect(picToolBar->geometry());
    placeTw(picToolBar, TwRect{strip.L, strip.T, strip.W, 1.9 * toolbarH});
    const TwRect k1 = toTwRect(pnlKpTC1->geometry());
    placeTw(pnlKpTC1, TwRect{k1.L, 600, k1.W, k1.H});
    pnlBottom->setVisible(true);
    cmdHistory->setVisible(false);
    toolbarButton(QStringLiteral("History"))->setVisible(false);
    mnuVariables->menuAction()->setVisible(false);
    mnuHistoryMenu->menuAction()->setVisible(false);
    Form_Resize();

    // 7: titles.
    GraphData& g = graph_->data();
    g.mainTitle = "Corvane: Design Tools";
    g.subTitle.clear();
    g.xAxis().label = "Time";
    g.subtitleLines[0] = modelSubtitleLine();

    // 8, 9: curves by the number of distinct fits, their points emptied.
    const int fits = distinctFits(d, m);
    const int subsets = fits + 2;
    const int points = std::clamp<int>(d.NumDataRows, 0, d.DesignData.rows);
    g.setSize(subsets, points);
    g.setSubsetLabel(0, "Process Variable ");
    g.setSubsetColor(0, kWhite);
    if (fits == 1) {
        g.setSubsetLabel(1, "Model Fit");
        g.setSubsetColor(1, kYellow);
    } else if (fits == 2) {
        g.setSubsetLabel(1, "Model Fit (Initial Guess1)");
        g.setSubsetLabel(2, "Model Fit (Initial Guess2)");
        g.setSubsetColor(1, kYellow);
        g.setSubsetColor(2, kYellow);
    }
    g.setSubsetLabel(subsets - 1, "Controller Output");
    g.setSubsetColor(subsets - 1, kWhite);
    const int perAxis[2] = {subsets - 1, 1};
    const double shares[2] = {g.axisProportion(0), g.axisProportion(1)};
    g.setAxes(perAxis, shares, 2);
    g.shownSubsets.clear();

    // 10, 11: the buffers, with the PV as loaded in the first point, handed over in one block each.
    const double kept = d.DesignData(1, 3);
    d.DesignData(1, 3) = d.InitialPV;
    FillDesignBuffers();
    d.DesignData(1, 3) = kept;
    g.setXBlock(PlotXBuffer.data(), subsets * points);
    g.setYBlock(PlotYBuffer.data(), subsets * points);
    // A fresh graph starts on the data's time span (the rescale reads the manual X range); later set-ups keep
    // the window the user chose.
    if (!g.xAxis().manualScale && points > 0) {
        g.xAxis().manualMin = d.DesignData(1, 1);
        g.xAxis().manualMax = d.DesignData(points, 1);
        g.xAxis().manualScale = true;
    }

    // 12, 13: thin lines; the fit on show when there are two.
    mnuLineArray_Click(0);
    if (fits < 2) {
        mnuSelectModelAction->setEnabled(false);
    } else {
        mnuModel_Click(RoundHalfEven(d.FitResults(m, kShown)).value_or(0));
        mnuSelectModelAction->setEnabled(true);
    }
    // 14-16: the boxes and caption, the symbols.
    DisplayModelParameters();
    placeSymbols();
    graph_->redraw();
}

void ZarPlot::FillDesignBuffers() {
    const DesignToolsState& d = designTools();
    const int m = d.ModelOrder;
    const int n = std::clamp<int>(d.NumDataRows, 0, d.DesignData.rows);
    const int fits = distinctFits(d, m);
    int columns[4] = {3, 2, 0, 0};
    if (fits == 1)
        columns[1] = d.ShownFit(m) == 2 ? 5 : 4, columns[2] = 2;
    else if (fits == 2)
        columns[1] = 4, columns[2] = 5, columns[3] = 2;
    const int curves = fits + 2;
    for (int s = 0; s < curves; ++s)
        for (int i = 1; i <= n; ++i) {
            const auto at = static_cast<std::size_t>(s * n + i - 1);
            PlotXBuffer[at] = d.DesignData(i, 1);
            PlotYBuffer[at] = static_cast<float>(d.DesignData(i, columns[s]));
        }
}

void ZarPlot::placeSymbols() {
    BitmapTransparency::DrawTransparentBitmap(kPicTauN, *ImageTauN);
    BitmapTransparency::DrawTransparentBitmap(kPicTau1, *imagetau1);
    BitmapTransparency::DrawTransparentBitmap(kPicTau2, *imgtau2);
    BitmapTransparency::DrawTransparentBitmap(kPicTL, *ImageTL);
    BitmapTransparency::DrawTransparentBitmap(kPicKpTauP, *ImageKpTauP);
    // Each symbol beside its box: c the box's vertical centre, h and w the symbol's height and width.
    struct Rule {
        QWidget* symbol;
        ParamBox box;
        double dTop;  // added to c - h/2
        double dLeft; // added to the box's left
        bool minusWidth;
    };
    const Rule rules[] = {
        {Label1, ParamBox::Kp, 0, -18, true},
        // The time-constant pictures carry a transparent edge of four pixels; 60 twips more keep their ink
        // seven pixels from the box.
        {imagetau1, ParamBox::TC1, 39, -60, true},
        {ImageTauN, ParamBox::TC1, 39, -60, true},
        {imgtau2, ParamBox::TC2, 78, 48, true},
        {imagesquiggle, ParamBox::TC2, -13, -141, false},
        {imageDT, ParamBox::DT, -13, -48, true},
        {ImageTL, ParamBox::TL, 39, -24, true},
    };
    for (const Rule& r : rules) {
        const TwRect b = toTwRect(paramBox(r.box)->geometry());
        const TwRect s = toTwRect(r.symbol->geometry());
        const double c = b.T + b.H / 2;
        placeTw(r.symbol, TwRect{b.L + r.dLeft - (r.minusWidth ? s.W : 0), c - s.H / 2 + r.dTop, s.W, s.H});
    }
    const TwRect b = toTwRect(paramBox(ParamBox::KpTauP)->geometry());
    const TwRect s = toTwRect(ImageKpTauP->geometry());
    placeTw(ImageKpTauP, TwRect{b.L - s.W - 24, b.T + 63, s.W, s.H});
}

// ---------------------------------------------------------------------------------------------------------------
// Parameter boxes and caption.

void ZarPlot::showStoredParameter(ParamBox b) {
    const DesignToolsState& d = designTools();
    const int m = d.ModelOrder;
    if (!fitted(d, m))
        return;
    const int base = d.ShownFit(m) == 2 ? kFit2 : kFit1;
    QLineEdit* box = paramBox(b);
    if (b != ParamBox::KpTauP) {
        dialogs::showValue(*box, d.FitResults(m, base + static_cast<int>(b)));
        return;
    }
    // K / T1 has no value for T1 = 0: the box (and the caption) show "--".
    const double K = d.FitResults(m, base), T1 = d.FitResults(m, base + 1);
    if (T1 != 0 && std::isfinite(K / T1)) {
        dialogs::showValue(*box, K / T1);
    } else {
        dialogs::showValue(*box, 0.0);
        box->setText(QStringLiteral("--"));
    }
}

void ZarPlot::DisplayModelParameters() {
    DesignToolsState& d = designTools();
    const int m = d.ModelOrder;
    QFrame* panels[] = {pnlKpTC1, pnlTC2, pnlDT, pnlTL, pnlKpTauP};
    // 1: a form never fitted shows no parameters.
    if (!fitted(d, m)) {
        for (QFrame* f : panels)
            f->setVisible(false);
        cmdRefit->setVisible(false);
        cmdHelp->setVisible(false);
        return;
    }
    // 2, 3: the shown fit's parameters in the boxes.
    const int base = d.ShownFit(m) == 2 ? kFit2 : kFit1;
    const double K = d.FitResults(m, base), T1 = d.FitResults(m, base + 1), T2 = d.FitResults(m, base + 2),
                 TL = d.FitResults(m, base + 3), TD = d.FitResults(m, base + 4);
    for (int i = 0; i < kParamBoxes; ++i)
        showStoredParameter(static_cast<ParamBox>(i));
    const bool hasKStar = T1 != 0 && std::isfinite(K / T1);
    const QString kStar = hasKStar ? p(K / T1) : QStringLiteral("--");
    // 4: goodness of fit of the shown fit.
    StatisticalAnalyzers::ComputeFitStatistics();

    // 5: panels and caption by form.
    std::vector<QFrame*> row;
    QString caption;
    const TwRect k1 = toTwRect(pnlKpTC1->geometry());
    switch (m) {
    case 1:
        row = {pnlKpTC1};
        caption = "Gain (K) = " + v(K) + ", Time Constant (T1) = " + v(T1);
        break;
    case 2:
        row = {pnlKpTC1, pnlDT};
        caption = "Gain (K) = " + v(K) + ", Time Constant (T1) = " + v(T1) + ", Dead Time (TD) = " + v(TD);
        break;
    case 3:
        row = {pnlKpTC1};
        caption = "Integrator Gain, (K*) = " + v(K) + ", Integrator Time Constant (T*) = " + v(T1);
        break;
    case 4:
        row = {pnlKpTC1, pnlDT};
        caption = "Integrator Gain, (K*) = " + v(K) + ", Integrator Time Constant (T*) = " + v(T1) +
                  ", Dead Time (TD) = " + v(TD);
        break;
    case 5:
        row = {pnlKpTC1, pnlTC2};
        caption = "Gain (K) = " + v(K) + ", Time Constant (T1) = " + v(T1) + ", Time Constant (T2) = " + v(T2);
        break;
    case 6:
        row = {pnlKpTC1, pnlTC2, pnlDT};
        caption = "K = " + v(K) + ", T1 = " + v(T1) + ", T2 = " + v(T2) + ", TD = " + v(TD);
        break;
    case 7:
        row = {pnlKpTC1, pnlTC2, pnlTL};
        caption = "K = " + v(K) + ", T1 = " + v(T1) + ", T2 = " + v(T2) + ", TL = " + v(TL);
        break;
    case 8:
        row = {pnlKpTC1, pnlTC2, pnlTL, pnlDT};
        caption = "K = " + v(K) + ", T1 = " + v(T1) + ", T2 = " + v(T2) + ", TD = " + v(TD) + ", TL = " + v(TL);
        break;
    case 9:
        row = {pnlKpTC1, pnlTC2};
        caption = "K = " + v(K) + ", Natural Period = " + v(T1) + ", Damping Factor = " + v(T2);
        break;
    case 10:
        row = {pnlKpTC1, pnlTC2, pnlDT};
        caption = "K = " + v(K) + ", Natural Period = " + v(T1) + ", Damping Factor = " + v(T2) + ", TD = " + v(TD);
        break;
    case 11: {
        const TwRect k = toTwRect(pnlKpTauP->geometry());
        placeTw(pnlKpTauP, TwRect{k1.L, k.T, k.W, k.H});
        row = {pnlKpTauP};
        caption = "Integrator Gain, (K*) = " + kStar;
        break;
    }
    case 12: {
        const TwRect k = toTwRect(pnlKpTauP->geometry());
        placeTw(pnlKpTauP, TwRect{k1.L, k1.T, k.W, k.H});
        row = {pnlKpTauP, pnlDT};
        caption = "Integrator Gain, (K*) = " + kStar + ", Dead Time (TD) = " + v(TD);
        break;
    }
    case 13:
        caption = QStringLiteral("Integrator Gain, (K*) = -- ");
        break;
    default: // 14
        caption = QStringLiteral("Integrator Gain, (K*) = -- ") + ", Dead Time (TD) = " + v(TD);
        break;
    }
    for (QFrame* f : panels)
        if (f != pnlKpTC1 && std::find(row.begin(), row.end(), f) == row.end())
            f->setVisible(false);
    if (m >= 11)
        pnlKpTC1->setVisible(false);
    if (m >= 13) {
        cmdRefit->setVisible(false);
        cmdHelp->setVisible(false);
    }
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (row[i] != pnlKpTC1)
            row[i]->setVisible(true);
        if (i == 0)
            continue;
        const TwRect prev = toTwRect(row[i - 1]->geometry());
        const TwRect me = toTwRect(row[i]->geometry());
        placeTw(row[i], TwRect{prev.L + prev.W + kPanelGap, k1.T, me.W, me.H});
    }
    // 6: the buttons after the last panel.
    if (!row.empty()) {
        const TwRect last = toTwRect(row.back()->geometry());
        const TwRect refit = toTwRect(cmdRefit->geometry());
        placeTw(cmdRefit, TwRect{last.L + last.W + kPanelGap, k1.T + kRefitDrop, refit.W, refit.H});
        const TwRect help = toTwRect(cmdHelp->geometry());
        placeTw(cmdHelp, TwRect{last.L + last.W + kPanelGap + refit.W + kHelpGap, k1.T + kRefitDrop, help.W, help.H});
    }
    // 7: the underdamped forms show the natural period and the damping symbols.
    const bool underdamped = m == 9 || m == 10;
    imagetau1->setVisible(!underdamped);
    imgtau2->setVisible(!underdamped);
    ImageTauN->setVisible(underdamped);
    imagesquiggle->setVisible(underdamped);
    // 8: the bottom-title lines.
    GraphData& g = graph_->data();
    g.bottomLines[0] = "||";
    g.bottomLines[1] = "|Goodness of Fit: R-Squared = " + v(d.FitRSquared).toStdString() +
                       ", SSE = " + v(d.FitSSE).toStdString() + "|";
    g.bottomLines[2] = "|" + caption.toStdString() + "|";
    g.bottomLines[3].clear();
    graph_->redraw();
}

void ZarPlot::ApplyModelParameters() {
    DesignToolsState& d = designTools();
    const int m = d.ModelOrder;
    if (m < 1 || m > d.FitResults.rows || applying_)
        return;
    applying_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{applying_};
    // A box whose text is not a number stops the edit: its message, and the box shows the stored value again.
    for (int i = 0; i < kParamBoxes; ++i) {
        QLineEdit* box = paramBoxes_[static_cast<std::size_t>(i)];
        if (box->text() == QLatin1String("--") || dialogs::boxValue(*box))
            continue;
        message(qs(GeneralFunctions::notANumberText(paramName(static_cast<ParamBox>(i), m).toStdString(),
                                                    box->text().toStdString())),
                this);
        showStoredParameter(static_cast<ParamBox>(i));
        return;
    }
    auto num = [this](ParamBox b) { return dialogs::boxNumber(*paramBox(b)); };
    // 1: a zero gain stops the edit.
    if (num(ParamBox::Kp) == 0) {
        message(QStringLiteral("Please Enter a non zero Kp"), this);
        return;
    }
    // 3, 4: time constants and damping not above zero are replaced. Without a positive first sample interval
    // there is nothing to replace a time constant with: the edit stops, nothing stored.
    const double s = d.DesignData(2, 1) - d.DesignData(1, 1);
    auto bySample = [&](ParamBox b) {
        if (num(b) > 0)
            return true;
        message(kSampleTimeMessage, this);
        if (!(s > 0) || !std::isfinite(s))
            return false;
        dialogs::showValue(*paramBox(b), s);
        return true;
    };
    if (m == 9 || m == 10) {
        if (!bySample(ParamBox::TC1))
            return;
        if (!(num(ParamBox::TC2) > 0)) {
            message(QStringLiteral("Damping factor cannot be less than zero\nValue modified to 0.001"), this);
            dialogs::showValue(*paramBox(ParamBox::TC2), 0.001);
        }
    } else if ((m >= 1 && m <= 4) || m == 11 || m == 12) {
        if (!bySample(ParamBox::TC1))
            return;
    } else {
        if (!bySample(ParamBox::TC1) || !bySample(ParamBox::TC2))
            return;
    }
    // 5: a negative dead time becomes 0 silently.
    if (num(ParamBox::DT) < 0)
        dialogs::showValue(*paramBox(ParamBox::DT), 0.0);
    const double K = num(ParamBox::Kp), T1 = num(ParamBox::TC1), T2 = num(ParamBox::TC2), TL = num(ParamBox::TL),
                 TD = num(ParamBox::DT), KStar = num(ParamBox::KpTauP);
    for (double x : {K, T1, T2, TL, TD})
        if (!std::isfinite(x))
            return;
    const bool kStarForm = m == 11 || m == 12;
    if (kStarForm && !std::isfinite(KStar * T1))
        return;

    // 2: the fit to edit; a form never fitted becomes fit 1 of one fit. The stored row keeps the fit on show.
    int fit = 1;
    if (!fitted(d, m)) {
        d.FitParams(1, kStatus) = 0;
        d.FitParams(1, kDistinctFits) = 1;
        d.FitParams(1, kShown) = 1;
    } else {
        fit = d.ShownFit(m);
        d.FitParams(1, kShown) = fit;
    }
    const int base = fit == 2 ? kFit2 : kFit1;
    // 6: any box that differs from the fit enables the refit.
    const double was[5] = {d.FitParams(1, base), d.FitParams(1, base + 1), d.FitParams(1, base + 2),
                           d.FitParams(1, base + 3), d.FitParams(1, base + 4)};
    bool differs = K != was[0] || T1 != was[1] || T2 != was[2] || TL != was[3] || TD != was[4];
    if (was[1] != 0 && paramBox(ParamBox::KpTauP)->text() != QLatin1String("--"))
        differs = differs || KStar != was[0] / was[1];
    if (differs)
        cmdRefit->setEnabled(true);
    // 7: store.
    d.FitParams(1, base) = kStarForm ? KStar * T1 : K;
    d.FitParams(1, base + 1) = T1;
    d.FitParams(1, base + 2) = T2;
    d.FitParams(1, base + 3) = TL;
    d.FitParams(1, base + 4) = TD;
    // 8, 9: the model curves, the goodness of fit and the form's row.
    PLOTDATA(d.DesignData.data(), d.FitParams.data());
    StatisticalAnalyzers::ComputeFitStatistics();
    for (int i = 1; i <= 15; ++i)
        d.FitResults(m, i) = d.FitParams(1, i);
    // 10.
    DisplayModelParameters();
    SetPlotForDesignTools();
}

void ZarPlot::ParamBox_GotFocus(ParamBox b) { OldParamValue = dialogs::boxNumber(*paramBox(b)); }

void ZarPlot::ParamBox_KeyPress(ParamBox b, int& KeyAscii) {
    if (!GeneralFunctions::IsNumericKeystroke(KeyAscii)) {
        KeyAscii = 0;
        platform::Beep();
        platform::Beep();
        return;
    }
    if (KeyAscii == 13) {
        KeyAscii = 0;
        ApplyModelParameters();
        OldParamValue = dialogs::boxNumber(*paramBox(b));
    }
}

void ZarPlot::ParamBox_LostFocus(ParamBox b) {
    // The window closing (Escape, the close box) is Cancel for the text being typed: only leaving the box applies it.
    if (applying_ || !loaded_ || unloading_)
        return;
    if (dialogs::boxValue(*paramBox(b)) != OldParamValue)
        ApplyModelParameters();
}

void ZarPlot::SpinDown(ParamBox b) {
    const std::optional<double> x = wholeNumber(*paramBox(b));
    if (!x)
        return; // not a number: the arrow does nothing
    // A step scales the value (the lead time moves by a tenth of it); from a value it cannot scale (a zero, a
    // negative dead time) the arrow writes a small value instead.
    const double value = *x;
    if (b == ParamBox::DT)
        stepParameter(b, value >= 0 ? value * 0.9 : 0.0);
    else if (value == 0)
        stepParameter(b, -0.01);
    else
        stepParameter(b, b == ParamBox::TL ? value - std::abs(0.1 * value) : value * 0.9);
}

void ZarPlot::SpinUp(ParamBox b) {
    const std::optional<double> x = wholeNumber(*paramBox(b));
    if (!x)
        return;
    const double value = *x;
    if (value == 0)
        stepParameter(b, 0.01);
    else
        stepParameter(b, b == ParamBox::TL ? value + std::abs(0.1 * value) : value * (1 / 0.9));
}

void ZarPlot::stepParameter(ParamBox b, double next) {
    // The box stands for the value it shows, and the model, curve and caption follow it as they do an entered value.
    QLineEdit* box = paramBox(b);
    dialogs::showValue(*box, next);
    ApplyModelParameters();
    // The kept value belongs to the box that has the focus.
    if (box->hasFocus())
        OldParamValue = dialogs::boxNumber(*box);
}

// ---------------------------------------------------------------------------------------------------------------
// Refit.

void ZarPlot::cmdRefit_Click() {
    const platform::MsgResult answer = platform::MsgBox(
        QStringLiteral("You have changed parameter value(s).  \r\n\r\nWould you like Design Tools to refit the "
                       "model \r\nusing your new value(s) as initial guesses?"),
        platform::MsgButtons::YesNo, platform::MsgIcon::Question, platform::resString(400), this);
    if (answer != platform::MsgResult::Yes) {
        RefitChoice = 0;
        return;
    }
    RefitChoice = 1;
    DesignToolsState& d = designTools();
    d.GuessParams.fill(0.0);
    double K = dialogs::boxNumber(*paramBox(ParamBox::Kp));
    double T1 = dialogs::boxNumber(*paramBox(ParamBox::TC1));
    double T2 = dialogs::boxNumber(*paramBox(ParamBox::TC2));
    double TL = dialogs::boxNumber(*paramBox(ParamBox::TL));
    double TD = dialogs::boxNumber(*paramBox(ParamBox::DT));
    if (TD == 0)
        TD = 1e-5;
    // Into the fitting library's normalised units: the inverse of its final conversion, with the time range it
    // normalised with in the last fit.
    const double tMin = RefitTMin;
    const double tSpan = RefitTMax - RefitTMin;
    const double pvSpan = d.DataPVMax - d.DataPVMin;
    const double coSpan = d.DataCOMax - d.DataCOMin;
    const double sampleSpan = (RefitT2 - RefitT1) * tSpan;
    auto finiteOr = [](double x, double fallback) { return std::isfinite(x) ? x : fallback; };
    K = pvSpan != 0 ? finiteOr(K * coSpan / pvSpan, K) : K;
    const int m = d.ModelOrder;
    if (tSpan != 0) {
        T1 = (T1 - tMin) / tSpan;
        if (m != 9 && m != 10)
            T2 = (T2 - tMin) / tSpan;
        if (TL != 0)
            TL = (TL - tMin) / tSpan;
    }
    if (sampleSpan != 0)
        TD = TD / sampleSpan;
    // Time constants below 0 start from the first sample interval (normalised); a lead may stay negative.
    const double first = tSpan != 0 ? (d.DesignData(2, 1) - d.DesignData(1, 1)) / tSpan : 0.0;
    if (T1 < 0)
        T1 = first;
    if (T2 < 0)
        T2 = first;
    const double guesses[5] = {K, T1, T2, TL, TD};
    for (int i = 0; i < 5; ++i)
        d.GuessParams(1, kFit1 + i) = finiteOr(guesses[i], 0.0);
    d.GuessParams(1, kStatus) = 0;
    d.GuessParams(1, kDistinctFits) = 1;
    d.GuessParams(1, kShown) = 1;
    close();
}

} // namespace corvane::plot
