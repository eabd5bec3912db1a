// Construction of the 2x2 process designer's controls, with their design names, at the places of the panel grid
// (twips, relative to their container).
#include "MimoDAPDialog.h"

#include "DialogControls.h"
#include "Fonts.h"
#include "KeyPress.h"
#include "Pictures.h"
#include "Ticker.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <cstdlib>

namespace corvane {

using namespace mimodesign;

namespace {

// clang-format off
// The tabs, left to right.
constexpr std::array<const char*, 7> kTabCaptions{
    "CO1  to  PV1 Process 1", "CO1 to PV2 Interact", "CO2 to PV1 Interact", "CO2  to  PV2 Process 2",
    "D1 to PV1 Disturbance 1", "D2 to PV2 Disturbance 2", "&Zeros and Spans"};
// The zeros-and-spans frames by range (CO1, CO2, PV1, PV2, D1, D2).
constexpr std::array<const char*, kRangeCount> kRangeCaptions{
    "Controller Output  1, CO1", "Controller Output 2, CO2", "Process Variable 1, PV1",
    "Process Variable 2, PV2",   "Disturbance 1, D1",         "Disturbance 2, D2"};
// clang-format on

// Panel grid: the three level columns, the rows of a level's six boxes.
constexpr std::array<double, 3> kColumnLeft{2400, 3900, 5280};
// A box is 288 high in a 360 row pitch, which leaves 72 twips between rows. The sixth row
// therefore starts at 1620 + 5 * 360 = 3420 and ends at 3708.
constexpr double kBoxW = 915, kBoxH = 288;
constexpr double kRowTop = 1620, kRowStep = 360;
// The underdamped boxes of each level (period, damping, time constant) in three columns right of the grid.
constexpr std::array<double, 3> kUnderdampedLeft{6780, 7800, 8820};
// One entry for each of rows 1 to 5 of the grid, set 60 twips below the row's top (30 for the
// last): row 1 starts at 1980, its label at 2040. Row 0 has no entry, because the gain's units are
// shown by a picture instead. A change to kRowTop or kRowStep must be carried over here by hand.
constexpr std::array<double, 5> kTimeUnitsTop{2040, 2400, 2760, 3120, 3450};
// The separator lines under the PV-basis boxes.
constexpr std::array<double, 3> kLineLeft{2235, 3735, 5160};
// Right ends, not widths: buildPanel subtracts kLineLeft, so all three lines come out 1200 twips
// long. The two arrays must be changed together.
constexpr std::array<double, 3> kLineRight{3435, 4935, 6360};

// The seven tabs share one row of the strip's width: a caption breaks onto a second line at the blank nearest
// its middle (the words, the other blanks and the access key stay as they are).
QString wrappedCaption(const char* caption) {
    QString c = QString::fromLatin1(caption);
    // -1 means no blank found yet. The distance is compared doubled, as |2i - size|, so that an
    // odd length needs no halves. In "CO1 to PV2 Interact" (19 characters) the blanks at 3, 6 and
    // 10 score 13, 7 and 1, and the break goes to 10. On a tie the strict comparison keeps the
    // earlier blank: "&Zeros and Spans" scores 4 at both 6 and 10 and breaks after "&Zeros". The
    // ampersand counts as a character.
    int best = -1;
    for (int i = 0; i < c.size(); ++i)
        if (c[i] == QLatin1Char(' ') && (best < 0 || std::abs(2 * i - c.size()) < std::abs(2 * best - c.size())))
            best = i;
    // A caption without a blank stays on one line, and so does one whose chosen blank is its first
    // character, since a break there would leave an empty first line.
    if (best > 0)
        c[best] = QLatin1Char('\n');
    return c;
}

} // namespace

// Builds the window from the outside in: the tab pages must exist before buildPanel and
// buildZerosPage can put controls on them. Signals of the tab strip and the slider are connected
// after their starting values are set, so that setting them up does not call a handler while later
// controls are still null.
void MimoDAPDialog::buildControls() {
    setObjectName(QStringLiteral("MimoDAPDialog"));
    setWindowTitle(QStringLiteral("Multi-Loop Custom Process Input Form"));
    setFont(fonts::defaultFont());
    Timer1 = new platform::Ticker(this);
    Timer1->setInterval(100);
    connect(Timer1, &platform::Ticker::timeout, this, [this] { Timer1_Timer(); });

    auto* heading = dialogs::label(this, QStringLiteral("Label1"),
                                   QStringLiteral("Multi-Loop Construct Process and Disturbance Models"),
                                   TwRect{120, 90, 7000, 300});
    heading->setFont(fonts::sansSerif(9.75, true));

    SSTab1_ = make<QTabWidget>(this, QStringLiteral("SSTab1"), TwRect{0, kTabTop, kClientWidth, kTabHeight});
    std::array<QWidget*, 7> pages{};
    for (int t = 0; t < 7; ++t) {
        // Created without a parent; addTab hands the page to the tab widget, which then owns it
        // and deletes it with the window.
        pages[t] = new QWidget;
        pages[t]->setObjectName(dialogs::indexed("SSTab1Page", t));
        SSTab1_->addTab(pages[t], wrappedCaption(kTabCaptions[t]));
    }
    // With no scroll buttons to fall back on, all seven captions have to fit the strip at once,
    // which is why they are wrapped.
    SSTab1_->tabBar()->setUsesScrollButtons(false);
    SSTab1_->tabBar()->setExpanding(true);
    // p counts panels, not tabs. The page is looked up through panel(p).tab, so the order of the
    // tabs can differ from the order of the models.
    for (int p = 0; p < kPanelCount; ++p)
        buildPanel(p, pages[panel(p).tab]);
    buildZerosPage(pages[6]);
    // Created on the zeros-and-spans tab: the opening's tab selection always runs SSTab1_Click.
    SSTab1_->setCurrentIndex(6);
    connect(SSTab1_, &QTabWidget::currentChanged, this, [this](int) { SSTab1_Click(); });

    dialogs::label(this, QStringLiteral("Label6"), QStringLiteral("Numerical Solution Method"),
                   TwRect{360, 5370, 3000, 240}, Qt::AlignCenter);
    dialogs::label(this, QStringLiteral("Label7"), QStringLiteral("Fast"), TwRect{120, 5700, 600, 240},
                   Qt::AlignRight | Qt::AlignVCenter);
    ModelAccSlider =
        make<QSlider>(this, QStringLiteral("ModelAccSlider"), TwRect{780, 5610, 2400, 420}, Qt::Horizontal);
    ModelAccSlider->setRange(0, 2);
    // The slider has three positions, 0 to 2. Qt's default page step of 10 would jump from one end
    // to the other and skip the middle one.
    ModelAccSlider->setPageStep(1);
    ModelAccSlider->setTickPosition(QSlider::TicksBelow);
    ModelAccSlider->setTickInterval(1);
    ModelAccSlider->setFocusPolicy(Qt::StrongFocus); // Tab reaches it; the arrow keys move it
    // valueChanged also fires when code moves the slider, not just the user; setting the value it
    // already has fires nothing.
    connect(ModelAccSlider, &QSlider::valueChanged, this, [this](int) { ModelAccSlider_Scroll(); });
    dialogs::label(this, QStringLiteral("Label8"), QStringLiteral("Accurate"), TwRect{3240, 5700, 1000, 240});

    DoneBtn = dialogs::button(this, QStringLiteral("DoneBtn"), QStringLiteral("&Done"), TwRect{6960, 5520, 1695, 435});
    CancelBtn =
        dialogs::button(this, QStringLiteral("CancelBtn"), QStringLiteral("&Cancel"), TwRect{8880, 5520, 1695, 435});
    connect(DoneBtn, &QPushButton::clicked, this, [this] { DoneBtn_Click(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtn_Click(); });
}

// Three numberings meet here: p selects the entry in panel_, info.tab the tab, and info.list the
// place among the combo boxes and pictures of the same kind (process or disturbance). The
// rectangles are starting places, and some of them overlap.
void MimoDAPDialog::buildPanel(int p, QWidget* page) {
    const PanelInfo& info = panel(p);
    const bool d = info.disturbance;
    PanelControls& c = panel_[p];
    const int list = info.list;
    c.cmbType = make<QComboBox>(page, dialogs::indexed(d ? "cmbDistType" : "cmbProcessType", list),
                                TwRect{120, 120, 3000, 315});
    c.cmbIntegrator = make<QComboBox>(page, dialogs::indexed(d ? "cmbDistIntegrator" : "cmbProcessIntegrator", list),
                                      TwRect{120, 480, 4260, 315});
    // The handlers take the list number, not p. currentIndexChanged also fires for changes made by
    // code, including the first item added to an empty list, so filling a combo box runs its
    // handler. d and list are captured by value because the lambda outlives this call.
    connect(c.cmbType, &QComboBox::currentIndexChanged, this,
            [this, d, list](int) { d ? cmbDistType_Click(list) : cmbProcessType_Click(list); });
    connect(c.cmbIntegrator, &QComboBox::currentIndexChanged, this,
            [this, d, list](int) { d ? cmbDistIntegrator_Click(list) : cmbProcessIntegrator_Click(list); });

    const char* headers[3] = {"Low PV", "Middle PV", "High PV"};
    for (int L = 0; L < 3; ++L) {
        c.levelCaption[L] =
            dialogs::label(page, dialogs::indexed("Label5", 3 * info.tab + L), QString::fromLatin1(headers[L]),
                           TwRect{kColumnLeft[L], 885, kBoxW, 225}, Qt::AlignCenter);
        c.level[L] = dialogs::box(page, dialogs::indexed(d ? "txtDistLevel" : "txtProcLevel", info.firstBasisBox + L),
                                  TwRect{kColumnLeft[L], 1125, kBoxW, kBoxH});
        dialogs::selectOnClick(c.level[L]);
        c.levelLine[L] = dialogs::hline(page, dialogs::indexed(d ? "Line3" : "Line2", info.firstBasisBox + L),
                                        TwRect{kLineLeft[L], 1515, kLineRight[L] - kLineLeft[L], 15});
    }
    c.basisCaption = dialogs::label(page, dialogs::indexed("Label2", p), QStringLiteral("Process Variable Basis"),
                                    TwRect{120, 1125, d ? 2055.0 : 1815.0, 255});

    // Disturbance panels are counted from Gd1, so p = Gd1 gives "txtGd1", while p = 0 gives
    // "txtGp1".
    const QString boxArray = QStringLiteral("txt%1%2").arg(QLatin1String(d ? "Gd" : "Gp")).arg(d ? p - Gd1 + 1 : p + 1);
    // Box 8 falls in column 8 / 6 = 1 and row 2, at left 3900 and top 2340. Box 22 is the second
    // one of the middle level: (22 - 18) / 3 = 1 and row 1, at left 7800 and top 1980.
    for (int b = 0; b < kBoxCount; ++b) {
        // Boxes 0-17: six rows per level column; 18-26 (period, damping, time constant of each level) stand
        // apart until an underdamped layout moves them onto the time-constant rows.
        const TwRect r =
            b < 18 ? TwRect{kColumnLeft[b / 6], kRowTop + kRowStep * (b % 6), kBoxW, kBoxH}
                   : TwRect{kUnderdampedLeft[(b - 18) / 3], kRowTop + kRowStep * ((b - 18) % 3), kBoxW, kBoxH};
        c.txt[b] = dialogs::box(page, QStringLiteral("%1(%2)").arg(boxArray).arg(b), r);
        dialogs::selectOnClick(c.txt[b]);
        // The key code is passed on by reference, so a change the handler makes to it reaches the
        // caller. The default branch stands for Gd2, the last panel.
        entry::onKeyPress(c.txt[b], [this, p, b](int& k) {
            switch (p) {
            case Gp1:
                return txtGp1_KeyPress(b, k);
            case Gp2:
                return txtGp2_KeyPress(b, k);
            case Gp3:
                return txtGp3_KeyPress(b, k);
            case Gp4:
                return txtGp4_KeyPress(b, k);
            case Gd1:
                return txtGd1_KeyPress(b, k);
            default:
                return txtGd2_KeyPress(b, k);
            }
        });
        // textChanged, unlike textEdited, also fires when code fills a box. The handlers are not
        // told which box changed.
        connect(c.txt[b], &QLineEdit::textChanged, this, [this, p] {
            switch (p) {
            case Gp1:
                return txtGp1_Change();
            case Gp2:
                return txtGp2_Change();
            case Gp3:
                return txtGp3_Change();
            case Gp4:
                return txtGp4_Change();
            case Gd1:
                return txtGd1_Change();
            default:
                return txtGd2_Change();
            }
        });
    }
    // mid(3) drops the "txt": "txtGp1" becomes "imgGp1".
    const QString imgArray = QStringLiteral("img") + boxArray.mid(3);
    for (int k = 0; k < 9; ++k) {
        // Pictures 0 to 5 stand left of the grid, one per row. Pictures 6 to 8 stand in a second
        // column on rows 1 to 3, so k = 6 gets top 1980.
        const double top = k < 6 ? kRowTop + kRowStep * k : kRowTop + kRowStep * (k - 5);
        // The byte array from toLatin1() lives until this statement ends, so the pointer holds for
        // the call. Keeping constData() in a variable beforehand would leave it dangling.
        c.img[k] = make<PicturePanel>(page, dialogs::indexed(imgArray.toLatin1().constData(), k),
                                      TwRect{k < 6 ? 120.0 : 6600.0, top, 1935, 255});
    }
    c.unitsPicture = make<PicturePanel>(page, dialogs::indexed(d ? "imgDistGainUnits" : "imgKpStar", list),
                                        TwRect{d ? 3600.0 : 3480.0, 1680, 615, 255});
    for (int row = 0; row < 5; ++row) {
        // Numbered by panel, five to each: p = 3, row = 2 is label 17. The 30 entries of
        // lblTimeUnits are exactly six panels of five.
        const int i = 5 * p + row;
        lblTimeUnits[i] = dialogs::label(page, dialogs::indexed("lblTimeUnits", i), QStringLiteral("sec."),
                                         TwRect{i == 0 ? 3210.0 : 3240.0, kTimeUnitsTop[row], 810, 270});
    }
    buildEquationPanel(p, page);
}

// The controls are split between two stores: panel_ is indexed by panel, display_ by tab. The
// object names follow the same split: EqPanel, SSTab2 and Frame2 are numbered from p, the
// current-model controls from t. Mixing up p and t would show one model's equation on another's
// tab.
void MimoDAPDialog::buildEquationPanel(int p, QWidget* page) {
    const PanelInfo& info = panel(p);
    const bool d = info.disturbance;
    const int t = info.tab;
    PanelControls& c = panel_[p];
    DisplayControls& v = display_[t];
    // This frame starts at 4560 and so lies over the High PV column and the underdamped boxes.
    // Being created after them, it is stacked on top and hides them while it is visible.
    c.eqPanel = make<QFrame>(page, dialogs::indexed("EqPanel", p), TwRect{4560, 120, 5895, 4095});
    c.viewTabs = make<QTabWidget>(c.eqPanel, dialogs::indexed("SSTab2", p), TwRect{0, 0, 5895, 4095});
    auto* laplacePage = new QWidget;
    auto* timePage = new QWidget;
    c.viewTabs->addTab(laplacePage, QStringLiteral("&Laplace Domain"));
    c.viewTabs->addTab(timePage, QStringLiteral("T&ime Domain"));
    // Connected after both pages are in, because adding the first page to an empty tab widget
    // already emits currentChanged.
    connect(c.viewTabs, &QTabWidget::currentChanged, this, [this](int) { SSTab2_Click(); });
    const char* laplaceName = d ? "imgDistLaplaceModel" : "imgProcLaplaceModel";
    const char* timeName = d ? "imgDistTimeModel" : "imgProcTimeModel";
    auto* lf = dialogs::frame(laplacePage, dialogs::indexed("Frame2", 2 * p), QStringLiteral("General Model Form"),
                              TwRect{60, 60, 5760, 1635});
    c.laplaceForm = make<PicturePanel>(lf, dialogs::indexed(laplaceName, info.list), TwRect{0, 0, 5640, 1245});
    auto* tf = dialogs::frame(timePage, dialogs::indexed("Frame2", 2 * p + 1), QStringLiteral("General Model Form"),
                              TwRect{60, 60, 5760, 1635});
    c.timeForm = make<PicturePanel>(tf, dialogs::indexed(timeName, info.list), TwRect{0, 0, 5655, 1260});

    // The Laplace-domain fraction.
    v.laplaceFrame = dialogs::frame(laplacePage, dialogs::indexed("Frame1", t), QStringLiteral("Current Process Model"),
                                    TwRect{60, 1800, 5760, t >= 4 ? 1335.0 : 1350.0});
    QWidget* f = v.laplaceFrame;
    const QFont bold = fonts::sansSerif(9.75, true);
    const QFont plain = fonts::sansSerif(9.75);
    v.output = dialogs::fittedLabel(f, dialogs::indexed("Label3", t), QStringLiteral("Y(s) = "), bold);
    v.numerator = dialogs::fittedLabel(f, dialogs::indexed("Numerator", t), QStringLiteral("Numer"), plain);
    v.bar = dialogs::hline(f, dialogs::indexed("Line1", t), TwRect{1200, 675, 1500, 15});
    v.denominator = dialogs::fittedLabel(f, dialogs::indexed("Denominator", t), QStringLiteral("Denom"), plain);
    // Label3 holds two runs, t for the output and t + 7 for the input: tab 3 uses numbers 3 and
    // 10.
    v.input =
        dialogs::fittedLabel(f, dialogs::indexed("Label3", t + 7), QString::fromLatin1(d ? "D(s)" : "U(s)"), bold);

    // The differential equation, its elements in the order of procdesign::TimeElement.
    v.timeFrame = dialogs::frame(timePage, dialogs::indexed("Frame1", t + 6), QStringLiteral("Current Process Model"),
                                 TwRect{60, 1800, 5760, 1350});
    // Frame1 runs on from the Laplace frames: 0 to 5 are the fractions, 6 to 11 the differential
    // equations.
    QWidget* g = v.timeFrame;
    const QFont serif = fonts::serif(12);
    auto text = [&](const char* name, const char* caption) {
        return dialogs::fittedLabel(g, dialogs::indexed(name, t), QString::fromLatin1(caption), serif);
    };
    // Pictures get their size here but no place; they all start in the frame's corner.
    auto picture = [&](const char* name, double w, double h) {
        return make<PicturePanel>(g, dialogs::indexed(name, t), TwRect{0, 0, w, h});
    };
    auto& e = v.el;
    // The slot in v.el is what counts, not the number in the name: PictDy2 goes into the first
    // picture slot and PictDy3 into the output slot.
    e[procdesign::kC1] = text("ProcTimeLabel0", "t1");
    e[procdesign::kPic1] = picture("PictDy2", 630, 600);
    e[procdesign::kC2] = text("ProcTimeLabel1", "t2");
    e[procdesign::kPic2] = picture("PictDy1", 630, 600);
    e[procdesign::kC3] = text("ProcTimeLabel2", "t3");
    e[procdesign::kPic3] = picture("PictDy0", 630, 600);
    e[procdesign::kPlus] = text("ProcTimeLabel3", "+");
    e[procdesign::kOutput] = picture("PictDy3", 630, 600);
    e[procdesign::kEquals] = text("ProcTimeLabel4", "=");
    e[procdesign::kGain] = text("ProcKp", "Kp");
    e[procdesign::kLeftBracket] = picture("pictLeftBrack", 75, 480);
    e[procdesign::kInput] = text("LabelUt", "u(t-Op) + tpl");
    e[procdesign::kLeadNum] = text("LeadNum", "du(t-Op)");
    // The fraction line of the lead term is kept in its own member and is not one of the v.el
    // elements.
    v.leadLine = dialogs::hline(g, dialogs::indexed("LeadLine", t), TwRect{0, 0, 600, 15});
    e[procdesign::kLeadDen] = text("LeadDen", "dt");
    e[procdesign::kRightBracket] = picture("pictRightBrack", 90, 480);
}

void MimoDAPDialog::buildZerosPage(QWidget* page) {
    const char* rows[3] = {"Minimum", "Maximum", "Startup Value"};
    for (int r = 0; r < kRangeCount; ++r) {
        // Two ranges share a column, the first above the second. PV2 (r = 3) gets column 1, row 1,
        // so its frame stands at left 3840 and top 2280.
        const int column = r / 2, row = r % 2;
        auto* fr = dialogs::frame(page, dialogs::indexed("fraZerosSpans", r), QString::fromLatin1(kRangeCaptions[r]),
                                  TwRect{360 + 3480.0 * column, 240 + 2040.0 * row, 3120, 1800});
        const char* name = r <= CO2 ? "txtU" : r <= PV2 ? "txtY" : "txtD";
        // Must stay a reference: a copy of the array would take the new boxes and leave the
        // member's pointers null.
        auto& boxes = r <= CO2 ? txtU : r <= PV2 ? txtY : txtD;
        for (int i = 0; i < 3; ++i) {
            // The second range of a pair continues the numbering of the first: txtU(0..2) belong
            // to CO1 and txtU(3..5) to CO2, in the order minimum, maximum, startup value. The
            // maximum of CO2 is thus txtU(4).
            const int k = 3 * row + i;
            dialogs::label(fr, dialogs::indexed(name, k) + QStringLiteral("Label"), QString::fromLatin1(rows[i]),
                           TwRect{180, 420 + 420.0 * i, 1400, kBoxH});
            boxes[k] = dialogs::box(fr, dialogs::indexed(name, k), TwRect{1680, 420 + 420.0 * i, 1200, kBoxH});
            dialogs::selectOnClick(boxes[k]);
        }
    }
}

} // namespace corvane
