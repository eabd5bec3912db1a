#pragma once
// What the controller design dialog and the DMC design dialog do alike with their controls: the entry
// protocol of a real-number box and the DMC panel's one- or two-loop look.
#include "ControllerDesignModel.h"

#include <array>
#include <optional>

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
// The key handler of a DMC box, the same in both design dialogs: the horizons take whole numbers, the move
// suppressions and weights of loop index + 1 real numbers, each within its limits; a refusal sets entryRefused.
enum class DMCBox { ModelHorizon, PredictionHorizon, ControlHorizon, Lambda, Gamma };
void dmcBoxKeyPress(const DMCBoxes& b, DMCBox box, int index, int& KeyAscii, DMCSettings& s, short& entryRefused);
// Fills the boxes: the horizons as whole numbers, the move suppressions and weights of both loops.
void showDMCBoxes(const DMCBoxes& b, const DMCSettings& s);
// Done's read-back, box by box after an Enter sent by code: the horizons (rounded halves to even; a number no
// 16-bit integer holds keeps the horizon), then the move suppressions, then the weights.
void readDMCBoxes(const DMCBoxes& b, DMCSettings& s);

// Where one dialog puts the controls of its "Specify DMC Parameters" frame, and the names it gives those the
// two dialogs name differently. The rows, captions and box names are the same in both.
struct DMCParameterFrameLayout {
    const char* samplesName = "";             // the three "samples" captions, indexed 0 to 2
    std::array<const char*, 4> columnNames{}; // the column headings CO1, CO2, PV1, PV2
    double boxLeft = 0;                       // first column of boxes
    double box2Left = 0;                      // second column (the second loop)
    double weightCaptionLeft = 0;             // the move-suppression and weight captions
    double weightCaptionWidth = 0;
    // Left of the lambda and gamma pictures; none puts each just after its caption's text.
    std::optional<double> symbolLeft = std::nullopt;
};

// The controls of a built "Specify DMC Parameters" frame.
struct DMCParameterFrame {
    QGroupBox* frame = nullptr;
    DMCBoxes boxes;
    std::array<QLabel*, 3> samples{};
    std::array<QLabel*, 4> columns{}; // CO1, CO2, PV1, PV2
    PicturePanel* imgL2 = nullptr;
    PicturePanel* imgGamma = nullptr;
};

// Builds the "Specify DMC Parameters" frame at the top of a DMC panel: the three horizon rows, the
// move-suppression and weight rows with their symbols and the column headings over the two loops' boxes.
DMCParameterFrame buildDMCParameterFrame(QWidget* pnlDMC, const DMCParameterFrameLayout& at);

// The lower frames of a DMC panel: "Specify DMC Model" with the step-response button (disabled: the
// step-response model dialogs are not part of the program yet) and "Specify Constraints" with the switch
// list and its button.
void buildDMCPanelFrames(QWidget* pnlDMC, QGroupBox*& frmDMCModel, QPushButton*& btnGenerateStepResponse,
                         QGroupBox*& frmConstraints, QComboBox*& cmbConstraints, QPushButton*& btnConstraints);

// The DMC panel for one loop or two: the second loop's boxes and the column captions show only for two; the
// first weight box is locked (button face) for one; the lambda and gamma symbols follow.
void showDMCLoops(bool two, const DMCParameterFrame& f);

} // namespace design
} // namespace corvane
