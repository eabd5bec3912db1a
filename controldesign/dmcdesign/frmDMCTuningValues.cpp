/*
 * Displays a finished DMC tuning in six locked boxes, fed from the shared TuningTable of
 * designTools(). form() makes or finds the single window, and Constructor then fills it, as often
 * as there is a new tuning to show. Constructor also writes to the table: it converts the sample
 * time cell to the chosen unit, so it should run once for each freshly written tuning. OK and the
 * close box both end in Form_Unload, which drops the shared pointer so that the next form() call
 * builds a new window.
 */
#include "frmDMCTuningValues.h"

#include "DialogControls.h"
#include "Fonts.h"
#include "FormGeometry.h"
#include "GeneralFunctions.h"
#include "Look.h"
#include "NumberText.h"
#include "ProgramState.h"
#include "QtText.h"
#include "Resources.h"
#include "TimeUnits.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QColor>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <charconv>
#include <cmath>

namespace corvane {

using dialogs::label;

namespace {

constexpr double kWidthTw = 5115;
constexpr double kHeightTw = 2445;
constexpr int kIcon = platform::kProgramIcon;

// Rows: caption, value box, unit label.
constexpr double kRowTop[5] = {105, 390, 675, 960, 1245};
constexpr double kCaptionLeft = 105, kCaptionW = 2280;
constexpr double kBoxLeft = 2640, kBoxW = 1000, kBoxH = 285;
constexpr double kUnitLeft = 3720, kUnitW = 1150;
constexpr double kLabelH = 255;

// Turns null by itself when the owner destroys the window, which isLoaded() and form() rely on.
QPointer<frmDMCTuningValues>& current() {
    static QPointer<frmDMCTuningValues> w;
    return w;
}

// Whole numbers without a decimal point, other values in their shortest form.
QString generalNumber(double v) {
    // Below 1e15 a whole double fits a long long exactly, so the cast loses nothing: 12.0 becomes
    // "12", while 2.5 goes on to the shortest form. The finite test keeps NaN and infinity away
    // from the cast, which is undefined for them.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) {
        char buf[32];
        // to_chars writes no terminating zero, so the length comes from the returned end pointer.
        // At most 15 digits and a sign are needed.
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
        return QString::fromLatin1(buf, static_cast<int>(r.ptr - buf));
    }
    return qs(numtext::shortest(v));
}

QLineEdit* valueBox(QWidget* parent, const QString& name, const TwRect& r) {
    auto* b = make<QLineEdit>(parent, name, r);
    dialogs::setBase(b, Qt::white);
    return b;
}

} // namespace

frmDMCTuningValues::frmDMCTuningValues(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmDMCTuningValues"));
    setWindowTitle(QStringLiteral("DMC Tuning"));
    platform::setFixedDialogFlags(*this);
    // Modeless, so the owner's window stays usable while the values are on show.
    setModal(false);
    form::setFixedOuterSizeTw(*this, kWidthTw, kHeightTw);

    Label1[2] = label(this, QStringLiteral("Label1(2)"), QStringLiteral("Sample Time"),
                      TwRect{kCaptionLeft, kRowTop[0] + 15, kCaptionW, kLabelH});
    txtSam = valueBox(this, QStringLiteral("txtSam"), TwRect{kBoxLeft, kRowTop[0], kBoxW, kBoxH});
    SamUnit = label(this, QStringLiteral("SamUnit"), QStringLiteral("sec"),
                    TwRect{kUnitLeft, kRowTop[0] + 15, kUnitW, kLabelH});

    // Caption i - 1 goes to Label9(i) on row i; row 0 is taken by the sample time.
    const char* captions[4] = {"Model Horizon, N", "Prediction Horizon, P", "Control Horizon, M",
                               "Move Suppression Coefficient,"};
    for (int i = 1; i <= 4; ++i)
        Label9[static_cast<std::size_t>(i)] =
            label(this, QStringLiteral("Label9(%1)").arg(i), QString::fromLatin1(captions[i - 1]),
                  TwRect{kCaptionLeft, kRowTop[i] + 15, kCaptionW, kLabelH});
    txtModelHor = valueBox(this, QStringLiteral("txtModelHor"), TwRect{kBoxLeft, kRowTop[1], kBoxW, kBoxH});
    txtPredictionHor = valueBox(this, QStringLiteral("txtPredictionHor"), TwRect{kBoxLeft, kRowTop[2], kBoxW, kBoxH});
    txtControlHor = valueBox(this, QStringLiteral("txtControlHor"), TwRect{kBoxLeft, kRowTop[3], kBoxW, kBoxH});
    for (int i = 0; i < 3; ++i)
        lblDMC[static_cast<std::size_t>(i)] =
            label(this, QStringLiteral("lblDMC(%1)").arg(i), QStringLiteral("samples"),
                  TwRect{kUnitLeft, kRowTop[i + 1] + 15, kUnitW, kLabelH});

    // The Greek lambda right after the caption's text.
    const double captionEnd =
        kCaptionLeft + twips::fromPixels(QFontMetrics(Label9[4]->font()).horizontalAdvance(Label9[4]->text()));
    // Font metrics are in pixels, hence the conversion to twips before the caption's left edge is
    // added. Measuring the text keeps the letter next to it whatever the font's width.
    imgL2 =
        label(this, QStringLiteral("imgL2"), fonts::symbolLetter('l'), TwRect{captionEnd + 30, kRowTop[4], 200, kBoxH});
    imgL2->setFont(fonts::sansSerif(9.75));
    txtLambda[0] = valueBox(this, QStringLiteral("txtLambda(0)"), TwRect{kBoxLeft, kRowTop[4], kBoxW, kBoxH});
    // Placed in the unit column, which is free on this row because the "samples" labels cover only
    // rows 1 to 3.
    txtLambda[1] = valueBox(this, QStringLiteral("txtLambda(1)"), TwRect{kUnitLeft, kRowTop[4], kBoxW, kBoxH});

    const TwRect inner = toTwRect(rect());
    cmdOK = make<QPushButton>(this, QStringLiteral("cmdOK"), TwRect{(inner.W - 1215) / 2, 1605, 1215, 345});
    cmdOK->setText(QStringLiteral("OK"));
    cmdOK->setAutoDefault(false);
    cmdOK->setDefault(true); // Enter closes the window
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

// The owner matters only for the call that creates the window; later calls return the existing one
// unchanged.
frmDMCTuningValues& frmDMCTuningValues::form(QWidget* owner) {
    if (!current()) {
        current() = new frmDMCTuningValues(owner);
        current()->Form_Load();
    }
    return *current();
}

bool frmDMCTuningValues::isLoaded() { return current() != nullptr; }

void frmDMCTuningValues::Form_Load() {
    setWindowIcon(platform::pictureIcon(kIcon));
    // The values are to read, not to edit: none of the six boxes is a tab stop.
    for (QLineEdit* b : {txtSam, txtModelHor, txtPredictionHor, txtControlHor, txtLambda[0], txtLambda[1]})
        b->setFocusPolicy(Qt::NoFocus);
}

// Fills the window from row 1, columns 13 to 17, and from row 2, column 17. With data in seconds
// and a sample time unit of minutes, a cell of 120 becomes 2 in the table itself; a second call on
// the same tuning would convert that 2 again.
void frmDMCTuningValues::Constructor(short Index) {
    DesignToolsState& d = designTools();
    // 1. The sample time in the chosen unit; the cell is converted in place.
    int to = 0, from = 0;
    // An unknown sample time unit leaves both the unit label and the table cell as they were.
    if (TimeUnits::unitIndex(d.SampleTimeUnit, to)) {
        static const char* kUnitNames[3] = {"seconds", "minutes", "hours"};
        SamUnit->setText(QString::fromLatin1(kUnitNames[to]));
        if (TimeUnits::unitIndex(d.DataTimeUnit, from)) {
            // Read from the data's unit into the display unit; a result that is not finite is
            // dropped and the cell keeps its value.
            const double converted = TimeUnits::convertTime(d.TuningTable(1, 13), from, to);
            if (std::isfinite(converted))
                d.TuningTable(1, 13) = converted;
        }
    }
    // 2.-4. The values.
    txtSam->setText(qs(GeneralFunctions::FormatByMagnitude(d.TuningTable(1, 13))));
    // The horizons are counts of samples, so they are shown as whole numbers without magnitude
    // formatting.
    txtModelHor->setText(generalNumber(d.TuningTable(1, 14)));
    txtPredictionHor->setText(generalNumber(d.TuningTable(1, 15)));
    txtControlHor->setText(generalNumber(d.TuningTable(1, 16)));
    txtLambda[0]->setText(qs(GeneralFunctions::FormatByMagnitude(d.TuningTable(1, 17))));
    // Filled for a single loop too; the last step decides whether it is seen. That step runs at
    // each call because a loaded window may change between one and two loops.
    txtLambda[1]->setText(qs(GeneralFunctions::FormatByMagnitude(d.TuningTable(2, 17))));
    // 5. Locked.
    for (QLineEdit* b : {txtSam, txtModelHor, txtPredictionHor, txtControlHor, txtLambda[0], txtLambda[1]}) {
        b->setReadOnly(true);
        // setText leaves the cursor at the end, so a long value would show its tail; position 0
        // brings its start into view.
        b->setCursorPosition(0);
    }
    // 6. The second output's move suppression for two loops only.
    txtLambda[1]->setVisible(Index != 0);
}

void frmDMCTuningValues::cmdOK_Click() { Form_Unload(); }

// The flag goes up first, so a close event during the unloading does not start it again.
// deleteLater is needed because the call comes from the OK button's click or from closeEvent, both
// still running on this object.
void frmDMCTuningValues::Form_Unload() {
    unloading_ = true;
    hide();
    if (current() == this)
        current() = nullptr;
    deleteLater();
}

void frmDMCTuningValues::closeEvent(QCloseEvent* e) {
    // The close box unloads the window as OK does.
    e->accept();
    if (!unloading_)
        Form_Unload();
}

} // namespace corvane
