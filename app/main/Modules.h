#pragma once
// The module windows the program offers, registered with the launcher one by one.
namespace corvane {
class Launcher;
void registerModules(Launcher& launcher);
} // namespace corvane
