// The two simulation libraries each carry their own copy of the signal and noise code. Loaded side by side into
// the program's global symbol scope (as when the program links them), neither may bind to the other's copy:
// draws in one library never advance the other's generator.
#include "CorvMimo.h"
#include "CorvRigDis.h"
#include "LibraryRecords.h"
#include "PrivateLibrary.h"
#include "TestSupport.h"

#include <QFile>
#include <QUuid>
#include <array>
#include <cmath>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A private copy of a built library opened into the global scope (RTLD_GLOBAL), where exported symbols of one
// library would interpose on another's calls.
class GlobalLibrary {
  public:
    explicit GlobalLibrary(const QString& builtPath) {
        copyPath_ = corvane::test::tempDir() + QStringLiteral("/glib-") + QUuid::createUuid().toString(QUuid::Id128) +
                    QStringLiteral(".so");
        if (QFile::copy(builtPath, copyPath_))
            handle_ = ::dlopen(QFile::encodeName(copyPath_).constData(), RTLD_GLOBAL | RTLD_NOW);
    }
    ~GlobalLibrary() {
        if (handle_)
            ::dlclose(handle_);
        QFile::remove(copyPath_);
    }
    GlobalLibrary(const GlobalLibrary&) = delete;
    GlobalLibrary& operator=(const GlobalLibrary&) = delete;
    bool loaded() const { return handle_ != nullptr; }
    template <typename Fn> Fn* symbol(const char* name) const {
        return handle_ ? reinterpret_cast<Fn*>(::dlsym(handle_, name)) : nullptr;
    }

  private:
    void* handle_ = nullptr;
    QString copyPath_;
};

// Element numbers of the process state record.
enum : int {
    SimTime = 2,
    SampleTime = 3,
    IntegrationStep = 4,
    NoiseSpan1 = 10,
    PV1 = 13,
    D1Min = 22,
    D1Max = 23,
    SP1Max = 25,
    NoiseSpan2 = 30,
    PV2 = 33,
    SP2Max = 45,
};

// A two-by-two model whose channels have no gain: PV is its start value 50 plus the noise.
std::array<double, 400> quietMimoModel() {
    std::array<double, 400> m{};
    auto at = [&m](int row, int col) -> double& { return m[static_cast<std::size_t>((row - 1) + 50 * (col - 1))]; };
    for (int col = 1; col <= 3; ++col)
        for (int base : {8, 11}) {
            at(base, col) = 0;
            at(base + 1, col) = 100;
            at(base + 2, col) = 50;
        }
    for (int c = 1; c <= 6; ++c)
        at(16, c) = 1; // T1 of level 1
    return m;
}

std::array<double, 70> columnRecord(double noiseSpan) {
    std::array<double, 70> ps{};
    ps[0] = 6;
    ps[SampleTime] = 1;
    ps[IntegrationStep] = 1;
    ps[D1Min] = 400;
    ps[D1Max] = 800;
    ps[SP1Max] = 100;
    ps[SP2Max] = 100;
    ps[NoiseSpan1] = ps[NoiseSpan2] = noiseSpan;
    return ps;
}

} // namespace

TEST(SeparateCopies, OnlyTheEntryPointsAreExported) {
    GlobalLibrary mimo(QStringLiteral(CORVMIMO_PATH)), column(QStringLiteral(CORVRIGDIS_PATH));
    ASSERT_TRUE(mimo.loaded() && column.loaded());
    for (const char* name : {"SETMIMO", "GETMIMO", "SETSIGNM", "MIMO"})
        EXPECT_NE(mimo.symbol<void>(name), nullptr) << name;
    for (const char* name : {"RIGDIST", "SETSIGN2"})
        EXPECT_NE(column.symbol<void>(name), nullptr) << name;
    // The shared code stays inside each library, so no call of one can bind to the other's copy.
    for (const char* name :
         {"_ZN7corvane14LibrarySignals11UniformDrawERNS0_11RandomStateEi",
          "_ZN7corvane14LibrarySignals10NormalDrawERNS0_11RandomStateEi",
          "_ZN7corvane14LibrarySignals9SetSignalERNS0_9SignalDefERKNS0_9SignalRowERKNS0_13RowConversionE",
          "_ZN7corvane14LibrarySignals9RunSignalERNS0_9SignalDefERddddNS0_8RampRuleERNS0_11RandomStateE"}) {
        EXPECT_EQ(mimo.symbol<void>(name), nullptr) << name;
        EXPECT_EQ(column.symbol<void>(name), nullptr) << name;
    }
}

TEST(SeparateCopies, DrawsInOneLibraryDoNotAdvanceTheOther) {
    // Both libraries in the global scope, stepped in turn with noise. Each must see the generator's own sequence
    // from its start (first normal draws -0.286113 and 1.009662, then the same continuation in both), which a
    // shared generator would split between them.
    GlobalLibrary mimoLib(QStringLiteral(CORVMIMO_PATH)), columnLib(QStringLiteral(CORVRIGDIS_PATH));
    ASSERT_TRUE(mimoLib.loaded() && columnLib.loaded());
    auto* setmimo = mimoLib.symbol<decltype(SETMIMO)>("SETMIMO");
    auto* mimo = mimoLib.symbol<decltype(MIMO)>("MIMO");
    auto* rigdist = columnLib.symbol<decltype(RIGDIST)>("RIGDIST");
    // A column without noise, in a copy of its own, gives the noise-free compositions.
    corvane::test::PrivateLibrary quietLib(QStringLiteral(CORVRIGDIS_PATH));
    auto* quietRigdist = quietLib.symbol<decltype(RIGDIST)>("RIGDIST");
    ASSERT_TRUE(setmimo && mimo && rigdist && quietRigdist);

    std::array<double, 400> model = quietMimoModel();
    std::array<double, 70> mps{};
    mps[SampleTime] = 1;
    mps[IntegrationStep] = 1;
    mps[NoiseSpan1] = mps[NoiseSpan2] = 10;
    double type = 0;
    setmimo(model.data());
    mimo(mps.data(), &type, &type); // time 0: initialise

    std::array<double, 70> noisy = columnRecord(1), quiet = columnRecord(0);
    rigdist(noisy.data());
    quietRigdist(quiet.data());

    // PV noise: MIMO adds g x span x 5 / 250 (span 10: 0.2 g per cent), the column g x span x 50 / 5000 of a
    // mole fraction (span 1: g per cent). Tolerance 1e-9: only the rounding of these sums.
    for (int step = 1; step <= 20; ++step) {
        SCOPED_TRACE(step);
        mimo(mps.data(), &type, &type);
        const double gm1 = (mps[PV1] - 50.0) / 0.2, gm2 = (mps[PV2] - 50.0) / 0.2;
        rigdist(noisy.data());
        quietRigdist(quiet.data());
        const double gc1 = noisy[PV1] - quiet[PV1], gc2 = noisy[PV2] - quiet[PV2];
        if (step == 1) {
            EXPECT_NEAR(gm1, -0.286113, 1e-6); // the published draws, rounded to six places
            EXPECT_NEAR(gm2, 1.009662, 1e-6);
        }
        // The measured compositions are clamped to [0, 100] per cent; compare only where no clamp acted.
        if (noisy[PV1] < 100.0) {
            EXPECT_NEAR(gc1, gm1, 1e-9);
        }
        if (noisy[PV2] > 0.0) {
            EXPECT_NEAR(gc2, gm2, 1e-9);
        }
    }
}
