/*
 * Carries a schematic between the live widgets and the plain layout::Schematic. Controls are
 * recorded with add(), read() fills a copy of a base schematic, and apply() writes an arranged one
 * back. Control places come from the plan rather than from pixels, so fractions of a pixel survive
 * the round trip.
 */
#include "SchematicParts.h"

#include "SchematicBoard.h"

namespace corvane {

void SchematicParts::add(const std::string& name, QWidget* w, const TwRect& r) {
    plan_.add(w, r);
    parts_.emplace_back(name, w);
}

void SchematicParts::add(const std::string& name, QWidget* w) { add(name, w, kit::tw(w)); }

QWidget* SchematicParts::widget(const std::string& name) const {
    for (const auto& [n, w] : parts_)
        if (n == name)
            return w;
    return nullptr;
}

layout::Schematic SchematicParts::read(const SchematicBoard& board, layout::Schematic s) const {
    // at() is not const because it may record a control; add() has already recorded each of these,
    // so nothing is added here.
    auto& plan = const_cast<kit::TwPlan&>(plan_);
    for (const auto& [name, w] : parts_) {
        const TwRect& r = plan.at(w);
        s.boxes[name] = layout::Box{r.L, r.T, r.W, r.H};
    }
    for (auto& [name, seg] : s.lines)
        if (const BoardLine* l = board.findLine(QString::fromStdString(name)))
            seg = layout::Seg{l->X1, l->Y1, l->X2, l->Y2};
    const TwRect b = kit::tw(&board);
    s.board = layout::Box{b.L, b.T, b.W, b.H};
    const TwRect desk = kit::tw(board.parentWidget());
    s.deskW = desk.W;
    s.deskH = desk.H;
    // Emptied so that apply() changes only the visibility and dotting set after this read.
    s.visible.clear();
    s.dotted.clear();
    return s;
}

void SchematicParts::apply(const layout::Schematic& s, SchematicBoard& board) {
    placeTw(&board, TwRect{s.board.L, s.board.T, s.board.W, s.board.H});
    for (const auto& [name, w] : parts_) {
        // The schematic must hold a box for every recorded control.
        const layout::Box& r = s.boxes.at(name);
        plan_.at(w) = TwRect{r.L, r.T, r.W, r.H};
    }
    for (const auto& [name, seg] : s.lines) {
        BoardLine& l = board.line(QString::fromStdString(name));
        l.X1 = seg.X1;
        l.Y1 = seg.Y1;
        l.X2 = seg.X2;
        l.Y2 = seg.Y2;
    }
    for (const auto& [name, on] : s.visible) {
        const QString n = QString::fromStdString(name);
        // A board line takes precedence over a control of the same name; a name matching neither
        // is skipped.
        if (board.findLine(n))
            board.setLineVisible(n, on);
        else if (QWidget* w = widget(name))
            w->setVisible(on);
    }
    for (const auto& [name, on] : s.dotted)
        board.line(QString::fromStdString(name)).dotted = on;
    plan_.apply();
    // The line fields were written directly, so the repaint has to be requested here.
    board.update();
}

} // namespace corvane
