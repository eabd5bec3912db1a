/*
 * Builds, fills and applies the plot options dialog in four variants that share one code path. A
 * Layout row gives each variant its places, captions and Y axis numbers; build makes the controls
 * from it, Form_Load copies the graph's settings and the host's menu marks into them, and
 * btnDone_Click writes them back, redraws and calls the host's commands. Until btnDone_Click runs,
 * the boxes hold a pending copy and the graph is untouched. Callers go through open, which builds,
 * loads and shows in that order, as Form_Load needs the controls that build makes.
 */
#include "CustomizePlot.h"

#include "CommonProc.h"
#include "DialogControls.h"
#include "FormGeometry.h"
#include "GeneralFunctions.h"
#include "KeyPress.h"
#include "Look.h"
#include "ProgramState.h"
#include "Resources.h"
#include "ScientificGraph.h"
#include "Seams.h"
#include "ShownValue.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <memory>

namespace corvane::plot {

// ---------------------------------------------------------------------------------------------------------------
// Host defaults.

QAction* PlotOptionsHost::variableItem(int) { return nullptr; }
void PlotOptionsHost::mnuSimulationSubsets_Click(int) {}
void PlotOptionsHost::DisplayModelParameters() {}
// With 0 a single dialog counts as neither design tools nor editor, so it shows all three Y sets
// and writes the variables.
short PlotOptionsHost::plotRequester() const { return 0; }

std::string modelSubtitleLine() {
    const DesignToolsState& d = designTools();
    // A ModelOrder of 2 reads resource string 102. Both parts go into one string, with "||"
    // between them.
    return "Model: " + platform::resString(100 + d.ModelOrder).toStdString() + "||" + "File Name: " + d.DataFileTitle;
}

namespace {

// The designed places of each configuration, in twips. Places on a tab are relative to the tab control.
struct Layout {
    const char* name;
    double innerW, innerH;
    TwRect tab;
    // Also fixes the number of tabs: one for the X axis and one for each Y set. At most 6, as
    // workingAxis and tabCaptions have room for no more.
    int ySets; // Y field sets built
    // The graph's Y axis number behind each Y set. Set and axis numbers need not match: the third
    // set of the single dialog works on axis 4. Entries past ySets are filler.
    std::array<int, 6> workingAxis;
    std::array<const char*, 7> tabCaptions; // as designed, replaced at load
    double labelX;
    std::array<double, 5> labelRows;
    double boxX;
    std::array<double, 4> boxRows;
    TwRect axisLabelBox;
    TwRect display;
    TwRect timeBox;
    TwRect timeLabel;
    // Object name of the time box: "Check1" in the two-loop dialog and "chkTime" in the others, so
    // control() finds it under a different name there.
    const char* timeName;
    const char* majorCaption;
    const char* minorCaption;
    // "Y Axis LabelE" on this tab (0: none).
    int labelETab;
    // Row labels and boxes below the tabs: viewing style, grid, line type, title.
    std::array<double, 4> rowLabelX;
    std::array<double, 4> rowY;
    std::array<double, 2> viewX, gridX;
    std::array<double, 3> lineX;
    TwRect title;
    // Done, Cancel and Advanced share buttonX and the fixed tops set below; only Apply Changes has
    // a place of its own in both directions.
    double buttonX, applyX, applyY;
    // Set for a layout that has the Advanced button; without it btnAdvanced is never made, which
    // is why later code tests that pointer.
    bool advanced;
};

constexpr double kNumberW = 720, kNumberH = 288;
constexpr double kButtonW = 1500, kButtonH = 444;
constexpr double kDoneY = 240, kCancelY = 684, kAdvancedY = 1116;

// The single-axis-set dialog of the run histories, the design tools and the editor.
constexpr Layout kSingle = {"CustomizePlot",
                            7410,
                            3900,
                            TwRect{30, 30, 5745, 2115},
                            3,
                            {0, 1, 4, 0, 0, 0},
                            {"Time", "YAxis 1", "YAxis2", "YAxis3", "", "", ""},
                            195,
                            {405, 705, 1020, 1335, 1650},
                            1440,
                            {405, 705, 1020, 1335},
                            TwRect{1440, 1650, 4260, 285},
                            TwRect{2880, 960, 2175, 255},
                            TwRect{2880, 960, 255, 255},
                            TwRect{3120, 990, 1935, 255},
                            "chkTime",
                            "Major Tick Unit",
                            "Minor Tick Unit",
                            0,
                            {210, 210, 210, 210},
                            {2415, 2730, 3000, 3315},
                            {1410, 2340},
                            {1410, 2040},
                            {1410, 2340, 3390},
                            TwRect{1410, 3285, 4365, 288},
                            5856,
                            5880,
                            1668,
                            false};

// The two-loop dialog.
constexpr Layout kTwoLoop = {"CustomizePlot2x2",
                             8520,
                             3735,
                             TwRect{-15, 0, 6930, 2115},
                             5,
                             {0, 1, 2, 3, 4, 0},
                             {"Time", "PV1", "CO1", "PV2", "CO2", "Dist", ""},
                             196,
                             {496, 808, 1120, 1432, 1744},
                             1296,
                             {400, 712, 1024, 1336},
                             TwRect{1296, 1648, 5544, 288},
                             TwRect{2880, 960, 2175, 255},
                             TwRect{2880, 960, 255, 255},
                             TwRect{3120, 990, 1935, 255},
                             "Check1",
                             "Major Unit",
                             "Minor Unit",
                             4,
                             {210, 210, 210, 210},
                             {2295, 2610, 2880, 3195},
                             {1410, 2340},
                             {1410, 2040},
                             {1410, 2340, 3390},
                             TwRect{1410, 3165, 5640, 288},
                             6948,
                             6972,
                             1668,
                             false};

// The integrating fit's dialog: the single one with its own name, third tab, label column and the (hidden)
// advanced button.
constexpr Layout graphicalIntLayout() {
    // Starts as a copy of the single layout, so a change to kSingle also moves this dialog
    // wherever a field is not replaced here.
    Layout l = kSingle;
    l.name = "CustomizePlotForGraphicalInt";
    l.workingAxis = {0, 1, 2, 0, 0, 0};
    l.tabCaptions = {"Time", "YAxis 1", "YAxis2", "Tab 3", "", "", ""};
    l.labelX = 196;
    l.labelRows = {492, 808, 1125, 1425, 1744};
    l.advanced = true;
    return l;
}

// Indexed by the variant's number in layoutOf, so the rows must stay in the order of
// PlotOptionsVariant's values.
const Layout kLayouts[4] = {kSingle,
                            kTwoLoop,
                            // Mimo
                            {"CustomizePlotMimo",
                             8475,
                             3690,
                             TwRect{0, 0, 6930, 2115},
                             6,
                             {0, 1, 2, 3, 4, 5},
                             {"Time", "PV1", "CO1", "PV2", "CO2", "Dist1", "Disturb 2"},
                             195,
                             {555, 870, 1185, 1485, 1800},
                             1296,
                             {465, 765, 1080, 1395},
                             TwRect{1296, 1710, 5544, 288},
                             TwRect{2880, 1020, 2175, 255},
                             TwRect{2880, 1020, 255, 255},
                             TwRect{3120, 1050, 1935, 255},
                             "chkTime",
                             "Major Unit",
                             "Minor Unit",
                             4,
                             {210, 210, 225, 225},
                             {2295, 2610, 2880, 3195},
                             {1410, 2340},
                             {1410, 2340},
                             {1410, 2340, 3390},
                             TwRect{1275, 3165, 5640, 288},
                             6963,
                             6987,
                             1668,
                             true},
                            graphicalIntLayout()};

const Layout& layoutOf(PlotOptionsVariant v) { return kLayouts[static_cast<int>(v)]; }

// Width of an option box: up to the next box of its row, at most 1000 twips; the last one of a row 1300.
double optionWidth(const double* xs, int n, int i) { return i + 1 < n ? std::min(1000.0, xs[i + 1] - xs[i]) : 1300.0; }

// A tab strip, all in one row, whose tabs show their captions whole and share the width left over equally (a
// hidden tab keeps its share free).
class EqualTabBar : public QTabBar {
  public:
    using QTabBar::QTabBar;
    // The width every caption needs, whole.
    int wholeCaptionsWidth() const {
        int w = 0;
        // The base class's hint is named outright: the override below calls this method, and an
        // unqualified call would come back here without end.
        for (int i = 0; i < count(); ++i)
            w += QTabBar::tabSizeHint(i).width();
        return w;
    }

  protected:
    QSize tabSizeHint(int index) const override {
        const QSize natural = QTabBar::tabSizeHint(index);
        const int n = std::max(1, count());
        // The parent is the tab widget; 4 pixels are kept back, the same 4 that fitTabCaptions
        // adds. In a control 383 wide with captions of 300 on 4 tabs, 79 are spare and each tab
        // gains 19.
        const int spare = std::max(0, parentWidget()->width() - 4 - wholeCaptionsWidth());
        return QSize(natural.width() + spare / n, natural.height());
    }
    // With the minimum equal to the hint, the bar has no narrower size to shrink its tabs to, so
    // captions are not cut.
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
};

class TabControl : public QTabWidget {
  public:
    // QTabWidget::setTabBar is protected, hence the subclass, and it must run before the first tab
    // is added. fitTabCaptions casts the bar back to EqualTabBar, so no other kind may be
    // installed.
    explicit TabControl(QWidget* parent) : QTabWidget(parent) { setTabBar(new EqualTabBar(this)); }
};

constexpr double kLabelH = 240;

// Every number box drops a key that is not part of a number, with one beep.
void numericKeyFilter(int& KeyAscii) {
    if (GeneralFunctions::IsNumericKeystroke(KeyAscii))
        return;
    KeyAscii = 0;
    platform::Beep();
}

QString text(const std::string& s) { return QString::fromStdString(s); }

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Construction: the controls as designed.

CustomizePlot::CustomizePlot(PlotOptionsVariant variant, PlotOptionsHost& host)
    : QDialog(nullptr), variant_(variant), host_(host) {
    // The dialog starts without a parent; open gives it its owner. The host is held by reference
    // and must outlive the dialog.
    build();
}

CustomizePlot::~CustomizePlot() = default;

int CustomizePlot::ySets() const { return layoutOf(variant_).ySets; }

int CustomizePlot::workingAxis(int i) const { return layoutOf(variant_).workingAxis[static_cast<std::size_t>(i)]; }

// The integrating fit does build display boxes, but hidden; a count of 0 keeps their state out of
// both load and Done.
int CustomizePlot::displayBoxes() const { return variant_ == PlotOptionsVariant::GraphicalInt ? 0 : ySets(); }

// Turns a display box number into the number of the host's variables menu item. In the single
// dialog box 2 belongs to axis 4 and so to item 4; elsewhere box and item numbers are equal. A
// number without a box gives -1.
int CustomizePlot::displayItem(int k) const {
    if (k < 0 || k >= displayBoxes())
        return -1;
    return variant_ == PlotOptionsVariant::Single ? workingAxis(k) : k;
}

QLineEdit* CustomizePlot::numberBox(QWidget* page, const QString& name, const TwRect& r) {
    QLineEdit* b = dialogs::box(page, name, r);
    dialogs::selectOnClick(b);
    entry::onKeyPress(b, numericKeyFilter);
    return b;
}

// Makes the controls from the variant's layout without reading the graph. The pages are added
// before anything is placed on them, and the arrays are filled tab by tab: labels under the tab
// number t, Y boxes under t - 1, because tab 0 is the X axis.
void CustomizePlot::build() {
    const Layout& L = layoutOf(variant_);
    setObjectName(QString::fromLatin1(L.name));
    setWindowTitle(QStringLiteral("Plot Options"));
    platform::setFixedDialogFlags(*this);
    setFixedSize(toPixelRect(TwRect{0, 0, L.innerW, L.innerH}).size());

    CustomTab_ = make<TabControl>(this, QStringLiteral("CustomTab"), L.tab);
    // No scroll arrows: all tabs stay in one row, and fitTabCaptions makes room when the captions
    // need more.
    CustomTab_->setUsesScrollButtons(false);
    CustomTab_->tabBar()->setExpanding(true);
    CustomTab_->setElideMode(Qt::ElideRight);
    const int tabs = L.ySets + 1;
    std::array<QWidget*, kMaxY + 1> pages{};
    for (int t = 0; t < tabs; ++t) {
        auto* page = new QWidget(CustomTab_);
        page->setObjectName(QStringLiteral("tab(%1)").arg(t));
        CustomTab_->addTab(page, QString::fromLatin1(L.tabCaptions[static_cast<std::size_t>(t)]));
        pages[static_cast<std::size_t>(t)] = page;
    }
    // Places on a tab are given from the tab control's corner; a page starts below the tab strip.
    const double stripTw = twips::fromPixels(CustomTab_->tabBar()->sizeHint().height());
    // The strip is measured only now, as its height hint depends on the tabs just added. Two
    // pixels of frame are 30 twips, so a box at 1440 on the tab control lies at 1410 on its page.
    const double frameTw = twips::fromPixels(2);
    auto onPage = [&](const TwRect& r) { return TwRect{r.L - frameTw, r.T - stripTw, r.W, r.H}; };

    const QString captions[5] = {QStringLiteral("Minimum"), QStringLiteral("Maximum"),
                                 QString::fromLatin1(L.majorCaption), QString::fromLatin1(L.minorCaption),
                                 QStringLiteral("Y Axis Label")};
    const char* labelNames[5] = {"lblMin", "lblMax", "lblGridLine", "lblGridTick", "lblLabel"};
    for (int t = 0; t < tabs; ++t) {
        QWidget* page = pages[static_cast<std::size_t>(t)];
        for (int r = 0; r < 5; ++r) {
            QString caption = captions[r];
            // The last label row names the axis. Tab 0 is tested first, so a labelETab of 0 never
            // matches and means none.
            if (r == 4)
                caption = t == 0             ? QStringLiteral("X Axis Label")
                          : t == L.labelETab ? QStringLiteral("Y Axis LabelE")
                                             : QStringLiteral("Y Axis Label");
            const double w = L.boxX - L.labelX - 60;
            tabLabels[static_cast<std::size_t>(t)][static_cast<std::size_t>(r)] =
                dialogs::label(page, dialogs::indexed(labelNames[r], t), caption,
                               onPage(TwRect{L.labelX, L.labelRows[static_cast<std::size_t>(r)], w, kLabelH}),
                               Qt::AlignLeft | Qt::AlignTop);
        }
        auto numberAt = [&](int row) {
            return onPage(TwRect{L.boxX, L.boxRows[static_cast<std::size_t>(row)], kNumberW, kNumberH});
        };
        if (t == 0) {
            txtMinX = numberBox(page, QStringLiteral("txtMinX"), numberAt(0));
            txtMaxX = numberBox(page, QStringLiteral("txtMaxX"), numberAt(1));
            txtGridLineX = numberBox(page, QStringLiteral("txtGridLineX"), numberAt(2));
            txtGridTickX = numberBox(page, QStringLiteral("txtGridTickX"), numberAt(3));
            txtXLabel = dialogs::box(page, QStringLiteral("txtXLabel"), onPage(L.axisLabelBox));
            chkTime = make<QCheckBox>(page, QString::fromLatin1(L.timeName), onPage(L.timeBox));
            chkTime->setTristate(true);
            chkTime->setFocusPolicy(Qt::NoFocus);
            Label3 = dialogs::label(page, QStringLiteral("Label3"), QStringLiteral("Display this Variable"),
                                    onPage(L.timeLabel));
            if (variant_ == PlotOptionsVariant::TwoLoop) {
                // Disabled and greyed as designed.
                chkTime->setCheckState(Qt::PartiallyChecked);
                // The other variants get this state in Form_Load, together with black text.
                chkTime->setEnabled(false);
            }
            continue;
        }
        const auto i = static_cast<std::size_t>(t - 1);
        txtMinY[i] = numberBox(page, dialogs::indexed("txtMinY", t - 1), numberAt(0));
        txtMaxY[i] = numberBox(page, dialogs::indexed("txtMaxY", t - 1), numberAt(1));
        txtGridLine[i] = numberBox(page, dialogs::indexed("txtGridLine", t - 1), numberAt(2));
        txtGridTick[i] = numberBox(page, dialogs::indexed("txtGridTick", t - 1), numberAt(3));
        txtYAxisLabel[i] = dialogs::box(page, dialogs::indexed("txtYAxisLabel", t - 1), onPage(L.axisLabelBox));
        // True for each Y tab: where displayBoxes() differs from ySets() the second test holds.
        // The integrating fit thus has its boxes too, only hidden.
        if (t - 1 < displayBoxes() || variant_ == PlotOptionsVariant::GraphicalInt) {
            auto* c = make<QCheckBox>(page, dialogs::indexed("chkVarDisplay", t - 1), onPage(L.display),
                                      QStringLiteral("Display this Variable"));
            // Each display box toggles on its own; it is no keyboard stop.
            c->setFocusPolicy(Qt::ClickFocus);
            c->setVisible(variant_ != PlotOptionsVariant::GraphicalInt);
            chkVarDisplay[i] = c;
        }
    }

    // The option groups and the title below the tabs.
    auto rowLabel = [&](const char* name, const char* caption, int row) {
        dialogs::label(this, QString::fromLatin1(name), QString::fromLatin1(caption),
                       TwRect{L.rowLabelX[static_cast<std::size_t>(row)], L.rowY[static_cast<std::size_t>(row)] + 15,
                              1150, kLabelH},
                       Qt::AlignLeft | Qt::AlignTop);
    };
    // Three boxes at 1410, 2340 and 3390 come out 930, 1000 and 1300 twips wide: the second has
    // 1050 up to the next box but is cut to 1000.
    auto option = [&](const char* name, int i, const char* caption, const double* xs, int n, int row) {
        return make<QCheckBox>(this, dialogs::indexed(name, i),
                               TwRect{xs[i], L.rowY[static_cast<std::size_t>(row)], optionWidth(xs, n, i), 255},
                               QString::fromLatin1(caption));
    };
    rowLabel("Label4", "Viewing Style:", 0);
    ChkViewingStyle[0] = option("ChkViewingStyle", 0, "Color", L.viewX.data(), 2, 0);
    ChkViewingStyle[1] = option("ChkViewingStyle", 1, "Monchrome", L.viewX.data(), 2, 0);
    rowLabel("Label2", "Grid:", 1);
    chkGrid[0] = option("chkGrid", 0, "On", L.gridX.data(), 2, 1);
    chkGrid[1] = option("chkGrid", 1, "Off", L.gridX.data(), 2, 1);
    rowLabel("Label1", "Line Type:", 2);
    chkLineType[0] = option("chkLineType", 0, "Thin", L.lineX.data(), 3, 2);
    chkLineType[1] = option("chkLineType", 1, "Medium", L.lineX.data(), 3, 2);
    chkLineType[2] = option("chkLineType", 2, "Thick", L.lineX.data(), 3, 2);
    rowLabel("lblMainTitle", "Plot Title", 3);
    txtPlotTitle = dialogs::box(this, QStringLiteral("txtPlotTitle"), L.title);
    // clicked comes from the user's clicks and not from setChecked, so neither Form_Load nor
    // groupClick itself sets off another round.
    for (int i = 0; i < 2; ++i) {
        connect(ChkViewingStyle[static_cast<std::size_t>(i)], &QCheckBox::clicked, this,
                [this, i](bool v) { groupClick(ChkViewingStyle.data(), 2, i, v); });
        connect(chkGrid[static_cast<std::size_t>(i)], &QCheckBox::clicked, this,
                [this, i](bool v) { groupClick(chkGrid.data(), 2, i, v); });
    }
    for (int i = 0; i < 3; ++i)
        connect(chkLineType[static_cast<std::size_t>(i)], &QCheckBox::clicked, this,
                [this, i](bool v) { groupClick(chkLineType.data(), 3, i, v); });

    // The number in the name goes to btnDone_Click: 0 applies and closes, 1 applies and leaves the
    // dialog open.
    btnDone[0] = dialogs::button(this, QStringLiteral("btnDone(0)"), QStringLiteral("&Done"),
                                 TwRect{L.buttonX, kDoneY, kButtonW, kButtonH});
    btnCancel = dialogs::button(this, QStringLiteral("btnCancel"), QStringLiteral("&Cancel"),
                                TwRect{L.buttonX, kCancelY, kButtonW, kButtonH});
    if (L.advanced) {
        // Built as designed and never shown: its action belonged to the graph component of old.
        btnAdvanced = dialogs::button(this, QStringLiteral("btnAdvanced"), QStringLiteral("&Advanced"),
                                      TwRect{L.buttonX, kAdvancedY, kButtonW, kButtonH});
        btnAdvanced->setVisible(false);
    }
    btnDone[1] = dialogs::button(this, QStringLiteral("btnDone(1)"), QStringLiteral("&Apply Changes"),
                                 TwRect{L.applyX, L.applyY, kButtonW, kButtonH});
    connect(btnDone[0], &QPushButton::clicked, this, [this] { btnDone_Click(0); });
    connect(btnDone[1], &QPushButton::clicked, this, [this] { btnDone_Click(1); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
}

// Reaches controls on the tab pages as well, since findChild searches all levels; an unknown name
// gives null. "btnDone(1)" finds Apply Changes.
QWidget* CustomizePlot::control(const QString& objectName) const { return findChild<QWidget*>(objectName); }

void CustomizePlot::open(PlotOptionsVariant variant, PlotOptionsHost& host) {
    // The dialog lives until ShowModal returns and is then destroyed here. The result is not
    // needed: whatever Done or Apply Changes set is already in the graph.
    auto dlg = std::make_unique<CustomizePlot>(variant, host);
    form::setOwner(*dlg, &host.optionsOwner());
    dlg->Form_Load();
    platform::ShowModal(*dlg);
}

// ---------------------------------------------------------------------------------------------------------------
// Load.

void CustomizePlot::Form_Load() {
    const Layout& L = layoutOf(variant_);
    setWindowIcon(platform::pictureIcon(platform::kProgramIcon));
    form::centreOverOwner(*this, &host_.optionsOwner());
    const GraphData& g = host_.optionsGraph().data();
    const short mode = host_.plotRequester();
    // Requesters 2 and 3 count only in the single dialog. The flag must be set before the code
    // below reads it: it decides the hidden tab, NumberOfYAxis and, at Done, writesVariables.
    designOrEditor_ = variant_ == PlotOptionsVariant::Single && (mode == 2 || mode == 3);

    // The third Y set of the design tools and the editor, and of the integrating fit, is never used.
    if (designOrEditor_ || variant_ == PlotOptionsVariant::GraphicalInt) {
        // Labels count from the X tab and boxes from the first Y set, so tabLabels[3] and index 2
        // below mean the same tab.
        for (QLabel* l : tabLabels[3])
            l->setVisible(false);
        for (QLineEdit* b : {txtMinY[2], txtMaxY[2], txtGridLine[2], txtGridTick[2], txtYAxisLabel[2]})
            b->setVisible(false);
        for (QCheckBox* c : chkVarDisplay)
            if (c)
                c->setVisible(false);
        chkTime->setVisible(false);
        Label3->setVisible(false);
        // The tab's caption is cleared, and a tab without a caption is not shown.
        CustomTab_->setTabText(3, QString());
        CustomTab_->setTabVisible(3, false);
        CustomTab_->setCurrentIndex(0);
    }
    // NumberOfYAxis counts the sets in use, which can be fewer than ySets. Filling, the minor unit
    // check and writing back all stop at it, so the boxes of a hidden third set never reach the
    // graph.
    switch (variant_) {
    case PlotOptionsVariant::Single:
        NumberOfYAxis = designOrEditor_ ? 2 : 3;
        break;
    case PlotOptionsVariant::TwoLoop:
        NumberOfYAxis = 5;
        break;
    case PlotOptionsVariant::Mimo:
        NumberOfYAxis = 6;
        break;
    case PlotOptionsVariant::GraphicalInt:
        NumberOfYAxis = 2;
        break;
    }

    // Ranges: the zoom window of a zoomed graph, otherwise the manual ranges.
    const GraphAxis& xa = g.xAxis();
    // For X, zoomMode alone decides; a Y axis must also be marked zoomed, so one that the zoom
    // left out shows its manual range. Whatever the boxes show becomes the manual scale at Done.
    dialogs::showValue(*txtMinX, g.zoomMode ? g.zoomMinX : xa.manualMin);
    dialogs::showValue(*txtMaxX, g.zoomMode ? g.zoomMaxX : xa.manualMax);
    for (int i = 0; i < NumberOfYAxis; ++i) {
        const GraphAxis& a = g.yAxis(workingAxis(i));
        const bool zoomed = g.zoomMode && a.zoomed;
        dialogs::showValue(*txtMinY[static_cast<std::size_t>(i)], zoomed ? a.zoomMin : a.manualMin);
        dialogs::showValue(*txtMaxY[static_cast<std::size_t>(i)], zoomed ? a.zoomMax : a.manualMax);
    }
    dialogs::showValue(*txtGridLineX, xa.line);
    dialogs::showValue(*txtGridTickX, xa.tick);
    txtXLabel->setText(text(xa.label));
    // In these two variants the X tab is named "Time" for process kind 7, whatever the X label
    // says; otherwise it takes the label. The label box itself is not affected.
    const bool timeCaption = (variant_ == PlotOptionsVariant::Single || variant_ == PlotOptionsVariant::GraphicalInt) &&
                             static_cast<int>(run().ProcessState.element(PS::ProcessKind)) == 7;
    CustomTab_->setTabText(0, timeCaption ? QStringLiteral("Time") : txtXLabel->text());
    for (int i = 0; i < NumberOfYAxis; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const GraphAxis& a = g.yAxis(workingAxis(i));
        dialogs::showValue(*txtGridLine[k], a.line);
        dialogs::showValue(*txtGridTick[k], a.tick);
        txtYAxisLabel[k]->setText(text(a.label));
        CustomTab_->setTabText(i + 1, txtYAxisLabel[k]->text());
    }
    CustomTab_->setCurrentIndex(0);
    // Must run after all captions are set, as the missing width is measured from them.
    fitTabCaptions();
    txtPlotTitle->setText(text(g.mainTitle));

    // Grid and viewing style: the graph knows on/off and colour/monochrome only.
    chkGrid[0]->setChecked(g.gridOn);
    chkGrid[1]->setChecked(!g.gridOn);
    ChkViewingStyle[0]->setChecked(!g.monochrome);
    ChkViewingStyle[1]->setChecked(g.monochrome);

    if (variant_ != PlotOptionsVariant::TwoLoop) {
        // The time axis is always shown: the box is greyed, disabled, with black text.
        chkTime->setCheckState(Qt::PartiallyChecked);
        chkTime->setEnabled(false);
        QPalette p = chkTime->palette();
        p.setColor(QPalette::Disabled, QPalette::WindowText, Qt::black);
        p.setColor(QPalette::Disabled, QPalette::ButtonText, Qt::black);
        chkTime->setPalette(p);
    }

    // Line type: the first marked item; none marked leaves the boxes clear.
    for (int i = 0; i < 3; ++i) {
        // The first marked item wins and ends the search, so at most one box is checked even if
        // several items are marked.
        const QAction* item = host_.lineTypeItem(i);
        if (item && item->isChecked()) {
            for (int j = 0; j < 3; ++j)
                chkLineType[static_cast<std::size_t>(j)]->setChecked(i == j);
            break;
        }
    }
    // Display boxes mirror the variables menu (also while hidden).
    for (int k = 0; k < displayBoxes(); ++k) {
        // An item the host does not have is null and leaves its box clear; btnDone_Click passes
        // over it in the same way.
        const QAction* item = host_.variableItem(displayItem(k));
        chkVarDisplay[static_cast<std::size_t>(k)]->setChecked(item && item->isChecked());
    }
    (void)L;
    SetTabOrder();
}

void CustomizePlot::fitTabCaptions() {
    // Captions longer than the tabs as designed have room: the tab control, the dialog and the buttons on its
    // right move over by what is missing.
    const auto* bar = static_cast<const EqualTabBar*>(CustomTab_->tabBar());
    // Zero or less when the captions fit. With captions of 470 in a control 383 wide, 91 are
    // missing; the control grows to 474, which leaves tabSizeHint a spare of exactly 0.
    const int missing = bar->wholeCaptionsWidth() + 4 - CustomTab_->width();
    if (missing <= 0)
        return;
    CustomTab_->resize(CustomTab_->width() + missing, CustomTab_->height());
    for (QWidget* b : {static_cast<QWidget*>(btnDone[0]), static_cast<QWidget*>(btnDone[1]),
                       static_cast<QWidget*>(btnCancel), static_cast<QWidget*>(btnAdvanced)})
        if (b)
            b->move(b->x() + missing, b->y());
    setFixedSize(width() + missing, height());
    // Form_Load centred the dialog at its designed width, so the wider one is centred again.
    form::centreOverOwner(*this, &host_.optionsOwner());
}

void CustomizePlot::SetTabOrder() {
    // The order runs from the X tab through the Y sets, option boxes and title to Done, Cancel,
    // Advanced and last Apply Changes. The time and display boxes are left out and so stay no
    // keyboard stop. Sets are taken up to ySets, hidden ones included, as Tab passes over hidden
    // controls.
    std::vector<QWidget*> order = {CustomTab_, txtMinX, txtMaxX, txtGridLineX, txtGridTickX, txtXLabel};
    for (int i = 0; i < ySets(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        for (QWidget* w : {static_cast<QWidget*>(txtMinY[k]), static_cast<QWidget*>(txtMaxY[k]),
                           static_cast<QWidget*>(txtGridLine[k]), static_cast<QWidget*>(txtGridTick[k]),
                           static_cast<QWidget*>(txtYAxisLabel[k])})
            order.push_back(w);
    }
    for (QWidget* w :
         {static_cast<QWidget*>(ChkViewingStyle[0]), static_cast<QWidget*>(ChkViewingStyle[1]),
          static_cast<QWidget*>(chkGrid[0]), static_cast<QWidget*>(chkGrid[1]), static_cast<QWidget*>(chkLineType[0]),
          static_cast<QWidget*>(chkLineType[1]), static_cast<QWidget*>(chkLineType[2]),
          static_cast<QWidget*>(txtPlotTitle), static_cast<QWidget*>(btnDone[0]), static_cast<QWidget*>(btnCancel)})
        order.push_back(w);
    if (btnAdvanced)
        order.push_back(btnAdvanced);
    order.push_back(btnDone[1]);
    // With TabFocus the tab control can be reached by Tab, but a click on it does not take the
    // focus from a box.
    for (QWidget* w : order)
        w->setFocusPolicy(w == CustomTab_ ? Qt::TabFocus : Qt::StrongFocus);
    // setTabOrder links one pair at a time, so each pair must start with the control that ended
    // the last one.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// ---------------------------------------------------------------------------------------------------------------
// Option groups.

void CustomizePlot::groupClick(QCheckBox* const* group, int count, int Index, bool Value) {
    // Checking a box clears the others; clearing the checked box leaves the group with none.
    if (!Value)
        return;
    for (int i = 0; i < count; ++i)
        group[i]->setChecked(i == Index);
}

// ---------------------------------------------------------------------------------------------------------------
// Done, Apply Changes and Cancel.

void CustomizePlot::keepMinorBelowMajor(QLineEdit& minor, const QLineEdit& major) {
    // Equal units pass; only a greater minor unit is replaced. Major 10 with minor 15 gives minor
    // 10.
    if (!(dialogs::boxNumber(minor) > dialogs::boxNumber(major)))
        return;
    // The minor box takes the major box's text and stands for exactly the value the major box writes.
    if (dialogs::edited(major)) {
        minor.setText(major.text());
        // Must follow setText, which clears the modified mark.
        minor.setModified(true);
    } else {
        dialogs::showValue(minor, dialogs::boxNumber(major));
    }
}

bool CustomizePlot::writesVariables() const {
    // Together with writesModelLines this splits the cases: two-loop, Mimo and most single dialogs
    // set variables, the integrating fit and a single dialog for requester 2 write the model line,
    // and a single dialog for requester 3 does neither.
    return variant_ == PlotOptionsVariant::TwoLoop || variant_ == PlotOptionsVariant::Mimo ||
           (variant_ == PlotOptionsVariant::Single && !designOrEditor_);
}

bool CustomizePlot::writesModelLines() const {
    return variant_ == PlotOptionsVariant::GraphicalInt ||
           (variant_ == PlotOptionsVariant::Single && host_.plotRequester() == 2);
}

// Copies the boxes to the graph in a fixed order: minor units are corrected before they are read,
// then the graph is applied and redrawn, and the host's commands follow. Index 0 also closes the
// dialog; with 1 it stays open and can be applied again.
void CustomizePlot::btnDone_Click(int Index) {
    ScientificGraph& graph = host_.optionsGraph();
    GraphData& g = graph.data();
    // 1: no minor unit above its major unit.
    keepMinorBelowMajor(*txtGridTickX, *txtGridLineX);
    for (int i = 0; i < NumberOfYAxis; ++i)
        keepMinorBelowMajor(*txtGridTick[static_cast<std::size_t>(i)], *txtGridLine[static_cast<std::size_t>(i)]);
    // 2, 3, 7, 8: both limits and both units manual on the X axis and every Y axis in use, with their labels.
    GraphAxis& xa = g.xAxis();
    xa.manualScale = true;
    xa.manualMin = dialogs::boxNumber(*txtMinX);
    xa.manualMax = dialogs::boxNumber(*txtMaxX);
    xa.line = dialogs::boxNumber(*txtGridLineX);
    xa.tick = dialogs::boxNumber(*txtGridTickX);
    xa.manualTicks = true;
    xa.label = txtXLabel->text().toStdString();
    for (int i = 0; i < NumberOfYAxis; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // workingAxis leads from set to axis; with three sets in use, the single dialog writes its
        // last one to axis 4. Axes outside the sets in use are not written here.
        GraphAxis& a = g.yAxis(workingAxis(i));
        a.manualScale = true;
        a.manualMin = dialogs::boxNumber(*txtMinY[k]);
        a.manualMax = dialogs::boxNumber(*txtMaxY[k]);
        a.line = dialogs::boxNumber(*txtGridLine[k]);
        a.tick = dialogs::boxNumber(*txtGridTick[k]);
        a.manualTicks = true;
        a.label = txtYAxisLabel[k]->text().toStdString();
    }
    // 4, 5: grid and viewing style with the host's menu marks; a group left empty changes nothing.
    auto mark = [](QAction* item, bool on) {
        // setChecked emits toggled but not triggered, so marking an item does not run a command
        // tied to triggered. A missing item is passed over.
        if (item)
            item->setChecked(on);
    };
    if (chkGrid[0]->isChecked() || chkGrid[1]->isChecked()) {
        const bool on = chkGrid[0]->isChecked();
        g.gridOn = on;
        mark(host_.gridItem(0), on);
        mark(host_.gridItem(1), !on);
    }
    if (ChkViewingStyle[0]->isChecked() || ChkViewingStyle[1]->isChecked()) {
        const bool colour = ChkViewingStyle[0]->isChecked();
        g.monochrome = !colour;
        mark(host_.viewStyleItem(0), colour);
        mark(host_.viewStyleItem(1), !colour);
    }
    // 6: the title.
    g.mainTitle = txtPlotTitle->text().toStdString();
    // 9: a zoomed graph has taken its zoom window as its manual scale above; the zoom ends.
    if (g.zoomMode)
        g.undoZoom();
    // These come before the host's commands below, so the commands work on a graph that already
    // has the new settings.
    g.apply();
    graph.redraw();
    // 10: the line type through the host's command.
    for (int i = 0; i < 3; ++i)
        if (chkLineType[static_cast<std::size_t>(i)]->isChecked()) {
            host_.mnuLineArray_Click(i);
            break;
        }
    // 11: each variable item ends in its box's state; the host's command flips the mark and shows the curves.
    if (writesVariables()) {
        // Each mark is first set to the opposite of its box, because the command flips it: a
        // checked box puts its item at unchecked and the command makes it checked. Without this
        // pass an item that already agreed with its box would end up wrong. All marks are set
        // before the first command runs.
        for (int k = 0; k < displayBoxes(); ++k)
            mark(host_.variableItem(displayItem(k)), !chkVarDisplay[static_cast<std::size_t>(k)]->isChecked());
        for (int k = 0; k < displayBoxes(); ++k)
            if (host_.variableItem(displayItem(k)))
                host_.mnuSimulationSubsets_Click(displayItem(k));
    }
    // 12: the model line and the fit's parameter lines.
    if (writesModelLines()) {
        // The subtitle is written after the first apply, so the graph is applied again; the redraw
        // waits until DisplayModelParameters has run.
        g.subtitleLines[0] = modelSubtitleLine();
        g.apply();
        host_.DisplayModelParameters();
        graph.redraw();
    }
    if (Index == 0)
        accept();
}

// Cancel restores nothing: without Apply Changes nothing was written, and what Apply Changes wrote
// stays.
void CustomizePlot::btnCancel_Click() { reject(); }

} // namespace corvane::plot
