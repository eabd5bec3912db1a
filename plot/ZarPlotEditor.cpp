// The plot window as the graphical data editor: the measured time, PV and CO of the labelling grid between two
// time markers, with the steady-state levels Yss and Uss that the first bracketed point takes; crops with undo
// and redo, the bracketed data file and the hand-back to the design tools. The data live in GraphicEdit; this
// file draws them, follows the mouse and the boxes, and runs the commands.
#include "ZarPlot.h"

#include "CommonProc.h"
#include "DialogControls.h"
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
#include "TextFile.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace corvane::plot {

namespace {

constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr const char* kEditTitle = "Corvane: Graphic Edit";
constexpr int kEnter = 13;

// Box index: 0 start time, 1 end time, 2 Yss, 3 Uss.
enum Box { kStartBox = 0, kEndBox = 1, kYssBox = 2, kUssBox = 3 };

// The editor's picture buttons: name, left in the strip, tool tip, key, picture (enabled, disabled).
struct EditorButton {
    const char* name;
    double left;
    const char* tip;
    const char* key;
    int picture;
    int disabledPicture;
};
const EditorButton kEditorButtons[8] = {
    {"btnSave_GE", 0, " Save As ", "Save", 1103, 1103},
    {"btnUndoZoom_GE", 387, " Undo Zoom ", "UndoZoom", 1104, 1104},
    {"cmdZoom_GE", 774, " Auto Rescale Y Axes ", "RescaleVert", 1120, 1120},
    {"cmdPrint_GE", 1122, " Print ", "Print", 1101, 1101},
    {"cmdPlotOptions_GE", 1470, " Plot Options ", "PlotOptions", 3100, 3100},
    {"btnCropData", 1857, " Crop ", "Crop", 9905, 9907},
    {"btnGoBack", 2205, " Undo Crop ", "Undo", 9901, 9903},
    {"btnGoForward", 2553, " Redo Crop ", "Redo", 9902, 9904},
};

const ToolStripKey kEditorKeys[] = {
    {"Save", "Save", "Save As", 1103, true},
    {"Copy", "Copy", "", 9130, true},
    {"", "", "", 0, false},
    {"Undo Zoom", "UndoZoom", "Undo Zoom", 1104, true},
    {"Rescale Vert", "RescaleVert", "Rescale Vertical Axis", 1120, true},
    {"", "", "", 0, false},
    {"Print", "Print", "Print", 1101, true},
    {"Plot Options", "PlotOptions", "Plot Options", 3100, true},
    {"", "", "", 0, false},
    {"Crop", "Crop", "Crop", 9905, false},
    {"Undo", "Undo", "Undo Crop", 9901, false},
    {"Redo", "Redo", "Redo Crop", 9902, false},
};

const EditorButton* editorButtonOf(const QString& key) {
    for (const EditorButton& b : kEditorButtons)
        if (key == QLatin1String(b.key))
            return &b;
    return nullptr;
}

// The range an axis shows now: its zoom window while it is zoomed, else its manual range.
std::pair<double, double> shownRange(const GraphData& g, int axis) {
    const GraphAxis& a = g.yAxis(axis);
    if (g.zoomMode && a.zoomed)
        return {a.zoomMin, a.zoomMax};
    return {a.manualMin, a.manualMax};
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// The tool strip.

void ZarPlot::buildEditorStrip() {
    picGEToolBar->setAutoFillBackground(true);
    picGEToolBar->setPalette(QApplication::palette());
    GE_Toolbar = makeToolStrip(picGEToolBar, QStringLiteral("GE_Toolbar"), TwRect{0, 0, 9675, 555}, kEditorKeys,
                               static_cast<int>(std::size(kEditorKeys)), QStringLiteral("GE_Toolbar."),
                               [this](const QString& key) { GE_Toolbar_ButtonClick(key); });
    // The picture buttons carry the same commands; they lie under the tool strip as designed.
    for (std::size_t i = 0; i < std::size(kEditorButtons); ++i) {
        const EditorButton& e = kEditorButtons[i];
        auto* b = make<QToolButton>(picGEToolBar, QString::fromLatin1(e.name), TwRect{e.left, 0, 348, 348});
        b->setToolTip(QString::fromLatin1(e.tip));
        b->setIcon(platform::pictureIcon(e.picture));
        b->setIconSize(QSize(16, 16));
        const QString key = QString::fromLatin1(e.key);
        connect(b, &QToolButton::clicked, this, [this, key] { GE_Toolbar_ButtonClick(key); });
        b->lower();
        b->setVisible(false);
        editorButtons_[i] = b;
    }
    struct BoxPlace {
        const char* caption;
        double labelLeft, boxLeft, boxWidth, spinLeft;
    };
    // Labels, boxes and spin buttons of the boxes 0 to 3 (start time, end time, Yss, Uss).
    const BoxPlace places[4] = {{"Start Time", 3255, 4050, 700, 4800},
                                {"End Time", 5295, 6130, 700, 6900},
                                {"Yss", 135, 465, 720, 1200},
                                {"Uss", 1650, 2000, 720, 2730}};
    const int labelIndex[4] = {1, 0, 3, 2};
    for (int i = 0; i < 4; ++i) {
        const BoxPlace& p = places[i];
        auto* l = make<QLabel>(picGEToolBar, QStringLiteral("Label2(%1)").arg(labelIndex[i]),
                               TwRect{p.labelLeft, 660, p.boxLeft - p.labelLeft - 30, 240});
        l->setText(QString::fromLatin1(p.caption));
        auto* b = make<QLineEdit>(picGEToolBar, QStringLiteral("txtGraphEdit(%1)").arg(i),
                                  TwRect{p.boxLeft, 615, p.boxWidth, 330});
        b->installEventFilter(this);
        dialogs::selectOnClick(b);
        entry::onKeyPress(b, [this, i](int& k) { txtGraphEdit_KeyPress(i, k); });
        txtGraphEdit[static_cast<std::size_t>(i)] = b;
        auto* s = make<SpinButton>(picGEToolBar, QStringLiteral("GraphEditUpDown(%1)").arg(i),
                                   TwRect{p.spinLeft, 615, 255, 330});
        s->setFocusPolicy(Qt::NoFocus);
        connect(s, &SpinButton::spinDown, this, [this, i] { GraphEditUpDown_DownClick(i); });
        connect(s, &SpinButton::spinUp, this, [this, i] { GraphEditUpDown_UpClick(i); });
        s->setBox(b);
        // An arrow steps the marker or level the box stands for, so a value typed into its own box is taken first.
        s->setTakeTyped([this, i] { enterTypedGraphEdit(i); });
        GraphEditUpDown[static_cast<std::size_t>(i)] = s;
    }
    lblCoord_GE->raise();
}

QToolButton* ZarPlot::editorButton(const QString& key) const {
    return findChild<QToolButton*>(QStringLiteral("GE_Toolbar.") + key);
}

void ZarPlot::setEditorButton(const QString& key, bool enabled) {
    if (QToolButton* k = editorButton(key))
        k->setEnabled(enabled);
    const EditorButton* e = editorButtonOf(key);
    if (!e)
        return;
    for (std::size_t i = 0; i < std::size(kEditorButtons); ++i)
        if (&kEditorButtons[i] == e) {
            editorButtons_[i]->setEnabled(enabled);
            editorButtons_[i]->setIcon(platform::pictureIcon(enabled ? e->picture : e->disabledPicture));
            if (QToolButton* k = editorButton(key))
                k->setIcon(editorButtons_[i]->icon());
        }
}

void ZarPlot::GE_Toolbar_ButtonClick(const QString& key) {
    if (key == QLatin1String("Save"))
        btnSave_GE_Click();
    else if (key == QLatin1String("Copy"))
        PrintOrCopyGraph(1);
    else if (key == QLatin1String("UndoZoom"))
        EditorUndoZoom();
    else if (key == QLatin1String("RescaleVert"))
        AutoRescaleYAxes();
    else if (key == QLatin1String("Print"))
        PrintOrCopyGraph(3);
    else if (key == QLatin1String("PlotOptions")) {
        ShowPlotOptions();
        ComputeEditSteps(true);
        DrawStartMarker();
        DrawEndMarker();
        graph_->redraw();
    } else if (key == QLatin1String("Crop"))
        btnCropData_Click();
    else if (key == QLatin1String("Undo"))
        btnGoBack_Click();
    else if (key == QLatin1String("Redo"))
        btnGoForward_Click();
}

void ZarPlot::EditorUndoZoom() {
    graph_->data().undoZoom();
    // The steps follow the range now shown, so that the markers keep their grip.
    ComputeEditSteps(true);
    drawAnnotations();
    graph_->redraw();
}

// ---------------------------------------------------------------------------------------------------------------
// Set-up.

bool ZarPlot::SetPlotForGEdit(short rawTcol, short rawPVcol, short rawCOcol, EditorOpener opener) {
    PlotRequester = 3;
    opener_ = std::move(opener);
    const int gridRows = opener_.rowCount ? opener_.rowCount() : 0;
    const int gridCols = opener_.columnCount ? opener_.columnCount() : 0;
    auto refuse = [this](const QString& text) {
        platform::MsgBox(text, platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QString(), this);
        return false;
    };
    for (short c : {rawTcol, rawPVcol, rawCOcol})
        if (c < 1 || c > gridCols)
            return refuse(QStringLiteral("The grid has no column %1 to edit.").arg(c));
    const int n = std::min<int>(designTools().NumDataRows, gridRows);
    if (n < 2)
        return refuse(QStringLiteral("The graphic editor needs at least two rows of data."));
    std::vector<EditRow> rows(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        double v[3] = {};
        const short cols[3] = {rawTcol, rawPVcol, rawCOcol};
        for (int k = 0; k < 3; ++k) {
            const std::string text = opener_.cellText(i, cols[k] - 1).trimmed().toStdString();
            if (!numtext::isNumeric(text))
                return refuse(QStringLiteral("Row %1 of column %2 holds no number: \"%3\".")
                                  .arg(i + 1)
                                  .arg(cols[k])
                                  .arg(qs(text)));
            v[k] = CommonProc::ToNumber(text);
        }
        rows[static_cast<std::size_t>(i)] = {v[0], v[1], v[2]};
    }

    ensureLoaded();
    if (opener_.ownerRect) {
        const TwRect r = opener_.ownerRect();
        place(TwRect{r.L + 400, r.T + 400, r.W, r.H}, FormState::Normal);
    }
    // 1: the editor's strip in place of the tool strip and the status line.
    picToolBar->setVisible(false);
    pnlBottom->setVisible(false);
    picGEToolBar->setVisible(true);
    picGEToolBar->raise();
    mnuSelectModelAction->setVisible(false);
    mnuVariables->menuAction()->setVisible(false);
    mnuHistoryMenu->menuAction()->setVisible(false);
    // 2: the caption.
    const DesignToolsState& d = designTools();
    setWindowTitle(QStringLiteral("Corvane: Graphic Editor - [") + qs(d.DataFileTitle) + QStringLiteral("]"));
    // 3, 5: the data, the graph's titles and curves.
    edit_.setUp(std::move(rows), kEditTitle);
    EditFilePath = d.DataFilePath;
    EditFileTitle = d.DataFileTitle;
    GraphData& g = graph_->data();
    g.mainTitle = kEditTitle;
    g.subTitle.clear();
    g.xAxis().label = "Time";
    g.xAxis().manualScale = true;
    g.setSubsetLabel(0, "Process Variable ");
    g.setSubsetLabel(1, "Manipulated Variable");
    g.setSubsetColor(0, kWhite);
    g.setSubsetColor(1, kWhite);
    showEditData();
    // 4: the commands' states.
    setEditorButton(QStringLiteral("Crop"), false);
    setEditorButton(QStringLiteral("Undo"), false);
    setEditorButton(QStringLiteral("Redo"), false);
    setEditorButton(QStringLiteral("UndoZoom"), true);
    // 6-12: the markers at the ends, the levels on the first point. The Y ranges are fitted first so that the
    // level steps have a range to take their 1 % of.
    g.undoZoom();
    ComputeEditSteps(false);
    AutoRescaleYAxes();
    ComputeEditSteps(true);
    HoverMarker = -1;
    TimeMarkerDrag = LevelLineDrag = false;
    DrawStartMarker();
    DrawEndMarker();
    SetTabOrder();
    Form_Resize();
    graph_->redraw();
    return true;
}

void ZarPlot::showEditData() {
    GraphData& g = graph_->data();
    const int n = edit_.points();
    g.setSize(2, n);
    const int perAxis[2] = {1, 1};
    const double shares[2] = {0.5, 0.5};
    g.setAxes(perAxis, shares, 2);
    g.yAxis(0).label = "Process Variable";
    g.yAxis(1).label = "Manipulated Variable";
    for (int i = 0; i < n; ++i) {
        const double t = edit_.time(i);
        g.setX(0, i, t);
        g.setX(1, i, t);
        g.setY(0, i, static_cast<float>(edit_.pv(i)));
        g.setY(1, i, static_cast<float>(edit_.co(i)));
    }
    g.shownSubsets.clear();
    g.apply();
}

void ZarPlot::ComputeEditSteps(bool keepTimeRange) {
    GraphData& g = graph_->data();
    const int n = edit_.points();
    if (!keepTimeRange && n > 0) {
        const double span = edit_.time(n - 1) - edit_.time(0);
        g.xAxis().manualMin = edit_.time(0) - span / 100;
        g.xAxis().manualMax = edit_.time(n - 1) + span / 100;
    }
    const auto [min0, max0] = shownRange(g, 0);
    const auto [min1, max1] = shownRange(g, 1);
    if (g.zoomMode && g.zoomAxis >= 0) {
        // A zoom onto one axis: that axis's step follows the zoom, the other keeps its value.
        if (g.zoomAxis == 0)
            PVStep = (max0 - min0) * 0.01;
        else
            COStep = (max1 - min1) * 0.01;
    } else {
        PVStep = (max0 - min0) * 0.01;
        COStep = (max1 - min1) * 0.01;
    }
    TimeStep = g.zoomMode ? (g.zoomMaxX - g.zoomMinX) * 0.01 : (g.xAxis().manualMax - g.xAxis().manualMin) * 0.01;
    LevelLineLength = 10 * TimeStep;
}

// ---------------------------------------------------------------------------------------------------------------
// Markers and level lines.

void ZarPlot::drawAnnotations() {
    GraphData& g = graph_->data();
    const int n = edit_.points();
    if (n < 2)
        return;
    const int s = edit_.start();
    const double st = edit_.time(s);
    const double L = LevelLineLength;
    const double yss = edit_.yss(), uss = edit_.uss();
    const bool startDrag = TimeMarkerDrag && HoverMarker == 0;
    const bool yssDrag = startDrag || (LevelLineDrag && HoverMarker == 2);
    const bool ussDrag = startDrag || (LevelLineDrag && HoverMarker == 3);
    g.vLines = {GraphVLine{st, "Start", kYellow, startDrag, 1},
                GraphVLine{edit_.time(edit_.end()), "End", kYellow, TimeMarkerDrag && HoverMarker == 1, -1}};
    g.marks = {
        GraphMark{0, st, yss, yssDrag ? kMarkLineDragged : kMarkLine, kYellow, ""},
        GraphMark{0, st + L, yss, kMarkLineTo, kYellow, ""},
        GraphMark{1, st, uss, ussDrag ? kMarkLineDragged : kMarkLine, kYellow, ""},
        GraphMark{1, st + L, uss, kMarkLineTo, kYellow, ""},
        GraphMark{0, st + L / 2, yss, kMarkNone, kYellow, yssDrag ? "" : "Yss"},
        GraphMark{1, st + L / 2, uss, kMarkNone, kYellow, ussDrag ? "" : "Uss"},
        // The first segment of the data as a crop would leave it, in white.
        GraphMark{0, st, yss, kMarkLineSecond, kWhite, ""},
        GraphMark{0, edit_.time(s + 1), edit_.pv(s + 1), kMarkLineTo, kWhite, ""},
        GraphMark{1, st, uss, kMarkLine, kWhite, ""},
        GraphMark{1, edit_.time(s + 1), edit_.co(s + 1), kMarkLineTo, kWhite, ""},
    };
    g.apply();
}

void ZarPlot::DrawStartMarker() {
    dialogs::showValue(*txtGraphEdit[kStartBox], edit_.time(edit_.start()));
    DrawYssLine();
    DrawUssLine();
    CheckSavedState();
}

void ZarPlot::DrawEndMarker() {
    dialogs::showValue(*txtGraphEdit[kEndBox], edit_.time(edit_.end()));
    drawAnnotations();
    CheckSavedState();
}

void ZarPlot::DrawYssLine() {
    dialogs::showValue(*txtGraphEdit[kYssBox], edit_.yss());
    drawAnnotations();
    CheckSavedState();
}

void ZarPlot::DrawUssLine() {
    dialogs::showValue(*txtGraphEdit[kUssBox], edit_.uss());
    drawAnnotations();
    CheckSavedState();
}

void ZarPlot::UpdateCropButton() { setEditorButton(QStringLiteral("Crop"), edit_.canCrop()); }

void ZarPlot::CheckSavedState() { edit_.checkSavedState(); }

// ---------------------------------------------------------------------------------------------------------------
// Boxes and spin buttons.

void ZarPlot::txtGraphEdit_GotFocus(int Index) { OldEditValue = dialogs::boxNumber(*graphEditBox(Index)); }

void ZarPlot::txtGraphEdit_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii != kEnter)
        return;
    KeyAscii = 0;
    QLineEdit& box = *graphEditBox(Index);
    const std::optional<double> typed = dialogs::boxValue(box);
    if (!typed) {
        static const QString kNames[4] = {QStringLiteral("Start Time"), QStringLiteral("End Time"),
                                          QStringLiteral("Yss"), QStringLiteral("Uss")};
        // The box shows its value again before the message: the message takes the focus, and a box left edited
        // would enter its text again on losing it (a second message for the same refusal).
        const std::string text =
            GeneralFunctions::notANumberText(kNames[Index & 3].toStdString(), box.text().toStdString());
        dialogs::showValue(box, OldEditValue);
        dialogs::warn(text);
        return;
    }
    const double v = *typed;
    const int n = edit_.points();
    std::vector<double> times(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        times[static_cast<std::size_t>(i)] = graph_->data().x(0, i);
    switch (Index) {
    case kStartBox:
        edit_.setStart(PointIndexAtTime(times.data(), n, v));
        DrawStartMarker();
        break;
    case kEndBox:
        edit_.setEnd(PointIndexAtTime(times.data(), n, v));
        DrawEndMarker();
        break;
    case kYssBox:
        edit_.setYss(v);
        DrawYssLine();
        break;
    default:
        edit_.setUss(v);
        DrawUssLine();
        break;
    }
    graph_->redraw();
    OldEditValue = dialogs::boxNumber(box);
    UpdateCropButton();
}

void ZarPlot::txtGraphEdit_LostFocus(int Index) {
    // Closing the window (Escape, the close box) drops the text being typed, as in the model boxes.
    if (unloading_ || !loaded_)
        return;
    enterTypedGraphEdit(Index);
}

void ZarPlot::enterTypedGraphEdit(int Index) {
    QLineEdit& box = *graphEditBox(Index);
    if (dialogs::edited(box) && dialogs::boxValue(box) != OldEditValue)
        entry::sendKeyPress(&box, kEnter);
}

void ZarPlot::enterPendingLevel() {
    for (int i : {kYssBox, kUssBox}) {
        QLineEdit& box = *graphEditBox(i);
        if (!dialogs::edited(box))
            continue;
        OldEditValue = i == kYssBox ? edit_.yss() : edit_.uss();
        entry::sendKeyPress(&box, kEnter);
    }
}

void ZarPlot::GraphEditUpDown_DownClick(int Index) { spinGraphEdit(Index, -1); }

void ZarPlot::GraphEditUpDown_UpClick(int Index) { spinGraphEdit(Index, 1); }

void ZarPlot::spinGraphEdit(int Index, int direction) {
    // A marker moves one point (not past the ends of the data), a level one step.
    const int last = edit_.points() - 1;
    switch (Index) {
    case kStartBox:
        if (const int to = std::clamp(edit_.start() + direction, 0, last); to != edit_.start())
            edit_.setStart(to);
        DrawStartMarker();
        break;
    case kEndBox:
        if (const int to = std::clamp(edit_.end() + direction, 0, last); to != edit_.end())
            edit_.setEnd(to);
        DrawEndMarker();
        break;
    case kYssBox:
        edit_.setYss(edit_.yss() + direction * PVStep);
        DrawYssLine();
        break;
    default:
        edit_.setUss(edit_.uss() + direction * COStep);
        DrawUssLine();
        break;
    }
    graph_->redraw();
    OldEditValue = dialogs::boxNumber(*graphEditBox(Index));
    UpdateCropButton();
}

// ---------------------------------------------------------------------------------------------------------------
// The graph's mouse in editor mode.

int ZarPlot::AxisUnderCursor(const QPointF& pos) const {
    const GraphData& g = graph_->data();
    if (g.zoomMode && g.zoomAxis == 1)
        return 1;
    const QRect top = graph_->axisArea(0);
    return !top.isEmpty() && pos.y() > top.bottom() ? 1 : 0;
}

int ZarPlot::MarkerUnderCursor(int axis, double x, double y) const {
    const double st = edit_.time(edit_.start());
    const bool alongLevel = st < x && x < st + LevelLineLength;
    if (axis == 1 && std::abs(y - edit_.uss()) <= COStep && alongLevel)
        return 3;
    if (axis == 0 && std::abs(y - edit_.yss()) <= PVStep && alongLevel)
        return 2;
    if (std::abs(x - st) <= TimeStep)
        return 0;
    if (std::abs(x - edit_.time(edit_.end())) <= TimeStep)
        return 1;
    return -1;
}

void ZarPlot::Pesgo1_MouseDown(const QPointF& pos) {
    (void)pos;
    if (PlotRequester != 3 || HoverMarker < 0)
        return;
    if (HoverMarker <= 1) {
        TimeMarkerDrag = true;
        LastDragIndex = -1;
    } else {
        LevelLineDrag = true;
    }
    drawAnnotations();
    graph_->redraw();
}

void ZarPlot::Pesgo1_MouseUp() {
    if (PlotRequester != 3 || !(TimeMarkerDrag || LevelLineDrag))
        return;
    TimeMarkerDrag = LevelLineDrag = false;
    drawAnnotations();
    graph_->redraw();
    UpdateCropButton();
    CheckSavedState();
}

// The editor's part of a mouse move: x and y are the cursor's values on the axis under it.
void ZarPlot::editorMouseMove(const QPointF& pos, double x) {
    const int a = AxisUnderCursor(pos);
    double y = graph_->yValueAt(a, pos.y());
    const GraphData& g = graph_->data();
    if (LevelLineDrag) {
        y = CommonProc::ToNumber(GeneralFunctions::FormatByMagnitude(y));
        if (HoverMarker == 2) {
            const auto [min0, max0] = shownRange(g, 0);
            edit_.setYss(clampYss(y, a, min0, max0, PVStep));
            DrawYssLine();
        } else {
            const auto [min1, max1] = shownRange(g, 1);
            edit_.setUss(clampUss(y, a, min1, max1, COStep));
            DrawUssLine();
        }
        graph_->redraw();
        return;
    }
    if (TimeMarkerDrag) {
        const int n = edit_.points();
        int i = PointIndexAtTime(g.xOf(0), n, x);
        if (HoverMarker == 0)
            i = std::min(i, edit_.end() - 1);
        else
            i = std::max(i, edit_.start() + 1);
        if (i == LastDragIndex)
            return;
        LastDragIndex = i;
        if (HoverMarker == 0) {
            edit_.setStart(i);
            DrawStartMarker();
        } else {
            edit_.setEnd(i);
            DrawEndMarker();
        }
        graph_->redraw();
        return;
    }
    HoverMarker = static_cast<short>(MarkerUnderCursor(a, x, y));
    graph_->setCursor(HoverMarker == 0 || HoverMarker == 1   ? Qt::SizeHorCursor
                      : HoverMarker == 2 || HoverMarker == 3 ? Qt::SizeVerCursor
                                                             : Qt::ArrowCursor);
    // Dragging a marker never draws a zoom box.
    graph_->setZoomEnabled(HoverMarker < 0);
}

// ---------------------------------------------------------------------------------------------------------------
// Crop, undo and redo.

void ZarPlot::btnCropData_Click() {
    if (!edit_.canCrop())
        return;
    graph_->data().undoZoom();
    edit_.crop(graph_->data().mainTitle);
    showEditData();
    ResetEditView();
    setEditorButton(QStringLiteral("Undo"), true);
    setEditorButton(QStringLiteral("Redo"), false);
    UpdateCropButton();
}

void ZarPlot::btnGoBack_Click() {
    if (!edit_.undo())
        return;
    LoadHistoryEntry();
}

void ZarPlot::btnGoForward_Click() {
    if (!edit_.redo())
        return;
    LoadHistoryEntry();
}

void ZarPlot::LoadHistoryEntry() {
    showEditData();
    graph_->data().mainTitle = edit_.shown().title;
    ResetEditView();
    setEditorButton(QStringLiteral("Undo"), edit_.canUndo());
    setEditorButton(QStringLiteral("Redo"), edit_.canRedo());
    UpdateCropButton();
}

void ZarPlot::ResetEditView() {
    graph_->data().undoZoom();
    // The time axis over the data shown plus 1 % each side, the Y axes fitted, the steps of what is shown.
    ComputeEditSteps(false);
    AutoRescaleYAxes();
    ComputeEditSteps(true);
    DrawStartMarker();
    DrawEndMarker();
    graph_->redraw();
}

// ---------------------------------------------------------------------------------------------------------------
// Save, hand-back and closing.

namespace {
// True when both paths name the same file, however they are spelt.
bool sameFile(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}
} // namespace

bool ZarPlot::SaveBracketedData() {
    enterPendingLevel();
    const std::string input = designTools().DataFilePath;
    for (;;) {
        const QString path = opener_.chooseSavePath ? opener_.chooseSavePath() : QString();
        if (path.isEmpty())
            return true;
        if (input != "NoneSelected" && sameFile(path, qs(input))) {
            platform::MsgBox(QStringLiteral("The original input file may not be overwritten.\n\n"
                                            "Please choose a different file name."),
                             platform::MsgButtons::OK, platform::MsgIcon::None, QStringLiteral("Corvane"), this);
            continue;
        }
        const int err = textfile::writeAtomic(path.toStdString(), edit_.fileText());
        if (err != 0) {
            platform::MsgBox(qs(textfile::errorDescription(err)) +
                                 QStringLiteral("\nCannot save on the drive you have selected \n"
                                                "Make sure the drive is available before saving."),
                             platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QString(), this);
            return true;
        }
        const QFileInfo saved(path);
        EditFilePath = saved.absoluteFilePath().toStdString();
        EditFileTitle = saved.fileName().toStdString();
        if (opener_.updateRecentFiles)
            opener_.updateRecentFiles(EditFilePath);
        return false;
    }
}

void ZarPlot::btnSave_GE_Click() {
    if (SaveBracketedData())
        return;
    setEditorButton(QStringLiteral("Undo"), false);
    setEditorButton(QStringLiteral("Redo"), false);
    const bool wasCropped = edit_.cropped();
    edit_.markSaved();
    if (wasCropped)
        setWindowTitle(QStringLiteral("Corvane: Graphic Edit - [") + qs(EditFileTitle) + QStringLiteral("]"));
}

void ZarPlot::HandBackEditedData() {
    DesignToolsState& d = designTools();
    const auto rows = edit_.handBack();
    const int n = std::min<int>(static_cast<int>(rows.size()), d.RawData.rows);
    d.RawData.fill(0.0);
    for (int i = 1; i <= n; ++i)
        for (int c = 1; c <= 3; ++c)
            d.RawData(i, c) = rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(c - 1)];
    d.TimeColumn = 1;
    d.COColumn = 2;
    d.PVColumn = 3;
    d.NumDataCols = 3;
    d.NumDataRows = static_cast<short>(n);
    GraphicallyEdited = -1;
    NewData = -1;
}

bool ZarPlot::editorClosing(bool byUser) {
    if (!byUser || edit_.points() < 2)
        return false;
    auto handBack = [this] {
        HandBackEditedData();
        designTools().DataFilePath = EditFilePath;
        designTools().DataFileTitle = EditFileTitle;
    };
    if (edit_.saved()) {
        handBack();
        return true;
    }
    if (!edit_.altered())
        return false;
    const auto answer = platform::MsgBox(QStringLiteral("The data set has been altered since your last save.\n\n"
                                                        "Would you like to save these new changes?"),
                                         platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                                         QStringLiteral("Save Changes?"), this);
    if (answer != platform::MsgResult::Yes || SaveBracketedData())
        return false;
    handBack();
    return true;
}

} // namespace corvane::plot
