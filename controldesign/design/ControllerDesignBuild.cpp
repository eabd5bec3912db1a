// The controls of the controller design dialog and their wiring. Geometry in twips, in the coordinates of each
// control's container.
#include "ControllerDesign.h"
#include "ControllerDesignGeometry.h"

#include "BitmapTransparency.h"
#include "DesignControls.h"
#include "DialogControls.h"
#include "Fonts.h"
#include "Help.h"
#include "KeyPress.h"
#include "Look.h"
#include "Pictures.h"
#include "Resources.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace corvane {

using namespace design::geometry;
using design::buildDMCPanelFrames;
using design::buildDMCParameterFrame;
using dialogs::box;
using dialogs::button;
using dialogs::frame;
using dialogs::indexed;
using dialogs::label;
using dialogs::selectOnClick;

namespace {

// Gives the look shared by the PID panel, the sampled-data panel and the entry panels of the model
// tabs: a raised border one pixel wide. The note in buildModelTab also starts from here and then
// swaps the raised edge for a sunken one, so a change of the frame style here does not reach it.
QFrame* panel(QWidget* parent, const QString& name, const TwRect& r) {
    auto* p = make<QFrame>(parent, name, r);
    p->setFrameStyle(QFrame::Panel | QFrame::Raised);
    p->setLineWidth(1);
    return p;
}

// Width of a symbol picture once drawn on its panel.
double symbolWidthTw(int tab, int i) {
    // The width comes from the picture table, not from a panel, so it is known before any panel
    // has been given its final size. buildGeneralForm calls this both when it measures a line and
    // when it places the pieces; the two must agree or the line would no longer be centred.
    return BitmapTransparency::PanelTwips(platform::pictureHimetric(kGeneralSymbols[tab][i]).width());
}

} // namespace

// The controls come first because connectHandlers dereferences almost every control pointer. The
// order also keeps the handlers quiet during the build: adding the first tab, for instance,
// already makes QTabWidget emit currentChanged, and at that time nothing is connected. Form_Load
// is not called here; the constructor leaves the values and most unit labels empty.
ControllerDesign::ControllerDesign() : QDialog(nullptr) {
    setObjectName(QStringLiteral("ControllerDesign"));
    setWindowTitle(QStringLiteral("Controller Design"));
    platform::setFixedDialogFlags(*this);
    // F1 and the small help button end in the same handler, so both show the same help.
    platform::helpOnF1(*this, [this] { cmdHelp_Click(); });
    buildControls();
    connectHandlers();
    setDialogSizeTw(kNarrowWidth, kDialogHeight);
}

// The four build steps and the button strip make siblings directly under the dialog. Qt stacks
// later siblings above earlier ones, so where the sampled-data or DMC panel overlaps the PID panel
// it covers it, and it can take over that area simply by being shown.
void ControllerDesign::buildControls() {
    buildPIDPanel();
    buildDigitalPanel();
    buildDMCPanel();
    buildModelTabs();

    // The strip carries both buttons, so they move together when the strip is moved. Done fills 0
    // to kButtonWidth and Cancel starts exactly where Done ends.
    picStatusBar = make<QWidget>(this, QStringLiteral("picStatusBar"), TwRect{0, 0, kNarrowWidth, kButtonHeight});
    picStatusBar->setFocusPolicy(Qt::NoFocus);
    DoneBtn = button(picStatusBar, QStringLiteral("DoneBtn"), QStringLiteral("&Done"),
                     TwRect{0, 0, kButtonWidth, kButtonHeight});
    CancelBtn = button(picStatusBar, QStringLiteral("CancelBtn"), QStringLiteral("&Cancel"),
                       TwRect{kButtonWidth, 0, kButtonWidth, kButtonHeight});

    // The window as designed: the PID frames in view, the other panels hidden.
    pnlDigital->hide();
    // A child hidden explicitly stays hidden when its parent is shown. Without these calls the
    // panels would appear with the dialog and cover one another.
    pnlDMC->hide();
    SSTab1->hide();
}

// Coordinates here are relative to pnlPID, except for controls made inside one of the frames. In
// the upper rows each caption starts 30 twips below the top of its box, for example 890 against
// 860 for the sample time, so that the text lines up with the text in the box. The right-aligned
// captions all end at 2880 (1800 + 1080, 300 + 2580), just before the box column.
void ControllerDesign::buildPIDPanel() {
    pnlPID = panel(this, QStringLiteral("pnlPID"), kPnlPID);
    lblController =
        label(pnlPID, QStringLiteral("lblController"), QStringLiteral("Controller:"), TwRect{450, 225, 1100, 225});
    // To Qt these are two independent check boxes; nothing in the build makes them exclude each
    // other. chkAdvanced_Click has to keep them consistent and is told which box changed by its
    // index, with -1 for ticked and 0 for cleared.
    chkAdvanced[0] = make<QCheckBox>(pnlPID, indexed("chkAdvanced", 0), TwRect{1680, 195, 1095, 285});
    chkAdvanced[0]->setText(QStringLiteral("Advanced"));
    chkAdvanced[1] = make<QCheckBox>(pnlPID, indexed("chkAdvanced", 1), TwRect{2880, 195, 1095, 285});
    chkAdvanced[1]->setText(QStringLiteral("Basic"));
    cmbMainType = make<QComboBox>(pnlPID, QStringLiteral("cmbMainType"), TwRect{450, 470, 4035, 315});
    cmdHelp = make<QToolButton>(pnlPID, QStringLiteral("cmdHelp"), TwRect{4560, 470, 315, 315});
    cmdHelp->setAutoRaise(false);

    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    SamMin = label(pnlPID, QStringLiteral("SamMin"), QString(), TwRect{105, 890, 1830, 225});
    lblSam =
        label(pnlPID, QStringLiteral("lblSam"), QStringLiteral("Sample Time"), TwRect{1800, 890, 1080, 225}, right);
    txtSam = box(pnlPID, QStringLiteral("txtSam"), TwRect{kBoxLeft, 860, kBoxWidth, kBoxHeight});
    SamUnit = label(pnlPID, QStringLiteral("SamUnit"), QString(), TwRect{3720, 890, 1300, 225});
    lblSet = label(pnlPID, QStringLiteral("lblSet"), QStringLiteral("Set Point"), TwRect{300, 1235, 2580, 225}, right);
    txtSet = box(pnlPID, QStringLiteral("txtSet"), TwRect{kBoxLeft, 1205, kBoxWidth, kBoxHeight});
    SetUnit = label(pnlPID, QStringLiteral("SetUnit"), QString(), TwRect{3720, 1235, 1300, 225});
    lblBias = label(pnlPID, QStringLiteral("lblBias"), QStringLiteral("Bias (null value)"),
                    TwRect{300, 1575, 2580, 225}, right);
    txtBias = box(pnlPID, QStringLiteral("txtBias"), TwRect{kBoxLeft, 1545, kBoxWidth, kBoxHeight});
    BiasUnit = label(pnlPID, QStringLiteral("BiasUnit"), QString(), TwRect{3720, 1575, 1300, 225});

    frmAdaptivePID =
        frame(pnlPID, QStringLiteral("frmAdaptivePID"), QStringLiteral(" Adaptive PID: "), kFrmAdaptivePID);
    cmbAdaptivePID = make<QComboBox>(frmAdaptivePID, QStringLiteral("cmbAdaptivePID"), TwRect{1320, 45, 900, 315});
    cmdCreatePIDSched = button(frmAdaptivePID, QStringLiteral("cmdCreatePIDSched"), QStringLiteral("Edit Schedule"),
                               TwRect{2400, 30, 1500, 345});

    // The three mode frames stand inside the adaptive frame's border, drawn over it.
    const double inner = kBoxLeft - kModeFrameLeft; // the boxes line up with txtSam
    // The mode frames are children of pnlPID, not of the adaptive frame, so they do not move or
    // hide with it. They are stacked by hand: 2265 + 840 = 3105, the next starts at 3180 and ends
    // at 4020, the derivative frame runs from 4080 to 5700, and the alarm frame follows at 5780.
    // Making one taller means moving those below it.
    frmProportional =
        frame(pnlPID, QStringLiteral("frmProportional"), QString(), TwRect{kModeFrameLeft, 2265, kModeFrameWidth, 840});
    cmbProportionalType =
        make<QComboBox>(frmProportional, QStringLiteral("cmbProportionalType"), TwRect{120, 120, 4320, 315});
    label(frmProportional, QStringLiteral("lblGain"), QStringLiteral("Controller Gain, "), TwRect{120, 510, 1260, 255});
    // The symbol begins where the caption ends: 120 + 1260 = 1380. The integral (120 + 1020 =
    // 1140) and derivative (120 + 1290 = 1410) frames follow the same rule, so a change of caption
    // width must move its symbol too.
    Image6 = make<PicturePanel>(frmProportional, QStringLiteral("Image6"), TwRect{1380, 495, 300, 270});
    // Inside the frame the box stands at inner, which is kBoxLeft - kModeFrameLeft. Adding the
    // frame's own left edge gives kBoxLeft again, so the box falls into the same column as the
    // boxes placed directly on the panel.
    txtGain = box(frmProportional, QStringLiteral("txtGain"), TwRect{inner, 480, kBoxWidth, kBoxHeight});
    GainUnit = label(frmProportional, QStringLiteral("GainUnit"), QString(), TwRect{inner + 780, 510, 1050, 255});

    frmIntegral =
        frame(pnlPID, QStringLiteral("frmIntegral"), QString(), TwRect{kModeFrameLeft, 3180, kModeFrameWidth, 840});
    cmbIntegralType = make<QComboBox>(frmIntegral, QStringLiteral("cmbIntegralType"), TwRect{120, 120, 4320, 315});
    label(frmIntegral, QStringLiteral("lblReset"), QStringLiteral("Reset Time, "), TwRect{120, 510, 1020, 255});
    Image8 = make<PicturePanel>(frmIntegral, QStringLiteral("Image8"), TwRect{1140, 495, 300, 270});
    txtReset = box(frmIntegral, QStringLiteral("txtReset"), TwRect{inner, 480, kBoxWidth, kBoxHeight});
    TauIUnit = label(frmIntegral, QStringLiteral("TauIUnit"), QString(), TwRect{inner + 780, 510, 1050, 255});

    frmDerivative =
        frame(pnlPID, QStringLiteral("frmDerivative"), QString(), TwRect{kModeFrameLeft, 4080, kModeFrameWidth, 1620});
    cmbDerivativeType =
        make<QComboBox>(frmDerivative, QStringLiteral("cmbDerivativeType"), TwRect{120, 120, 4320, 315});
    label(frmDerivative, QStringLiteral("lblDerivative"), QStringLiteral("Derivative Time, "),
          TwRect{120, 510, 1290, 255});
    Image7 = make<PicturePanel>(frmDerivative, QStringLiteral("Image7"), TwRect{1410, 495, 300, 270});
    txtDerivative = box(frmDerivative, QStringLiteral("txtDerivative"), TwRect{inner, 480, kBoxWidth, kBoxHeight});
    TauDUnit = label(frmDerivative, QStringLiteral("TauDUnit"), QString(), TwRect{inner + 780, 510, 1050, 255});
    label(frmDerivative, QStringLiteral("lblDerivativeOn"), QStringLiteral("Derivative computed on"),
          TwRect{120, 870, 2400, 255});
    cmbDerivativeOn = make<QComboBox>(frmDerivative, QStringLiteral("cmbDerivativeOn"), TwRect{inner, 840, 1770, 315});
    lblFilter = label(frmDerivative, QStringLiteral("lblFilter"), QStringLiteral("Derivative Filter Constant,"),
                      TwRect{120, 1230, 2040, 255});
    // The filter box in line with the other value boxes, its symbol just before it, its list after it.
    image3 =
        label(frmDerivative, QStringLiteral("image3"), fonts::symbolLetter('a'), TwRect{inner - 240, 1215, 180, 285});
    image3->setFont(fonts::sansSerif(9.75));
    txtFilter = box(frmDerivative, QStringLiteral("txtFilter"), TwRect{inner, 1200, kBoxWidth, kBoxHeight});
    cmbFilter = make<QComboBox>(frmDerivative, QStringLiteral("cmbFilter"), TwRect{inner + 810, 1185, 1080, 315});

    frmAlarm = frame(pnlPID, QStringLiteral("frmAlarm"), QString(), TwRect{105, 5780, 4920, kAlarmHeight});
    label(frmAlarm, QStringLiteral("lblHiAlarm"), QStringLiteral("Alarm:         High"), TwRect{120, 210, 1620, 255});
    txtHiAlarm = box(frmAlarm, QStringLiteral("txtHiAlarm"), TwRect{1785, 195, kBoxWidth, kBoxHeight});
    label(frmAlarm, QStringLiteral("lblLowAlarm"), QStringLiteral("Low"), TwRect{2580, 210, 510, 255},
          Qt::AlignRight | Qt::AlignVCenter);
    txtLowAlarm = box(frmAlarm, QStringLiteral("txtLowAlarm"), TwRect{3150, 195, kBoxWidth, kBoxHeight});
    // The frame has only this one unit label; it stands after the low box and serves the high
    // alarm as well.
    LowAlarmUnit = label(frmAlarm, QStringLiteral("LowAlarmUnit"), QString(), TwRect{3930, 210, 960, 255});

    for (QGroupBox* f : {frmAdaptivePID, frmProportional, frmIntegral, frmDerivative, frmAlarm})
        dialogs::holdCaptionOnFrame(f);
    // Mode frames above the adaptive frame, the alarm frame above all.
    frmProportional->raise();
    frmIntegral->raise();
    frmDerivative->raise();
    // raise() puts a widget above all its siblings at that moment, so the order of these calls is
    // the stacking order, and the last one ends on top. It works only because all these frames
    // share pnlPID as parent.
    frmAlarm->raise();
}

// The panel starts at the height of the adaptive frame, so when shown it takes the place of the
// PID frames while the rows above them can stay in use.
void ControllerDesign::buildDigitalPanel() {
    pnlDigital = panel(this, QStringLiteral("pnlDigital"), TwRect{0, kFrmAdaptivePID.T, kDigitalWidth, kDigitalHeight});
    auto* title = label(pnlDigital, QStringLiteral("lblDigital"), QStringLiteral("Sampled Data Controller"),
                        TwRect{0, 90, kDigitalWidth, 270}, Qt::AlignCenter);
    // font() hands back a copy. Changing only its weight and setting it again keeps the family and
    // size the label already had.
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    // Two columns: E(n) .. E(n-8) on the left, U(n-1) .. U(n-8) on the right, U(n-k) beside E(n-k).
    for (int i = 0; i < 9; ++i) {
        // Rows are 320 twips apart: row 0 is at 480 and row 8 at 480 + 8 * 320 = 3040. Captions
        // sit 15 twips lower than their boxes to line up the text.
        const double top = 480 + i * 320;
        const QString e = i == 0 ? QStringLiteral("E(n)") : QStringLiteral("E(n-%1)").arg(i);
        label(pnlDigital, indexed("lblE", i), e, TwRect{180, top + 15, 870, 255}, Qt::AlignRight | Qt::AlignVCenter);
        txtE[i] = box(pnlDigital, indexed("txtE", i), TwRect{1110, top, 960, kBoxHeight});
        // The first row has no U box, since the column starts at U(n-1). This shifts the index:
        // txtE[k] belongs to E(n-k), but txtU[k] belongs to U(n-(k+1)), so U(n-1) is txtU[0] and
        // U(n-8) is txtU[7]. The object names carry the array index, not the delay.
        if (i >= 1) {
            label(pnlDigital, indexed("lblU", i - 1), QStringLiteral("U(n-%1)").arg(i),
                  TwRect{2250, top + 15, 870, 255}, Qt::AlignRight | Qt::AlignVCenter);
            txtU[i - 1] = box(pnlDigital, indexed("txtU", i - 1), TwRect{3180, top, 960, kBoxHeight});
        }
    }
}

// A plain frame without the raised border of the other panels. The parameter frame's result is
// assigned into the existing member dmcParameters because txtModelHor and the other DMC box names
// are references into that member; they show the new boxes as soon as the assignment is done. In
// the layout, the weight captions run from 60 to 2340, the symbols start at 2355 and the two box
// columns at 2700 and 3540.
void ControllerDesign::buildDMCPanel() {
    pnlDMC = make<QFrame>(this, QStringLiteral("pnlDMC"), TwRect{0, kFrmAdaptivePID.T - 25, kDMCWidth, kDMCHeight});
    // The symbols stand at a fixed place after the captions; the boxes right of them, clear of the two-loop
    // symbols (lambda and gamma squared are the wider pictures).
    dmcParameters = buildDMCParameterFrame(pnlDMC, {.samplesName = "lblSamples",
                                                    .columnNames = {"lblCO1", "lblCO2", "lblPV1", "lblPV2"},
                                                    .boxLeft = 2700,
                                                    .box2Left = 3540,
                                                    .weightCaptionLeft = 60,
                                                    .weightCaptionWidth = 2280,
                                                    .symbolLeft = 2355});

    // The control pointers passed here are members that are still null. They must be filled before
    // connectHandlers runs, which connects the two buttons and the constraints list.
    buildDMCPanelFrames(pnlDMC, frmDMCModel, btnGenerateStepResponse, frmConstraints, cmbConstraints, btnConstraints);
}

// Both pages are added before either is filled, because buildModelTab fetches its page through
// SSTab1->widget(tab). The order of adding fixes the tab numbers used throughout: 0 is the process
// tab, 1 the disturbance tab.
void ControllerDesign::buildModelTabs() {
    SSTab1 = make<QTabWidget>(this, QStringLiteral("SSTab1"), TwRect{kTabLeft, kTabTop, kTabWidth, 6340});
    for (int tab = 0; tab < 2; ++tab) {
        // The page is made without a parent; addTab puts it into the tab widget, which then owns
        // and deletes it.
        auto* page = new QWidget;
        page->setObjectName(indexed("SSTab1Page", tab));
        SSTab1->addTab(page, tab == 0 ? QStringLiteral("&Process Model") : QStringLiteral("Dis&turb Model"));
    }
    for (int tab = 0; tab < 2; ++tab)
        buildModelTab(tab);
}

// One routine builds both tabs, so their layouts cannot drift apart. The tab number chooses the
// object names, the texts and the members that receive the controls; those members are what the
// handlers and read-back methods work with.
void ControllerDesign::buildModelTab(int tab) {
    QWidget* page = SSTab1->widget(tab);
    const bool dist = tab == 1;
    const int p = dist ? 2 : 0; // SSPanel1(0) on the process tab, SSPanel1(2) on the disturbance tab
    QFrame* entry = panel(page, indexed("SSPanel1", p), toPage(kEntryPanel));
    SSPanel1[p] = entry;

    Label7_[tab] = label(entry, indexed("Label7", tab), QString(), TwRect{105, 30, 3630, 255});
    QFont bold = Label7_[tab]->font();
    bold.setBold(true);
    Label7_[tab]->setFont(bold);

    auto* staticSwitch =
        make<QCheckBox>(entry, dist ? QStringLiteral("chkStaticFFDist") : QStringLiteral("chkStaticFFProc"),
                        TwRect{105, kStaticSwitchTop, 3600, 285});
    // The switch shares its row, kRowTops[5], with the third lag's box and unit label. It starts
    // hidden, and showing it calls for a look at what else is visible in that row.
    auto* integrator = make<QCheckBox>(
        entry, dist ? QStringLiteral("chkDisturbanceIntegrator") : QStringLiteral("chkProcessIntegrator"),
        TwRect{105, kRowTops[5], 2400, 285});
    integrator->setText(QStringLiteral("Integrator On/Off"));
    integrator->hide();
    if (dist) {
        chkStaticFFDist = staticSwitch;
        chkDisturbanceIntegrator = integrator;
    } else {
        chkStaticFFProc = staticSwitch;
        chkProcessIntegrator = integrator;
    }

    // Rows: gain, first lag, second lag, lead, dead time, third lag (hidden); box index per row.
    static constexpr int kRowBox[6] = {0, 1, 2, 5, 4, 3};
    // Unit label index per row (the gain has none); the disturbance tab's labels follow the process tab's.
    static constexpr int kProcessUnit[6] = {-1, 0, 1, 3, 5, 4};
    // Rows, boxes and unit labels are numbered differently. The lead is row 3 but box 5, with unit
    // label 3 on the process tab and 8 on the disturbance tab; the dead time is row 4 and box 4,
    // with labels 5 and 10; the third lag is row 5 but box 3, with labels 4 and 9. No row uses
    // Label4[2], so that entry stays null and a loop over the labels must skip it.
    static constexpr int kDisturbanceUnit[6] = {-1, 6, 7, 8, 10, 9};
    const int* unit = dist ? kDisturbanceUnit : kProcessUnit;
    auto& img = dist ? imgGd : imgGp;
    auto& boxes = dist ? txtGd : txtGp;
    // Symbol pictures are numbered by row, boxes by kRowBox. For r = 3 on the process tab this
    // makes imgGp[3], txtGp[5] and Label4[3]. kRowBox holds each number from 0 to 5 once, so all
    // six boxes exist afterwards, which connectHandlers relies on.
    for (int r = 0; r < 6; ++r) {
        const double top = kRowTops[r];
        // There are only five picture panels per tab; the sixth row, the third lag, gets none, and
        // without this test the array would be overrun.
        if (r < 5) {
            img[r] = make<PicturePanel>(entry, indexed(dist ? "imgGd" : "imgGp", r),
                                        TwRect{105, top, kRowCaptionWidth, 270});
        }
        const int k = kRowBox[r];
        boxes[k] =
            box(entry, indexed(dist ? "txtGd" : "txtGp", k), TwRect{kModelBoxLeft, top, kModelBoxWidth, kBoxHeight});
        // The gain row has -1 here and gets no label in this array. The other labels stretch from
        // kUnitLeft to the right edge of the panel.
        if (const int u = unit[r]; u >= 0) {
            Label4[u] = label(entry, indexed("Label4", u), QString(),
                              TwRect{kUnitLeft, top + 15, kEntryPanel.W - kUnitLeft, 255});
        }
    }

    // The note is made after the rows and under the same parent, so it lies above them. It starts
    // at the second row and leaves the gain box free while it covers lags below.
    QFrame* note = panel(entry, dist ? QStringLiteral("pnlSFFDist") : QStringLiteral("pnlSFFProc"),
                         TwRect{105, kRowTops[1], kNoteWidth, kNoteHeight});
    note->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Without its own background the frame would be transparent, and the rows underneath would
    // show through the note.
    note->setAutoFillBackground(true);
    auto* noteText = label(note, dist ? QStringLiteral("lblSFFDist") : QStringLiteral("lblSFFProc"), QString(),
                           TwRect{90, 60, kNoteWidth - 180, kNoteHeight - 120}, Qt::AlignLeft | Qt::AlignTop);
    noteText->setWordWrap(true);
    if (dist)
        pnlSFFDist = note;
    else
        pnlSFFProc = note;

    // The model-view frame: the general form of the model, and the model now entered.
    QFrame* view = make<QFrame>(page, indexed("SSFrame1", tab), toPage(kViewFrame));
    SSFrame1[tab] = view;
    auto* general = frame(view, indexed("fraGeneralForm", tab), QStringLiteral("General Model Form"),
                          TwRect{0, 0, kViewFrame.W, 1245});
    buildGeneralForm(general, tab);

    // This frame starts 90 twips below the general form (1335 against 1245). The numerator and
    // denominator labels are as wide as the bar between them and centred, so a text of any length
    // that fits stays in the middle of the fraction.
    auto* current = frame(view, indexed("fraCurrentModel", tab),
                          dist ? QStringLiteral("Current Disturbance Model") : QStringLiteral("Current Process Model"),
                          TwRect{0, 1335, kViewFrame.W, 1410});
    label(current, indexed("lblPVEquals", tab), QStringLiteral("PV = "), TwRect{90, 465, 540, 255});
    Numerator[tab] = label(current, indexed("Numerator", tab), QString(), TwRect{630, 285, 2820, 255}, Qt::AlignCenter);
    Line1[tab] = make<QFrame>(current, indexed("Line1", tab), TwRect{630, 570, 2820, 15});
    Line1[tab]->setFrameStyle(QFrame::HLine | QFrame::Plain);
    Line1[tab]->setLineWidth(1);
    Denominator[tab] =
        label(current, indexed("Denominator", tab), QString(), TwRect{630, 630, 2820, 255}, Qt::AlignCenter);
    label(current, indexed("lblInput", tab), dist ? QStringLiteral("D") : QStringLiteral("CO"),
          TwRect{3540, 465, 300, 255});
    // btnApply(1) previews the process model, btnApply(0) the disturbance model.
    const int applyIndex = dist ? 0 : 1;
    // The button index runs against the tab number: tab 0 has button 1 and tab 1 has button 0.
    // connectHandlers passes the button index on to btnApply_Click, so that handler must not take
    // its Index for a tab number.
    btnApply[applyIndex] =
        button(current, indexed("btnApply", applyIndex),
               dist ? QStringLiteral("&Preview New Disturbance Model") : QStringLiteral("&Preview New Process Model"),
               TwRect{540, 945, 2760, 360});
}

// The formula is built from picture panels and text labels set side by side. Only their places and
// sizes are settled here; the panels are also kept in generalSymbols_ so that the pictures can be
// put in later.
void ControllerDesign::buildGeneralForm(QGroupBox* general, int tab) {
    const bool dist = tab == 1;
    // Symbol pictures of the general form: gain, first and second lag, lead, dead time.
    struct Symbol {
        const char* name;
        int index;
    };
    // The position in this list is the symbol's number everywhere else: in kGeneralSymbols, in
    // generalSymbols_ and in the pieces given to flow. The names and indices only make up the
    // object names, so reordering the entries would attach names to other symbols, not change the
    // formula.
    const Symbol symbols[5] = {{"imgLaplaceLabel", tab},
                               {"Image1", dist ? 2 : 3},
                               {"Image2", dist ? 4 : 2},
                               {"Image5", dist ? 4 : 1},
                               {"Image4", dist ? 4 : 1}};
    std::array<PicturePanel*, 5> pics{};
    for (int i = 0; i < 5; ++i) {
        // The rectangle is provisional. The two flow calls place each of the five panels once: 0,
        // 3 and 4 in the numerator, 1 and 2 in the denominator. A symbol dropped from those lists
        // would stay in the frame's corner.
        pics[i] = make<PicturePanel>(general, indexed(symbols[i].name, symbols[i].index), TwRect{0, 0, 300, 270});
        generalSymbols_[tab][i] = pics[i];
    }
    // Numerator: K (tauL s + 1) exp(-theta s); denominator: (tau1 s + 1)(tau2 s + 1). Pieces flow left to right
    // and each line is centred over the fraction bar.
    const QFontMetrics fm(font());
    // Each piece is either a picture (number 0 or higher, text ignored) or a text (number -1). The
    // first pass adds up the widths, the second places the pieces using the same widths. Text is
    // measured in the dialog's font, so the labels must keep that font or the pieces would overlap
    // or gape.
    auto flow = [&](double top, std::initializer_list<std::pair<const char*, int>> pieces, const QString& prefix) {
        // First pass: the width of the line.
        double width = 0;
        for (const auto& [text, pic] : pieces)
            width +=
                pic >= 0 ? symbolWidthTw(tab, pic) : twips::fromPixels(fm.horizontalAdvance(QString::fromUtf8(text)));
        double x = kGeneralBarLeft + (kGeneralBarWidth - width) / 2;
        int n = 0;
        for (const auto& [text, pic] : pieces) {
            if (pic >= 0) {
                // The picture is 270 high and starts 15 above the text, which is 255 high, so both
                // end at top + 255.
                placeTw(pics[pic], TwRect{x, top - 15, symbolWidthTw(tab, pic), 270});
                x += symbolWidthTw(tab, pic);
            } else {
                const QString t = QString::fromUtf8(text);
                const double w = twips::fromPixels(fm.horizontalAdvance(t));
                // The label is 15 twips wider than its text so that the last letter is not cut,
                // while x moves on by the bare text width to keep the pieces close. n also counts
                // pictures, so the names have gaps: the numerator's texts end in 1, 3 and 5, the
                // denominator's in 0, 2 and 4.
                label(general, QStringLiteral("%1%2").arg(prefix).arg(n), t, TwRect{x, top, w + 15, 255});
                x += w;
            }
            ++n;
        }
    };
    flow(285, {{"", 0}, {"(", -1}, {"", 3}, {" s + 1) exp(-", -1}, {"", 4}, {" s)", -1}}, indexed("lblNum", tab) + "_");
    flow(630, {{"(", -1}, {"", 1}, {" s + 1)(", -1}, {"", 2}, {" s + 1)", -1}}, indexed("lblDen", tab) + "_");
    auto* bar = make<QFrame>(general, indexed("lineGeneral", tab), TwRect{kGeneralBarLeft, 570, kGeneralBarWidth, 15});
    bar->setFrameStyle(QFrame::HLine | QFrame::Plain);
    // These two labels have the same coordinates as those in the current-model frame, so the two
    // fractions stand in line with each other.
    label(general, indexed("lblGeneralPV", tab), QStringLiteral("PV = "), TwRect{90, 465, 540, 255});
    label(general, indexed("lblGeneralInput", tab), dist ? QStringLiteral("D") : QStringLiteral("CO"),
          TwRect{3540, 465, 300, 255});
}

// To be run once per window, after all controls exist; a second run would connect everything again
// and each action would call its handler twice. The connections name the dialog as receiver, so
// they end with it.
void ControllerDesign::connectHandlers() {
    // Lists: a user's pick runs the Click; code runs it through setListIndex.
    auto onPick = [this](QComboBox* list, void (ControllerDesign::*handler)()) {
        // activated comes only from the user, also when the item already shown is picked again.
        // currentIndexChanged would miss that second case and would also fire when code sets the
        // index, on top of the Click that setListIndex runs.
        connect(list, &QComboBox::activated, this, [this, handler](int) { (this->*handler)(); });
    };
    onPick(cmbMainType, &ControllerDesign::cmbMainType_Click);
    onPick(cmbProportionalType, &ControllerDesign::cmbProportionalType_Click);
    onPick(cmbIntegralType, &ControllerDesign::cmbIntegralType_Click);
    onPick(cmbDerivativeType, &ControllerDesign::cmbDerivativeType_Click);
    onPick(cmbDerivativeOn, &ControllerDesign::cmbDerivativeOn_Click);
    onPick(cmbFilter, &ControllerDesign::cmbFilter_Click);
    onPick(cmbAdaptivePID, &ControllerDesign::cmbAdaptivePID_Click);
    onPick(cmbConstraints, &ControllerDesign::cmbConstraints_Click);

    // Check boxes: Click runs on every change of the tick, by the user or by code.
    for (int i = 0; i < 2; ++i)
        connect(chkAdvanced[i], &QCheckBox::toggled, this, [this, i](bool on) { chkAdvanced_Click(i, on ? -1 : 0); });
    // toggled is sent only when the tick really changes. Code that sets a box to the state it
    // already has therefore runs no handler, and a handler that changes another box runs that
    // box's handler before it continues.
    connect(chkStaticFFProc, &QCheckBox::toggled, this, [this] { chkStaticFFProc_Click(); });
    connect(chkStaticFFDist, &QCheckBox::toggled, this, [this] { chkStaticFFDist_Click(); });

    // The signal gives only the new tab, so the lambda remembers the one before; it is mutable for
    // that reason. It starts at 0, the tab current after the build. Going to tab 1 calls
    // SSTab1_Click(0), and going back calls SSTab1_Click(1).
    connect(SSTab1, &QTabWidget::currentChanged, this, [this, previous = 0](int now) mutable {
        SSTab1_Click(previous);
        previous = now;
    });

    connect(DoneBtn, &QPushButton::clicked, this, [this] { DoneBtn_Click(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtn_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(btnApply[i], &QPushButton::clicked, this, [this, i] { btnApply_Click(i); });
    connect(btnConstraints, &QPushButton::clicked, this, [this] { btnConstraints_Click(); });
    connect(btnGenerateStepResponse, &QPushButton::clicked, this, [this] { btnGenerateStepResponse_Click(); });
    connect(cmdCreatePIDSched, &QPushButton::clicked, this, [this] { cmdCreatePIDSched_Click(); });
    connect(cmdHelp, &QToolButton::clicked, this, [this] { cmdHelp_Click(); });

    // Entry boxes.
    auto keys = [](QLineEdit* b, entry::KeyPressHandler h) {
        // The handlers for the box arrays capture their index by value, because the loop variable
        // is long gone when a key is pressed.
        entry::onKeyPress(b, std::move(h));
        selectOnClick(b);
    };
    keys(txtSam, [this](int& k) { txtSam_KeyPress(k); });
    keys(txtSet, [this](int& k) { txtSet_KeyPress(k); });
    keys(txtBias, [this](int& k) { txtBias_KeyPress(k); });
    keys(txtGain, [this](int& k) { txtGain_KeyPress(k); });
    keys(txtReset, [this](int& k) { txtReset_KeyPress(k); });
    keys(txtDerivative, [this](int& k) { txtDerivative_KeyPress(k); });
    keys(txtFilter, [this](int& k) { txtFilter_KeyPress(k); });
    for (int i = 0; i < 9; ++i)
        keys(txtE[i], [this, i](int& k) { txtE_KeyPress(i, k); });
    // Index 0 stands for U(n-1) here, whereas in the loop above it stands for E(n).
    for (int i = 0; i < 8; ++i)
        keys(txtU[i], [this, i](int& k) { txtU_KeyPress(i, k); });
    keys(txtModelHor, [this](int& k) { txtModelHor_KeyPress(k); });
    keys(txtPredictionHor, [this](int& k) { txtPredictionHor_KeyPress(k); });
    keys(txtControlHor, [this](int& k) { txtControlHor_KeyPress(k); });
    for (int i = 0; i < 2; ++i) {
        keys(txtLambda[i], [this, i](int& k) { txtLambda_KeyPress(i, k); });
        keys(txtGamma[i], [this, i](int& k) { txtGamma_KeyPress(i, k); });
    }
    // All six boxes of each model are wired, including the third lag at index 3, so a box needs no
    // further wiring if it is shown later.
    for (int i = 0; i < 6; ++i) {
        keys(txtGp[i], [this, i](int& k) { txtGp_KeyPress(i, k); });
        keys(txtGd[i], [this, i](int& k) { txtGd_KeyPress(i, k); });
    }
    // The alarm boxes take any text; only the click selection.
    selectOnClick(txtHiAlarm);
    selectOnClick(txtLowAlarm);
}

} // namespace corvane
