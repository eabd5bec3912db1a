#pragma once
// The labelling window's grid on the screen: shows the cells of a LabelGrid (each number by magnitude,
// the times of the "Time" column with the decimals that tell its rows apart; centred), its current cell and highlighted
// selection, and passes keys, mouse and focus to its window. Column widths are in twips; rows are 240 twips high.
#include "LabelGrid.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <functional>
#include <optional>
#include <vector>

namespace corvane {

class LabelGridModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit LabelGridModel(labelgrid::LabelGrid& grid, QObject* parent = nullptr)
        : QAbstractTableModel(parent), g_(grid) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The grid changed size or contents.
    void reload();
    // Only the selection or the current cell changed.
    void repaintAll();

  private:
    // The text of a cell: the times of the "Time" column with the decimals that tell its rows apart.
    QString cellText(int r, int c) const;

    labelgrid::LabelGrid& g_;
    // The decimals of the time column, worked out once per content and column.
    mutable int decimalsColumn_ = -1;
    mutable std::optional<int> decimals_;
};

class LabelGridView final : public QTableView {
    Q_OBJECT
  public:
    static constexpr double kRowHeightTw = 240;

    LabelGridView(labelgrid::LabelGrid& grid, QWidget* parent = nullptr);

    // Shows the grid's contents, widths and cursor again.
    void refresh();
    // Shows the cursor (current cell and selection) again.
    void showCursor();
    void setColumnWidthsTw(const std::vector<double>& widths);
    double colWidthTw(int c) const;
    double rowHeightTw(int) const { return kRowHeightTw; }
    // Left position of column c inside the grid, in twips (the widths of the columns before it).
    double colPosTw(int c) const;
    int LeftCol() const;
    int TopRow() const;

    // The window's handlers of the grid's events.
    std::function<void(int& KeyCode, int Shift)> KeyDown;
    std::function<void(int Button, float X, float Y)> MouseDown;
    std::function<void(int Button, float X, float Y)> MouseMove;
    std::function<void(int Button, const QPoint& globalPos)> MouseUp;
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    // False while a press must not move the current cell (an edit that was refused keeps its cell).
    std::function<bool()> PressAllowed;

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  private:
    labelgrid::LabelGrid& g_;
    LabelGridModel* model_;
    std::vector<double> widthsTw_;
    bool settingCurrent_ = false;
};

} // namespace corvane
