#pragma once
// The "Plot Options" dialog: one dialog in four configurations that edits a host window's scientific graph in
// place. It reads the graph and the host's menu check marks when it loads and writes them back only on "&Done"
// or "&Apply Changes"; "&Cancel" and the close box write nothing (what an earlier Apply wrote stays).
//
//   Single        (objectName CustomizePlot)                the plot window's run history of one loop, the
//                                                           design tools' fit and the data editor: X and three
//                                                           Y tabs (working axes 0, 1, 4; 0 and 1 for the
//                                                           design tools and the editor)
//   TwoLoop       (CustomizePlot2x2)                        two-loop history: five Y tabs
//   Mimo          (CustomizePlotMimo)                       2x2 custom and multi-tank history: six Y tabs
//   GraphicalInt  (CustomizePlotForGraphicalInt)            the graphical integrating fit: two Y tabs, no
//                                                           variable choice, the model lines rewritten on
//                                                           every press
//
// The dialog knows its host only through PlotOptionsHost.
#include "Twips.h"

#include <QDialog>
#include <QString>
#include <array>
#include <string>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace corvane::plot {

class ScientificGraph;

enum class PlotOptionsVariant { Single, TwoLoop, Mimo, GraphicalInt };

// What the dialog uses of the window whose graph it edits.
class PlotOptionsHost {
  public:
    virtual ~PlotOptionsHost() = default;
    // The window that owns the dialog; the dialog is centred on it.
    virtual QWidget& optionsOwner() = 0;
    virtual ScientificGraph& optionsGraph() = 0;
    // The menu items whose check marks show the graph's grid (0 "O&n", 1 "O&ff"), viewing style (0 "&Color",
    // 1 "&Monochrome") and line type (0 "&Thin", 1 "&Medium", 2 "T&hick").
    virtual QAction* gridItem(int Index) = 0;
    virtual QAction* viewStyleItem(int Index) = 0;
    virtual QAction* lineTypeItem(int Index) = 0;
    // The host's line-type command: marks item Index and sets that line type on every curve.
    virtual void mnuLineArray_Click(int Index) = 0;
    // The item of the variables menu (0 to 5) and its command, which flips the item's mark and shows the
    // curves of the marked items; a host without a variables menu keeps the defaults.
    virtual QAction* variableItem(int Index);
    virtual void mnuSimulationSubsets_Click(int Index);
    // Rewrites the model-parameter lines of the graph (hosts that show a model fit).
    virtual void DisplayModelParameters();
    // The plot window's PlotRequester (0 single-loop history, 1 two-loop history, 2 design tools, 3 editor).
    virtual short plotRequester() const;
};

// Subtitle line 0 of a design-tools graph: the model's name and the data file's title, from the design tools'
// ModelOrder and DataFileTitle.
std::string modelSubtitleLine();

class CustomizePlot : public QDialog {
    Q_OBJECT
  public:
    // Builds the dialog as designed (not loaded); the host must outlive it.
    CustomizePlot(PlotOptionsVariant variant, PlotOptionsHost& host);
    ~CustomizePlot() override;

    // Creates the dialog, loads it and shows it modally over the host; returns when it is closed.
    static void open(PlotOptionsVariant variant, PlotOptionsHost& host);

    PlotOptionsVariant variant() const { return variant_; }
    // Y tabs in use.
    short NumberOfYAxis = 0;

    void Form_Load();
    // Index 0 "&Done" (writes, then closes), 1 "&Apply Changes" (writes, stays open).
    void btnDone_Click(int Index);
    void btnCancel_Click();

    // The working axis of a Y index.
    int workingAxis(int i) const;

    QTabWidget* CustomTab() const { return CustomTab_; }
    QWidget* control(const QString& objectName) const;

  private:
    void build();
    // Widens the tab control (and the dialog) where the captions would not show whole.
    void fitTabCaptions();
    void SetTabOrder();
    // One box of an option group was clicked to the given state.
    void groupClick(QCheckBox* const* group, int count, int Index, bool Value);
    QLineEdit* numberBox(QWidget* page, const QString& name, const TwRect& r);
    // The minor-unit rule: a minor unit above the major one takes the major box's text.
    static void keepMinorBelowMajor(QLineEdit& minor, const QLineEdit& major);
    // The number of Y field sets built (some hidden).
    int ySets() const;
    // The variables-menu item of display box k; -1 when the box has none.
    int displayItem(int k) const;
    int displayBoxes() const;
    bool writesVariables() const;
    bool writesModelLines() const;

    PlotOptionsVariant variant_;
    PlotOptionsHost& host_;
    bool designOrEditor_ = false;

    QTabWidget* CustomTab_ = nullptr;
    QLineEdit* txtMinX = nullptr;
    QLineEdit* txtMaxX = nullptr;
    QLineEdit* txtGridLineX = nullptr;
    QLineEdit* txtGridTickX = nullptr;
    QLineEdit* txtXLabel = nullptr;
    QCheckBox* chkTime = nullptr;
    QLabel* Label3 = nullptr;
    static constexpr int kMaxY = 6;
    std::array<QLineEdit*, kMaxY> txtMinY{};
    std::array<QLineEdit*, kMaxY> txtMaxY{};
    std::array<QLineEdit*, kMaxY> txtGridLine{};
    std::array<QLineEdit*, kMaxY> txtGridTick{};
    std::array<QLineEdit*, kMaxY> txtYAxisLabel{};
    std::array<QCheckBox*, kMaxY> chkVarDisplay{};
    // Labels by tab: minimum, maximum, major unit, minor unit, axis label.
    std::array<std::array<QLabel*, 5>, kMaxY + 1> tabLabels{};
    std::array<QCheckBox*, 2> ChkViewingStyle{};
    std::array<QCheckBox*, 2> chkGrid{};
    std::array<QCheckBox*, 3> chkLineType{};
    QLineEdit* txtPlotTitle = nullptr;
    std::array<QPushButton*, 2> btnDone{};
    QPushButton* btnCancel = nullptr;
    QPushButton* btnAdvanced = nullptr;
};

} // namespace corvane::plot
