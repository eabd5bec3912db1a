/*
 * Builds and runs one transfer-function panel, the part a dialog repeats per channel. A negative
 * channel means the single-loop dialog, while 0 and up pick a 2x2 channel. buildPanel has to run
 * first, because the other functions follow the widget pointers it fills in. Table values enter
 * through load, which fills both the boxes and the caller's array of accepted values; keyPress and
 * sweep check entries against that array, and store writes the table from the boxes. The form code
 * (0 overdamped, 2 underdamped) stays with the caller and is passed to layout, compose, sweep and
 * store.
 */
#include "StepResponsePanel.h"

#include "BitmapTransparency.h"
#include "DialogControls.h"
#include "Fonts.h"
#include "KeyPress.h"
#include "ModelBoxEntry.h"
#include "Pictures.h"
#include "ShownValue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace corvane {

using namespace dmcstep;

namespace {

// The carriage-return code; sweep sends it to each box as if Enter had been pressed there.
constexpr int kEnter = 13;
// The rows of the first column: gain, three time constants, lead time (box 5), dead time (box 4).
constexpr std::array<double, 6> kRowTop{780, 1140, 1500, 1860, 2220, 2580};
// Twips, like all the rectangles here; layout later reads the gain box's real rectangle instead of
// these numbers.
constexpr double kColumnLeft = 2400, kBoxW = 915, kBoxH = 288;
// The row each used box stands on (the underdamped boxes stand apart until a layout moves them).
int rowOf(int box) { return box == 4 ? 5 : box == 5 ? 4 : box; }

// Channels count from 0 but names from 1: channel 0 gives "txtGp1", and a negative channel gives
// plain "txtGp".
QString named(const char* base, int channel) {
    return channel < 0 ? QString::fromLatin1(base) : QStringLiteral("%1%2").arg(QLatin1String(base)).arg(channel + 1);
}
// Adds the element in brackets, so box 4 of channel 0 becomes "txtGp1(4)".
QString indexedIn(const QString& array, int i) { return QStringLiteral("%1(%2)").arg(array).arg(i); }

// Takes over only the target's left and top; the moved widget keeps its own width and height.
void moveOnto(QWidget* moved, const QWidget* onto) {
    const TwRect m = dialogs::twOf(moved), o = dialogs::twOf(onto);
    placeTw(moved, TwRect{o.L, o.T, m.W, m.H});
}

} // namespace

bool StepResponsePanel::integrating() const { return chkProcessIntegrator->isChecked(); }

// Lists the boxes in the order of the field table, so position k is the k-th field and not box
// number k.
std::array<QLineEdit*, 9> StepResponsePanel::fieldBoxes() const {
    std::array<QLineEdit*, 9> b{};
    const auto f = fields(utcBox);
    for (int k = 0; k < 9; ++k)
        b[k] = txt[f[k].box];
    return b;
}

namespace stepresponse {

// Creates the widgets of one panel and returns their pointers; the parent dialog's widget tree
// holds them. Only the boxes named in the field table are created, so other entries of txt must be
// tested before use, as keyPress does.
StepResponsePanel buildPanel(QWidget* parent, const TwRect& rect, int channel, const std::array<int, 5>& unitLabels) {
    StepResponsePanel p;
    p.channel = channel;
    // Has to be set before the boxes are made, since the field table depends on which box number
    // this dialog kind uses.
    p.utcBox = channel < 0 ? kSingleLoopUtcBox : kMimoUtcBox;
    const int n = channel < 0 ? 0 : channel;
    p.panel = make<QFrame>(parent, dialogs::indexed("SSPanel1", channel < 0 ? 0 : channel), rect);
    QWidget* w = p.panel;
    p.cmbProcessType =
        make<QComboBox>(w, channel < 0 ? QStringLiteral("cmbProcessType") : dialogs::indexed("cmbProcessType", channel),
                        TwRect{225, 285, 3090, 315});
    const QString boxes = named("txtGp", channel);
    for (const Field& f : fields(p.utcBox)) {
        const bool underdamped = f.box >= 18;
        // Underdamped boxes start in a column of their own at 6600 on rows 1 to 3: box 18 on row
        // 1, box 19 on row 2, the remaining one on row 3.
        const int row = !underdamped ? rowOf(f.box) : f.box == 18 ? 1 : f.box == 19 ? 2 : 3;
        const TwRect r{underdamped ? 6600.0 : kColumnLeft, kRowTop[row], kBoxW, kBoxH};
        p.txt[f.box] = dialogs::box(w, indexedIn(boxes, f.box), r);
        dialogs::selectOnClick(p.txt[f.box]);
    }
    const QString pictures = named("imgGp", channel);
    const double picLeft = channel < 0 ? 120 : 225, picDrop = channel < 0 ? 15 : 60;
    for (int q = 0; q < 9; ++q) {
        // Pictures 0 to 5 follow the six rows. Pictures 6 to 8 go back to rows 1 to 3 in the
        // second column: q = 7 gives row 2, top 1500 plus the drop.
        const double top = q < 6 ? kRowTop[q] + picDrop : kRowTop[q - 5] + picDrop;
        p.img[q] = make<PicturePanel>(w, indexedIn(pictures, q), TwRect{q < 6 ? picLeft : 6600.0, top, 1935, 255});
    }
    // Starts at row 1 because the gain on row 0 is not a time and gets no "sec." label.
    for (int r = 0; r < 5; ++r)
        p.units[r] = dialogs::label(w, dialogs::indexed("Label4", unitLabels[r]), QStringLiteral("sec."),
                                    TwRect{3330, kRowTop[r + 1], 810, 270}, Qt::AlignCenter);
    p.chkProcessIntegrator = make<QCheckBox>(
        w, channel < 0 ? QStringLiteral("chkProcessIntegrator") : dialogs::indexed("chkProcessIntegrator", channel),
        TwRect{180, 2895, 3600, 255});
    p.chkProcessIntegrator->setText(QStringLiteral("Include Integrator Term in Model"));

    // The model frame: the general model form above the current model.
    p.modelFrame = dialogs::frame(w, dialogs::indexed("SSFrame1", n), QString(),
                                  TwRect{channel < 0    ? 4230.0
                                         : channel == 3 ? 5280.0
                                                        : 4920.0,
                                         360, 3795, 2745});
    QWidget* m = p.modelFrame;
    auto* general = dialogs::frame(m, dialogs::indexed("Frame2", n), QStringLiteral("General Model Form"),
                                   TwRect{channel < 0 ? 135.0 : 108.0, 168, 3580, 1065});
    const QFont serif = fonts::serif(10);
    auto text = [&](QWidget* parentFrame, const char* name, const char* caption, const TwRect& r) {
        QLabel* l = dialogs::label(parentFrame, dialogs::indexed(name, n), QString::fromUtf8(caption), r);
        l->setFont(serif);
        return l;
    };
    text(general, "lblPV", "PV =", TwRect{60, 420, 480, 240});
    auto* gain = make<PicturePanel>(general, dialogs::indexed("imgLaplace", n), TwRect{750, 240, 285, 270});
    text(general, "lblLead", "(", TwRect{1035, 255, 90, 240});
    auto* lead = make<PicturePanel>(general, dialogs::indexed("image5", n), TwRect{1125, 240, 300, 270});
    text(general, "lblLeadEnd", "s + 1)", TwRect{1425, 255, 480, 240});
    text(general, "lblExp", "exp(-", TwRect{1905, 255, 420, 240});
    auto* dead = make<PicturePanel>(general, dialogs::indexed("image4", n), TwRect{2325, 240, 255, 270});
    text(general, "lblExpEnd", "s)", TwRect{2580, 255, 240, 240});
    dialogs::hline(general, dialogs::indexed("Line1", n), TwRect{540, 525, 2640, 15});
    p.image1 =
        make<PicturePanel>(general, dialogs::indexed("image1", n), TwRect{630, channel < 0 ? 540.0 : 720.0, 2385, 270});
    // Shares the space under the fraction line with image1; layout shows one of the two, depending
    // on the form.
    p.image6 = make<PicturePanel>(general, dialogs::indexed("image6", n), TwRect{600, 555, 2565, 270});
    text(general, "lblCO", "CO", TwRect{3225, 420, 300, 240});
    Q_UNUSED(gain);
    Q_UNUSED(lead);
    Q_UNUSED(dead);

    auto* current = dialogs::frame(m, dialogs::indexed("Frame1", n), QStringLiteral("Current Process Model"),
                                   TwRect{channel < 0 ? 135.0 : 108.0, 1290, 3580, 900});
    const QFont plain = fonts::sansSerif(8.25);
    // Two labels per panel share one index series, so channel 2 takes Label3 elements 4 and 5.
    dialogs::label(current, dialogs::indexed("Label3", 2 * n), QStringLiteral("PV = "), TwRect{60, 390, 450, 240});
    p.numerator = dialogs::label(current, dialogs::indexed("Numerator", n), QString(), TwRect{510, 225, 2640, 255},
                                 Qt::AlignCenter);
    dialogs::hline(current, dialogs::indexed("Line3", n), TwRect{510, 510, 2640, 15});
    p.denominator = dialogs::label(current, dialogs::indexed("Denominator", n), QString(), TwRect{510, 555, 2640, 255},
                                   Qt::AlignCenter);
    dialogs::label(current, dialogs::indexed("Label3", 2 * n + 1), QStringLiteral("CO"), TwRect{3195, 390, 330, 240});
    for (QLabel* l : {p.numerator, p.denominator})
        l->setFont(plain);
    p.btnApply = dialogs::button(m, dialogs::indexed("btnApply", channel < 0 ? 1 : channel),
                                 QStringLiteral("&Preview New Process Model"), TwRect{600, 2265, 2595, 375});
    return p;
}

// Draws the parameter pictures through their stored pointers, and the formula pictures by object
// name, since buildPanel keeps no pointer to three of those. The names here must therefore match
// the ones given there; a name that isn't found is skipped.
void loadPictures(StepResponsePanel& p) {
    for (int q = 0; q < 9; ++q)
        BitmapTransparency::DrawTransparentBitmap(1130 + q, *p.img[q]);
    const int n = p.channel < 0 ? 0 : p.channel;
    auto draw = [&](const char* name, int picture) {
        if (auto* panel = p.panel->findChild<PicturePanel*>(dialogs::indexed(name, n)))
            BitmapTransparency::DrawTransparentBitmap(picture, *panel);
    };
    draw("image1", 3553);
    draw("image4", 3522);
    draw("image5", 3521);
    draw("image6", 3551);
    draw("imgLaplace", 3517);
}

// Routes a key to the shared entry check with the box's accepted value and limits. Boxes without a
// parameter, or not built in this dialog, are ignored.
void keyPress(StepResponsePanel& p, std::array<double, 27>& values, int Index, int& KeyAscii) {
    const int param = paramOfBox(Index, p.utcBox);
    if (param == 0 || !p.txt[Index])
        return;
    // Looked up on every key, because the limits take the integrator check box into account and it
    // can change between entries.
    const settingslimits::Limit l = boxLimit(Index, p.utcBox, p.channel, p.integrating());
    // The array starts at the gain, so a parameter's slot is its number minus that of Gain.
    dialogs::modelBoxKeyPress(*p.txt[Index], KeyAscii, values[param - DMCP::Gain], QString::fromStdString(l.name),
                              l.minimum, l.maximum);
}

// Runs the Enter check over every box the chosen form uses, then limits the dead time by the
// integration step. Any form code other than 0 or 2 returns with nothing checked.
void sweep(StepResponsePanel& p, std::array<double, 27>& values, double code, double step, const QString& capName) {
    const int form = code == 0 ? 0 : code == 2 ? 2 : -1;
    if (form < 0)
        return;
    for (int b : sweepBoxes(form, p.singleLoop())) {
        // Set afresh for each box, as keyPress takes the key by reference and may change it.
        int k = kEnter;
        keyPress(p, values, b, k);
    }
    QLineEdit& dead = *p.txt[kDeadTimeBox];
    // The cap reads the box like the range check that follows; no step yet means no cap.
    if (const auto cap = deadTimeCap(dialogs::boxNumber(dead), step))
        dialogs::rangeCheckBox(dead, values[DMCP::DeadTime - DMCP::Gain], 0, *cap, capName);
}

// Switches the panel between the two forms; for another code it leaves everything as it stands.
void layout(StepResponsePanel& p, double code, double frameLeft, bool moveUnits) {
    if (code != 0 && code != 2)
        return;
    const bool under = code == 2;
    const TwRect frame = dialogs::twOf(p.modelFrame);
    placeTw(p.modelFrame, TwRect{frameLeft, 100, frame.W, frame.H});
    p.modelFrame->setVisible(true);
    for (int b : {1, 2, 3})
        p.txt[b]->setVisible(!under);
    for (int q : {1, 2, 3})
        p.img[q]->setVisible(!under);
    // Entry r goes with picture 6 + r and row r + 1: box 19 (r = 1) lands on box 2, and picture 7
    // on picture 2. The targets are only hidden and never moved, so switching back and forth is
    // repeatable.
    const std::array<int, 3> ud{18, 19, p.utcBox};
    for (int r = 0; r < 3; ++r) {
        if (under) {
            moveOnto(p.txt[ud[r]], p.txt[r + 1]);
            moveOnto(p.img[6 + r], p.img[1 + r]);
        }
        p.txt[ud[r]]->setVisible(under);
        p.img[6 + r]->setVisible(under);
    }
    if (moveUnits) {
        // Puts the unit labels flush with the right edge of the gain box, about 2400 + 915 = 3315
        // as built, each keeping its own row.
        const TwRect gain = dialogs::twOf(p.txt[0]);
        for (QLabel* u : p.units) {
            const TwRect r = dialogs::twOf(u);
            placeTw(u, TwRect{gain.L + gain.W, r.T, r.W, r.H});
        }
    }
    p.image1->setVisible(!under);
    p.image6->setVisible(under);
    const TwRect d1 = dialogs::twOf(p.image1);
    // The single loop uses a fixed top just below the fraction line at 525; a 2x2 panel lines
    // image1 up with image6.
    const double top = p.singleLoop() ? 525 + 13 : dialogs::twOf(p.image6).T;
    placeTw(p.image1, TwRect{d1.L, top, d1.W, d1.H});
}

// Previews the model from the text now in the boxes, not from the accepted values. Hidden boxes
// are read too, and the form code tells modelText which form to write.
void compose(StepResponsePanel& p, double code) {
    ModelTextInput in;
    in.code = code;
    in.integrating = p.integrating();
    auto t = [&](int b) { return p.txt[b]->text().toStdString(); };
    in.gain = t(0);
    in.T1 = t(1);
    in.T2 = t(2);
    in.T3 = t(3);
    in.dead = t(4);
    in.lead = t(5);
    in.period = t(18);
    in.damping = t(19);
    in.utc = t(p.utcBox);
    in.leadFirst = leadFirst(p.channel, code);
    // Without a result the labels keep the previous model.
    if (const auto text = modelText(in)) {
        p.numerator->setText(QString::fromStdString(text->numerator));
        p.denominator->setText(QString::fromStdString(text->denominator));
    }
}

// Sets the accepted value and the box from the same table entry, so both start out equal. The form
// code isn't read here.
void load(StepResponsePanel& p, std::array<double, 27>& values, const DMCParamTable& D, int i, int j, int k) {
    for (const Field& f : fields(p.utcBox)) {
        values[f.param - DMCP::Gain] = D(i, j, f.param, k);
        dialogs::showValue(*p.txt[f.box], D(i, j, f.param, k));
    }
    // Only an exact 1 ticks the box; any other number clears it.
    p.chkProcessIntegrator->setChecked(D(i, j, DMCP::Integrator, k) == 1);
}

// Writes the boxes of both forms, including those layout has hidden, so the unused form's numbers
// are kept in the table too. Values come from the box text, so a caller should have run the checks
// first.
void store(const StepResponsePanel& p, double code, DMCParamTable& D, int i, int j, int k) {
    D(i, j, DMCP::FormCode, k) = code;
    for (const Field& f : fields(p.utcBox))
        D(i, j, f.param, k) = dialogs::boxNumber(*p.txt[f.box]);
    D(i, j, DMCP::Integrator, k) = p.integrating() ? 1 : 0;
}

} // namespace stepresponse
} // namespace corvane
