#pragma once
// A schematic in twips while a window arranges it: boxes (pictures, buttons, boxes, labels) and lines by their
// design names, every value in floating point and kept unrounded. A window fills in the sizes and the places its
// controls have, a Qt-free arrangement moves them, and the window puts its controls where the result says.
#include <map>
#include <string>

namespace corvane::layout {

struct Box {
    double L = 0, T = 0, W = 0, H = 0;
    double right() const { return L + W; }
    double bottom() const { return T + H; }
    double midX() const { return L + W / 2; }
    double midY() const { return T + H / 2; }
};
struct Seg {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

struct Schematic {
    Box board;                   // picDrawingBoard
    double deskW = 0, deskH = 0; // picDrawingDesk
    std::map<std::string, Box> boxes;
    std::map<std::string, Seg> lines;
    // Visibility the arrangement sets (the others keep theirs), and lines it draws dotted (true) or solid.
    std::map<std::string, bool> visible;
    std::map<std::string, bool> dotted;

    Box& at(const std::string& name) { return boxes.at(name); }
    const Box& at(const std::string& name) const { return boxes.at(name); }
    Seg& line(const std::string& name) { return lines.at(name); }
};

// Top that centres b vertically on e; left that centres b over e.
inline double centredOnV(const Box& b, const Box& e) { return e.T + e.H / 2 - b.H / 2; }
inline double centredOverH(const Box& b, const Box& e) { return e.L + e.W / 2 - b.W / 2; }

} // namespace corvane::layout
