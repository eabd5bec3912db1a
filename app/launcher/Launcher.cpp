/*
 * Holds the current window of each module and creates it on first demand through the factory
 * registered for its id. Placing and showing go through instance, which may build the window,
 * while existing only looks it up. Discarding empties the entry, so the next request builds a
 * fresh window. Ending the program sets a flag that keeps showMain from bringing the main window
 * back until reset.
 */
#include "Launcher.h"

#include "ClickFocus.h"
#include "Look.h"
#include "ProgramState.h"

#include <QApplication>
#include <QRect>

namespace corvane {

namespace {
constexpr double kMainWidthTw = 10505;
constexpr double kMainHeightTw = 8041;
} // namespace

Launcher& launcher() {
    static Launcher l;
    return l;
}

// Named by exclusion, so a newly added module id counts as a simulation window unless it is listed
// here.
bool isSimulationWindow(ModuleId id) {
    return id != ModuleId::Main && id != ModuleId::DesignTools && id != ModuleId::GraphicalIntFit;
}

void Launcher::registerWindow(ModuleId id, Factory factory) { entry(id).factory = std::move(factory); }

bool Launcher::isRegistered(ModuleId id) const { return static_cast<bool>(entry(id).factory); }

QWidget* Launcher::instance(ModuleId id) {
    Entry& e = entry(id);
    if (e.window)
        return e.window;
    if (!e.factory)
        return nullptr;
    // The entry stays empty until the factory returns, so a factory must not ask for the window of
    // its own id: that would run the factory again.
    e.window = e.factory();
    // A module window is one the user works in: a click off its inputs takes the keys from its entry box.
    if (e.window)
        platform::clicksTakeTheKeys(*e.window);
    return e.window;
}

QWidget* Launcher::existing(ModuleId id) const { return entry(id).window; }

void Launcher::discard(ModuleId id) {
    Entry& e = entry(id);
    QWidget* w = e.window;
    // Cleared before hiding, so code that runs during the hide no longer finds this window.
    // deleteLater leaves the object alive until control is back in the event loop, which lets a
    // window discard itself from its own handler.
    e.window = nullptr;
    if (!w)
        return;
    w->hide();
    w->deleteLater();
}

void Launcher::unloadWindow(ModuleId id, QWidget& w, bool& unloaded, const std::function<void()>& unloadSteps) {
    // The caller's flag keeps the steps from running a second time on a repeated close. They run
    // while the window is still registered and not yet hidden here.
    if (!unloaded) {
        unloadSteps();
        unloaded = true;
    }
    w.hide();
    // The entry may already hold a newer window for this id, which must survive the unloading of
    // the old one.
    if (existing(id) == &w)
        discard(id);
}

void Launcher::discardSimulationWindowsExcept(ModuleId keep) {
    // The two Mimo windows belong together: keeping either one keeps both.
    const bool keepPair = keep == ModuleId::Mimo || keep == ModuleId::MimoStrip;
    for (int i = 0; i < kModuleCount; ++i) {
        const auto id = static_cast<ModuleId>(i);
        if (!isSimulationWindow(id) || id == keep)
            continue;
        if (keepPair && (id == ModuleId::Mimo || id == ModuleId::MimoStrip))
            continue;
        discard(id);
    }
}

void Launcher::place(ModuleId id, const TwRect& outerTw, FormState state) {
    QWidget* w = instance(id);
    if (!w)
        return;
    // The rectangle goes in as the normal geometry first; a maximized window then keeps it for its restore.
    form::applyState(*w, FormState::Normal);
    form::setOuterRectTw(*w, outerTw);
    form::applyState(*w, state);
}

void Launcher::show(ModuleId id) {
    QWidget* w = instance(id);
    if (!w)
        return;
    w->show();
    w->raise();
    w->activateWindow();
    lastShown_ = id;
}

TwRect Launcher::centredMainRect() {
    // On a screen of 15360 by 11520 twips at the origin, the left edge is 7680 - 5253 = 2427 and
    // the top 5760 - 4021 = 1739.
    const TwRect screen = toTwRect(platform::ScreenGeometry());
    // 5253 and 4021 are half the window's width and height, rounded up.
    return TwRect{screen.L + screen.W / 2 - 5253, screen.T + screen.H / 2 - 4021, kMainWidthTw, kMainHeightTw};
}

void Launcher::showMain(FormState state) {
    if (ended_)
        return;
    QWidget* w = instance(ModuleId::Main);
    // ended_ is tested again because creating the window runs its factory, which may itself end
    // the program.
    if (!w || ended_)
        return;
    // The centred design size is the normal geometry in every state: a maximized main window returns to it
    // when restored, and the next module window placed from it takes a sensible height.
    form::applyState(*w, FormState::Normal);
    form::setOuterRectTw(*w, centredMainRect());
    form::applyState(*w, state);
    show(ModuleId::Main);
    shell().DesignToolsActive = false;
}

void Launcher::customizeProcessPopup() {
    if (customizeProcess_)
        customizeProcess_();
}

void Launcher::setCustomizeProcessHandler(std::function<void()> handler) { customizeProcess_ = std::move(handler); }

void Launcher::endProgram() {
    // Set before the handler runs, so a showMain call made during the shutdown does nothing. An
    // installed handler replaces the hiding and the exit below.
    ended_ = true;
    if (endProgram_) {
        endProgram_();
        return;
    }
    for (auto& e : entries_)
        if (e.window)
            e.window->hide();
    QCoreApplication::exit(0);
}

void Launcher::setEndProgramHandler(std::function<void()> handler) { endProgram_ = std::move(handler); }

void Launcher::addMainUnloadStep(std::function<void()> step) { mainUnloadSteps_.push_back(std::move(step)); }

void Launcher::runMainUnloadSteps() {
    // The steps run in the order they were added and stay in the list, so a second call repeats
    // them.
    for (const auto& step : mainUnloadSteps_)
        step();
}

void Launcher::raiseCurrentWindow() {
    QWidget* target = nullptr;
    // Qt counts a minimized window as visible, so one can be chosen here; the minimized bit alone
    // is cleared below, and a maximized window comes back maximized.
    if (QWidget* last = existing(lastShown_); last && last->isVisible())
        target = last;
    if (!target) {
        for (const auto& e : entries_) {
            if (e.window && e.window->isVisible()) {
                target = e.window;
                break;
            }
        }
    }
    if (!target)
        return;
    if (target->isMinimized())
        target->setWindowState(target->windowState() & ~Qt::WindowMinimized);
    target->show();
    target->raise();
    target->activateWindow();
}

void Launcher::reset() {
    for (auto& e : entries_) {
        // Deleted at once, not through deleteLater, so this must not be called from a handler of
        // one of these windows. The factories go too, and modules have to be registered again.
        delete e.window.data();
        e = Entry{};
    }
    customizeProcess_ = nullptr;
    endProgram_ = nullptr;
    mainUnloadSteps_.clear();
    lastShown_ = ModuleId::Main;
    ended_ = false;
}

} // namespace corvane
