#pragma once
// The graphical data editor's data, kept apart from its window: the measured rows (time, PV, CO) as read once
// from the grid, the crop history as row ranges into them, the two markers and the two steady-state levels of
// the data shown, and the bracketed data file built from them. Every value is a double as read; the graph's
// single-precision copy is only for drawing.
//
// The data shown at history entry k are the rows first..last of that entry, except that point 0 shows the
// entry's Yss and Uss as its PV and CO (its time is the row's). Entry 0 is the data as set up or as last saved;
// entries 1 to kMaxCrops are crops, each a row range inside the entry below it.
#include <array>
#include <string>
#include <vector>

namespace corvane::plot {

inline constexpr int kMaxCrops = 50;

struct EditRow {
    double time = 0.0;
    double pv = 0.0;
    double co = 0.0;
};

// Index of the point whose time is nearest to t: t at or before the first time gives 0, at or after the last the
// last index, half-way between two points the earlier one. -1 for no points. Times are compared in double, so
// time stamps of 1e9 s and more keep their seconds.
int PointIndexAtTime(const double* times, int n, double t);

// Where a dragged level line goes with the cursor's value y. axisUnder: 0 the PV (upper) axis, 1 the CO axis.
// The Yss line follows the cursor inside the PV range [min0, max0]; over the CO axis it goes one step above
// the PV range's bottom, above the range one step below its top. The Uss line alike inside the CO range:
// over the PV axis, or at or above the range's top, one step below the top; at or below the bottom one step
// above it.
double clampYss(double y, int axisUnder, double min0, double max0, double pvStep);
double clampUss(double y, int axisUnder, double min1, double max1, double coStep);

class GraphicEdit {
  public:
    struct Entry {
        int first = 0;
        int last = 0;
        std::string title;
        double yss = 0.0;
        double uss = 0.0;
    };

    // Starts afresh on the rows: entry 0 is all of them with the first row's PV and CO as levels, the markers
    // at the ends.
    void setUp(std::vector<EditRow> rows, const std::string& title);

    const std::vector<EditRow>& rows() const { return rows_; }

    // ---- The data shown ----
    int points() const;
    double time(int i) const;
    double pv(int i) const;
    double co(int i) const;
    const Entry& shown() const { return history_[static_cast<std::size_t>(pos_)]; }
    const Entry& entry(int k) const { return history_[static_cast<std::size_t>(k)]; }
    int historyPos() const { return pos_; }
    int historyTop() const { return top_; }

    // ---- Markers and levels ----
    int start() const { return bracket_[0]; }
    int end() const { return bracket_[1]; }
    // Moves the start marker to point i, at most one point before the end marker, and sets Yss and Uss to
    // that point's PV and CO.
    void setStart(int i);
    // Moves the end marker to point i, at least one point after the start marker.
    void setEnd(int i);
    double yss() const { return yss_; }
    double uss() const { return uss_; }
    void setYss(double v) { yss_ = v; }
    void setUss(double v) { uss_ = v; }

    // ---- Crop, undo, redo ----
    // A crop is offered when the markers do not span the data shown or the levels differ (in single precision)
    // from the first point, and while fewer than kMaxCrops crops are stacked below the entry shown.
    bool canCrop() const;
    bool canUndo() const { return pos_ > 0; }
    bool canRedo() const { return pos_ < top_; }
    // Replaces the data shown by the bracket (newer entries are dropped); the title is the graph's. The markers
    // go to the ends; the levels stay. False, with nothing changed, when no crop is offered.
    bool crop(const std::string& title);
    // Shows the entry below (above) the one shown, the markers at its ends and its levels.
    bool undo();
    bool redo();
    bool cropped() const { return cropped_; }

    // ---- Save ----
    // The rows a saved file holds: after a crop since the set-up or the last save, the whole data shown;
    // otherwise the points between the markers.
    std::pair<int, int> savedRows() const;
    // The bracketed data file: the header, the first row with its time and the levels Uss and Yss, then time,
    // CO and PV of every further row, TAB-separated, each line ended by CR LF, 8-bit text.
    std::string fileText() const;
    // After a save: the entry shown becomes entry 0 and the only one; saved() holds until a marker or a level
    // moves.
    void markSaved();
    bool saved() const { return saved_; }
    // Clears saved() unless the markers span the data shown and the levels equal (in single precision) those of
    // the newest entry.
    void checkSavedState();
    // True when the data shown or the levels differ from entry 0: its levels against the first point
    // (single precision), or its marker ends against the markers.
    bool altered() const;

    // ---- Hand-back ----
    // The points between the markers as time, CO, PV, the first with the levels Uss and Yss.
    std::vector<std::array<double, 3>> handBack() const;

  private:
    void show(int k);

    std::vector<EditRow> rows_;
    std::array<Entry, kMaxCrops + 1> history_{};
    int pos_ = 0;
    int top_ = 0;
    std::array<int, 2> bracket_{};
    double yss_ = 0.0;
    double uss_ = 0.0;
    bool cropped_ = false;
    bool saved_ = false;
};

} // namespace corvane::plot
