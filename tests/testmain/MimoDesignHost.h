#pragma once
// A small host that runs one edit cycle of the 2x2 process designer as the 2x2 process window will: its model
// record with sentinels in the cells the dialog must not touch, the solution method set as the main window's
// load sets it, both loops' controller types, and the tab of the model it opens.
#include "Controller.h"
#include "DialogDriving.h"
#include "MimoDAPDialog.h"
#include "ProgramState.h"
#include "Seams.h"

#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>

namespace corvane::test {

inline const QString kMimoDesigner = QStringLiteral("MimoDAPDialog");

// Sentinels everywhere; six self-regulating overdamped linear models with values that do not survive a round
// trip through their display text; zeros and spans 0..100 with start-up 50.
inline MimoModelRecord defaultMimoModel() {
    MimoModelRecord m{"MimoModel"};
    for (int r = 1; r <= 50; ++r)
        for (int c = 1; c <= 8; ++c)
            m(r, c) = 1000 * r + c + 0.123456;
    for (int c = 1; c <= 6; ++c) {
        m(MM::FormRow, c) = 0;
        for (int r = 15; r <= 41; ++r)
            m(r, c) = 0;
        m(MM::levelRow(MM::Low, MM::Gain), c) = 1.5;
        m(MM::levelRow(MM::Low, MM::Tau1), c) = 123.456;
        m(MM::levelRow(MM::Low, MM::Tau2), c) = 0.00004;
        m(MM::levelRow(MM::Middle, MM::Lead), c) = 1234.5;
        for (int L : {MM::Low, MM::Middle, MM::High})
            m(MM::levelRow(L, MM::NaturalPeriod), c) = 10;
        m(MM::levelRow(MM::Middle, MM::Tau1), c) = 50;
        m(MM::levelRow(MM::High, MM::Tau1), c) = 50;
        m(MM::IntegratorRow, c) = 0;
    }
    for (int c = 1; c <= 6; ++c) {
        m(MM::basisRow(c), 1) = 25.123456;
        m(MM::basisRow(c), 2) = 50;
        m(MM::basisRow(c), 3) = 75;
    }
    for (int c = 1; c <= 3; ++c)
        for (int r : {MM::Var1MinRow, MM::Var2MinRow}) {
            m(r, c) = 0;
            m(r + 1, c) = 100;
            m(r + 2, c) = 50;
        }
    return m;
}

// The tab that shows model Index, as the window selects it.
inline int tabOfModel(int Index) { return Index == 1 ? 2 : Index == 2 ? 1 : Index; }

struct MimoDesignerHost : ::testing::Test {
    MimoModelRecord model = defaultMimoModel();

    void SetUp() override {
        shell().SolutionMethodIndex = 0;
        shell().SolutionMethodFraction = 1.0 / 50.0;
        shell().InputErrorFlag = 0;
        Controller1().ControllerType = 0;
        Controller2().ControllerType = 0;
        controllers().ImportPending = false;
        controllers().ImportErased = false;
    }
    // One edit cycle with a scripted user.
    void open(int Index, std::function<void(QWidget&)> user) {
        platform::testing::pushResponder(kMimoDesigner, std::move(user));
        MimoDAPDialog::Constructor(model, Index);
        MimoDAPDialog::form().SSTab1()->setCurrentIndex(Index);
        if (Index == 2)
            MimoDAPDialog::form().SSTab1()->setCurrentIndex(1);
        else if (Index == 1)
            MimoDAPDialog::form().SSTab1()->setCurrentIndex(2);
        platform::ShowModal(MimoDAPDialog::form());
        MimoDAPDialog::GetSettings(model);
        MimoDAPDialog::unload();
    }
};

inline MimoDAPDialog& mimo(QWidget& w) { return static_cast<MimoDAPDialog&>(w); }
inline QLineEdit* field(QWidget& w, const char* array, int i) { return box(w, indexed(array, i)); }
inline void clickDone(QWidget& w) { clickButton(w, QStringLiteral("DoneBtn")); }
inline void clickCancel(QWidget& w) { clickButton(w, QStringLiteral("CancelBtn")); }

// Clicks the tab that holds the box, then types over its entry (no Enter).
inline void retypeOnItsTab(QWidget& w, const QString& name, const QString& text) {
    QLineEdit* b = box(w, name);
    auto* tabs = mimo(w).SSTab1();
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(b) && tabs->currentIndex() != i)
            clickTab(w, QStringLiteral("SSTab1"), i);
    retype(b, text);
}

} // namespace corvane::test
