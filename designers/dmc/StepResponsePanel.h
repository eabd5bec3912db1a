#pragma once
// One model panel of the DMC step-response dialogs: the type list, the parameter boxes with their pictures and
// unit labels, the integrator box, the model frame with the general model form and the current model text, and
// the preview button. Both dialogs build their panels here and share the key protocol, the Done sweep, the
// layouts and the model text; they differ in the parameters given.
#include "DMCStepModel.h"
#include "Twips.h"

#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace corvane {

class PicturePanel;

struct StepResponsePanel {
    int channel = -1; // the 2x2 channel (control index), -1 in the single-loop dialog
    int utcBox = dmcstep::kSingleLoopUtcBox;
    QWidget* panel = nullptr; // SSPanel1
    QComboBox* cmbProcessType = nullptr;
    std::array<QLineEdit*, 27> txt{}; // the boxes the dialogs use (0-5, 18, 19 and the underdamped lag)
    std::array<PicturePanel*, 9> img{};
    std::array<QLabel*, 5> units{}; // beside rows 2-6 of the first column
    QCheckBox* chkProcessIntegrator = nullptr;
    QPushButton* btnApply = nullptr;
    QGroupBox* modelFrame = nullptr; // SSFrame1
    PicturePanel* image1 = nullptr;  // overdamped denominator
    PicturePanel* image6 = nullptr;  // underdamped denominator
    QLabel* numerator = nullptr;
    QLabel* denominator = nullptr;

    bool singleLoop() const { return channel < 0; }
    bool integrating() const;
    // The boxes' own fields, in the order of dmcstep::fields.
    std::array<QLineEdit*, 9> fieldBoxes() const;
};

namespace stepresponse {

// Builds a panel at rect on parent; names carry the channel's digit (txtGp1, imgGp1 ...) or none (single loop),
// indices the channel's control index. unitLabels: the Label4 indices beside rows 2-6.
StepResponsePanel buildPanel(QWidget* parent, const TwRect& rect, int channel, const std::array<int, 5>& unitLabels);
// Draws the parameter pictures (1130 + q) and the general model form's pictures.
void loadPictures(StepResponsePanel& p);
// A key in box Index: the numeric entry protocol with the box's limits and names, no value refused.
void keyPress(StepResponsePanel& p, std::array<double, 27>& values, int Index, int& KeyAscii);
// Done's sweep of a panel for a type code, then the dead-time cap against the step (the cap's name given).
void sweep(StepResponsePanel& p, std::array<double, 27>& values, double code, double step, const QString& capName);
// The layout of a type code (0 overdamped, 2 underdamped; anything else lays out nothing).
void layout(StepResponsePanel& p, double code, double frameLeft, bool moveUnits);
// Composes the model text from the boxes as they stand (nothing for a code other than 0 and 2).
void compose(StepResponsePanel& p, double code);
// Loads the boxes and accepted values from DMCParam (i, j) of kind k; the integrator box from parameter 12.
void load(StepResponsePanel& p, std::array<double, 27>& values, const DMCParamTable& D, int i, int j, int k);
// Writes the boxes, the integrator flag and the type code back to DMCParam (i, j) of kind k.
void store(const StepResponsePanel& p, double code, DMCParamTable& D, int i, int j, int k);

} // namespace stepresponse
} // namespace corvane
