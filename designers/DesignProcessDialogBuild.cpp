// Construction of the process designer's controls, at their designed places (twips, relative to their
// container) and with their design names.
#include "DesignProcessDialog.h"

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
#include <QTabWidget>

namespace corvane {

using namespace procdesign;

namespace {

// Parameter grid of a model panel.
constexpr std::array<double, 3> kColumnLeft{2400, 3900, 5280};
// A box of the first column ends at 2400 + 915 = 3315. Rows are 360 apart, so a height of 288
// leaves a gap of 72.
constexpr double kBoxW = 915, kBoxH = 288;
// Tops of the grid rows: gain, first, second, third time constant, lead time, dead time.
constexpr std::array<double, 6> kRowTop{1500, 1860, 2220, 2580, 2940, 3300};
// Units labels of the five time rows (first, second, third time constant, lead, dead): [column][row] indices of
// Label4, for the process and the disturbance panel.
constexpr std::array<std::array<int, 5>, 3> kProcessUnits{{{0, 5, 4, 3, 2}, {14, 1, 11, 12, 13}, {19, 15, 16, 17, 18}}};
// Together the two tables name each index from 0 to 29 once. Form_Load writes to all thirty labels
// without testing for null, so an index dropped here would leave it a null pointer.
constexpr std::array<std::array<int, 5>, 3> kDistUnits{{{6, 10, 9, 8, 7}, {24, 20, 21, 22, 23}, {29, 25, 26, 27, 28}}};
// The first column's units stand a little clear of the boxes before them (3315 twips is their right edge).
constexpr std::array<double, 3> kProcessUnitsLeft{3390, 4680, 6240};
// The last column starts at 6240, just clear of the level 3 boxes, which end at 5280 + 915 = 6195.
constexpr std::array<double, 3> kDistUnitsLeft{3390, 4920, 6240};

// Grid row of a box: rows 0-5 hold gain, T1, T2, T3, lead, dead; underdamped boxes stand on the rows of the
// time constants they replace.
int gridRow(int box) {
    // Boxes 0 to 17 come six to a level, with the last two out of grid order: remainder 4 stands
    // on row 5 and remainder 5 on row 4. Box 10 has remainder 4, so it goes to row 5, top 3300.
    if (box < 18) {
        const int k = box % 6;
        return k == 4 ? 5 : k == 5 ? 4 : k;
    }
    // Boxes 18 to 23 come in pairs, one pair a level, on rows 1 and 2: box 21 gives 1 + 3 % 2 = 2.
    if (box < 24)
        return 1 + (box - 18) % 2;
    // Boxes 24 to 26, one for each level, share the row of the third time constant.
    return 3;
}
// Counts from 0, unlike levelBoxes. Box 10 gives 10 / 6 = 1, box 21 gives 3 / 2 = 1 and box 25
// gives 1, all in the middle column at 3900.
int gridLevel(int box) { return box < 18 ? box / 6 : box < 24 ? (box - 18) / 2 : box - 24; }

PicturePanel* picture(QWidget* parent, const QString& name, const TwRect& r) {
    return make<PicturePanel>(parent, name, r);
}

} // namespace

void DesignProcessDialog::buildControls() {
    setObjectName(QStringLiteral("DesignProcessDialog"));
    setWindowTitle(QStringLiteral("Custom Process Input Form"));
    setFont(fonts::defaultFont());
    // Made before the rest, since handlers connected further down switch it on.
    Timer1 = new platform::Ticker(this);
    Timer1->setInterval(1);
    connect(Timer1, &platform::Ticker::timeout, this, [this] { Timer1_Timer(); });

    auto* title =
        dialogs::label(this, QStringLiteral("Label1"), QStringLiteral("Construct Process and Disturbance Models"),
                       TwRect{120, 60, 6000, 270});
    title->setFont(fonts::sansSerif(9.75, true));

    SSTab1_ = make<QTabWidget>(this, QStringLiteral("SSTab1"), TwRect{120, 360, 10800, kTabHeight});
    QWidget* pages[3];
    // The ampersand marks the Alt key of a tab. The letters used here differ from those of Done,
    // Cancel and the two view tabs, so a new caption needs a letter of its own.
    const char* captions[3] = {"&Process Model", "Dis&turbance Model", "&Zeros and Spans"};
    for (int i = 0; i < 3; ++i) {
        // Made without a parent; addTab hands the page to the tab control, which then owns it.
        pages[i] = new QWidget;
        pages[i]->setObjectName(dialogs::indexed("SSTab1Page", i));
        SSTab1_->addTab(pages[i], QString::fromLatin1(captions[i]));
    }
    // Set before the tabs are built, because buildModelTab and its helpers choose names, captions
    // and handlers by this flag.
    model_[0].disturbance = false;
    model_[1].disturbance = true;
    buildModelTab(model_[0], pages[0]);
    buildModelTab(model_[1], pages[1]);
    buildZerosPage(pages[2]);
    // Designed to stand on the disturbance page.
    SSTab1_->setCurrentIndex(1);
    // Connected only after the pages are added and the page is set. Both can signal a change, and
    // SSTab1_Click would then reach the slider and buttons, which do not exist yet.
    connect(SSTab1_, &QTabWidget::currentChanged, this, [this](int) { SSTab1_Click(0); });

    // The left edge and size last, but PlaceDialog sets a new top for both buttons. Cancel adjoins
    // Done: 315 + 1725 = 2040.
    DoneBtn = dialogs::button(this, QStringLiteral("DoneBtn"), QStringLiteral("&Done"),
                              TwRect{315, 5475, 1725, kButtonHeight});
    CancelBtn = dialogs::button(this, QStringLiteral("CancelBtn"), QStringLiteral("&Cancel"),
                                TwRect{2040, 5475, 1725, kButtonHeight});
    connect(DoneBtn, &QPushButton::clicked, this, [this] { DoneBtn_Click(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtn_Click(); });

    dialogs::label(this, QStringLiteral("Label6"), QStringLiteral("Numerical Solution Method"),
                   TwRect{5850, 5250, 3000, 240}, Qt::AlignCenter);
    dialogs::label(this, QStringLiteral("Label7"), QStringLiteral("Fast"), TwRect{4950, 5640, 600, 240},
                   Qt::AlignRight | Qt::AlignVCenter);
    dialogs::label(this, QStringLiteral("Label8"), QStringLiteral("Accurate"), TwRect{9150, 5640, 1000, 240});
    ModelAccSlider =
        make<QSlider>(this, QStringLiteral("ModelAccSlider"), TwRect{5700, 5550, 3300, 420}, Qt::Horizontal);
    // The range must stand before Form_Load sets the value, because the slider bounds what it is
    // given.
    ModelAccSlider->setRange(0, 2);
    ModelAccSlider->setPageStep(1);
    ModelAccSlider->setTickPosition(QSlider::TicksBelow);
    ModelAccSlider->setTickInterval(1);
    ModelAccSlider->setFocusPolicy(Qt::StrongFocus); // Tab reaches it; the arrow keys move it
    // valueChanged also fires when code sets the value, not just for the mouse and keys, so
    // Form_Load blocks it while loading.
    connect(ModelAccSlider, &QSlider::valueChanged, this, [this](int) { ModelAccSlider_Scroll(); });
}

// Each control is stored in m, so the dialog's other routines can treat both tabs alike and need
// the flag only where the two differ.
void DesignProcessDialog::buildModelTab(ModelTab& m, QWidget* page) {
    const bool d = m.disturbance;
    m.panel = make<QFrame>(page, dialogs::indexed("SSPanel1", d ? 2 : 0), TwRect{0, 0, 10650, 4380});
    QWidget* p = m.panel;
    m.cmbType =
        make<QComboBox>(p, QString::fromLatin1(d ? "cmbDistType" : "cmbProcessType"), TwRect{135, 90, 4200, 300});
    m.cmbIntegrator = make<QComboBox>(p, QString::fromLatin1(d ? "cmbDistIntegrator" : "cmbProcessIntegrator"),
                                      TwRect{135, 435, 4200, 300});
    const char* txtName = d ? "txtGd" : "txtGp";
    for (int b = 0; b < 27; ++b) {
        const TwRect r{kColumnLeft[gridLevel(b)], kRowTop[gridRow(b)], kBoxW, kBoxH};
        m.txt[b] = dialogs::box(p, dialogs::indexed(txtName, b), r);
        dialogs::selectOnClick(m.txt[b]);
        // d and b are captured by value, since b changes with the loop. The key goes by reference,
        // so the handler can change it for the caller.
        entry::onKeyPress(m.txt[b], [this, d, b](int& k) { d ? txtGd_KeyPress(b, k) : txtGp_KeyPress(b, k); });
        // Fires for typed text and for text set by code, so loading a model rebuilds the displays
        // box by box.
        connect(m.txt[b], &QLineEdit::textChanged, this, [this] { ShowLaplaceModel(); });
    }
    const char* imgName = d ? "imgGd" : "imgGp";
    // Pictures follow the grid rows, so picture 4 belongs to the lead time and picture 5 to the
    // dead time, the reverse of boxes 4 and 5. Pictures 6 to 8 start on the time constants' rows:
    // 7 goes to row 2, top 2220 + 30 = 2250.
    for (int r = 0; r < 9; ++r)
        m.img[r] = picture(p, dialogs::indexed(imgName, r), TwRect{135, kRowTop[r < 6 ? r : r - 5] + 30, 1500, 225});
    // Only a starting place: the type and integrator handlers set the left edge for the form and
    // keep this top.
    m.gainUnits = picture(p, QString::fromLatin1(d ? "imgDistGainUnits" : "imgKpStar"), TwRect{3400, 1560, 500, 165});
    const char* levelName = d ? "txtDistLevel" : "txtProcLevel";
    const char* headers[3] = {"Low PV", "Middle PV", "High PV"};
    for (int L = 0; L < 3; ++L) {
        // The disturbance headers continue the numbering of the process ones: 0 to 2, then 3 to 5.
        m.levelHeader[L] =
            dialogs::label(p, dialogs::indexed("Label5", (d ? 3 : 0) + L), QString::fromLatin1(headers[L]),
                           TwRect{kColumnLeft[L], 765, kBoxW, 240}, Qt::AlignCenter);
        m.txtLevel[L] = dialogs::box(p, dialogs::indexed(levelName, L), TwRect{kColumnLeft[L], 1005, kBoxW, kBoxH});
        dialogs::selectOnClick(m.txtLevel[L]);
        m.levelLine[L] =
            dialogs::hline(p, dialogs::indexed(d ? "Line3" : "Line2", L), TwRect{kColumnLeft[L], 1395, kBoxW, 15});
    }
    m.basisLabel = dialogs::label(p, dialogs::indexed("Label2", d ? 1 : 0), QStringLiteral("Process Variable Basis"),
                                  TwRect{135, 1005, 2200, kBoxH});
    const auto& unitIdx = d ? kDistUnits : kProcessUnits;
    const auto& unitLeft = d ? kDistUnitsLeft : kProcessUnitsLeft;
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 5; ++row) {
            // row + 1 skips the gain row, which has the picture gainUnits in place of a text
            // label.
            const int i = unitIdx[c][row];
            Label4[i] = dialogs::label(p, dialogs::indexed("Label4", i), QString(),
                                       TwRect{unitLeft[c], kRowTop[row + 1] + 30, 900, 240});
            // The same label is held twice: Label4 serves to set the text, units to show or hide a
            // whole column.
            m.units[c][row] = Label4[i];
        }
    // Starts at 4575, over the level 3 boxes at 5280 and the right end of the level 2 boxes, which
    // reach 3900 + 915 = 4815. The panel and the schedule columns therefore cannot be shown
    // together.
    m.eqPanel = make<QFrame>(p, QString::fromLatin1(d ? "DistEqPanel" : "ProcEqPanel"), TwRect{4575, 60, 5940, 3660});
    m.viewTabs = make<QTabWidget>(m.eqPanel, QString::fromLatin1(d ? "SSTab3" : "SSTab2"), TwRect{0, 0, 5940, 3660});
    auto* laplacePage = new QWidget;
    auto* timePage = new QWidget;
    m.viewTabs->addTab(laplacePage, QStringLiteral("&Laplace Domain"));
    m.viewTabs->addTab(timePage, QStringLiteral("T&ime Domain"));
    // Connected after both views are added, because the first addTab already changes the current
    // index and the handler needs labels that are made further down.
    connect(m.viewTabs, &QTabWidget::currentChanged, this, [this, d](int) { d ? SSTab3_Click(0) : SSTab2_Click(0); });
    auto* lf = dialogs::frame(laplacePage, dialogs::indexed("Frame2", d ? 4 : 1), QStringLiteral("General Model Form"),
                              TwRect{60, 30, 5760, 1635});
    // The small rectangle is a starting size; ShowGeneralModelForm draws the picture and centres
    // the panel in its frame.
    m.laplaceForm =
        picture(lf, QString::fromLatin1(d ? "imgDistLaplaceModel" : "imgProcLaplaceModel"), TwRect{0, 0, 15, 15});
    auto* tf = dialogs::frame(timePage, dialogs::indexed("Frame2", d ? 2 : 0), QStringLiteral("General Model Form"),
                              TwRect{60, 30, 5760, 1635});
    m.timeForm = picture(tf, QString::fromLatin1(d ? "imgDistTimeModel" : "imgProcTimeModel"), TwRect{0, 0, 15, 15});
    buildLaplaceDisplay(m, laplacePage);
    buildTimeDisplay(m, timePage);
}

void DesignProcessDialog::buildLaplaceDisplay(ModelTab& m, QWidget* page) {
    const bool d = m.disturbance;
    m.laplaceFrame = dialogs::frame(page, dialogs::indexed("Frame1", d ? 3 : 0),
                                    QStringLiteral("Current Process Model"), TwRect{60, 1725, 5760, 1335});
    QWidget* f = m.laplaceFrame;
    const QFont bold = fonts::sansSerif(9.75, true);
    const QFont plain = fonts::sansSerif(9.75);
    // The fraction's labels get no position here, since placeFraction arranges them. The numerator
    // and denominator texts stand until laplaceTexts first has texts to show.
    m.pvLabel = dialogs::fittedLabel(f, dialogs::indexed("Label3", d ? 2 : 0), QStringLiteral("PV = "), bold);
    m.numerator = dialogs::fittedLabel(f, dialogs::indexed("Numerator", d ? 1 : 0), QStringLiteral("Num"), plain);
    m.bar = dialogs::hline(f, dialogs::indexed("Line1", d ? 1 : 0), TwRect{0, 0, 600, 15});
    m.denominator = dialogs::fittedLabel(f, dialogs::indexed("Denominator", d ? 1 : 0), QStringLiteral("Denom"), plain);
    m.inputLabel =
        dialogs::fittedLabel(f, dialogs::indexed("Label3", d ? 1 : 15), QString::fromLatin1(d ? "D" : "CO"), bold);
}

void DesignProcessDialog::buildTimeDisplay(ModelTab& m, QWidget* page) {
    const bool d = m.disturbance;
    m.timeFrame = dialogs::frame(page, dialogs::indexed("Frame1", d ? 1 : 2),
                                 QString::fromLatin1(d ? "Current Disturbance Model" : "Current Process Model"),
                                 TwRect{60, 1725, 5760, 1350});
    QWidget* f = m.timeFrame;
    const QFont serif = fonts::serif(12);
    const char* coef = d ? "DistTimeLabel" : "ProcTimeLabel";
    // The slots are typed QWidget, but other code relies on what they hold: arrangeTime casts the
    // gain slot to QLabel, and LoadParameterPictures casts the bracket slots to PicturePanel.
    auto& e = m.timeEl;
    e[kC1] = dialogs::fittedLabel(f, dialogs::indexed(coef, 0), QStringLiteral("t1"), serif);
    e[kC2] = dialogs::fittedLabel(f, dialogs::indexed(coef, 1), QStringLiteral("t2"), serif);
    e[kC3] = dialogs::fittedLabel(f, dialogs::indexed(coef, 2), QStringLiteral("t3"), serif);
    e[kPlus] = dialogs::fittedLabel(f, dialogs::indexed(coef, 3), QStringLiteral("+"), serif);
    e[kEquals] = dialogs::fittedLabel(f, dialogs::indexed(coef, 4), QStringLiteral("="), serif);
    // These numbers affect only the object names. The slot decides the role, so kOutput is PictDy
    // 3 on the process tab and 8 on the disturbance tab.
    const std::array<int, 4> dy = d ? std::array<int, 4>{9, 10, 11, 8} : std::array<int, 4>{2, 1, 0, 3};
    e[kPic1] = picture(f, dialogs::indexed("PictDy", dy[0]), TwRect{0, 0, 630, 600});
    e[kPic2] = picture(f, dialogs::indexed("PictDy", dy[1]), TwRect{0, 0, 630, 600});
    e[kPic3] = picture(f, dialogs::indexed("PictDy", dy[2]), TwRect{0, 0, 630, 600});
    e[kOutput] = picture(f, dialogs::indexed("PictDy", dy[3]), TwRect{0, 0, 630, 600});
    e[kGain] = dialogs::fittedLabel(f, QString::fromLatin1(d ? "DistKp" : "ProcKp"), QStringLiteral("Kp"), serif);
    e[kLeftBracket] =
        picture(f, QString::fromLatin1(d ? "pictDistLeftBracket" : "pictLeftBrack"), TwRect{0, 0, 75, 480});
    e[kInput] =
        dialogs::fittedLabel(f, QString::fromLatin1(d ? "DistUt" : "LabelUt"), QStringLiteral("u(t-Op) + tpl"), serif);
    e[kLeadNum] =
        dialogs::fittedLabel(f, QString::fromLatin1(d ? "NumLead" : "LeadNum"), QStringLiteral("du(t-Op)"), serif);
    // Kept outside timeEl; arrangeTime passes the line separately, next to the array.
    m.leadLine = dialogs::hline(f, QString::fromLatin1(d ? "DistLeadLine" : "LeadLine"), TwRect{0, 0, 600, 15});
    e[kLeadDen] = dialogs::fittedLabel(f, QString::fromLatin1(d ? "denLead" : "LeadDen"), QStringLiteral("dt"), serif);
    e[kRightBracket] =
        picture(f, QString::fromLatin1(d ? "pictDistRightBracket" : "pictRightBrack"), TwRect{0, 0, 90, 480});
}

void DesignProcessDialog::buildZerosPage(QWidget* page) {
    const char* titles[3] = {"Controller Output, CO", "Process Variable, PV", "Disturbance, D"};
    const char* rows[3] = {"Minimum", "Maximum", "Startup Value"};
    // Pointers to the member arrays, so that one loop fills all three. DoneBtn_Click walks them in
    // the same order.
    std::array<QLineEdit*, 3>* boxes[3] = {&txtU, &txtY, &txtD};
    const char* names[3] = {"txtU", "txtY", "txtD"};
    for (int f = 0; f < 3; ++f) {
        // The frames stand 3480 apart, at 360, 3840 and 7320; a width of 3120 leaves 360 between
        // them.
        auto* fr = dialogs::frame(page, dialogs::indexed("SSFrame2", f), QString::fromLatin1(titles[f]),
                                  TwRect{360 + 3480.0 * f, 720, 3120, 1860});
        // The row order is relied on elsewhere: stepModel takes box 1 minus box 0 as a span, and
        // the record rows run on from kMinimumRow in this order. No key handler is attached here;
        // the values are checked when Done is pressed.
        for (int i = 0; i < 3; ++i) {
            dialogs::label(fr, dialogs::indexed(names[f], i) + QStringLiteral("Label"), QString::fromLatin1(rows[i]),
                           TwRect{180, 420 + 450.0 * i, 1400, kBoxH});
            (*boxes[f])[i] =
                dialogs::box(fr, dialogs::indexed(names[f], i), TwRect{1680, 420 + 450.0 * i, 1200, kBoxH});
            dialogs::selectOnClick((*boxes[f])[i]);
        }
    }
}

} // namespace corvane
