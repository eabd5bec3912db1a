#pragma once
// The design-tools window opened as the user opens it (from the main window), over a fitting library that
// records what the window hands it, and a labelling window that records its openings and answers whether the
// user changed something.
#include "CorvToolsApi.h"
#include "DialogDriving.h"
#include "FormGeometry.h"
#include "Launcher.h"
#include "ProgramState.h"
#include "TestSupport.h"
#include "TextFile.h"
#include "frmFacade.h"
#include "frmZarkin.h"
#include "procGDT.h"

#include <QAction>
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace corvane::test {

// What the recording library received.
struct LibraryLog {
    std::vector<double> setkmod;
    struct SetData {
        double n, spare, tmin, tmax, comin, comax, pvmin, pvmax;
        double firstTime, firstCO, firstPV;
    };
    std::vector<SetData> setdata;
};

inline LibraryLog& libraryLog() {
    static LibraryLog log;
    return log;
}

namespace recording {
inline void SETKMOD(double* code) noexcept { libraryLog().setkmod.push_back(*code); }
inline void SETDATA(double* data, double* n, double* spare, double* tmin, double* tmax, double* comin, double* comax,
                    double* pvmin, double* pvmax) noexcept {
    // Column-major 5000 x 5: row 1 of columns 1 to 3.
    libraryLog().setdata.push_back({*n, *spare, *tmin, *tmax, *comin, *comax, *pvmin, *pvmax, data[0],
                                    data[CorvTools_DataRows], data[2 * CorvTools_DataRows]});
}
inline void INITZAR(double*) noexcept {}
inline void INITGUE(double*, double*, double*, double*) noexcept {}
inline void FITTING(double*, double* status, double*, double* done) noexcept {
    *status = 1;
    *done = 1;
}
inline void FINADEFI(double*, double*, double*, double*) noexcept {}
inline void PLOTDATA(double*, double*) noexcept {}
} // namespace recording

inline CorvToolsApi recordingLibrary() {
    return {&recording::SETKMOD, &recording::SETDATA,  &recording::INITZAR, &recording::INITGUE,
            &recording::FITTING, &recording::FINADEFI, &recording::PLOTDATA};
}

// The labelling window's stand-in: records each opening (placement and state) and reports `changed`.
struct LabelGridLog {
    int loads = 0;
    int shows = 0;
    TwRect at{};
    FormState state = FormState::Normal;
    bool changed = false;
    std::function<void()> whileOpen;
};

inline void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The program's start with the main window and the design tools registered, over the recording library.
inline void startDesignTools() {
    libraryLog() = {};
    setCorvTools(recordingLibrary());
    launcher().reset();
    flushDeletes();
    registerMain(launcher());
    registerDesignTools(launcher());
}

inline void endDesignTools() {
    launcher().reset();
    flushDeletes();
    labelDataWindow() = defaultLabelDataWindow();
    platform::testing::clearResponders();
}

// Shows the main window at its launch place and chooses one of its menu items, as the user does.
inline void chooseInMainWindow(const char* item) {
    auto* main = qobject_cast<frmFacade*>(launcher().instance(ModuleId::Main));
    ASSERT_NE(main, nullptr);
    form::applyState(*main, FormState::Normal);
    form::setOuterRectTw(*main, Launcher::centredMainRect());
    launcher().show(ModuleId::Main);
    main->findChild<QAction*>(QString::fromLatin1(item))->trigger();
    flushDeletes();
}

// Opens the design tools from the main window's Modules menu.
inline frmZarkin& openDesignTools() {
    chooseInMainWindow("mnuMain(4)");
    auto* w = qobject_cast<frmZarkin*>(launcher().existing(ModuleId::DesignTools));
    EXPECT_NE(w, nullptr);
    return *w;
}

class DesignToolsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        startDesignTools();
        grid = {};
        labelDataWindow() = {[this] { ++grid.loads; },
                             [this](QWidget&, const TwRect& at, FormState state) {
                                 ++grid.shows;
                                 grid.at = at;
                                 grid.state = state;
                                 if (grid.whileOpen)
                                     grid.whileOpen();
                             },
                             [this] { return grid.changed; }};
    }
    void TearDown() override { endDesignTools(); }

    static void flush() { flushDeletes(); }

    frmZarkin& open() {
        w = &openDesignTools();
        return *w;
    }

    // A data file of the test's folder: rows of "time CO PV" with time 0, 1, ..., CO stepping from 50 to 60 at
    // row 3, PV 20 + row.
    static std::string dataFile(const char* name, int rows, int cols = 3) {
        std::string bytes;
        for (int r = 0; r < rows; ++r) {
            const double values[4] = {static_cast<double>(r), r < 3 ? 50.0 : 60.0, 20.0 + r, 7.0};
            for (int c = 0; c < cols; ++c) {
                bytes += QString::number(values[c]).toStdString();
                bytes += c + 1 < cols ? " " : "\r\n";
            }
        }
        const std::string path = (tempDir() + "/" + name).toStdString();
        EXPECT_EQ(textfile::writeAtomic(path, bytes), 0);
        return path;
    }

    // Open through the dialog, choosing path.
    void openFile(const std::string& path) {
        platform::testing::pushResponder(platform::testing::kOpenFile,
                                         platform::testing::chooseFile(QString::fromStdString(path)));
        w->cmdOpen_Click();
    }

    QAction* item(const char* name) { return w->menuItem(QString::fromLatin1(name)); }

    // The gravity drained tanks opened from the main window's case studies, as the user does.
    static procGDT* openGravityTanks() {
        registerGDT(launcher());
        chooseInMainWindow("mnuCase(1)");
        auto* gdt = qobject_cast<procGDT*>(launcher().existing(ModuleId::GDT));
        EXPECT_NE(gdt, nullptr);
        return gdt;
    }

    frmZarkin* w = nullptr;
    LabelGridLog grid;
};

} // namespace corvane::test
