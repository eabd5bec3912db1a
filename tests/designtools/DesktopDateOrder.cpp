// Prints the order in which the import reads the slash dates a file leaves open on the desktop this process was
// started on ("day first" or "month first"). The desktop's locale is read from LANG, LC_TIME, LC_ALL and the others
// once, when a process first asks for it: the import tests start this program under the settings they try.
#include "DataImportBoxes.h"

#include <cstdio>

int main() {
    const bool dayFirst =
        corvane::StringProcessor::userNumberLocale().dates == corvane::StringProcessor::DateOrder::DayFirst;
    std::puts(dayFirst ? "day first" : "month first");
    return 0;
}
