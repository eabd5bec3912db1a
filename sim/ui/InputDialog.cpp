/*
 * Lets the user edit one row of a signal table as a step, an oscillation, a ramp or a pseudo
 * random binary sequence, in a modal dialog with a tab for each. EditSignal drives it:
 * SubConstructor loads the values into members and boxes, the dialog runs, and GetParameters
 * copies the result back only if Done ended it. The tab index, the mode code and the index of the
 * tab's first box in txtInitial are one and the same number, 0 to 3. Key presses and Done check
 * the boxes against the same limits, and Done also records which boxes were typed in, which
 * decides what GetParameters rounds.
 */
#include "InputDialog.h"

#include "Convert.h"
#include "DialogControls.h"
#include "Fonts.h"
#include "FormGeometry.h"
#include "Look.h"
#include "NumericEntry.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "Seams.h"
#include "ShownValue.h"
#include "Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace corvane {

namespace {

constexpr double kWidthTw = 4665;
constexpr double kHeightTw = 2625;
// Character code of the Enter key; keyPress compares against it and checkBox passes it on to stand
// for a pressed Enter.
constexpr int kEnter = 13;

const QString kPlusMinus = QString(QChar(0x00B1));

// Rows and columns of the tabs (twips on the tab's page).
constexpr double kTitleTop = 30, kTitleH = 240;
// The rows are 315 apart and kRowH is 285, which leaves a gap of 30: the first row ends at 585 and
// the second starts at 615.
constexpr double kRowTop[3] = {300, 615, 930};
constexpr double kRowH = 285;
// The columns follow each other without overlap: label 90 to 1950, sign 1950 to 2100, box 2100 to
// 3000, unit 3060 to 4350. Widening one means moving those to its right.
constexpr double kLabelL = 90, kLabelW = 1860;
constexpr double kSignL = 1950, kSignW = 150;
constexpr double kBoxL = 2100, kBoxW = 900;
constexpr double kUnitL = 3060, kUnitW = 1290;

QLabel* label(QWidget* page, const QString& name, const TwRect& r, const QString& text = QString()) {
    auto* l = make<QLabel>(page, name, r, text);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

QLineEdit* box(QWidget* page, const QString& name, const TwRect& r) {
    auto* b = make<QLineEdit>(page, name, r);
    b->setAlignment(Qt::AlignLeft);
    return b;
}

QLabel* plusMinus(QWidget* page, const QString& name, double left, double top) {
    auto* l = make<QLabel>(page, name, TwRect{left, top, kSignW, kRowH}, kPlusMinus);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// Adds a page behind the existing ones, so the order of the calls fixes the tab indexes.
QWidget* makePage(QTabWidget* tabs, const QString& name, const QString& caption) {
    auto* page = new QWidget(tabs);
    page->setObjectName(name);
    tabs->addTab(page, caption);
    return page;
}

} // namespace

// Builds the widgets and their connections only; the boxes stay without values, and the titles and
// unit labels without text, until SubConstructor has run.
InputDialog::InputDialog(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("InputDialog"));
    platform::setFixedDialogFlags(*this);
    form::setFixedOuterSizeTw(*this, kWidthTw, kHeightTw);

    SSTab = make<QTabWidget>(this, QStringLiteral("SSTab"), TwRect{60, 60, 4425, 1755});
    DoneBtn = make<QPushButton>(this, QStringLiteral("DoneBtn"), TwRect{900, 1845, 1215, 330}, QStringLiteral("&Done"));
    CancelBtn =
        make<QPushButton>(this, QStringLiteral("CancelBtn"), TwRect{2430, 1845, 1215, 330}, QStringLiteral("&Cancel"));
    // Push buttons in a QDialog are auto-default unless this is turned off, and Enter in an entry
    // box could then press one of them instead of just committing the box.
    for (QPushButton* b : {DoneBtn, CancelBtn})
        b->setAutoDefault(false);
    connect(DoneBtn, &QPushButton::clicked, this, [this] { DoneBtn_Click(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtn_Click(); });

    // The creation order must stay Step, Oscillate, Ramp, PRBS: the resulting indexes 0 to 3 are
    // stored as the mode and matched against StepTab, OscillateTab, RampTab and PRBSTab.
    QWidget* step = makePage(SSTab, QStringLiteral("tabStep"), QStringLiteral("Step"));
    QWidget* sine = makePage(SSTab, QStringLiteral("tabOscillate"), QStringLiteral("Oscillate"));
    QWidget* ramp = makePage(SSTab, QStringLiteral("tabRamp"), QStringLiteral("Ramp"));
    QWidget* prbs = makePage(SSTab, QStringLiteral("tabPRBS"), QStringLiteral("PRBS"));

    const QFont titleFont = fonts::sansSerif(8.0, true);
    const TwRect titleRect{kLabelL, kTitleTop, 4200, kTitleH};
    lblTitle[StepTab] = label(step, QStringLiteral("Label1(2)"), titleRect);
    lblTitle[OscillateTab] = label(sine, QStringLiteral("lblTitleOscillate"), titleRect);
    lblTitle[RampTab] = label(ramp, QStringLiteral("lblTitleRamp"), titleRect);
    lblTitle[PRBSTab] = label(prbs, QStringLiteral("lblTitlePRBS"), titleRect);
    for (QLabel* t : lblTitle)
        t->setFont(titleFont);

    // Creates unit label k on a page. The indexes run on across the tabs, two for each: 0 and 1
    // Step, 2 and 3 Oscillate, 4 and 5 Ramp, 6 and 7 PRBS. SubConstructor writes the same unit
    // text into the whole array, so no slot may be left without a label.
    auto unit = [this](QWidget* page, int k, double top) {
        lblUnit[static_cast<std::size_t>(k)] =
            label(page, QStringLiteral("lblUnit(%1)").arg(k), TwRect{kUnitL, top, kUnitW, kRowH});
    };
    auto txtName = [](const char* name, int k) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(k); };

    // Step: the present value (read only) and the value to step to. The names carry the input's name and
    // may wrap onto a second line, so the two rows stand further apart than on the other tabs.
    const double stepRow[2] = {330, 780};
    // The label starts 60 above its row and is 405 high to hold two lines: it covers 270 to 675,
    // and the next one starts at 720, so the wrapped texts do not touch.
    lblCurrent = label(step, QStringLiteral("lblCurrent"), TwRect{kLabelL, stepRow[0] - 60, kBoxL - kLabelL - 60, 405});
    lblCurrent->setWordWrap(true);
    txtInitial[4] = box(step, txtName("txtInitial", 4), TwRect{kBoxL, stepRow[0], kBoxW, kRowH});
    txtInitial[4]->setReadOnly(true);
    // ClickFocus lets the user click into the box, for instance to copy the value, while the Tab
    // key passes over it.
    txtInitial[4]->setFocusPolicy(Qt::ClickFocus);
    {
        // Painting the box's background in the button colour shows that it cannot be edited;
        // read-only alone leaves a QLineEdit looking like an entry box.
        QPalette p = txtInitial[4]->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Button));
        txtInitial[4]->setPalette(p);
    }
    unit(step, 0, stepRow[0]);
    lblStepTo = label(step, QStringLiteral("lblStepTo"), TwRect{kLabelL, stepRow[1] - 60, kBoxL - kLabelL - 60, 405});
    lblStepTo->setWordWrap(true);
    txtInitial[0] = box(step, txtName("txtInitial", 0), TwRect{kBoxL, stepRow[1], kBoxW, kRowH});
    unit(step, 1, stepRow[1]);

    // Oscillate: mean, amplitude about it, period.
    label(sine, QStringLiteral("lblMean(0)"), TwRect{kLabelL, kRowTop[0], kLabelW, kRowH},
          QStringLiteral("Mean (Base Line) Value"));
    // Boxes 1 and 3 hold the means of Oscillate and PRBS, each with a member of its own, while
    // boxes 0, 2 and 4 all show Ini_.
    txtInitial[1] = box(sine, txtName("txtInitial", 1), TwRect{kBoxL, kRowTop[0], kBoxW, kRowH});
    unit(sine, 2, kRowTop[0]);
    label(sine, QStringLiteral("lblAmplitude(0)"), TwRect{kLabelL, kRowTop[1], kLabelW, kRowH},
          QStringLiteral("Amplitude from Mean"));
    plusMinus(sine, QStringLiteral("lblPlusMinus(0)"), kSignL, kRowTop[1]);
    txtAmplitude[0] = box(sine, txtName("txtAmplitude", 0), TwRect{kBoxL, kRowTop[1], kBoxW, kRowH});
    unit(sine, 3, kRowTop[1]);
    label(sine, QStringLiteral("lblPeriod"), TwRect{kLabelL, kRowTop[2], kLabelW, kRowH},
          QStringLiteral("Period of Oscillation"));
    txtPeriod = box(sine, QStringLiteral("txtPeriod"), TwRect{kBoxL, kRowTop[2], kBoxW, kRowH});
    lblTimeUnit[0] = label(sine, QStringLiteral("lblTimeUnit(0)"), TwRect{kUnitL, kRowTop[2], kUnitW, kRowH});

    // Ramp: starting value, rate, final value.
    label(ramp, QStringLiteral("lblInitialValue"), TwRect{kLabelL, kRowTop[0], kLabelW, kRowH},
          QStringLiteral("Initial Value"));
    txtInitial[2] = box(ramp, txtName("txtInitial", 2), TwRect{kBoxL, kRowTop[0], kBoxW, kRowH});
    unit(ramp, 4, kRowTop[0]);
    label(ramp, QStringLiteral("lblRampRate"), TwRect{kLabelL, kRowTop[1], kLabelW, kRowH},
          QStringLiteral("Ramp Rate"));
    txtRate = box(ramp, QStringLiteral("txtRate"), TwRect{kBoxL, kRowTop[1], kBoxW, kRowH});
    lblUnitAndTime = label(ramp, QStringLiteral("lblUnitAndTime"), TwRect{kUnitL, kRowTop[1], kUnitW, kRowH});
    label(ramp, QStringLiteral("lblFinalValue"), TwRect{kLabelL, kRowTop[2], kLabelW, kRowH},
          QStringLiteral("Final Value"));
    txtFinalValue = box(ramp, QStringLiteral("txtFinalValue"), TwRect{kBoxL, kRowTop[2], kBoxW, kRowH});
    unit(ramp, 5, kRowTop[2]);

    // PRBS: mean, amplitude about it, mean pulse duration with its spread (3 sigma) beside it.
    label(prbs, QStringLiteral("lblMean(1)"), TwRect{kLabelL, kRowTop[0], kLabelW, kRowH},
          QStringLiteral("Mean (Base Line) Value"));
    txtInitial[3] = box(prbs, txtName("txtInitial", 3), TwRect{kBoxL, kRowTop[0], kBoxW, kRowH});
    unit(prbs, 6, kRowTop[0]);
    label(prbs, QStringLiteral("lblAmplitude(1)"), TwRect{kLabelL, kRowTop[1], kLabelW, kRowH},
          QStringLiteral("Amplitude from Mean"));
    plusMinus(prbs, QStringLiteral("lblPlusMinus(1)"), kSignL, kRowTop[1]);
    txtAmplitude[1] = box(prbs, txtName("txtAmplitude", 1), TwRect{kBoxL, kRowTop[1], kBoxW, kRowH});
    unit(prbs, 7, kRowTop[1]);
    label(prbs, QStringLiteral("lblPulseDuration"), TwRect{kLabelL, kRowTop[2], kLabelW, kRowH},
          QStringLiteral("Average Pulse Duration"));
    // The sign stands between the duration and its spread with room on both sides.
    txtPulseDuration = box(prbs, QStringLiteral("txtPulseDuration"), TwRect{kBoxL, kRowTop[2], 660, kRowH});
    // The duration box ends at 2760, the sign covers 2790 to 2940, the spread box 2955 to 3555,
    // and the time unit starts at 3600. This row therefore does not use the common sign and unit
    // columns.
    plusMinus(prbs, QStringLiteral("lblPlusMinus(2)"), 2790, kRowTop[2]);
    txtSpan = box(prbs, QStringLiteral("txtSpan"), TwRect{2955, kRowTop[2], 600, kRowH});
    auto* sigma = make<QLabel>(prbs, QStringLiteral("lblSigma"), TwRect{2955, kRowTop[2] + kRowH, 600, 165},
                               QStringLiteral("3") + fonts::symbolLetter('s'));
    sigma->setFont(fonts::smallFonts());
    sigma->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblTimeUnit[1] = label(prbs, QStringLiteral("lblTimeUnit(1)"), TwRect{3600, kRowTop[2], 750, kRowH});

    // Key protocols of the boxes (the read-only present value takes no keys).
    for (int k = 0; k < 4; ++k)
        entry::onKeyPress(txtInitial[static_cast<std::size_t>(k)], [this, k](int& a) { txtInitial_KeyPress(k, a); });
    for (int k = 0; k < 2; ++k)
        entry::onKeyPress(txtAmplitude[static_cast<std::size_t>(k)],
                          [this, k](int& a) { txtAmplitude_KeyPress(k, a); });
    entry::onKeyPress(txtPeriod, [this](int& a) { txtPeriod_KeyPress(a); });
    entry::onKeyPress(txtRate, [this](int& a) { txtRate_KeyPress(a); });
    entry::onKeyPress(txtFinalValue, [this](int& a) { txtFinalValue_KeyPress(a); });
    entry::onKeyPress(txtPulseDuration, [this](int& a) { txtPulseDuration_KeyPress(a); });
    entry::onKeyPress(txtSpan, [this](int& a) { txtSpan_KeyPress(a); });
    // A click into an entry box selects its text, so that what the user types replaces the value.
    for (QLineEdit* b : {txtInitial[0], txtInitial[1], txtInitial[2], txtInitial[3], txtAmplitude[0], txtAmplitude[1],
                         txtPeriod, txtRate, txtFinalValue, txtPulseDuration, txtSpan})
        dialogs::selectOnClick(b);
    // A click on a tab takes the keys to the first entry box of the page it shows; the arrow keys on the tab strip walk
    // the pages and leave the keys on the strip. (The tab strip takes no focus from a click.)
    connect(SSTab->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        // Qt reports -1 when the click hits the strip beside the tabs.
        if (index < 0)
            return;
        // The page is switched first because focusFirstBox works on the current page. The direct
        // call is needed as well: a click on the tab already shown changes no page, so
        // currentChanged would not fire.
        SSTab->setCurrentIndex(index);
        focusFirstBox();
    });
    // Connected only now that the boxes exist: adding the first page already changes the current
    // index, and focusFirstBox would have reached for a box not yet created.
    connect(SSTab, &QTabWidget::currentChanged, this, [this] {
        if (!SSTab->tabBar()->hasFocus())
            focusFirstBox();
    });

    // Tab order: the tabs, the boxes in the order of the tabs, then Done and Cancel.
    QWidget* chain[] = {SSTab,           txtInitial[4],    txtInitial[0], txtInitial[1], txtAmplitude[0],
                        txtPeriod,       txtInitial[2],    txtRate,       txtFinalValue, txtInitial[3],
                        txtAmplitude[1], txtPulseDuration, txtSpan,       DoneBtn,       CancelBtn};
    // Each call puts one widget directly behind its predecessor, so the pairs must be linked from
    // front to back; the loop starts at 1 because the first widget has none.
    for (std::size_t k = 1; k < std::size(chain); ++k)
        QWidget::setTabOrder(chain[k - 1], chain[k]);
}

QString InputDialog::timeUnitText(double processKind) {
    return PK::customProcess(PK::exactly(processKind)) ? QStringLiteral("time units") : QStringLiteral("min");
}

// Forms the unit of the ramp rate from the unit of the input. With minutes as time unit, "m" gives
// "m/min", while "L/min" gives "[L/min]/min".
QString InputDialog::rateUnitText(const QString& inputUnit, double processKind) {
    const QString perTime = QLatin1Char('/') + timeUnitText(processKind);
    // Units that already are rates are bracketed so the rate reads unambiguously.
    for (const char* u : {"L/min", "Lb/min", "m3/min", "Flow/Flow"}) {
        // The comparison is exact, including upper and lower case, so a unit spelt differently
        // from the list gets the plain suffix without brackets.
        if (inputUnit == QLatin1String(u))
            return QLatin1Char('[') + inputUnit + QStringLiteral("]/min");
    }
    return inputUnit + perTime;
}

// Loads one signal into the dialog and must run before it is shown. The typed flags need no reset
// here: GetParameters reads them only after Done, and Done sets every one of them first.
void InputDialog::SubConstructor(double Mode, double Ini, double IniMin, double IniMax, double MyAverageOscillation,
                                 double MyAmp, double MyPeriod, double MyRate, double MyFinal, double MyAvePRBS,
                                 double MyAmpPRBS, double MyDuration, double MySpan, const QString& MyTitle,
                                 const QString& MyInputUnit, const QString& MyTimeUnit) {
    endedByDone_ = false;
    const auto m = RoundHalfEven<int>(Mode);
    // A mode that cannot be converted or lies outside 0 to 3 opens the Step tab. Halves round to
    // even, so 2.5 opens Ramp (2), while 3.5 becomes 4 and falls back to Step.
    mode_ = (m && *m >= 0 && *m <= 3) ? *m : 0;
    // The members keep the values at full precision and the boxes show only their display text;
    // this is what lets GetParameters return untouched values unrounded.
    Ini_ = Ini;
    IniMin_ = IniMin;
    IniMax_ = IniMax;
    MyAverageOscillation_ = MyAverageOscillation;
    MyAmp_ = MyAmp;
    MyPeriod_ = MyPeriod;
    MyRate_ = MyRate;
    MyFinal_ = MyFinal;
    MyAvePRBS_ = MyAvePRBS;
    MyAmpPRBS_ = MyAmpPRBS;
    MyDuration_ = MyDuration;
    MySpan_ = MySpan;
    MyTitle_ = MyTitle;
    MyInputUnit_ = MyInputUnit;
    MyTimeUnit_ = MyTimeUnit;

    using dialogs::showValue;
    // The input's present value appears three times: as the step target, as the start of the ramp
    // and in the read-only box. The first two are edited into the same member, Ini_.
    showValue(*txtInitial[0], Ini);
    showValue(*txtInitial[2], Ini);
    showValue(*txtInitial[4], Ini);
    showValue(*txtInitial[1], MyAverageOscillation);
    showValue(*txtInitial[3], MyAvePRBS);
    showValue(*txtAmplitude[0], MyAmp);
    showValue(*txtPeriod, MyPeriod);
    showValue(*txtRate, MyRate);
    showValue(*txtFinalValue, MyFinal);
    showValue(*txtAmplitude[1], MyAmpPRBS);
    showValue(*txtPulseDuration, MyDuration);
    showValue(*txtSpan, MySpan);

    setWindowTitle(MyTitle);
    lblTitle[StepTab]->setText(QStringLiteral("Step ") + MyTitle);
    lblTitle[OscillateTab]->setText(QStringLiteral("Oscillate ") + MyTitle);
    lblTitle[RampTab]->setText(QStringLiteral("Ramp ") + MyTitle);
    lblTitle[PRBSTab]->setText(QStringLiteral("Psuedo Random Binary Sequence"));
    lblCurrent->setText(QStringLiteral("Current ") + MyTitle + QStringLiteral(" Value"));
    lblStepTo->setText(QStringLiteral("Step ") + MyTitle + QStringLiteral(" To:"));
    for (QLabel* u : lblUnit)
        u->setText(MyInputUnit);
    // The time unit depends on the kind of process that is set when the dialog is loaded.
    const double kind = run().ProcessState.element(PS::ProcessKind);
    for (QLabel* t : lblTimeUnit)
        t->setText(timeUnitText(kind));
    lblUnitAndTime->setText(rateUnitText(MyInputUnit, kind));

    // If the index is already current, as with mode 0 in a new dialog, no change is signalled, so
    // the focus has to be set by the explicit call below.
    SSTab->setCurrentIndex(mode_);
    focusFirstBox();
    form::centreOverOwner(*this, parentWidget());
}

// Moves the keys to the first entry box of the current page. An index outside 0 to 3, such as the
// -1 of a tab widget without pages, does nothing, because it is used directly to pick from
// txtInitial.
void InputDialog::focusFirstBox() {
    const int page = SSTab->currentIndex();
    if (page < 0 || page > 3)
        return;
    // The first entry box of each page is the one that gives the input's new value (the Step page's present
    // value above it is read only). Selected before the focus arrives, so the text is selected however it comes.
    QLineEdit* first = txtInitial[static_cast<std::size_t>(page)];
    first->selectAll();
    first->setFocus(Qt::OtherFocusReason);
}

// Hands the result back through the references. Unless Done ended the dialog they are left
// untouched, which is why EditSignal can pass the table's own cells.
void InputDialog::GetParameters(double& Mode, double& Ini, double& Avg, double& Amp, double& MyPeriod, double& MyRate,
                                double& MyFinal, double& MyAvePRBS, double& MyAmpPRBS, double& MyDuration,
                                double& MySpan) {
    if (!endedByDone_)
        return;
    // The selected tab's boxes are committed once more as their display texts; the present-value boxes all
    // show the new value, so the sine mean or the PRBS mean becomes the value of the tab's first box.
    // Only values the user typed are rounded to their display text; the others are handed back exactly.
    using dialogs::roundedToDisplay;
    // After Done, Ini_ holds the first box of the selected tab, whichever it is, so on Oscillate
    // and PRBS this is the mean, and the cases below store it there.
    const double iniShown = typedIni_ ? roundedToDisplay(Ini_, IniMin_, IniMax_) : Ini_;
    switch (mode_) {
    case StepTab:
        Ini_ = iniShown;
        break;
    case OscillateTab:
        MyAverageOscillation_ = iniShown;
        if (typedAmp_)
            MyAmp_ = roundedToDisplay(MyAmp_, 0, 1000);
        if (typedPeriod_)
            MyPeriod_ = roundedToDisplay(MyPeriod_, 0.1, 1e9);
        break;
    case RampTab: {
        Ini_ = iniShown;
        if (typedRate_)
            MyRate_ = roundedToDisplay(MyRate_, -1e10, 1e10);
        // Asked for only after the start value and the rate have taken their final rounded form,
        // since both decide the range.
        const auto [lo, hi] = finalValueRange();
        if (typedFinal_)
            MyFinal_ = roundedToDisplay(MyFinal_, lo, hi);
        break;
    }
    case PRBSTab:
        MyAvePRBS_ = iniShown;
        // The amplitude may be as large as the whole span of the input: with limits 20 and 100 it
        // may reach 80.
        if (typedAmpPRBS_)
            MyAmpPRBS_ = roundedToDisplay(MyAmpPRBS_, 0, IniMax_ - IniMin_);
        if (typedDuration_)
            MyDuration_ = roundedToDisplay(MyDuration_, 0, 1e10);
        if (typedSpan_)
            MySpan_ = roundedToDisplay(MySpan_, 0, 1e9);
        break;
    default:
        break;
    }
    // Everything goes back, including numbers from tabs that are not selected; those are returned
    // as Done read them, without the rounding above.
    Mode = mode_;
    Ini = Ini_;
    Avg = MyAverageOscillation_;
    Amp = MyAmp_;
    MyPeriod = MyPeriod_;
    MyRate = MyRate_;
    MyFinal = MyFinal_;
    MyAvePRBS = MyAvePRBS_;
    MyAmpPRBS = MyAmpPRBS_;
    MyDuration = MyDuration_;
    MySpan = MySpan_;
}

// Edits one row of the table together with the input's present value, and returns true only if the
// user ended with Done. After Cancel both the row and the input are as before.
bool InputDialog::EditSignal(QWidget* owner, SignalTable& table, int row, double& input, double inputMin,
                             double inputMax, const QString& title, const QString& inputUnit, const QString& timeUnit) {
    InputDialog dlg(owner);
    dlg.SubConstructor(table(row, SS::Mode), input, inputMin, inputMax, table(row, SS::SineMean),
                       table(row, SS::SineAmplitude), table(row, SS::SinePeriod), table(row, SS::RampRate),
                       table(row, SS::RampFinalValue), table(row, SS::PRBSMean), table(row, SS::PRBSAmplitude),
                       table(row, SS::PulseDuration), table(row, SS::PulseSpan), title, inputUnit, timeUnit);
    platform::ShowModal(dlg);
    // The same cells that were passed by value above are now bound as references, so the order of
    // the arguments must match the parameter list of GetParameters exactly; all are doubles, and
    // the compiler would not notice a swap.
    dlg.GetParameters(table(row, SS::Mode), input, table(row, SS::SineMean), table(row, SS::SineAmplitude),
                      table(row, SS::SinePeriod), table(row, SS::RampRate), table(row, SS::RampFinalValue),
                      table(row, SS::PRBSMean), table(row, SS::PRBSAmplitude), table(row, SS::PulseDuration),
                      table(row, SS::PulseSpan));
    return dlg.endedWithDone();
}

// Limits of the ramp's final value, taken from Ini_ and MyRate_ as they stand at the call. With
// limits 0 and 100 and a start of 20, a rate of 2 allows 20 to 100, a rate of -2 allows 0 to 20,
// and a rate of 0 the full 0 to 100.
std::pair<double, double> InputDialog::finalValueRange() const {
    if (MyRate_ > 0)
        return {Ini_, IniMax_};
    if (MyRate_ < 0)
        return {IniMin_, Ini_};
    return {IniMin_, IniMax_};
}

// Checks one box for Done and returns whether its value was accepted. A box the user has not
// edited takes its own route, so that its exact value need not pass through the shortened display
// text.
bool InputDialog::checkBox(QLineEdit& box, double& value, double minimum, double maximum, const QString& name) {
    if (!dialogs::edited(box))
        return dialogs::enterUnedited(box, value, minimum, maximum, name);
    // An edited box is treated as if Enter had been pressed in it, so Done applies the entry check
    // even when the user never pressed Enter there.
    int key = kEnter;
    // Starts at 0, so the entry counts as refused unless the check reports otherwise.
    short accepted = 0;
    GeneralFunctions::HandleCheckedEntry(box, key, value, minimum, maximum, name, accepted);
    dialogs::rememberRestored(box, value);
    return accepted != 0;
}

// Common key handling of the entry boxes. Enter in an unedited box is dealt with here; every other
// key, and Enter after an edit, goes to the general entry routine along with the box's limits and
// name.
void InputDialog::keyPress(QLineEdit& box, int& KeyAscii, double& value, double minimum, double maximum,
                           const QString& name) {
    if (KeyAscii == kEnter && !dialogs::edited(box)) {
        // A refusal is passed on through the shell's shared error flag, as this function returns
        // nothing.
        if (!dialogs::enterUnedited(box, value, minimum, maximum, name))
            shell().InputErrorFlag = -1;
        // Clearing the code marks the key as used, so the caller gets no Enter back.
        KeyAscii = 0;
        return;
    }
    // Noted before the call, so that the test after it does not depend on what the call leaves in
    // KeyAscii.
    const bool enter = KeyAscii == kEnter;
    GeneralFunctions::HandleNonZeroEntry(box, KeyAscii, value, minimum, maximum, name);
    if (enter)
        dialogs::rememberRestored(box, value);
}

// Reads the box's number into value in either case; the result only tells whether the user edited
// the box, not whether the number is within limits.
bool InputDialog::take(const QLineEdit& box, double& value) {
    value = dialogs::boxNumber(box);
    return dialogs::edited(box);
}

// Boxes 0 and 2 both write Ini_, with the same limits but different names for the messages. The
// means in boxes 1 and 3 go to their own members here, whereas Done reads the selected tab's first
// box into Ini_.
void InputDialog::txtInitial_KeyPress(int Index, int& KeyAscii) {
    switch (Index) {
    case 0:
        keyPress(*txtInitial[0], KeyAscii, Ini_, IniMin_, IniMax_, MyTitle_);
        break;
    case 1:
        keyPress(*txtInitial[1], KeyAscii, MyAverageOscillation_, IniMin_, IniMax_, QStringLiteral("Mean Oscillation"));
        break;
    case 2:
        keyPress(*txtInitial[2], KeyAscii, Ini_, IniMin_, IniMax_, QStringLiteral("Initial"));
        break;
    case 3:
        keyPress(*txtInitial[3], KeyAscii, MyAvePRBS_, IniMin_, IniMax_, QStringLiteral("Mean PRBS"));
        break;
    default:
        break;
    }
}

// The limits given here and in the handlers below appear again in DoneBtn_Click and GetParameters;
// a change to one has to be made in all three places.
void InputDialog::txtAmplitude_KeyPress(int Index, int& KeyAscii) {
    if (Index == 0)
        keyPress(*txtAmplitude[0], KeyAscii, MyAmp_, 0, 1000, QStringLiteral("Amplitude"));
    else if (Index == 1)
        keyPress(*txtAmplitude[1], KeyAscii, MyAmpPRBS_, 0, IniMax_ - IniMin_, QStringLiteral("Amplitude"));
}

// The lower limit of 0.1 keeps a zero or negative period out.
void InputDialog::txtPeriod_KeyPress(int& KeyAscii) {
    keyPress(*txtPeriod, KeyAscii, MyPeriod_, 0.1, 1e9, QStringLiteral("Period"));
}

void InputDialog::txtRate_KeyPress(int& KeyAscii) {
    keyPress(*txtRate, KeyAscii, MyRate_, -1e10, 1e10, QStringLiteral("Rate"));
}

// The range is worked out afresh for every key, because a new start value or rate may have been
// accepted in another box since the last one.
void InputDialog::txtFinalValue_KeyPress(int& KeyAscii) {
    const auto [lo, hi] = finalValueRange();
    keyPress(*txtFinalValue, KeyAscii, MyFinal_, lo, hi, QStringLiteral("Final Value"));
}

void InputDialog::txtPulseDuration_KeyPress(int& KeyAscii) {
    keyPress(*txtPulseDuration, KeyAscii, MyDuration_, 0, 1e10, QStringLiteral("Duration of Pulse"));
}

void InputDialog::txtSpan_KeyPress(int& KeyAscii) {
    keyPress(*txtSpan, KeyAscii, MySpan_, 0, 1e9, QStringLiteral("Span"));
}

// Validates the selected tab and closes the dialog only if all its boxes pass. A refusal returns
// early with endedByDone_ still false, so the dialog stays open and nothing reaches the caller.
void InputDialog::DoneBtn_Click() {
    mode_ = SSTab->currentIndex();
    if (mode_ < 0 || mode_ > 3)
        mode_ = 0;
    // 1. The tab's first box gives the input's new value.
    QLineEdit& first = *txtInitial[static_cast<std::size_t>(mode_)];
    // If the first box is refused, the others are not checked, since the ramp's final value range
    // depends on this one.
    if (!checkBox(first, Ini_, IniMin_, IniMax_, MyTitle_))
        return;
    // 2. The tab's other boxes; every one is checked (each refusal shows its message) before Done stops.
    bool ok = true;
    switch (mode_) {
    case OscillateTab:
        // checkBox stands to the left of && so that it still runs when ok is already false; the
        // other way round, a refused amplitude would keep the period from being checked.
        ok = checkBox(*txtAmplitude[0], MyAmp_, 0, 1000, QStringLiteral("Amplitude")) && ok;
        ok = checkBox(*txtPeriod, MyPeriod_, 0.1, 1e9, QStringLiteral("Period")) && ok;
        break;
    case PRBSTab:
        ok = checkBox(*txtAmplitude[1], MyAmpPRBS_, 0, IniMax_ - IniMin_, QStringLiteral("Amplitude")) && ok;
        ok = checkBox(*txtPulseDuration, MyDuration_, 0, 1e10, QStringLiteral("Duration of Pulse")) && ok;
        ok = checkBox(*txtSpan, MySpan_, 0, 1e9, QStringLiteral("Span")) && ok;
        break;
    case RampTab: {
        // The rate is checked before the final value because its sign selects the range. With
        // limits 0 and 100 and a start of 50, changing the rate from 1 to -1 moves the allowed
        // final values from 50 to 100 down to 0 to 50.
        ok = checkBox(*txtRate, MyRate_, -1e10, 1e10, QStringLiteral("Rate")) && ok;
        // The final value must lie in the ramp's direction from the value it starts at.
        const auto [lo, hi] = finalValueRange();
        ok = checkBox(*txtFinalValue, MyFinal_, lo, hi, QStringLiteral("Final Value")) && ok;
        break;
    }
    default:
        break;
    }
    if (!ok)
        return;
    // 3. Every box's number into the values, whatever tab it is on; the two means are not taken here.
    typedIni_ = take(first, Ini_);
    // The flags are recorded now because GetParameters, which runs after the dialog has closed,
    // rounds only what was typed.
    typedAmp_ = take(*txtAmplitude[0], MyAmp_);
    typedPeriod_ = take(*txtPeriod, MyPeriod_);
    typedRate_ = take(*txtRate, MyRate_);
    typedFinal_ = take(*txtFinalValue, MyFinal_);
    typedAmpPRBS_ = take(*txtAmplitude[1], MyAmpPRBS_);
    typedDuration_ = take(*txtPulseDuration, MyDuration_);
    typedSpan_ = take(*txtSpan, MySpan_);
    // 4.
    endedByDone_ = true;
    // Comes last, since it ends the modal run and GetParameters then relies on the values and
    // flags set above.
    accept();
}

void InputDialog::CancelBtn_Click() { reject(); }

// Qt also calls this for the Escape key and the window's close button, so every way out except
// Done clears the flag and leaves the caller's values alone, even if some entries had already been
// accepted into the members.
void InputDialog::reject() {
    endedByDone_ = false;
    QDialog::reject();
}

} // namespace corvane
