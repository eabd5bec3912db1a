#pragma once
// The design tools reach the model-fitting library only through this table of its seven entry points. The
// program uses the linked library's table; tests put a recording or scripted table in its place, or the
// entry points of a private copy of the library.
#include "CorvTools.h"

namespace corvane {

struct CorvToolsApi {
    decltype(&::SETKMOD) SETKMOD = nullptr;
    decltype(&::SETDATA) SETDATA = nullptr;
    decltype(&::INITZAR) INITZAR = nullptr;
    decltype(&::INITGUE) INITGUE = nullptr;
    decltype(&::FITTING) FITTING = nullptr;
    decltype(&::FINADEFI) FINADEFI = nullptr;
    decltype(&::PLOTDATA) PLOTDATA = nullptr;
    bool complete() const { return SETKMOD && SETDATA && INITZAR && INITGUE && FITTING && FINADEFI && PLOTDATA; }
};

// The entry points of the library linked into the program.
CorvToolsApi linkedCorvTools();

// The table the design tools call: the linked library's until a test sets another.
const CorvToolsApi& corvTools();
// Replaces the table (an incomplete table puts the linked library's back).
void setCorvTools(const CorvToolsApi& api);

} // namespace corvane
