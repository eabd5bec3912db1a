#pragma once
// What the 2x2 process designer shows, without a window: the model texts of the selected tab (the transfer
// function, the coefficients of the differential equation and its input terms), the layout of a model panel by
// model form, and the keyboard chain of each tab. The texts and term rules are the single-loop designer's
// (DesignProcessModel.h) with the 2x2 dialog's differences as options.
#include "DesignProcessModel.h"
#include "MimoDesignModel.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace corvane::mimodesign {

// ---- Model displays ----
struct DisplayInput {
    int tab = 0;                            // selected tab of the dialog; 6 (zeros and spans) shows no model
    double formCode = 0;                    // the panel's stored model-form code
    int integratorEntry = 0;                // the integrator list's entry (-1: none selected)
    std::array<std::string, kBoxCount> box; // the panel's parameter boxes as they read now
};
struct ModelDisplay {
    // The Laplace fraction, the coefficients and the gain; empty (captions stay) for the schedules and tab 6.
    std::optional<procdesign::LaplaceTexts> laplace;
    // Visible terms, joined coefficients and input texts; present exactly when laplace is.
    std::optional<procdesign::TimeTerms> time;
    // Pictures of the highest, middle and lowest derivative and of the output term; empty when the integrator
    // list has no entry selected (the pictures stay) and for tab 6.
    std::optional<std::array<int, 4>> derivativePictures;
};
ModelDisplay modelDisplay(const DisplayInput& in);

// ---- Panel layouts ----
struct PanelLayout {
    bool equationPanel = false;                    // the panel's equation panel shown (every other one hidden)
    int unitsAnchor = 0;                           // the time-unit labels stand against this field's right edge
    bool scheduleGroup = false;                    // PV-basis boxes, their caption and lines, the level captions
    std::array<bool, 9> picture{};                 // parameter pictures shown
    std::array<bool, kBoxCount> field{};           // parameter boxes shown
    std::vector<std::pair<int, int>> pictureMoves; // (picture, onto the place of picture), in order
    std::vector<std::pair<int, int>> fieldMoves;   // (field, onto the place of field), in order
};
// The layout of a model form; empty for a code outside 0..3 (the panel keeps its last layout).
std::optional<PanelLayout> panelLayout(int form);

// ---- Keyboard chains ----
struct ChainItem {
    enum Kind { TypeList, Basis, Box, IntegratorList, RangeBox } kind;
    int index; // Basis: level 0..2; Box: parameter box; RangeBox: 3 x range + i (Range, i 0..2)
    bool operator==(const ChainItem&) const = default;
};
// The keyboard chain of a tab, in order (tab 6: the eighteen zeros-and-spans boxes).
std::vector<ChainItem> tabChain(int tab);

} // namespace corvane::mimodesign
