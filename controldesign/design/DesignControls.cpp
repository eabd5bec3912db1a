#include "DesignControls.h"
#include "ControllerDesignGeometry.h"

#include "BitmapTransparency.h"
#include "Convert.h"
#include "DialogControls.h"
#include "KeyPress.h"
#include "NumericEntry.h"
#include "ShownValue.h"

#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>

namespace corvane::design {

namespace {
constexpr int kEnter = 13;
const QColor kButtonFace(192, 192, 192);
} // namespace

void realKeyPress(QLineEdit& box, int& KeyAscii, double& value, const FieldLimits& limits, short& entryRefused) {
    const QString name = QString::fromStdString(limits.name);
    if (KeyAscii == kEnter && !dialogs::edited(box)) {
        // The box still shows what the dialog put there: the value behind it is checked, not its rounded text.
        if (!dialogs::enterUnedited(box, value, limits.minimum, limits.maximum, name))
            entryRefused = -1;
        KeyAscii = 0;
        return;
    }
    const bool enter = KeyAscii == kEnter;
    entry::TextBoxKeyPress4(box, KeyAscii, value, limits.minimum, limits.maximum, name, entryRefused);
    // Only an Enter can have put the kept value back (a refused Enter does): the box stands for that value
    // again. Any other key must leave the box (and its selection, which the key is about to replace) as it is.
    if (enter)
        dialogs::rememberRestored(box, value);
}

void commit(QLineEdit* box) { entry::sendKeyPress(box, kEnter); }

void showDMCBoxes(const DMCBoxes& b, const DMCSettings& s) {
    dialogs::showWhole(*b.txtModelHor, s.ModelHorizon);
    dialogs::showWhole(*b.txtPredictionHor, s.PredictionHorizon);
    dialogs::showWhole(*b.txtControlHor, s.ControlHorizon);
    for (int i = 0; i < 2; ++i) {
        dialogs::showValue(*b.txtLambda[i], s.Lambda(i + 1));
        dialogs::showValue(*b.txtGamma[i], s.Gamma(i + 1));
    }
}

void readDMCBoxes(const DMCBoxes& b, DMCSettings& s) {
    const auto horizon = [](QLineEdit* box, short& h) {
        commit(box);
        h = RoundHalfEven<std::int16_t>(dialogs::boxNumber(*box)).value_or(h);
    };
    horizon(b.txtModelHor, s.ModelHorizon);
    horizon(b.txtPredictionHor, s.PredictionHorizon);
    horizon(b.txtControlHor, s.ControlHorizon);
    for (int i = 0; i < 2; ++i) {
        commit(b.txtLambda[i]);
        s.Lambda(i + 1) = dialogs::boxNumber(*b.txtLambda[i]);
    }
    for (int i = 0; i < 2; ++i) {
        commit(b.txtGamma[i]);
        s.Gamma(i + 1) = dialogs::boxNumber(*b.txtGamma[i]);
    }
}

void buildDMCPanelFrames(QWidget* pnlDMC, QGroupBox*& frmDMCModel, QPushButton*& btnGenerateStepResponse,
                         QGroupBox*& frmConstraints, QComboBox*& cmbConstraints, QPushButton*& btnConstraints) {
    using dialogs::button;
    using dialogs::frame;
    frmDMCModel =
        frame(pnlDMC, QStringLiteral("frmDMCModel"), QStringLiteral("Specify DMC Model"), TwRect{0, 2400, 4920, 870});
    btnGenerateStepResponse = button(frmDMCModel, QStringLiteral("btnGenerateStepResponse"),
                                     QStringLiteral("Specify Step Response Model"), TwRect{960, 330, 3000, 400});
    // The step-response model dialogs are not part of the program yet: the button stays disabled.
    btnGenerateStepResponse->setEnabled(false);

    frmConstraints = frame(pnlDMC, QStringLiteral("frmConstraints"), QStringLiteral("Specify Constraints"),
                           TwRect{0, 3360, 4920, 990});
    cmbConstraints = make<QComboBox>(frmConstraints, QStringLiteral("cmbConstraints"), TwRect{480, 420, 1200, 315});
    btnConstraints = button(frmConstraints, QStringLiteral("btnConstraints"), QStringLiteral("Specify Constraints"),
                            TwRect{2160, 380, 2400, 400});
}

void showDMCLoops(bool two, const std::array<QLineEdit*, 2>& txtLambda, const std::array<QLineEdit*, 2>& txtGamma,
                  const std::array<QLabel*, 4>& lblColumn, PicturePanel& imgL2, PicturePanel& imgGamma) {
    txtLambda[1]->setVisible(two);
    txtGamma[1]->setVisible(two);
    for (QLabel* l : lblColumn)
        l->setVisible(two);
    txtGamma[0]->setEnabled(true);
    txtGamma[0]->setReadOnly(!two);
    dialogs::setBase(txtGamma[0], two ? QColor(Qt::white) : kButtonFace);
    BitmapTransparency::DrawTransparentBitmap(geometry::kLambdaSymbol[two ? 1 : 0], imgL2);
    BitmapTransparency::DrawTransparentBitmap(geometry::kGammaSymbol[two ? 1 : 0], imgGamma);
}

} // namespace corvane::design
