#pragma once
// What the controller design dialog and the DMC design dialog do alike with their controls: the entry
// protocol of a real-number box and the DMC panel's one- or two-loop look.
#include "ControllerDesignModel.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace corvane {

class PicturePanel;

namespace design {

// Entry protocol of a real-number box. Enter on a box the user has not edited checks the value behind it
// (not its rounded text); otherwise the key goes through TextBoxKeyPress4. A refusal sets entryRefused to -1.
void realKeyPress(QLineEdit& box, int& KeyAscii, double& value, const FieldLimits& limits, short& entryRefused);

// Enter sent to a box by code, as Done does before it reads the box.
void commit(QLineEdit* box);

// The DMC parameter boxes of a design dialog.
struct DMCBoxes {
    QLineEdit* txtModelHor = nullptr;
    QLineEdit* txtPredictionHor = nullptr;
    QLineEdit* txtControlHor = nullptr;
    std::array<QLineEdit*, 2> txtLambda{};
    std::array<QLineEdit*, 2> txtGamma{};
};
// Fills the boxes: the horizons as whole numbers, the move suppressions and weights of both loops.
void showDMCBoxes(const DMCBoxes& b, const DMCSettings& s);
// Done's read-back, box by box after an Enter sent by code: the horizons (rounded halves to even; a number no
// 16-bit integer holds keeps the horizon), then the move suppressions, then the weights.
void readDMCBoxes(const DMCBoxes& b, DMCSettings& s);

// The lower frames of a DMC panel: "Specify DMC Model" with the step-response button (disabled: the
// step-response model dialogs are not part of the program yet) and "Specify Constraints" with the switch
// list and its button.
void buildDMCPanelFrames(QWidget* pnlDMC, QGroupBox*& frmDMCModel, QPushButton*& btnGenerateStepResponse,
                         QGroupBox*& frmConstraints, QComboBox*& cmbConstraints, QPushButton*& btnConstraints);

// The DMC panel for one loop or two: the second loop's boxes and the column captions show only for two; the
// first weight box is locked (button face) for one; the lambda and gamma symbols follow.
void showDMCLoops(bool two, const std::array<QLineEdit*, 2>& txtLambda, const std::array<QLineEdit*, 2>& txtGamma,
                  const std::array<QLabel*, 4>& lblColumn, PicturePanel& imgL2, PicturePanel& imgGamma);

} // namespace design
} // namespace corvane
