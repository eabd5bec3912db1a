// Entry points of the model-fitting library. Each forwards to the one engine; nothing escapes as an exception.
#include "CorvTools.h"

#include "FitEngine.h"

namespace {
// The library's static state, made on the first call (its columns live on the heap) and released when the
// library is unloaded.
corvane::fitting::FitEngine& engine() {
    static corvane::fitting::FitEngine e;
    return e;
}
} // namespace

extern "C" {

void SETKMOD(double* Code) noexcept {
    try {
        engine().SETKMOD(Code);
    } catch (...) {
    }
}

void SETDATA(double* Data, double* N, double* /*Spare*/, double* TMin, double* TMax, double* COMin, double* COMax,
             double* PVMin, double* PVMax) noexcept {
    try {
        engine().SETDATA(Data, N, TMin, TMax, COMin, COMax, PVMin, PVMax);
    } catch (...) {
    }
}

void INITZAR(double* Fit) noexcept {
    try {
        engine().INITZAR(Fit);
    } catch (...) {
    }
}

void INITGUE(double* FitParams, double* Out, double* /*Reserved*/, double* Flag) noexcept {
    try {
        engine().INITGUE(FitParams, Out, Flag);
    } catch (...) {
        *Out = 1.0;
    }
}

void FITTING(double* FitParams, double* Status, double* Iteration, double* Done) noexcept {
    try {
        engine().FITTING(FitParams, Status, Iteration, Done);
    } catch (...) {
        *Status = 1.0;
        *Done = 1.0;
    }
}

void FINADEFI(double* FitParams, double* Out4, double* A, double* B) noexcept {
    try {
        engine().FINADEFI(FitParams, Out4, A, B);
    } catch (...) {
    }
}

void PLOTDATA(double* Data, double* FitParams) noexcept {
    try {
        engine().PLOTDATA(Data, FitParams);
    } catch (...) {
    }
}

} // extern "C"
