#pragma once
// The block diagram of the 2x2 process's model view as places in twips on its drawing board: two loop rows
// (loop 1 above, loop 2 mirrored below), the six model blocks, the cross-coupling wires, the DMC block that
// can replace both controllers, the entry boxes, the equation-panel column and the slider panels. Every place
// follows from the elements' sizes and the places set before it; the feedback rails stay at y 195 and 5600.
// Qt-free: the window applies the places to its controls and lines.
#include <map>
#include <string>

namespace corvane::mimodiagram {

struct Box {
    double L = 0, T = 0, W = 0, H = 0;
    double right() const { return L + W; }
    double bottom() const { return T + H; }
    double midX() const { return L + W / 2; }
    double midY() const { return T + H / 2; }
};
struct Wire {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool dotted = false;
};
struct Diagram {
    std::map<std::string, Box> boxes;
    std::map<std::string, Wire> wires;
};

// The elements and their design sizes (pictures at 15 twips per pixel), by the names of the window's controls.
std::map<std::string, Box> designSizes();
// The places for the elements' sizes (each element's W and H; a missing element takes its design size) with the
// board at (boardLeft, boardTop) in its container.
Diagram arrange(const std::map<std::string, Box>& sizes, double boardLeft = 0, double boardTop = 0);

} // namespace corvane::mimodiagram
