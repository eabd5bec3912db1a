/*
 * Works out from plain values what the 2x2 designer should show, leaving it to the caller to apply
 * the result to widgets. The three entry points are independent and stateless: one builds the
 * model texts, one the box and picture layout, one the keyboard order. An empty optional tells the
 * caller to leave the present display alone.
 */
#include "MimoDesignView.h"

namespace corvane::mimodesign {

using namespace procdesign;

ModelDisplay modelDisplay(const DisplayInput& in) {
    ModelDisplay d;
    const auto p = panelOfTab(in.tab);
    if (!p)
        return d;
    // Set before the form is tested, so the schedules still get their derivative pictures although
    // they have no texts.
    d.derivativePictures = derivativePictures(in.integratorEntry);
    const int form = formOf(in.formCode);
    if (!isLinear(form))
        return d;
    auto v = [&](int box) { return shownValue(in.box[box]); };
    LaplaceInput l;
    l.form = form;
    l.integrating = in.integratorEntry == 1;
    l.gain = v(0);
    l.T1 = v(1);
    l.T2 = v(2);
    l.T3 = v(3);
    l.lead = v(4);
    l.dead = v(5);
    l.P = v(18);
    l.Z = v(19);
    l.T = v(20);
    l.utcAsTyped = false;
    l.balancedQuadratic = true;
    d.laplace = laplaceTexts(l);
    // The time terms are built from the Laplace texts, so they stay empty whenever those do.
    if (d.laplace)
        d.time = timeTerms(*d.laplace, l.dead, l.lead, panel(*p).disturbance);
    return d;
}

std::optional<PanelLayout> panelLayout(int form) {
    if (form < 0 || form > 3)
        return std::nullopt;
    const bool schedule = isSchedule(form);
    const bool underdamped = form == kUnderdampedLinear || form == kUnderdampedSchedule;
    PanelLayout l;
    l.equationPanel = !schedule;
    l.unitsAnchor = schedule ? 12 : 0;
    l.scheduleGroup = schedule;
    // Underdamped forms drop pictures 1 to 3 and show 6 to 8 in their places; overdamped forms
    // show 0 to 5.
    for (int r = 0; r < 9; ++r)
        l.picture[r] = underdamped ? !(r >= 1 && r <= 3) : r <= 5;
    if (underdamped)
        l.pictureMoves = {{6, 1}, {7, 2}, {8, 3}};
    const int blocks = schedule ? 3 : 1;
    for (int b = 0; b < blocks; ++b)
        for (int r = 0; r < 6; ++r)
            l.field[6 * b + r] = !(underdamped && r >= 1 && r <= 3);
    if (underdamped)
        for (int b = 0; b < blocks; ++b)
            for (int r = 1; r <= 3; ++r) {
                // For b = 1 and r = 2 this shows box 22, the damping factor of level 2, and moves
                // it onto box 8, the second time constant it replaces.
                l.field[17 + 3 * b + r] = true;
                l.fieldMoves.emplace_back(17 + 3 * b + r, 6 * b + r);
            }
    return l;
}

std::vector<ChainItem> tabChain(int tab) {
    std::vector<ChainItem> c;
    if (tab == 6) {
        // Goes through the first variable of each kind and then the second, so the box indices run
        // 0-2, 6-8, 12-14, 3-5, 9-11, 15-17.
        for (int range : {CO1, PV1, D1, CO2, PV2, D2})
            for (int i = 0; i < 3; ++i)
                c.push_back({ChainItem::RangeBox, 3 * range + i});
        return c;
    }
    const auto p = panelOfTab(tab);
    if (!p)
        return c;
    c.push_back({ChainItem::TypeList, 0});
    for (int b = 0; b < 3; ++b) {
        c.push_back({ChainItem::Basis, b});
        const int g = 6 * b, u = 18 + 3 * b;
        // Each time-constant row is preceded by the underdamped box that takes its place; block 0 ends with
        // lead then dead time, blocks 1 and 2 the other way round.
        for (int k : {g, u, g + 1, u + 1, g + 2, u + 2, g + 3})
            c.push_back({ChainItem::Box, k});
        for (int k : b == 0 ? std::array<int, 2>{g + 4, g + 5} : std::array<int, 2>{g + 5, g + 4})
            c.push_back({ChainItem::Box, k});
    }
    if (!panel(*p).disturbance)
        c.push_back({ChainItem::IntegratorList, 0});
    return c;
}

} // namespace corvane::mimodesign
