// The design tools' own modal dialogs under the dialog contract.
#include "DesignToolsFixture.h"
#include "DialogContract.h"

#include <QCheckBox>

namespace corvane::test {
namespace {

// The model picker over the design-tools window, opened on a code with its own family, dead-time box and
// equation; nothing the user leaves unchanged or cancels may change what the window shows.
struct PickerRun {
    frmZarkin* w = nullptr;
    short code = 8;
    bool steady = true;
    int picture = 0;
};
PickerRun& pickerRun() {
    static PickerRun r;
    return r;
}
void resetPicker() {
    PickerRun& r = pickerRun();
    r = PickerRun{};
    r.w = &openDesignTools();
    designTools().ModelOrder = r.code;
    // A first opening taken with Done: the window shows the code as the picker hands it back.
    platform::testing::pushResponder(QStringLiteral("frmSelectModel"),
                                     [](QWidget& dlg) { clickButton(dlg, QStringLiteral("DoneBtn")); });
    r.w->SelectModel();
    r.steady = r.w->SteadyState;
    r.picture = r.w->equationPicture();
}
bool pickerUnchanged() {
    const PickerRun& r = pickerRun();
    EXPECT_EQ(designTools().ModelOrder, r.code);
    EXPECT_EQ(r.w->SteadyState, r.steady);
    EXPECT_EQ(r.w->equationPicture(), r.picture);
    return designTools().ModelOrder == r.code && r.w->SteadyState == r.steady && r.w->equationPicture() == r.picture;
}
void pickAnotherFamily(QWidget& dlg) {
    auto* other = dlg.findChild<QCheckBox*>(indexed("ProcessModel", 3));
    ASSERT_NE(other, nullptr);
    QTest::mouseClick(other, Qt::LeftButton, Qt::NoModifier, QPoint(6, other->height() / 2));
}

} // namespace

const std::vector<Opener>& dialogOpeners() {
    static const std::vector<Opener> rows{
        {"frmSelectModel", QStringLiteral("frmSelectModel"), QString(), resetPicker,
         [] { pickerRun().w->SelectModel(); }, pickerUnchanged, QStringLiteral("DoneBtn"), QStringLiteral("CancelBtn"),
         pickAnotherFamily, false},
    };
    return rows;
}

void beforeEachOpening() { startDesignTools(); }
void afterEachOpening() { endDesignTools(); }

INSTANTIATE_TEST_SUITE_P(DesignTools, DialogContract, ::testing::Range<std::size_t>(0, dialogOpeners().size()),
                         openerName);

} // namespace corvane::test
