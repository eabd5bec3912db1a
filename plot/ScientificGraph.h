#pragma once
// The plot window's scientific graph: draws a GraphData (curves of X-Y points on stacked Y axes under a main
// title and subtitle lines, with bottom-title lines at the foot) and lets the user zoom with a dragged box.
// The code that uses the graph changes its data and calls refreshDisplay() (or replot()); the widget draws
// nothing on its own but for a zoom.
//
// Conventions of the drawing:
// - A title line splits at "|" into left, centre and right parts ("P||C": P left, C right; "|text|" centred); a
//   line without "|" is centred. An empty line takes no room.
// - An axis that shows no curve takes no room (when no axis shows one, all do); a title longer than its axis is
//   high is shortened with an ellipsis, and stacked axes lie a tick label's height apart.
// - An axis whose minimum is not below its maximum is drawn over its last valid range; a grid-line unit not above
//   0, or one that would give more than 1000 grid lines over the axis, gives automatic ticks.
// - Black backgrounds, white text and axes, grey grid lines; line types 0, 5 and 6 are 1, 2 and 3 pixels wide;
//   monochrome draws every curve in the text colour with a dash pattern of its own.
// - A zoom box within one axis area zooms X and that axis, which then fills the plot area until the zoom ends; a
//   box over several axis areas zooms each of them in place.
#include "GraphData.h"

#include <QColor>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QCustomPlot;
class QCPAbstractItem;
class QCPAxis;
class QCPAxisRect;
class QCPGraph;
class QCPLayoutGrid;
class QCPMarginGroup;
class QImage;
class QPrinter;
class QRect;

namespace corvane::plot {

class ScientificGraph : public QWidget {
    Q_OBJECT
  public:
    explicit ScientificGraph(QWidget* parent = nullptr);
    ~ScientificGraph() override;

    GraphData& data() { return data_; }
    const GraphData& data() const { return data_; }

    // Takes the data over when they were applied since, and has the graph repainted with the next paint
    // (several changes in a row paint once); returns true when it took them over.
    bool refreshDisplay();
    // Applies the data; the graph takes them over once the present event is done (several changes in a row are
    // taken over once), or earlier when something reads what is drawn.
    void redraw();
    // Applies the data, takes them over and paints at once.
    void replot();

    // Zooming by a dragged box (on by default).
    void setZoomEnabled(bool on);
    bool zoomEnabled() const { return zoomEnabled_; }
    // Zooms as a box dragged over the given widget rectangle would (false when the box lies over no axis).
    bool zoomToBox(const QRect& box);

    // ---- Value from pixel ----
    // The axis whose area holds the widget position; -1 outside every axis area.
    int axisAt(const QPointF& pos) const;
    // The X and Y values at a widget position on an axis as drawn now.
    double xValueAt(int axis, double px) const;
    double yValueAt(int axis, double py) const;
    // The widget rectangle of an axis's area as drawn now (empty when the axis is not drawn).
    QRect axisArea(int axis) const;

    // ---- Annotation marks ----
    // The mark drawn within `tolerance` pixels of a widget position (markers before line points, then the
    // lowest index); -1 when none is or the marks are hidden.
    int markAt(const QPointF& pos, double tolerance = 5.0) const;
    // Where a mark is drawn now (widget pixels); none for a mark of no kind or on an axis not drawn.
    std::optional<QPointF> markPixel(int index) const;
    // Applies the data and paints at once, before the present event is done (a dragged mark follows the mouse).
    void repaintNow();

    // ---- What is drawn now (for tests and the window's own checks) ----
    // The X and Y ranges drawn on an axis.
    double drawnMinX() const;
    double drawnMaxX() const;
    double drawnMinY(int axis) const;
    double drawnMaxY(int axis) const;
    // The axes drawn (the zoomed one alone while it fills the plot area).
    int drawnAxisCount() const;
    bool curveVisible(int subset) const;
    int curvePenWidth(int subset) const;
    // Title texts as drawn, row by row: the main title and subtitle lines, then the bottom lines top to bottom.
    QStringList drawnTitleRows() const;
    // The box each title text takes as laid out at the graph's present size, in the graph's coordinates.
    QList<QRect> drawnTitleBoxes() const;

    QCustomPlot* plot() const { return plot_; }

    // ---- Print and copy ----
    // Mode 1 puts an image of the graph at its screen size on the clipboard, 2 runs the printer set-up, 3 prints
    // one landscape page on the printer of the set-up (the default printer before any; see print()). The graph is drawn
    // black on white for the output and in its screen look again afterwards, whatever happened; a failure is
    // then reported in a message box (a cancelled set-up is no failure). Any other mode only switches there and
    // back.
    void PrintOrCopyGraph(int Mode, QWidget* owner = nullptr);
    // Black on white (on) or the screen look.
    void setOutputLook(bool on);
    bool outputLook() const { return outputLook_; }
    // The graph black on white at its screen size, as a copy puts it on the clipboard.
    QImage outputImage();
    // The band of the printed page that takes the graph: the whole printable width, 80 % of the printable
    // height from 15 % below the top (device pixels, rounded halves to even).
    static QRect printBand(double printableWidth, double printableHeight);
    // Prints the graph on one page of the printer in its band; the failure's description, empty on success.
    QString printTo(QPrinter& printer);
    // Prints the graph as one PDF page into the file the choice names, replacing the file only once the page
    // is whole; the failure's description (naming the file and the system's reason), empty on success.
    QString printToFile(const QPrinter& choice);
    // The print command: on a printer of its own that takes the set-up's choice, so every print starts from a
    // printer that is not active. To a file (or with no printer to print on) the print dialog comes every time,
    // with print to a PDF file chosen under a free name in the last print's folder; an existing file is replaced
    // only after the question, and a print to a file ends with a message naming the file (cancelled: nothing
    // printed, empty). The failure's description, empty on success.
    QString print(QWidget* owner = nullptr);
    // The choice of the printer set-up, kept for the rest of the run; nothing is printed on it.
    static QPrinter& graphPrinter();

  signals:
    // The graph went over to black on white for an output (on) or back to its screen look: its window follows.
    void outputLookChanged(bool on);
    // The user zoomed with a box.
    void zoomed();
    // The right mouse button went down on the graph.
    void rightClicked(const QPoint& globalPos);
    // The mouse moved over the graph to a widget position.
    void mouseMoved(const QPointF& pos);
    // A mouse button other than the right one went down or up on the graph.
    void mousePressed(const QPointF& pos);
    void mouseReleased(const QPointF& pos);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Structure {
        int subsets = 0;
        int axisCount = 0;
        int zoomAxis = -1;
        std::array<int, kGraphMaxAxes> perAxis{};
        // The axes that take room: those that show a curve (every axis when none does).
        std::array<bool, kGraphMaxAxes> drawn{};
        bool operator==(const Structure&) const = default;
    };
    Structure structureOf(const GraphData& d) const;
    void rebuild(const Structure& s);
    QColor backColor() const;
    QColor textColor() const;
    void rebuildTitles();
    void applyLook();
    void copyValues();
    void applyRanges();
    // The vertical lines and annotation marks, made anew from the data.
    void drawAnnotations();
    // The rectangle that draws an axis, null when that axis is not drawn.
    QCPAxisRect* rectOf(int axis) const;
    // Takes pending changes over before something reads what is drawn.
    void sync() const;
    // Room between two stacked axes: the height of a tick label and a little, so that the labels at the edges of
    // two neighbouring axes stand apart.
    void spaceAxes();
    // Each rotated axis title fitted to the height of its axis as laid out (on two lines, or else shortened), so
    // no two run into each other; and each axis's automatic ticks fitted to its height.
    void fitAxisTitles();
    // As many ticks on the axis as its length holds with their labels apart (automatic ones fewer, units labelled
    // on every n-th line); true when that changed.
    bool fitTickCount(QCPAxis& y);

    GraphData data_;
    QCustomPlot* plot_ = nullptr;
    QCPLayoutGrid* titles_ = nullptr;
    QCPLayoutGrid* axes_ = nullptr;
    QCPLayoutGrid* bottom_ = nullptr;
    QCPMarginGroup* margins_ = nullptr;
    std::vector<QCPAxisRect*> rects_; // by axis; null for an axis not drawn
    std::vector<QCPGraph*> graphs_;   // by subset; null for a subset not drawn
    std::vector<QCPAbstractItem*> annotationItems_;
    Structure built_;
    bool builtOnce_ = false;
    bool ticksRefitted_ = false; // a tick count changed after the ticks of the pass were made
    bool zoomEnabled_ = true;
    bool outputLook_ = false;
    bool refreshQueued_ = false;
    // The last ranges that could be drawn, kept for a range that cannot.
    double lastMinX_ = 0.0, lastMaxX_ = 1.0;
    std::array<double, kGraphMaxAxes> lastMinY_{}, lastMaxY_{};
    std::array<bool, kGraphMaxAxes> hadY_{};
    bool hadX_ = false;
    std::uint64_t drawnVersion_ = ~std::uint64_t{0};
    std::uint64_t copiedDataVersion_ = ~std::uint64_t{0};
};

} // namespace corvane::plot
