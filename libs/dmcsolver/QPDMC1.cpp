// The library's one entry point: converts the integral arguments that arrive as doubles, runs the dense
// quadratic-programming solver in mode 1, and hands the code and the active set back as doubles.
#include "Convert.h"
#include "CorvDMC.h"
#include "DenseQp.h"

#include <array>
#include <cstdint>

namespace {

using corvane::dmcsolver::DenseQp;
using corvane::dmcsolver::QpInput;

// Integer copies of the arguments, kept in static storage between calls (nothing is read across calls).
struct EntryState {
    std::int32_t Mode = 0, NVAR = 0, NCON = 0, NEQ = 0, LDA = 0, LDH = 0, NACT = 0, IERCD = 0;
    std::array<std::int32_t, CorvDMC_IactSize> IACT{};
};

EntryState& entryState() {
    static EntryState s;
    return s;
}

// The solver keeps its work arrays between calls, so a call of the same size allocates nothing.
DenseQp& solver() {
    static DenseQp qp;
    return qp;
}

// Truncation toward zero into a 32-bit integer. A missing argument, NaN, infinity or a value outside the
// 32-bit range gives 0 and marks the call refused.
std::int32_t fixArgument(const double* p, bool& refused) {
    if (p == nullptr) {
        refused = true;
        return 0;
    }
    const auto v = corvane::Fix<std::int32_t>(*p);
    if (!v) {
        refused = true;
        return 0;
    }
    return *v;
}

// Mode 1: checks the counts, solves, and writes DIAG, SOL and ALAMDA (NVAR values) and the active set into the
// integer copies. Returns the code for IERCD. Nothing is written to the arrays when the solve fails.
int solveProgram(EntryState& s, double* NVAR, double* NCON, double* NEQ, double* A, double* LDA, double* B, double* G,
                 double* H, double* LDH, double* DIAG, double* SOL, double* ALAMDA) {
    bool refused = false;
    s.NVAR = fixArgument(NVAR, refused);
    s.NCON = fixArgument(NCON, refused);
    s.NEQ = fixArgument(NEQ, refused);
    s.LDA = fixArgument(LDA, refused);
    s.LDH = fixArgument(LDH, refused);
    if (refused)
        return CorvDMC_BadArgument;
    if (s.NVAR < 1 || s.NVAR > CorvDMC_MaxVariables || s.NCON < 0 || s.NEQ < 0 || s.NEQ > s.NCON || s.LDA < s.NCON ||
        s.LDH < s.NVAR)
        return CorvDMC_BadArgument;
    if ((s.NCON > 0 && (A == nullptr || B == nullptr)) || G == nullptr || H == nullptr || DIAG == nullptr ||
        SOL == nullptr || ALAMDA == nullptr)
        return CorvDMC_BadArgument;

    QpInput in;
    in.nvar = s.NVAR;
    in.ncon = s.NCON;
    in.neq = s.NEQ;
    in.A = A;
    in.lda = s.LDA;
    in.b = B;
    in.g = G;
    in.H = H;
    in.ldh = s.LDH;
    DenseQp& qp = solver();
    const int code = qp.solve(in);
    if (code != CorvDMC_Solved)
        return code;

    const int nact = qp.activeCount(); // independent active rows: at most the variables in use, so <= 200
    *DIAG = qp.shift();
    for (int j = 0; j < s.NVAR; ++j) {
        SOL[j] = qp.solution()(j);
        ALAMDA[j] = j < nact ? qp.multiplier(j) : 0.0;
    }
    s.NACT = nact;
    for (int k = 0; k < nact; ++k)
        s.IACT[static_cast<std::size_t>(k)] = qp.activeRow(k) + 1; // 1-based row numbers
    return CorvDMC_Solved;
}

void writeBack(const EntryState& s, double* NACT, double* IACT, double* IERCD) {
    if (IERCD != nullptr)
        *IERCD = s.IERCD;
    if (NACT != nullptr)
        *NACT = s.NACT;
    if (IACT != nullptr)
        for (int k = 0; k < CorvDMC_IactSize; ++k)
            IACT[k] = s.IACT[static_cast<std::size_t>(k)];
}

} // namespace

extern "C" void QPDMC1(double* Mode, double* NVAR, double* NCON, double* NEQ, double* A, double* LDA, double* B,
                       double* G, double* H, double* LDH, double* DIAG, double* SOL, double* NACT, double* IACT,
                       double* ALAMDA, double* IERCD) noexcept {
    EntryState& s = entryState();
    try {
        bool refused = false;
        s.Mode = fixArgument(Mode, refused);
        s.IERCD = fixArgument(IERCD, refused);
        s.NACT = fixArgument(NACT, refused);
        for (int k = 0; k < CorvDMC_IactSize; ++k)
            s.IACT[static_cast<std::size_t>(k)] = fixArgument(IACT != nullptr ? IACT + k : nullptr, refused);

        // Mode 0 would switch a numerical kit's error printing and stopping off; this solver never prints or
        // stops, so failures always come back as a code and mode 0 has nothing left to do.
        if (refused) {
            s.IERCD = CorvDMC_BadArgument;
        } else if (s.Mode == 1) {
            s.IERCD = solveProgram(s, NVAR, NCON, NEQ, A, LDA, B, G, H, LDH, DIAG, SOL, ALAMDA);
            if (s.IERCD != CorvDMC_Solved)
                s.NACT = 0;
        }
    } catch (...) {
        // Out of memory while sizing the work arrays: nothing was written to the caller's arrays yet.
        s.IERCD = CorvDMC_Internal;
        s.NACT = 0;
    }
    writeBack(s, NACT, IACT, IERCD);
}
