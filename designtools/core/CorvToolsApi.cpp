/*
 * Keeps one table of the fitting library's entry points for the whole program, filled from the
 * linked library on first use and replaced only as a whole.
 */
#include "CorvToolsApi.h"

#include "ModuleResets.h"

namespace corvane {

namespace {
// Declared ahead because current() registers it and it calls current() in turn.
void resetTable();
CorvToolsApi& current() {
    static CorvToolsApi api = linkedCorvTools();
    // A fresh start puts the linked library's table back.
    [[maybe_unused]] static const bool registered = registerModuleReset(&resetTable);
    return api;
}
void resetTable() { current() = linkedCorvTools(); }
} // namespace

CorvToolsApi linkedCorvTools() {
    return {&::SETKMOD, &::SETDATA, &::INITZAR, &::INITGUE, &::FITTING, &::FINADEFI, &::PLOTDATA};
}

const CorvToolsApi& corvTools() { return current(); }

void setCorvTools(const CorvToolsApi& api) { current() = api.complete() ? api : linkedCorvTools(); }

} // namespace corvane
