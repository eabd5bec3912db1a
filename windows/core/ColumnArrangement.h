#pragma once
// The distillation column's schematic arranged from its elements' sizes: every picture panel, label, box, button and
// line placed relative to the column picture (which keeps its place) and to one another, in a fixed order of rules,
// positions unrounded and nothing clamped. Elements of the two-controller and the DMC display are both placed.
#include <map>
#include <string>

namespace corvane {

struct SchematicBox {
    double L = 0, T = 0, W = 0, H = 0;
    double R() const { return L + W; }
    double B() const { return T + H; }
    double cx() const { return L + W / 2; }
};
struct SchematicLine {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

struct SchematicPlaces {
    std::map<std::string, SchematicBox> boxes; // by objectName; sizes in, places out
    std::map<std::string, SchematicLine> lines;
    double boardW = 0;
};

// Arranges the column's board: `in` holds every element's size (and the column picture's place, "imgDistill");
// deskW is the width of the desk the board sits in (the board is never wider).
SchematicPlaces arrangeColumn(SchematicPlaces in, double deskW);

// The elements the arrangement places (boxes) and sets (lines), for the window that builds them.
const char* const* columnBoxNames();
const char* const* columnLineNames();

} // namespace corvane
