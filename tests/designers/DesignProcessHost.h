#pragma once
// A small host that opens the process designer as the single-loop custom process window will: its model
// record, the solution method set as the main window's load sets it, loop 1's controller type.
#include "Controller.h"
#include "DesignProcessDialog.h"
#include "DialogDriving.h"
#include "ProgramState.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace corvane::test {

inline const QString kDesigner = QStringLiteral("DesignProcessDialog");

// The default custom model, with sentinels in every cell the dialog must not touch and values that do not
// survive a round trip through their display text.
inline SisoModelRecord defaultSisoModel() {
    SisoModelRecord m{"SisoModel"};
    for (int r = 1; r <= 45; ++r)
        for (int c = 1; c <= 4; ++c)
            m(r, c) = 1000 * r + c + 0.123456; // sentinels
    for (int c = 1; c <= 2; ++c) {
        for (int r = 8; r <= 34; ++r)
            m(r, c) = 0;
        m(1, c) = 0;
        m(35, c) = 0;
        m(8, c) = 1;                  // gain
        m(9, c) = c == 1 ? 10 : 1000; // T1
        m(10, c) = c == 1 ? 5 : 100;  // T2
        m(22, c) = 0.123456;          // level-2 lead, hidden by the linear form
        m(14, c) = 1234.5678;         // natural period, hidden
    }
    for (int c = 1; c <= 3; ++c) {
        m(2, c) = 25.0 * c + 0.123456;
        m(3, c) = 25.0 * c;
        m(4, c) = 0;
        m(5, c) = 100;
        m(6, c) = 50;
    }
    return m;
}

struct DesignerHost : ::testing::Test {
    SisoModelRecord model = defaultSisoModel();
    TwRect opener{1000, 500, 9000, 8000};

    void SetUp() override {
        shell().SolutionMethodIndex = 0;
        shell().SolutionMethodFraction = 1.0 / 50.0;
        shell().InputErrorFlag = 0;
        Controller1().ControllerType = 0;
        controllers().ImportPending = false;
        controllers().ImportErased = false;
    }
    // One opening with a scripted user; true when the design was accepted.
    bool open(int index, std::function<void(QWidget&)> user) {
        platform::testing::pushResponder(kDesigner, std::move(user));
        return designProcess(model, index, opener);
    }
};

inline DesignProcessDialog& designer(QWidget& w) { return static_cast<DesignProcessDialog&>(w); }
inline QLineEdit* gp(QWidget& w, int i) { return box(w, indexed("txtGp", i)); }
inline QLineEdit* gd(QWidget& w, int i) { return box(w, indexed("txtGd", i)); }

} // namespace corvane::test
