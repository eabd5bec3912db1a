#pragma once
// The heat exchanger case study (kind 3). A hot stream of fixed flow and temperature is mixed with a warm stream
// (the disturbance, which reaches the mixer through a lag and a dead time); the mixed stream runs through the hot
// side of a counter-current exchanger of four cells, cooled by a cooling flow that the controller sets through a
// valve lag; the hot stream leaving the last cell passes two mixing lags before its temperature is measured.
//
// Working copies used: COValue (u, cooling-flow demand in L/min), ManipulatedFlow1 (F, cooling flow), ProcessVariable1
// (PV, outlet temperature), Disturbance1 (D, warm liquid flow), AuxValue1 (mixed stream temperature), SimTime,
// IntegrationStep, NoiseSpan1. Temperatures in degrees Celsius, flows in L/min, time in s.
#include "Process.h"

#include <array>

namespace corvane::Process {

// Holdups and heat-exchange parameters.
inline constexpr double HotCellVolume = 750.0;            // each hot-side cell and each outlet lag
inline constexpr double ColdCellVolume = 150.0;           // each cold-side cell
inline constexpr double HotHeatFactor = 0.5;              // divisor of the exchanged heat on the hot side
inline constexpr double ColdHeatFactor = 1.0;             // divisor of the exchanged heat on the cold side
inline constexpr double TransferCoefficient = 40.0 / 7.0; // heat per cell per whole degree of difference
inline constexpr double HotFeedTemperature = 260.0;
inline constexpr double HotFeedFlow = 30.0;
inline constexpr double CoolantInletTemperature = 50.0; // the cooling flow enters at cell 4
inline constexpr double WarmFeedTemperature = 100.0;

// Store of the warm-flow dead time: slots 0-50, of which the ring uses the first DeadTimeLength.
inline constexpr int kDeadTimeSlots = 51;

// Module state of the heat exchanger; it lasts between calls.
struct HeatExchangerState {
    double DelayedInput = 10.0; // warm flow after its first-order lag
    std::array<double, kDeadTimeSlots> DeadTimeBuffer{};
    short DeadTimeLength = 15;
    short DeadTimeWriteIndex = 15;
    short DeadTimeReadIndex = 0;
    double MixedFlow = 40.0; // delayed warm flow + hot feed flow
    // Cells 1 to 4 at indices 0 to 3: hot cell 1 at the mixed-stream inlet, cold cell 4 at the coolant inlet.
    std::array<double, 4> HotCellTemperature{200.0, 180.0, 160.0, 140.0};
    std::array<double, 4> ColdCellTemperature{130.0, 110.0, 90.0, 70.0};
    double OutletLag1 = 140.0;
    double OutletLag2 = 140.0; // the measured temperature before noise
};

const HeatExchangerState& heatExchangerState();

// The model of kind 3: initialises when SimTime < 0, otherwise makes one step.
void HeatExchangerModel(WorkingCopies& w);
// The actuator, disturbance and set-point ranges of the heat exchanger.
void SetHeatExchangerRanges(WorkingCopies& w);

} // namespace corvane::Process
