#pragma once
// The design tools' model codes 1 to 14 as the model picker shows them (a family box, the dead-time box and,
// for the integrating family, the data-shape option) and their equation pictures.
#include <optional>

namespace corvane::ModelCodes {

inline constexpr int kFirst = 1;
inline constexpr int kLast = 14;
// The picker's family boxes ProcessModel(0) to (5).
inline constexpr int kFamilies = 6;
inline constexpr int kIntegratingFamily = 5;

// Codes 13 and 14 are fitted graphically and never handed to the fitting library.
inline bool isGraphical(int code) { return code == 13 || code == 14; }
// The integrating forms: the second-order ones (3, 4) and the first-order ones (11, 12 and graphically 13, 14).
inline bool hasIntegrator(int code) { return code == 3 || code == 4 || (code >= 11 && code <= 14); }
inline bool isCode(int code) { return code >= kFirst && code <= kLast; }
// Codes 11 and 12 are the least-squares integrating forms, which have no multi-loop DMC tuning tab.
inline bool disablesDMCTab(int code) { return code == 11 || code == 12; }

// The equation picture of a code; nullopt for any other value.
std::optional<int> equationPicture(int code);

// How the picker shows a code: the family box checked, the dead-time box ("Force dead time to zero") checked,
// and for the integrating family whether the data start at steady state (false: two periods of constant CO).
struct PickerBoxes {
    int family = -1;
    bool deadTimeForcedZero = false;
    bool steadyState = true;
};
std::optional<PickerBoxes> pickerBoxes(int code);

// The code of the picker's boxes: the family, the dead-time box and (integrating family only) the option.
// 0 when no family is checked (family -1).
int codeOf(int family, bool deadTimeForcedZero, bool steadyState);

} // namespace corvane::ModelCodes
