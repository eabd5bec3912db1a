#include "MimoViews.h"

#include "BitmapTransparency.h"
#include "Pictures.h"
#include "ProgramState.h"
#include "QtText.h"
#include "Resources.h"
#include "SchematicBoard.h"
#include "SchematicKit.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace corvane::mimoviews {

using kit::el;

namespace {
// The model blocks' pictures, by index.
constexpr int kBlockPictures[] = {3605, 3562, 3561, 3606, 3607, 3608};
} // namespace

void drawDiagramPictures(QWidget& view, kit::TwPlan& plan) {
    for (const auto& [name, id] : {std::pair{"cmdController1", 3559}, std::pair{"cmdController2", 3560}}) {
        auto* c = view.findChild<QToolButton*>(QString::fromLatin1(name));
        if (!c)
            continue;
        c->setIcon(platform::pictureIcon(id));
        c->setIconSize(QSize(38, 38));
        TwRect& r = plan.at(c);
        r.W = r.H = 572.4;
    }
    for (int i = 0; i < 6; ++i)
        if (auto* p = view.findChild<QToolButton*>(QStringLiteral("Process(%1)").arg(i))) {
            p->setIcon(platform::pictureIcon(kBlockPictures[i]));
            p->setIconSize(QSize(67, 33));
        }
    auto draw = [&view, &plan](int id, const QString& name) {
        auto* p = view.findChild<PicturePanel*>(name);
        if (!p || !platform::picture(id))
            return;
        BitmapTransparency::DrawTransparentBitmap(id, *p);
        plan.fitPicture(p);
    };
    draw(3537, QStringLiteral("Image1(0)"));
    draw(1405, QStringLiteral("Image1(1)"));
    draw(3536, QStringLiteral("Image2(0)"));
    draw(3536, QStringLiteral("Image2(1)"));
    for (int i = 0; i < 12; ++i)
        draw(i == 2 ? 1501 : i == 8 ? 1506 : 1505, QStringLiteral("imgArrow(%1)").arg(i));
    for (int i = 0; i < 4; ++i)
        draw(i % 2 == 0 ? 1501 : 1506, QStringLiteral("imgArrow3(%1)").arg(i));
    draw(1501, QStringLiteral("imgArrowDMC(0)"));
    draw(1506, QStringLiteral("imgArrowDMC(1)"));
    for (int j = 0; j < 2; ++j) {
        draw(1505, QStringLiteral("Arrow(%1)").arg(j));
        draw(3944, QStringLiteral("PicArrow(%1)").arg(j));
        draw(3944, QStringLiteral("PicArrowDMC(%1)").arg(j));
        draw(3973, QStringLiteral("imgBreak(%1)").arg(j));
    }
}

void applyDiagram(const mimodiagram::Diagram& d, SchematicBoard& board, kit::TwPlan& plan) {
    for (const auto& [name, box] : d.boxes)
        if (auto* w = board.findChild<QWidget*>(qs(name)))
            plan.at(w) = TwRect{box.L, box.T, box.W, box.H};
    for (const auto& [name, w] : d.wires) {
        BoardLine& l = board.line(qs(name));
        l.X1 = w.X1;
        l.Y1 = w.Y1;
        l.X2 = w.X2;
        l.Y2 = w.Y2;
        l.dotted = w.dotted;
    }
    plan.apply();
    for (int i = 0; i < 6; ++i)
        if (auto* p = board.findChild<QToolButton*>(QStringLiteral("Process(%1)").arg(i)))
            p->raise();
    board.update();
}

ValueControls valueControlsOf(const QWidget& view) {
    auto label = [&view](const char* n) { return view.findChild<QLabel*>(QString::fromLatin1(n)); };
    auto box = [&view](const char* n) { return view.findChild<QLineEdit*>(QString::fromLatin1(n)); };
    ValueControls c;
    c.lblClock = label("lblClock");
    c.lblY1 = label("lblY1");
    c.lblY2 = label("lblY2");
    c.txtU1 = box("txtU1");
    c.txtDist1 = box("txtDist1");
    c.txtSetPoint1 = box("txtSetPoint1");
    c.txtSetpointDMC1 = box("txtSetpointDMC1");
    c.txtU2 = box("txtU2");
    c.txtDist2 = box("txtDist2");
    c.txtSetPoint2 = box("txtSetPoint2");
    c.txtSetpointDMC2 = box("txtSetpointDMC2");
    return c;
}

QString clockText(double time, double clockOffset, double dt, const char* finePattern) {
    const char* pattern = dt >= 0.05 ? "###0" : dt >= 0.005 ? "###0.0" : finePattern;
    return QStringLiteral("Time:  ") + kit::fmt(time - clockOffset, pattern) + QStringLiteral("  time units");
}

namespace {

QString shown(double v) { return kit::fmt(v, "##0.0"); }

// Right-aligned in 8 characters (a longer text is kept whole).
QString boxText(double v) {
    const QString s = shown(v);
    return s.size() >= 8 ? s : QString(8 - s.size(), QLatin1Char(' ')) + s;
}

} // namespace

void showValues(const std::vector<const ValueControls*>& views, const char* fineClockPattern) {
    const RunState& r = run();
    auto each = [&views](auto write) {
        for (const ValueControls* v : views)
            if (v)
                write(*v);
    };
    const QString clock = clockText(el(PS::SimTime), r.ClockOffset, el(PS::IntegrationStep), fineClockPattern);
    each([&](const ValueControls& v) { kit::setTextIfChanged(v.lblClock, clock); });
    const double pv1 = el(PS::ProcessVariable1), pv2 = el(PS::ProcessVariable2);
    const QString y1 = shown(pv1), u1 = boxText(el(PS::ControllerOutput1)), d1 = boxText(el(PS::Disturbance1)),
                  sp1 = boxText(el(PS::SetPoint1));
    each([&](const ValueControls& v) { kit::setTextIfChanged(v.lblY1, y1); });
    each([&](const ValueControls& v) { kit::setTextIfChanged(v.txtU1, u1); });
    each([&](const ValueControls& v) { kit::setTextIfChanged(v.txtDist1, d1); });
    each([&](const ValueControls& v) {
        kit::setTextIfChanged(v.txtSetPoint1, sp1);
        kit::setTextIfChanged(v.txtSetpointDMC1, sp1);
    });
    const QString y2 = shown(pv2), u2 = boxText(el(PS::ControllerOutput2)), d2 = boxText(el(PS::Disturbance2)),
                  sp2 = boxText(el(PS::SetPoint2));
    each([&](const ValueControls& v) { kit::setTextIfChanged(v.lblY2, y2); });
    each([&](const ValueControls& v) { kit::setTextIfChanged(v.txtU2, u2); });
    each([&](const ValueControls& v) { kit::setTextIfChanged(v.txtDist2, d2); });
    each([&](const ValueControls& v) {
        kit::setTextIfChanged(v.txtSetPoint2, sp2);
        kit::setTextIfChanged(v.txtSetpointDMC2, sp2);
    });
    const bool alarm1 = pv1 > r.HiAlarm1 || pv1 < r.LowAlarm1;
    const bool alarm2 = pv2 > r.HiAlarm2 || pv2 < r.LowAlarm2;
    each([&](const ValueControls& v) { kit::setAlarmColours(v.lblY1, alarm1); });
    each([&](const ValueControls& v) { kit::setAlarmColours(v.lblY2, alarm2); });
}

} // namespace corvane::mimoviews
