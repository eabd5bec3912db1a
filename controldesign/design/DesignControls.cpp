/*
 * Builds, fills, checks and reads the DMC boxes of a design dialog, working on box pointers and
 * settings that the caller passes in; nothing is kept here between calls. The build functions
 * create the frames, showDMCBoxes writes the settings into the boxes, and key presses go through
 * dmcBoxKeyPress to the whole-number or real-number check. readDMCBoxes sends each box an Enter
 * before taking its number, so the last typed text passes the same key handling. Refusals are
 * reported through a flag that the caller owns and has to reset.
 */
#include "DesignControls.h"
#include "ControllerDesignGeometry.h"

#include "BitmapTransparency.h"
#include "Convert.h"
#include "DialogControls.h"
#include "KeyPress.h"
#include "NumericEntry.h"
#include "Pictures.h"
#include "ShownValue.h"

#include <QColor>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>

namespace corvane::design {

namespace {
constexpr int kEnter = 13;
// Grey base colour for a box that shows its value but takes no typing.
const QColor kButtonFace(192, 192, 192);
} // namespace

// Key handling for a real-valued box. An Enter on unedited text checks the stored value; other
// keys, and an Enter on edited text, go to the general entry routine. A refusal in the unedited
// case sets entryRefused to -1, and this function does not set it back, so one flag can collect
// refusals over several boxes.
void realKeyPress(QLineEdit& box, int& KeyAscii, double& value, const FieldLimits& limits, short& entryRefused) {
    const QString name = QString::fromStdString(limits.name);
    if (KeyAscii == kEnter && !dialogs::edited(box)) {
        // The box still shows what the dialog put there: the value behind it is checked, not its rounded text.
        if (!dialogs::enterUnedited(box, value, limits.minimum, limits.maximum, name))
            entryRefused = -1;
        // A zero key marks the Enter as consumed.
        KeyAscii = 0;
        return;
    }
    // Remembered beforehand, because the call below takes the key by reference and may change it.
    const bool enter = KeyAscii == kEnter;
    entry::TextBoxKeyPress4(box, KeyAscii, value, limits.minimum, limits.maximum, name, entryRefused);
    // Only an Enter can have put the kept value back (a refused Enter does): the box stands for that value
    // again. Any other key must leave the box (and its selection, which the key is about to replace) as it is.
    if (enter)
        dialogs::rememberRestored(box, value);
}

// Goes through the key handler connected to the box, so pending text is checked just as if the
// user had pressed Enter.
void commit(QLineEdit* box) { entry::sendKeyPress(box, kEnter); }

// Routes a key to the setting behind its box. The index counts loops from 0 and matters for Lambda
// and Gamma alone; the settings count from 1, so box 1 belongs to Lambda(2).
void dmcBoxKeyPress(const DMCBoxes& b, DMCBox box, int index, int& KeyAscii, DMCSettings& s, short& entryRefused) {
    // Binds the key and the refusal flag by reference, so changes made by the entry routine reach
    // the caller.
    const auto whole = [&](QLineEdit* e, short& value, const FieldLimits& limits) {
        entry::TextBoxKeyPressInteger(*e, KeyAscii, value, static_cast<int>(limits.minimum),
                                      static_cast<int>(limits.maximum), QString::fromStdString(limits.name),
                                      entryRefused);
    };
    const auto loop = static_cast<std::size_t>(index);
    switch (box) {
    case DMCBox::ModelHorizon:
        whole(b.txtModelHor, s.ModelHorizon, kModelHorizonLimits);
        break;
    case DMCBox::PredictionHorizon:
        whole(b.txtPredictionHor, s.PredictionHorizon, kPredictionHorizonLimits);
        break;
    case DMCBox::ControlHorizon:
        whole(b.txtControlHor, s.ControlHorizon, kControlHorizonLimits);
        break;
    case DMCBox::Lambda:
        realKeyPress(*b.txtLambda[loop], KeyAscii, s.Lambda(index + 1), kLambdaLimits, entryRefused);
        break;
    case DMCBox::Gamma:
        realKeyPress(*b.txtGamma[loop], KeyAscii, s.Gamma(index + 1), kGammaLimits, entryRefused);
        break;
    }
}

// Fills both loops' boxes whether or not the second is visible, since readDMCBoxes reads both
// back.
void showDMCBoxes(const DMCBoxes& b, const DMCSettings& s) {
    dialogs::showWhole(*b.txtModelHor, s.ModelHorizon);
    dialogs::showWhole(*b.txtPredictionHor, s.PredictionHorizon);
    dialogs::showWhole(*b.txtControlHor, s.ControlHorizon);
    for (int i = 0; i < 2; ++i) {
        dialogs::showValue(*b.txtLambda[i], s.Lambda(i + 1));
        dialogs::showValue(*b.txtGamma[i], s.Gamma(i + 1));
    }
}

// Reads on even if an entry was refused and returns nothing; a caller that must stop on a refusal
// has to look at the flag its key handlers set.
void readDMCBoxes(const DMCBoxes& b, DMCSettings& s) {
    const auto horizon = [](QLineEdit* box, short& h) {
        commit(box);
        // Halves go to the even neighbour, so 12.5 becomes 12. If rounding gives no 16-bit value,
        // the horizon keeps its previous value.
        h = RoundHalfEven<std::int16_t>(dialogs::boxNumber(*box)).value_or(h);
    };
    horizon(b.txtModelHor, s.ModelHorizon);
    horizon(b.txtPredictionHor, s.PredictionHorizon);
    horizon(b.txtControlHor, s.ControlHorizon);
    for (int i = 0; i < 2; ++i) {
        commit(b.txtLambda[i]);
        s.Lambda(i + 1) = dialogs::boxNumber(*b.txtLambda[i]);
    }
    // A separate loop, so that the boxes are committed row by row: both Lambda boxes first, then
    // both Gamma boxes.
    for (int i = 0; i < 2; ++i) {
        commit(b.txtGamma[i]);
        s.Gamma(i + 1) = dialogs::boxNumber(*b.txtGamma[i]);
    }
}

// Creates the frame with three horizon rows and two weight rows. Positions and some object names
// come from the layout argument, so different dialogs can share the code. It leaves the boxes
// empty and connects no handlers.
DMCParameterFrame buildDMCParameterFrame(QWidget* pnlDMC, const DMCParameterFrameLayout& at) {
    using dialogs::box;
    using dialogs::indexed;
    using dialogs::label;
    using geometry::kBoxHeight;
    using geometry::kBoxWidth;
    DMCParameterFrame f;
    f.frame = dialogs::frame(pnlDMC, QStringLiteral("frmDMCParameters"), QStringLiteral("Specify DMC Parameters"),
                             TwRect{0, 0, 4920, 2295});
    QGroupBox* frame = f.frame;
    dialogs::holdCaptionOnFrame(frame);
    const struct {
        const char* caption;
        const char* name;
        double top;
        QLineEdit** box;
    } rows[] = {{"Model Horizon, N", "txtModelHor", 270, &f.boxes.txtModelHor},
                {"Prediction Horizon, P", "txtPredictionHor", 570, &f.boxes.txtPredictionHor},
                {"Control Horizon, M", "txtControlHor", 870, &f.boxes.txtControlHor}};
    // Each row writes its new box through a pointer into f, which is why f is declared before the
    // table. The unit label starts 780 after the box's left edge, 60 past its width of 720.
    for (int n = 0; n < 3; ++n) {
        const auto& r = rows[n];
        label(frame, indexed("lblHorizon", n), QString::fromLatin1(r.caption), TwRect{90, r.top + 15, 2400, 255});
        *r.box = box(frame, QString::fromLatin1(r.name), TwRect{at.boxLeft, r.top, kBoxWidth, kBoxHeight});
        f.samples[static_cast<std::size_t>(n)] = label(frame, indexed(at.samplesName, n), QStringLiteral("samples"),
                                                       TwRect{at.boxLeft + 780, r.top + 15, 900, 255});
    }

    // Two rows of a caption, its symbol and a box per loop, each under a column heading per loop.
    const auto weightRow = [&](const char* name, const char* caption, const char* symbol, double top,
                               std::array<QLineEdit*, 2>& boxes, const char* boxName) {
        QLabel* l = label(frame, QString::fromLatin1(name), QString::fromLatin1(caption),
                          TwRect{at.weightCaptionLeft, top + 15, at.weightCaptionWidth, 255});
        // The symbol follows the caption as measured in its actual font. Without a fixed position,
        // a caption at 90 with 2000 twips of text puts the symbol at 90 + 2000 + 45 = 2135.
        const double textWidth = twips::fromPixels(QFontMetrics(l->font()).horizontalAdvance(l->text()));
        const double symbolLeft = at.symbolLeft.value_or(at.weightCaptionLeft + textWidth + 45);
        auto* picture = make<PicturePanel>(frame, QString::fromLatin1(symbol), TwRect{symbolLeft, top + 5, 240, 270});
        boxes[0] = box(frame, indexed(boxName, 0), TwRect{at.boxLeft, top, kBoxWidth, kBoxHeight});
        boxes[1] = box(frame, indexed(boxName, 1), TwRect{at.box2Left, top, kBoxWidth, kBoxHeight});
        return picture;
    };
    // Even headings stand over the first box column and odd ones over the second, so 0 and 2 share
    // a column, as do 1 and 3.
    const auto heading = [&](int i, const char* text, double top) {
        f.columns[static_cast<std::size_t>(i)] =
            label(frame, QString::fromLatin1(at.columnNames[static_cast<std::size_t>(i)]), QString::fromLatin1(text),
                  TwRect{i % 2 == 0 ? at.boxLeft : at.box2Left, top, kBoxWidth, 225}, Qt::AlignCenter);
    };
    heading(0, "CO1", 1185);
    heading(1, "CO2", 1185);
    f.imgL2 = weightRow("lblLambda", "Move Suppression Coefficient,", "imgL2", 1390, f.boxes.txtLambda, "txtLambda");
    heading(2, "PV1", 1705);
    heading(3, "PV2", 1705);
    f.imgGamma = weightRow("lblGamma", "Controlled Variable Weights,", "imgGamma", 1910, f.boxes.txtGamma, "txtGamma");
    return f;
}

// Hands the new controls back through its reference parameters. The frames stack below the
// parameter frame, which ends at 2295: the model frame covers 2400 to 3270, the constraints frame
// 3360 to 4350. The combo box gets no items here.
void buildDMCPanelFrames(QWidget* pnlDMC, QGroupBox*& frmDMCModel, QPushButton*& btnGenerateStepResponse,
                         QGroupBox*& frmConstraints, QComboBox*& cmbConstraints, QPushButton*& btnConstraints) {
    using dialogs::button;
    using dialogs::frame;
    frmDMCModel =
        frame(pnlDMC, QStringLiteral("frmDMCModel"), QStringLiteral("Specify DMC Model"), TwRect{0, 2400, 4920, 870});
    btnGenerateStepResponse = button(frmDMCModel, QStringLiteral("btnGenerateStepResponse"),
                                     QStringLiteral("Specify Step Response Model"), TwRect{960, 330, 3000, 400});

    frmConstraints = frame(pnlDMC, QStringLiteral("frmConstraints"), QStringLiteral("Specify Constraints"),
                           TwRect{0, 3360, 4920, 990});
    dialogs::holdCaptionOnFrame(frmDMCModel);
    dialogs::holdCaptionOnFrame(frmConstraints);
    cmbConstraints = make<QComboBox>(frmConstraints, QStringLiteral("cmbConstraints"), TwRect{480, 420, 1200, 315});
    btnConstraints = button(frmConstraints, QStringLiteral("btnConstraints"), QStringLiteral("Specify Constraints"),
                            TwRect{2160, 380, 2400, 400});
}

// Switches between one and two loops. Hidden boxes keep their text, so the second loop's values
// survive the change.
void showDMCLoops(bool two, const DMCParameterFrame& f) {
    const auto& txtGamma = f.boxes.txtGamma;
    f.boxes.txtLambda[1]->setVisible(two);
    txtGamma[1]->setVisible(two);
    for (QLabel* l : f.columns)
        l->setVisible(two);
    // With one loop the first Gamma box stays enabled but read-only and grey: its value can be
    // selected, not edited.
    txtGamma[0]->setEnabled(true);
    txtGamma[0]->setReadOnly(!two);
    dialogs::setBase(txtGamma[0], two ? QColor(Qt::white) : kButtonFace);
    // Index 0 picks the single-loop symbol and 1 the squared one; for Lambda that is picture 1510
    // or 1511.
    BitmapTransparency::DrawTransparentBitmap(geometry::kLambdaSymbol[two ? 1 : 0], *f.imgL2);
    BitmapTransparency::DrawTransparentBitmap(geometry::kGammaSymbol[two ? 1 : 0], *f.imgGamma);
}

} // namespace corvane::design
