#pragma once
// The labelling window of the design tools: the imported data in a grid with one header above each column.
// Three headers carry the labels "Time", "Manipulated Variable" and "Process Variable"; the user moves them
// between columns, edits the data (in-cell edit, insert, delete, copy, paste, series fill, undo and redo),
// saves the grid as a data file or hands the file to the text editor or the graphic editor, and leaves with
// OK (the labelled columns go back to the data import) or Cancel.
//
// One window, reached through labelData(), lives until the main window's unload releases it: its members
// outlive each closing, so the design tools read SomethingChanged afterwards, and each opening loads it again.
// Use: LoadRawDataToGrid() (loads the window first), place it, platform::ShowModal, read SomethingChanged.
#include "FormGeometry.h"
#include "LabelGrid.h"

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolButton;

namespace corvane {

class CorvHeader;
class LabelGridView;
class frmEditor;

class frmLabelData : public QDialog {
    Q_OBJECT
  public:
    frmLabelData();
    ~frmLabelData() override;

    // ---- Public members and operations ----
    // The design tools must copy the labelled columns again (read after the window closed).
    bool SomethingChanged = false;
    void LoadRawDataToGrid();
    void LoadEditedDataToGrid();
    void alignHeaders();
    // Runs the load step unless the window is loaded.
    void ensureLoaded();
    bool isLoaded() const { return loaded_; }
    void Form_Load();
    void Form_Resize();
    // The window's outer rectangle in twips with its state (loads the window first).
    void place(const TwRect& outerTw, FormState state = FormState::Normal);

    // The grid as the graphic editor reads it: rows, and the exact text of a cell's number (empty when empty).
    int gridRows() const;
    QString cellText(int row, int col) const;

    // ---- Labels, Done and Cancel ----
    void cmdDone_Click();
    void cmdCancel_Click();
    void lblHead_DragDrop(int source, int target);
    void lblHead_GotFocus(int Index);
    void lblHead_MouseUp(int Index, int Button, const QPoint& globalPos);
    void Options_Click(int Index);
    void LabelColumnByKey(char letter, int column);
    void SetCommandStates(const labelgrid::CommandArgs& args);

    // ---- File commands ----
    // True when the grid was written.
    bool SaveGridAsDataFile();
    void EditDataFile();
    void EditDataGraphically();
    // File items: 0 Save As, 2 graphic editor, 3 text editor, 5 Accept, 6 Cancel.
    void mnuFileItem_Click(int Index);
    // "Floating3" items: 0 graphic editor, 1 text editor.
    void mnuEditData_Click(int Index);
    // The graphic editor: given the three columns (time, PV, CO, from 1), shows it modally; returns true when
    // the user applied an edit (the design tools' data then hold the edited points). The plot window's editor
    // unless a test puts another in its place (an empty one puts the plot window's back).
    using GraphicEditor = std::function<bool(frmLabelData& window, int timeCol, int pvCol, int coCol)>;
    static void setGraphicEditor(GraphicEditor editor);

    // ---- Editing commands ----
    void Toolbar1_ButtonClick(const QString& key);
    void Toolbar1_ButtonMenuClick(const QString& key);
    // Edit items: 0 Copy, 1 Cut, 2 Paste, 4 Undo, 5 Redo.
    void mnuEdit_Click(int Index);
    // Right-click items: 0 Copy, 1 Delete, 2 Paste, 5 Implement Series, 7 Undo, 8 Redo.
    void mnuEditRC_Click(int Index);
    void mnuSelect_Click(int Index);
    void mnuInsert_Click(int Index);
    int GetBoundedInteger(const QString& Prompt, const QString& Message, const QString& Title, int Min, int Max,
                          int Default);
    void CopySelection();
    void PasteSelection();
    void DeleteSelection();
    void ImplementSeries(int column, int row, int rowSel, bool timeFlag);
    bool StepUndoHistory(int step);

    // ---- In-cell editing and grid events ----
    void BeginCellEdit(const QString& text);
    void PlaceOverCell();
    void EditTextBox_GotFocus();
    void EditTextBox_KeyPress(int& KeyAscii);
    void EditTextBox_LostFocus();
    void Grid1_KeyDown(int& KeyCode, int Shift);
    void Grid1_MouseDown(int Button, float X, float Y);
    void Grid1_MouseMove(int Button, float X, float Y);
    void Grid1_MouseUp(int Button, const QPoint& globalPos);
    void Grid1_Click();
    void Grid1_DblClick();
    void Grid1_GotFocus();
    void Grid1_LostFocus();

    // ---- Controls and state for the program and its tests ----
    labelgrid::LabelGrid& grid() { return grid_; }
    const labelgrid::LabelGrid& grid() const { return grid_; }
    int headerCount() const { return static_cast<int>(lblHead.size()); }
    CorvHeader* header(int i) const { return lblHead.at(static_cast<std::size_t>(i)); }
    LabelGridView* Grid1() const { return grid1_; }
    QLineEdit* EditTextBox() const { return editBox_; }
    QToolButton* toolbarButton(const QString& key) const;
    QAction* menuItem(const QString& objectName) const;
    QMenu* popup(const QString& objectName) const;
    QWidget* client() const { return central_; }
    // Geometry of a control in twips inside the window's inner area.
    TwRect controlTw(const QWidget* w) const;
    double gridColWidthTw(int c) const;
    bool DataSaved() const { return grid_.dataSaved; }
    int ClickedHeader() const { return clickedHeader_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

  private:
    // The design tools' data into the grid (edited: the reload after the graphic editor), or the refusal message.
    void loadDesignData(bool edited);
    void buildControls();
    void buildMenus();
    void buildToolbar();
    void connectGrid();
    QAction* addItem(QMenu* m, const QString& name, const QString& caption);
    // Puts the model's state on the screen: cells, headers, command groups.
    void showGrid();
    void showHeaders();
    void applyCommandStates();
    void setEqualWidths(double share);
    void unload();
    bool saveQuestion();
    bool labelsMissingWarning() const;
    void setCaption();
    void reloadAfterEditor();

    labelgrid::LabelGrid grid_;
    bool loaded_ = false;
    bool unloading_ = false;
    int clickedHeader_ = 0;
    int dragSource_ = -1;
    bool committing_ = false;
    bool abandon_ = false;
    std::vector<double> colWidthsTw_;

    QMenuBar* menuBar_ = nullptr;
    QWidget* central_ = nullptr;
    QFrame* Toolbar1 = nullptr;
    std::vector<std::pair<QString, QToolButton*>> toolButtons_;
    QFrame* SSFrame1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* cmdDone = nullptr;
    QPushButton* cmdCancel = nullptr;
    LabelGridView* grid1_ = nullptr;
    std::vector<CorvHeader*> lblHead;
    QLineEdit* editBox_ = nullptr;

    QMenu* mnuFile = nullptr;
    QMenu* mnuEditMenu = nullptr;
    QMenu* mnuRightClick = nullptr;
    QMenu* mnuRightClick2 = nullptr;
    QMenu* mnuFloat3 = nullptr;
    QMenu* mnuSelectMenu = nullptr;
    QMenu* mnuInsertMenu = nullptr;
    std::array<QAction*, 7> mnuFileItem{};
    std::array<QAction*, 6> mnuEdit{};
    std::array<QAction*, 9> mnuEditRC{};
    std::array<QAction*, 4> mnuSelect{};
    std::array<QAction*, 2> mnuInsert{};
    std::array<QAction*, 3> Options{};
    std::array<QAction*, 2> mnuEditData{};
};

// The one labelling window, created (not loaded) on first use.
frmLabelData& labelData();
// The labelling window if there is one; never creates.
frmLabelData* existingLabelData();
// Releases the labelling window (the main window's unload).
void releaseLabelData();

// The plot window's graphic editor on the window's grid (the default editor of the labelling window).
bool openGraphicEditor(frmLabelData& w, int timeCol, int pvCol, int coCol);

} // namespace corvane
