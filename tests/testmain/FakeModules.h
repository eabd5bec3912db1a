#pragma once
// Stand-ins for module windows: each records its load and its show in a shared log, with what it saw of the
// program then, so that tests can check the order of a launch.
#include "Help.h"
#include "Launcher.h"
#include "ProgramState.h"
#include "SingleInstance.h"
#include "TestSupport.h"
#include "frmFacade.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QString>
#include <QStringList>

namespace corvane::test {

struct LaunchLog {
    QStringList events;
};

class FakeModule : public QMainWindow {
  public:
    FakeModule(QString name, LaunchLog& log) : name_(std::move(name)), log_(log) {
        setObjectName(QStringLiteral("fake") + name_);
    }
    void Form_Load() {
        // The jacketed reactor's load picks its mode from CascadeMode, as the real window does.
        if (name_ == QLatin1String("CSTR"))
            run().ProcessState.element(PS::ProcessKind) = shell().CascadeMode ? 5 : 4;
        log_.events << QStringLiteral("load ") + name_ + mainState();
    }

  protected:
    void showEvent(QShowEvent* e) override {
        QMainWindow::showEvent(e);
        log_.events << QStringLiteral("show ") + name_ + mainState();
    }

  private:
    // Whether the main window was still loaded at that moment.
    static QString mainState() {
        return launcher().existing(ModuleId::Main) ? QStringLiteral(" (main loaded)")
                                                   : QStringLiteral(" (main unloaded)");
    }

    QString name_;
    LaunchLog& log_;
};

inline void registerFake(ModuleId id, const QString& name, LaunchLog& log) {
    launcher().registerWindow(id, [name, &log] {
        auto* w = new FakeModule(name, log);
        w->Form_Load();
        return w;
    });
}

inline void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Two twips rectangles equal within one pixel (15 twips): windows are placed on whole pixels.
inline void expectRectNear(const TwRect& a, const TwRect& b) {
    EXPECT_NEAR(a.L, b.L, 15.0);
    EXPECT_NEAR(a.T, b.T, 15.0);
    EXPECT_NEAR(a.W, b.W, 15.0);
    EXPECT_NEAR(a.H, b.H, 15.0);
}

// The main window registered with the launcher, its own second-copy socket, program end counted, and every
// keep flag cleared so that a launch shows which flag it set.
struct MainFixture : ::testing::Test {
    LaunchLog log;
    int ended = 0;

    void SetUp() override {
        launcher().reset();
        flushDeletes();
        instanceGuard().setServerName(tempDir() + QStringLiteral("/corvane.instance"));
        registerMain(launcher());
        launcher().setEndProgramHandler([this] { ++ended; });
        ShellState& s = shell();
        for (bool* flag :
             {&s.KeepValuesGDT, &s.KeepValuesHeatEx, &s.KeepValuesPumpTank, &s.KeepValuesCSTR, &s.KeepValuesCascade,
              &s.KeepValuesFurnace, &s.KeepValuesDistillation, &s.KeepValuesFourTanks, &s.KeepControllerDAP,
              &s.KeepModelDAP, &s.KeepControllerMimo, &s.KeepModelMimo})
            *flag = false;
    }
    void TearDown() override {
        launcher().reset();
        instanceGuard().close();
        platform::closeHelp();
        flushDeletes();
    }

    void registerAllModules() {
        registerFake(ModuleId::GDT, QStringLiteral("GDT"), log);
        registerFake(ModuleId::HeatEx, QStringLiteral("HeatEx"), log);
        registerFake(ModuleId::PumpTank, QStringLiteral("PumpTank"), log);
        registerFake(ModuleId::CSTR, QStringLiteral("CSTR"), log);
        registerFake(ModuleId::Furnace, QStringLiteral("Furnace"), log);
        registerFake(ModuleId::Distillation, QStringLiteral("Distillation"), log);
        registerFake(ModuleId::FourTanks, QStringLiteral("FourTanks"), log);
        registerFake(ModuleId::DAP, QStringLiteral("DAP"), log);
        registerFake(ModuleId::Mimo, QStringLiteral("Mimo"), log);
        registerFake(ModuleId::MimoStrip, QStringLiteral("MimoStrip"), log);
        registerFake(ModuleId::DesignTools, QStringLiteral("DesignTools"), log);
    }
    // Shows the main window as a returning module does.
    frmFacade* showMain(FormState state = FormState::Normal) {
        launcher().showMain(state);
        return mainWindow();
    }
    static frmFacade* mainWindow() { return qobject_cast<frmFacade*>(launcher().existing(ModuleId::Main)); }
};

} // namespace corvane::test
