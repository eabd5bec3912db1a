#pragma once
// The controller design dialog's designed geometry in twips. The arrangements of the controller types work
// from these sizes: the narrow arrangements measure 5095 x 7390 twips, the two with the model tabs 9470 x 7390.
#include "Resources.h"
#include "Twips.h"

#include <array>

namespace corvane::design::geometry {

inline constexpr TwRect kPnlPID{-60, 0, 5115, 6495};
inline constexpr TwRect kFrmAdaptivePID{105, 1850, 4920, 3970};
inline constexpr double kModeFrameLeft = 270;
inline constexpr double kModeFrameWidth = 4560;
inline constexpr double kAlarmHeight = 600;
inline constexpr double kNarrowExtra = 175;  // dialog width = adaptive frame width + 175 ...
inline constexpr double kWideExtra = 4550;   // ... or + 4550 with the model tabs
inline constexpr double kHeightExtra = 6790; // dialog height = alarm frame height + 6790
inline constexpr double kNarrowWidth = 4920 + kNarrowExtra;
inline constexpr double kDialogHeight = kAlarmHeight + kHeightExtra;

inline constexpr double kBoxLeft = 2940; // sample time, set point and bias boxes
inline constexpr double kBoxWidth = 720;
inline constexpr double kBoxHeight = 288;
inline constexpr double kButtonWidth = 1500;
inline constexpr double kButtonHeight = 450;

inline constexpr double kDigitalWidth = 4350;
inline constexpr double kDigitalHeight = 3465;
inline constexpr double kDMCWidth = 4935;
inline constexpr double kDMCHeight = 4515;

// The model tabs. Positions inside a tab are given from the tab control's top left corner; a page starts
// below the tab strip, kPageOffset further in.
inline constexpr double kTabLeft = 5100;
inline constexpr double kTabTop = 15;
// 75 twips narrower than the designed 4290, so that the strip's right border ends inside the dialog's client
// area (the dialog is 9470 twips wide outside, 9350 inside; 5100 + 4290 ran 3 px past it).
inline constexpr double kTabWidth = 4215;
inline constexpr TwRect kPageOffset{45, 345, 0, 0};
inline constexpr TwRect kEntryPanel{240, 480, 3840, 2625};
inline constexpr TwRect kViewFrame{240, 3330, 3840, 2745};
inline constexpr TwRect toPage(const TwRect& r) { return TwRect{r.L - kPageOffset.L, r.T - kPageOffset.T, r.W, r.H}; }

// Rows of a model-entry panel from its top: static switch, then gain, first lag, second lag, lead, dead time
// and the hidden third lag.
inline constexpr double kStaticSwitchTop = 300;
inline constexpr std::array<double, 6> kRowTops{660, 1020, 1380, 1740, 2100, 2460};
inline constexpr double kRowShift = 340; // the rows close up where the static switch stood
inline constexpr double kRowCaptionWidth = 2070;
// The boxes stand clear of the longest row captions ("Second Time Constant"), their unit labels after them up
// to the panel's edge.
inline constexpr double kModelBoxLeft = 2340;
inline constexpr double kModelBoxWidth = 660;
inline constexpr double kUnitLeft = kModelBoxLeft + kModelBoxWidth + 60;
inline constexpr double kNoteLeft = 105;
inline constexpr double kNoteTop = 1020;
inline constexpr double kNoteWidth = 3630;
inline constexpr double kNoteHeight = 1380;

// The fraction bars of the model views.
inline constexpr double kGeneralBarLeft = 630;
inline constexpr double kGeneralBarWidth = 2820;

// The dialog's left edge moves by this much when the model tabs come or go, so that it stays centred.
inline constexpr double kWideShift = 2188;

// Pictures (resource numbers). Model rows' captions: gain, first lag, second lag, lead, dead time.
inline constexpr int kRowCaptions[2][5] = {{3505, 3506, 3507, 3509, 3510}, {3511, 3512, 3513, 3515, 3516}};
// Symbols of the general model form, in the same order.
inline constexpr int kGeneralSymbols[2][5] = {{3517, 3518, 3519, 3521, 3522}, {3523, 3524, 3525, 3527, 3528}};
inline constexpr int kGainSymbol = 1067;              // Kc
inline constexpr int kResetSymbol = 1065;             // tau I
inline constexpr int kDerivativeSymbol = 1066;        // tau D
inline constexpr int kLambdaSymbol[2] = {1510, 1511}; // one loop, two loops (squared)
inline constexpr int kGammaSymbol[2] = {1512, 1513};
inline constexpr int kHelpPicture = 3628;
inline constexpr int kWindowIcon = platform::kProgramIcon;

} // namespace corvane::design::geometry
