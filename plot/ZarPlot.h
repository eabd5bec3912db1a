#pragma once
// The plot window: one modal window with one scientific graph (Pesgo1) that serves four hosts, told apart by
// PlotRequester: 0 a single-loop run's history, 1 a two-loop, cascade or furnace run's history, 2 the design
// tools' data and fit, 3 the graphical data editor. A host sets the window up through the operation of its mode,
// shows it modally and reads the public members after it closed.
//
// One instance, reached through zarPlot(), lives until a host (or the main window's unload) releases it. The load
// step runs when a host first touches the window after its creation or its unload (placement or set-up): it
// rebuilds the controls as designed (menus and their marks, buttons, an empty graph) and reads PlotRequester as
// the host left it. The public members keep their values from the unload until the release.
#include "FormGeometry.h"
#include "GraphicEdit.h"
#include "Twips.h"

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolButton;

namespace corvane {
class PicturePanel;
}

namespace corvane::plot {

class ScientificGraph;
class SpinButton;

// A keyed tool strip: buttons with caption, key, tool tip and picture, each named prefix + key; an empty key is a
// separator. A click reports the button's key.
struct ToolStripKey {
    const char* caption;
    const char* key;
    const char* tip;
    int picture;
    bool enabled;
};
QWidget* makeToolStrip(QWidget* parent, const QString& name, const TwRect& place, const ToolStripKey* keys, int count,
                       const QString& buttonPrefix, const std::function<void(const QString&)>& onKey);

// The model-parameter boxes of the design-tools plot.
enum class ParamBox { Kp, TC1, TC2, TL, DT, KpTauP };
inline constexpr int kParamBoxes = 6;

inline constexpr int kPlotBufferValues = 30000;

class ZarPlot : public QDialog {
    Q_OBJECT
  public:
    ZarPlot();
    ~ZarPlot() override;

    // ---- Public members (16-bit flags: -1 true) ----
    short HostMode = 0;
    short PlotRequester = 0;
    short RefitChoice = 0;
    double RefitT1 = 0.0;
    double RefitT2 = 0.0;
    // The time range the fitting library normalised with in the last fit (TMin and TMax returned by its
    // conversion), which the refit inverts.
    double RefitTMin = 0.0;
    double RefitTMax = 0.0;
    short EditOption = 0;
    short NewData = 0;
    short GraphicallyEdited = 0;

    // The X and the Y values of all curves, curve after curve, handed to the graph in one block each. X is time,
    // kept in double: a time stamp such as 1.7e9 s steps by 128 s in single precision.
    std::array<double, kPlotBufferValues> PlotXBuffer{};
    std::array<float, kPlotBufferValues> PlotYBuffer{};

    // ---- Life cycle ----
    // Runs the load step unless the window is loaded (a host touches the window).
    void ensureLoaded();
    bool isLoaded() const { return loaded_; }
    void Form_Load();
    void Form_Resize();
    // The closing step; byUser when the user closed the window (close box, system menu or "Cl&ose").
    void Form_QueryUnload(bool byUser);
    void Form_Unload();
    // Places the window (loading it first): its outer rectangle in twips and its window state.
    void place(const TwRect& outerTw, FormState state);

    // ---- Set-ups of the run history ----
    void SetPesgoForSimulations();
    void ConstructFor2x2();

    // ---- Set-up and parameter boxes of the design tools ----
    void SetPlotForDesignTools();
    void DisplayModelParameters();
    // One parameter box shows the shown fit's stored value again.
    void showStoredParameter(ParamBox b);
    // Checks the six boxes, stores them into the shown fit, recomputes its curve and redraws.
    void ApplyModelParameters();
    QLineEdit* paramBox(ParamBox b) const { return paramBoxes_[static_cast<std::size_t>(b)]; }
    SpinButton* spinButton(ParamBox b) const { return spins_[static_cast<std::size_t>(b)]; }
    void ParamBox_GotFocus(ParamBox b);
    void ParamBox_KeyPress(ParamBox b, int& KeyAscii);
    void ParamBox_LostFocus(ParamBox b);
    void SpinDown(ParamBox b);
    void SpinUp(ParamBox b);
    // An arrow's new value for a parameter box: shown in the box and applied, as an entered value is.
    void stepParameter(ParamBox b, double next);
    void cmdRefit_Click();

    // ---- The graphical data editor ----
    // What the editor takes from the window that opens it: the labelling grid read-only (row count, cell text by
    // 0-based row and column), the opener's outer rectangle (the editor opens 400 twips right of and below it,
    // with its size), the recent-file update and the save-path chooser (empty after Cancel).
    struct EditorOpener {
        std::function<int()> rowCount;
        std::function<int()> columnCount;
        std::function<QString(int row, int col)> cellText;
        std::function<TwRect()> ownerRect;
        std::function<void(const std::string& path)> updateRecentFiles;
        std::function<QString()> chooseSavePath;
    };
    // Sets the editor up on the grid's time, PV and CO columns (1-based). Refuses, with a message naming the
    // column or the row, a column outside the grid, fewer than two rows or a cell that is not a number: false,
    // and the caller does not show the window.
    bool SetPlotForGEdit(short rawTcol, short rawPVcol, short rawCOcol, EditorOpener opener);
    void GE_Toolbar_ButtonClick(const QString& key);
    void btnSave_GE_Click();
    // The save of the bracketed data; true when it failed or was cancelled.
    bool SaveBracketedData();
    void btnCropData_Click();
    void btnGoBack_Click();
    void btnGoForward_Click();
    void HandBackEditedData();
    // The editor's undo zoom.
    void EditorUndoZoom();
    const GraphicEdit& graphicEdit() const { return edit_; }
    QLineEdit* graphEditBox(int Index) const { return txtGraphEdit.at(static_cast<std::size_t>(Index)); }
    SpinButton* graphEditSpin(int Index) const { return GraphEditUpDown.at(static_cast<std::size_t>(Index)); }
    // The editor's tool strip button of a key; null for an unknown key.
    QToolButton* editorButton(const QString& key) const;
    void txtGraphEdit_GotFocus(int Index);
    void txtGraphEdit_KeyPress(int Index, int& KeyAscii);
    void txtGraphEdit_LostFocus(int Index);
    void GraphEditUpDown_DownClick(int Index);
    void GraphEditUpDown_UpClick(int Index);
    // Hover and drag state: -1 none, 0 start, 1 end, 2 Yss, 3 Uss.
    short hoverMarker() const { return HoverMarker; }
    bool dragging() const { return TimeMarkerDrag || LevelLineDrag; }
    double timeStep() const { return TimeStep; }
    double pvStep() const { return PVStep; }
    double coStep() const { return COStep; }
    std::string EditFilePath;
    std::string EditFileTitle;

    // ---- Commands ----
    void AutoRescaleYAxes();
    void ResetLinesTicks(int MainDivisions, int SubDivisionsPerMain);
    void UndoZoom();
    void mnuLineArray_Click(int Index);
    void mnuSimulationSubsets_Click(int Index);
    void Toolbar_ButtonClick(const QString& key);
    // The plot-options dialog of the host mode and process kind, modal over this window.
    void ShowPlotOptions();
    void mnuClose_Click();
    void mnuHistory_Click(int Index);
    void mnuGrid_Click(int Index);
    void mnuViewStyle_Click(int Index);
    void mnuModel_Click(int Index);
    void mnuZoom_Click();
    // 0 the help contents, 1 the acknowledgement, 2 the more-information tab of the about box.
    void mnuHelpItem_Click(int Index);
    void mnuAlterData_Click();
    void cmdHelp_Click();
    // Mode 1 copy, 2 printer set-up, 3 print (the graph's own print and copy).
    void PrintOrCopyGraph(int Mode);
    // The graph's mouse: a right press pops "&Customize" up; a move shows the cursor's coordinates.
    void Pesgo1_RightClick(const QPoint& globalPos);
    void Pesgo1_MouseMove(const QPointF& pos);
    void Pesgo1_MouseDown(const QPointF& pos);
    void Pesgo1_MouseUp();

    // ---- Controls ----
    ScientificGraph& Pesgo1() const { return *graph_; }
    QAction* menuItem(const QString& objectName) const;
    QMenu* menu(const QString& objectName) const;
    // The tool bar's button of a key; null for an unknown key.
    QToolButton* toolbarButton(const QString& key) const;
    QWidget* control(const QString& objectName) const;
    QAction* historyItem(int Index) const { return mnuHistory.at(static_cast<std::size_t>(Index)); }
    QAction* variableItem(int Index) const { return mnuSimulationSubsets.at(static_cast<std::size_t>(Index)); }
    QAction* lineTypeItem(int Index) const { return mnuLineArray.at(static_cast<std::size_t>(Index)); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int r) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void buildControls();
    // The colour of the window behind the graph and its strips.
    void setClientBackground(const QColor& colour);
    void buildMenus();
    void buildToolbar();
    void buildParameterPanels();
    void FillDesignBuffers();
    void placeSymbols();
    void SetTabOrder();
    void writeTitles();
    int processKind() const;
    QAction* addItem(QMenu* m, const QString& name, const QString& caption, bool enabled);

    bool loaded_ = false;
    bool closingByUser_ = false;
    bool unloading_ = false;

    // Private members of the window's state.
    double OldParamValue = 0.0;

    // The editor.
    void buildEditorStrip();
    void ComputeEditSteps(bool keepTimeRange);
    int AxisUnderCursor(const QPointF& pos) const;
    int MarkerUnderCursor(int axis, double x, double y) const;
    void editorMouseMove(const QPointF& pos, double x);
    void spinGraphEdit(int Index, int direction);
    // Takes the text typed into an editor box as Enter does, when it differs from the box's value.
    void enterTypedGraphEdit(int Index);
    void DrawStartMarker();
    void DrawEndMarker();
    void DrawYssLine();
    void DrawUssLine();
    void drawAnnotations();
    void UpdateCropButton();
    void CheckSavedState();
    void LoadHistoryEntry();
    void ResetEditView();
    void showEditData();
    void setEditorButton(const QString& key, bool enabled);
    // Enters a level box whose text was changed but not entered, as leaving it would.
    void enterPendingLevel();
    bool editorClosing(bool byUser);
    GraphicEdit edit_;
    EditorOpener opener_;
    double TimeStep = 0.0;
    double PVStep = 0.0;
    double COStep = 0.0;
    double LevelLineLength = 0.0;
    short HoverMarker = -1;
    bool TimeMarkerDrag = false;
    bool LevelLineDrag = false;
    int LastDragIndex = -1;
    double OldEditValue = 0.0;
    QWidget* GE_Toolbar = nullptr;
    std::array<QToolButton*, 8> editorButtons_{};
    std::array<QLineEdit*, 4> txtGraphEdit{};
    std::array<SpinButton*, 4> GraphEditUpDown{};

    QMenuBar* menuBar_ = nullptr;
    QWidget* central_ = nullptr;
    QFrame* picToolBar = nullptr;
    QWidget* Toolbar = nullptr;
    QToolButton* btnUndoZoom = nullptr;
    QToolButton* cmdZoom = nullptr;
    QToolButton* cmdHistory = nullptr;
    QToolButton* cmdPlotOptions = nullptr;
    QToolButton* cmdPrint = nullptr;
    QPushButton* cmdRefit = nullptr;
    QToolButton* cmdHelp = nullptr;
    ScientificGraph* graph_ = nullptr;
    QFrame* pnlBottom = nullptr;
    QLabel* lblCoord = nullptr;
    // The editor's tool strip (built with the editor); its coordinate readout follows the mouse already.
    QFrame* picGEToolBar = nullptr;
    QLabel* lblCoord_GE = nullptr;

    // Model-parameter panels, boxes, spin buttons and symbols. The panels' designed places (twips), in the order
    // pnlKpTC1, pnlTC2, pnlDT, pnlTL, pnlKpTauP: the first is 120 twips wider than first designed, so that the
    // time-constant symbol between its two boxes keeps seven pixels clear of the gain's spin button and of its
    // own box.
    static constexpr std::array<TwRect, 5> kPanelPlaces = {TwRect{120, 525, 2520, 390}, TwRect{2520, 615, 1140, 390},
                                                           TwRect{3660, 615, 1170, 390}, TwRect{4830, 615, 1170, 390},
                                                           TwRect{6000, 615, 1170, 390}};
    QFrame* pnlKpTC1 = nullptr;
    QFrame* pnlTC2 = nullptr;
    QFrame* pnlDT = nullptr;
    QFrame* pnlTL = nullptr;
    QFrame* pnlKpTauP = nullptr;
    std::array<QLineEdit*, kParamBoxes> paramBoxes_{};
    std::array<SpinButton*, kParamBoxes> spins_{};
    QLabel* Label1 = nullptr;
    PicturePanel* imagetau1 = nullptr;
    PicturePanel* ImageTauN = nullptr;
    PicturePanel* imgtau2 = nullptr;
    PicturePanel* ImageTL = nullptr;
    PicturePanel* ImageKpTauP = nullptr;
    QLabel* imagesquiggle = nullptr;
    QLabel* imageDT = nullptr;
    bool applying_ = false;

    QMenu* mnuFile = nullptr;
    QMenu* mnuCustomize = nullptr;
    QMenu* mnuSelectModel = nullptr;
    QMenu* mnuVariables = nullptr;
    QMenu* mnuLineType = nullptr;
    QMenu* mnuGridMenu = nullptr;
    QMenu* mnuViewingStyle = nullptr;
    QMenu* mnuHistoryMenu = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuSaveAs = nullptr;
    QAction* mnuClose = nullptr;
    QAction* mnuEditMenuAction = nullptr;
    QAction* mnuSelectModelAction = nullptr;
    QAction* mnuUndoZoom = nullptr;
    QAction* mnuAutoRescale = nullptr;
    QAction* mnuAdvanced = nullptr;
    QAction* mnuAdvancedSeparator = nullptr;
    std::array<QAction*, 3> mnuModel{}; // 1 and 2
    std::array<QAction*, 6> mnuSimulationSubsets{};
    std::array<QAction*, 3> mnuLineArray{};
    std::array<QAction*, 2> mnuGrid{};
    std::array<QAction*, 2> mnuViewStyle{};
    std::array<QAction*, 4> mnuHistory{};
};

// The one plot window, created (not loaded) on first use.
ZarPlot& zarPlot();
// The plot window if there is one; never creates.
ZarPlot* existingZarPlot();
// Releases the plot window, so that its next use creates and loads it afresh.
void releaseZarPlot();

} // namespace corvane::plot
