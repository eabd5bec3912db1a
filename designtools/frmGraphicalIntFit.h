#pragma once
// "Graphical Integrator Model Fit": the window in which the two integrating models of unsteady data (codes 13
// and 14) are fitted by hand to a design data set with two periods of constant CO, and in which an accepted
// graphical fit is shown again. Fitting mode (ViewPlot false): the model is placed automatically, then refined
// by dragging the nodes on the graph or editing the dead time, and accepted into FitResults. View mode
// (ViewPlot true): the stored fit is drawn, nothing can be edited.
//
// One instance lives for the whole run (the launcher keeps it under ModuleId::GraphicalIntFit); it keeps its
// window variables between showings, and every showing runs its load. It is shown modally over the design
// tools through open(). Only the acceptance writes FitResults and the design data's column 5.
//
// The numbers (periods, slopes, the model curve, the dead-time search, the node moves) are GraphicalInt::Model
// and GraphicalInt::NodeLayout (designtools/core); this class draws them and runs the window's handlers.
#include "GraphicalIntModel.h"

#include <QDialog>
#include <QString>
#include <array>
#include <functional>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolButton;

namespace corvane {

class Launcher;
class PicturePanel;

namespace plot {
class ScientificGraph;
class SpinButton;
} // namespace plot

class frmGraphicalIntFit : public QDialog {
    Q_OBJECT
  public:
    frmGraphicalIntFit();
    ~frmGraphicalIntFit() override;

    // Loads the window in the mode asked for over the design-tools window `owner` and shows it modally;
    // afterAccept runs when the fit was accepted (the design tools' display of the fit and their appearance).
    // Returns when the window has closed.
    static void open(bool viewPlot, QWidget* owner, std::function<void()> afterAccept);
    // The model computation for the design tools' display of a stored fit: in full while the window is open,
    // else the data steps alone (column 4, its copy and the statistics).
    static void CalcFOIntModelFor(double KStar, double Uss, double DeadTime);
    // The window's instance if the launcher holds one.
    static frmGraphicalIntFit* existing();

    // ---- Public window variables ----
    bool ViewPlot = false;
    bool AbortOnActivate = false;
    bool SnapToData = false;
    bool Dragging = false;
    int DragNode = 0;

    // ---- Life cycle ----
    void Form_Load();
    // Closes the window when the node location failed.
    void Form_Activate();
    void Form_Resize();

    // ---- Model ----
    void SetPlotForIntGraph();
    void LoadGraphData();
    void CalcFOIntModel(double KpStarIn, double UssIn, double DeadTimeIn);
    void DisplayModelParameters();
    void SearchDeadTime();
    const GraphicalInt::Model& model() const { return model_; }
    const GraphicalInt::NodeLayout& nodes() const { return nodes_; }

    // ---- Handlers ----
    void cmdAccept_Click();
    void cmdRefit_Click();
    void cmdNodes_Click();
    void mnuFileItem_Click(int Index);
    void mnuCustomize_Click(int Index);
    void mnuDataItem_Click(int Index);
    void mnuLineArray_Click(int Index);
    void mnuGrid_Click(int Index);
    void mnuViewStyle_Click(int Index);
    void mnuHelp_Click(int Index);
    void txtDT_Change();
    void txtDT_KeyPress(int& KeyAscii);
    void txtDT_LostFocus();
    void spnDT_UpClick();
    void spnDT_DownClick();
    void Toolbar_ButtonClick(const QString& key);

    // ---- View tools ----
    void AutoRescaleYAxes();
    void UndoZoom();
    // 1 copy image, 2 printer set-up, 3 print.
    void OutputGraph(int kind);
    void ShowPlotOptions();
    void OpenPlotOptionsDialog();
    void RestartFit();

    // ---- Node editing ----
    void MoveNode(int Node, double X, double Y);
    void Pesgo1_MouseDown(const QPointF& pos);
    void Pesgo1_MouseMove(const QPointF& pos);
    void Pesgo1_MouseUp();
    void Pesgo1_RightClick(const QPoint& globalPos);

    // ---- Controls ----
    plot::ScientificGraph& Pesgo1() const { return *graph_; }
    QAction* menuItem(const QString& objectName) const;
    QMenu* menu(const QString& objectName) const;
    QWidget* control(const QString& objectName) const;
    QToolButton* toolbarButton(const QString& key) const;
    QAction* lineTypeItem(int Index) const { return mnuLineArray.at(static_cast<std::size_t>(Index)); }

  protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void buildMenus();
    void setUpGraph();
    void showModelTexts();
    void placeMarks();
    void ScaleTimeAxis();
    void setDeadTimeText(const std::string& text);
    GraphicalInt::PlotPoints plotPoints() const;
    // The range a dragged node is kept in on an axis: the manual range, or the drawn one while the axis scales
    // itself.
    std::pair<double, double> dragRangeY(int axis) const;
    void closeWithoutWriting();

    GraphicalInt::Model model_;
    GraphicalInt::NodeLayout nodes_;
    std::function<void()> afterAccept_;
    bool loading_ = false;

    QMenuBar* menuBar_ = nullptr;
    QWidget* central_ = nullptr;
    QWidget* Toolbar = nullptr;
    QFrame* pnlTop = nullptr;
    PicturePanel* picKpStar = nullptr;
    PicturePanel* picUss = nullptr;
    PicturePanel* picDT = nullptr;
    QLabel* txtKpStar = nullptr;
    QLabel* txtUss = nullptr;
    QLineEdit* txtDT = nullptr;
    plot::SpinButton* spnDT = nullptr;
    QPushButton* cmdRefit = nullptr;
    QPushButton* cmdAccept = nullptr;
    QPushButton* cmdNodes = nullptr;
    plot::ScientificGraph* graph_ = nullptr;

    QMenu* mnuFile = nullptr;
    QMenu* mnuCustomizeTitle = nullptr;
    QMenu* mnuHotSpots = nullptr;
    QMenu* mnuHelpTitle = nullptr;
    std::array<QAction*, 8> mnuFileItem{};
    std::array<QAction*, 9> mnuCustomize{};
    std::array<QAction*, 1> mnuDataItem{};
    std::array<QAction*, 3> mnuLineArray{};
    std::array<QAction*, 2> mnuGrid{};
    std::array<QAction*, 2> mnuViewStyle{};
};

void registerGraphicalIntFit(Launcher& launcher);

} // namespace corvane
