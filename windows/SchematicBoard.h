#pragma once
// The drawing board of a simulation window's schematic: a panel that draws the pipes and signal wires (lines given
// by their end points in twips, named as in the window's design) underneath the pictures, gauges, boxes and labels
// placed on it as child widgets.
#include <QColor>
#include <QString>
#include <QWidget>
#include <deque>

namespace corvane {

struct BoardLine {
    QString name;
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0; // twips, relative to the board
    bool visible = true;
    bool dashed = false; // signal wires
    bool dotted = false; // drawn dotted (dashed wins when both are set)
    QColor color{0, 0, 0};
    int widthPx = 2;
};

class SchematicBoard : public QWidget {
    Q_OBJECT
  public:
    explicit SchematicBoard(QWidget* parent = nullptr);

    // Adds a line (or returns the one of that name). The reference stays valid when more lines are added.
    BoardLine& addLine(const QString& name, double X1, double Y1, double X2, double Y2, bool dashed = false,
                       int widthPx = 2, const QColor& color = QColor(0, 0, 0));
    // The line of that name; a name that was never added is a programming error (checked).
    BoardLine& line(const QString& name);
    const BoardLine* findLine(const QString& name) const;
    void setLineVisible(const QString& name, bool on);
    // Adds a dotted line (the dashed ones are addLine's).
    BoardLine& addDottedLine(const QString& name, double X1, double Y1, double X2, double Y2, int widthPx = 1,
                             const QColor& color = QColor(0, 0, 0));
    const std::deque<BoardLine>& lines() const { return lines_; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    std::deque<BoardLine> lines_;
};

} // namespace corvane
