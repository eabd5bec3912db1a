#pragma once
// The named controls of a schematic whose arrangement is computed Qt-free (windows/core): each control under its
// design name with its place in the window's plan. Reads the schematic as the controls and board lines stand now,
// and puts them where an arrangement left them.
#include "SchematicKit.h"
#include "SchematicLayout.h"

#include <string>
#include <utility>
#include <vector>

namespace corvane {

class SchematicBoard;

class SchematicParts {
  public:
    // Records a control under its name at its place (the plan keeps the unrounded place).
    void add(const std::string& name, QWidget* w, const TwRect& r);
    // Records a control at the place it has now.
    void add(const std::string& name, QWidget* w);
    kit::TwPlan& plan() { return plan_; }
    const kit::TwPlan& plan() const { return plan_; }
    QWidget* widget(const std::string& name) const;

    // The schematic of `base` (its lines and any boxes not recorded here) with every recorded control's place, the
    // board's lines, the board and the desk as they stand.
    layout::Schematic read(const SchematicBoard& board, layout::Schematic base) const;
    // Every recorded control and board line where `s` puts it; the visibility and dotted style it sets.
    void apply(const layout::Schematic& s, SchematicBoard& board);

  private:
    kit::TwPlan plan_;
    std::vector<std::pair<std::string, QWidget*>> parts_;
};

} // namespace corvane
