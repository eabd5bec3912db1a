#pragma once
// The module launcher: the one place where the program's windows find each other. Each module window is
// registered under its ModuleId with a factory; the launcher keeps at most one instance per id, creates it on
// first use, places and shows it, and discards it so that its next use starts fresh. Every window it creates is one
// the user works in: a click off its inputs takes the keys from its entry box (platform::clicksTakeTheKeys).
#include "FormGeometry.h"
#include "Twips.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

namespace corvane {

enum class ModuleId {
    GDT,
    HeatEx,
    PumpTank,
    CSTR,
    Furnace,
    Distillation,
    FourTanks,
    DAP,
    Mimo,      // the 2x2 custom process's model view
    MimoStrip, // and its strip-chart view; the two are launched and released together
    DesignTools,
    GraphicalIntFit, // the design tools' graphical integrating fit, shown modally over them
    Main,
};
inline constexpr int kModuleCount = static_cast<int>(ModuleId::Main) + 1;

class Launcher {
  public:
    // Constructs the window (every control), runs its Form_Load and returns it; the launcher owns it.
    using Factory = std::function<QWidget*()>;

    void registerWindow(ModuleId id, Factory factory);
    bool isRegistered(ModuleId id) const;

    // The window's instance, created and loaded on first use; null when no window is registered for id.
    QWidget* instance(ModuleId id);
    // The instance if there is one; never creates.
    QWidget* existing(ModuleId id) const;
    // Hides the instance and releases it; the next use creates a fresh one.
    void discard(ModuleId id);
    // A window's closing, from Unload Me or its close box: its unload steps run once (a second closing runs
    // none), then it is hidden and, when it is the module's instance, discarded.
    void unloadWindow(ModuleId id, QWidget& w, bool& unloaded, const std::function<void()>& unloadSteps);
    // Discards every simulation window except the one given (the 2x2 pair counts as one module). The main
    // window and the design tools are not simulation windows.
    void discardSimulationWindowsExcept(ModuleId keep);

    // Gives the window (created and loaded here on first use) its outer rectangle in twips and its window
    // state. A maximized window returns to the rectangle when restored.
    void place(ModuleId id, const TwRect& outerTw, FormState state);
    // Shows the window, not modally, and brings it forward.
    void show(ModuleId id);

    // Brings the main window back when a module window closes: loads it, centres it on the screen at
    // 10505 x 8041 twips (when maximized, as the geometry it returns to when restored), gives it the state,
    // shows it and clears DesignToolsActive. Nothing is shown once the program has ended.
    void showMain(FormState state = FormState::Normal);
    // The main window's rectangle at start and on return: 10505 x 8041 twips centred on the screen.
    static TwRect centredMainRect();

    // The main window's Custom Process popup (its public cmdCustomizeProcess.Click).
    void customizeProcessPopup();
    void setCustomizeProcessHandler(std::function<void()> handler);

    // Ends the program at once.
    void endProgram();
    bool programEnded() const { return ended_; }
    // Replaces what ending does (tests count the calls instead of leaving the event loop).
    void setEndProgramHandler(std::function<void()> handler);

    // Steps the main window's unload runs: releasing the windows and files other modules keep open.
    void addMainUnloadStep(std::function<void()> step);
    void runMainUnloadSteps();

    // Brings the program's current window forward (asked for by a second copy of the program).
    void raiseCurrentWindow();

    // Deletes every instance now and forgets every registration and handler.
    void reset();

  private:
    struct Entry {
        Factory factory;
        QPointer<QWidget> window;
    };
    Entry& entry(ModuleId id) { return entries_[static_cast<std::size_t>(id)]; }
    const Entry& entry(ModuleId id) const { return entries_[static_cast<std::size_t>(id)]; }

    std::array<Entry, kModuleCount> entries_{};
    std::function<void()> customizeProcess_;
    std::function<void()> endProgram_;
    std::vector<std::function<void()>> mainUnloadSteps_;
    ModuleId lastShown_ = ModuleId::Main;
    bool ended_ = false;
};

Launcher& launcher();

// True for the windows that run a simulation.
bool isSimulationWindow(ModuleId id);

} // namespace corvane
