#pragma once
// Records of the controllers and the custom-process models that live for the whole run.
#include "Checked.h"
#include "Record.h"

#include <array>

namespace corvane {

// One loop's controller settings and saved state, (1 To 20, 1 To 10).
using ControllerArray = Record<20, 10>;
// The single-loop custom process model, (1 To 45, 1 To 4).
using SisoModelRecord = Record<45, 4>;
// The 2x2 custom process model, (1 To 50, 1 To 8).
using MimoModelRecord = Record<50, 8>;
// A DMC sample history, (variable 1 To 2, age 1 To 1000; age 1 is the newest).
using DMCHistoryRecord = Record<2, 1000>;
// First-order-plus-dead-time gain, time constant and dead time of the four 2x2 channels, (1 To 4, 1 To 3).
using FOPDTArrayRecord = Record<4, 3>;

// The DMC step-response model of every channel of every process kind:
// (CO index 1..2, PV index 1..2, parameter 1..15, process kind 1..15).
class DMCParamTable {
  public:
    static constexpr int kCO = 2, kPV = 2, kParams = 15, kKinds = 15;

    double& operator()(int i, int j, int p, int k) { return values_[index(i, j, p, k)]; }
    double operator()(int i, int j, int p, int k) const { return values_[index(i, j, p, k)]; }
    bool operator==(const DMCParamTable& o) const { return values_ == o.values_; }

  private:
    static int index(int i, int j, int p, int k) {
        if constexpr (kChecked) {
            if (i < 1 || i > kCO || j < 1 || j > kPV || p < 1 || p > kParams || k < 1 || k > kKinds)
                checkedFailure("index out of bounds", "DMCParam", (i * 10 + j) * 100 + p, k);
        }
        return (i - 1) + kCO * ((j - 1) + kPV * ((p - 1) + kParams * (k - 1)));
    }
    std::array<double, kCO * kPV * kParams * kKinds> values_{};
};

// Parameter numbers of DMCParam.
namespace DMCP {
inline constexpr int FormCode = 1;
inline constexpr int Gain = 3;
inline constexpr int Tau1 = 4;
inline constexpr int Tau2 = 5;
inline constexpr int Tau3 = 6;
inline constexpr int DeadTime = 7;
inline constexpr int Lead = 8;
inline constexpr int NaturalPeriod = 9;
inline constexpr int Damping = 10;
inline constexpr int UnderdampedTau = 11;
inline constexpr int Integrator = 12;
inline constexpr int IntegrationStep = 13;
} // namespace DMCP

} // namespace corvane
