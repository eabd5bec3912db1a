#include "OwnModelSteps.h"

#include "CorvMimo.h"
#include "CorvRigDis.h"

namespace corvane::OwnModelSteps {

void StepColumn(ProcessStateRecord& ProcessState) { RIGDIST(ProcessState.data()); }

void StepTwoByTwo(ProcessStateRecord& ProcessState, short type1, short type2) {
    // The library takes its arguments by address.
    double t1 = type1;
    double t2 = type2;
    MIMO(ProcessState.data(), &t1, &t2);
}

} // namespace corvane::OwnModelSteps
