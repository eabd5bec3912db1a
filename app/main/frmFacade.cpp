/*
 * Builds the program's main window, a menu bar over a picture panel with four buttons, and
 * launches the modules from it. The launcher's factory constructs the window, which makes the
 * controls and menus, and then runs Form_Load, which fills them and enables what is registered;
 * each resize afterwards recomputes the layout in twips from the rectangles held in ctl_. Menu
 * items carry a group and an index, so choices from the menu bar and from popups meet in
 * dispatch(). A launch reads this window's state and position, has the launcher create, place and
 * show the module, and unloads this window, so what must outlast it is kept in shell().
 */
#include "frmFacade.h"

#include "AboutDialog.h"
#include "Fonts.h"
#include "Help.h"
#include "Launcher.h"
#include "OpenWebSite.h"
#include "Pictures.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "Resources.h"
#include "Seams.h"
#include "SingleInstance.h"

#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>

namespace corvane {

namespace {

// Design sizes in twips.
constexpr double kPanelW = 9435, kPanelH = 6420;
constexpr double kBigButtonW = 2010, kBigButtonH = 1095;
// The width 2490 holds only until the first layout: Form_Resize gives the exit button the width of
// the buttons above it, 2010. The height 390 stays.
constexpr double kExitW = 2490, kExitH = 390;
constexpr double kLogoW = 2700, kLogoH = 2880;
constexpr double kLabelW = 3480;
// Gap between the logo's bottom edge and the version line.
constexpr double kLogoToVersion = 580;

// Names of the dynamic properties that buildMenus() writes on the actions and dispatch() reads
// back; both sides must use the same names, or a chosen item reaches no handler.
const char* const kGroup = "menuGroup";
const char* const kIndex = "menuIndex";

// The window each Case Studies item launches (0 for the separators).
ModuleId caseModule(int Index) {
    // Items 4 and 6 share one window and differ only in the cascade mode that mnuCase_Click sets.
    // An index without a module, such as the separators 5, 7 and 9, gives Main, which
    // mnuCase_Click takes as nothing to launch.
    switch (Index) {
    case 1:
        return ModuleId::GDT;
    case 2:
        return ModuleId::HeatEx;
    case 3:
        return ModuleId::PumpTank;
    case 4:
    case 6:
        return ModuleId::CSTR;
    case 8:
        return ModuleId::Furnace;
    case 10:
        return ModuleId::FourTanks;
    case 11:
        return ModuleId::Distillation;
    default:
        return ModuleId::Main;
    }
}

} // namespace

// Makes the controls and menus with their sizes but leaves the positions at zero; pictures, texts
// and the enabled state come from Form_Load, and the positions from Form_Resize. Code that runs
// between construction and Form_Load therefore sees an unfinished window.
frmFacade::frmFacade(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmFacade"));
    platform::helpOnF1(*this, [] { platform::ShowHelp(0); });
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("frmFacadeClient"));
    client->setAutoFillBackground(true);
    // The filter sits on the client area here and on the panel below, so that a right click on the
    // bare background of either opens the modules menu.
    client->installEventFilter(this);
    setCentralWidget(client);

    SSPanel1 = make<PicturePanel>(client, QStringLiteral("SSPanel1"), TwRect{0, 0, kPanelW, kPanelH});
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SSPanel1->setLineWidth(2);
    SSPanel1->installEventFilter(this);

    imgLogo = make<PicturePanel>(SSPanel1, QStringLiteral("imgLogo"), TwRect{0, 0, kLogoW, kLogoH});
    imgLogo->setFrameStyle(QFrame::NoFrame);
    imgLogo->setEnabled(false);

    cmdCaseStudies =
        make<PictureButton>(SSPanel1, QStringLiteral("cmdCaseStudies"), TwRect{0, 0, kBigButtonW, kBigButtonH});
    cmdCustomizeProcess =
        make<PictureButton>(SSPanel1, QStringLiteral("cmdCustomizeProcess"), TwRect{0, 0, kBigButtonW, kBigButtonH});
    cmdDesignTools =
        make<PictureButton>(SSPanel1, QStringLiteral("cmdDesignTools"), TwRect{0, 0, kBigButtonW, kBigButtonH});
    cmdExit = make<PictureButton>(SSPanel1, QStringLiteral("cmdExit"), TwRect{0, 0, kExitW, kExitH});
    cmdCaseStudies->setToolTip(QStringLiteral("Case Studies"));
    cmdCustomizeProcess->setToolTip(QStringLiteral("Custom Process"));
    cmdDesignTools->setToolTip(QStringLiteral("Design Tools"));
    cmdExit->setToolTip(QStringLiteral("Exit"));

    Label2 = make<QLabel>(SSPanel1, QStringLiteral("Label2"), TwRect{});
    Label5 = make<QLabel>(SSPanel1, QStringLiteral("Label5"), TwRect{});
    Label4 = make<QLabel>(SSPanel1, QStringLiteral("Label4"), TwRect{});
    for (QLabel* l : {Label2, Label4, Label5})
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Label3 is transparent and lies over the logo, turning it into the link to the maker's web site.
    Label3 = make<QLabel>(SSPanel1, QStringLiteral("Label3"), TwRect{});
    // Label3 is made after imgLogo under the same parent, so it stacks above the logo and receives
    // the clicks meant for it.
    Label3->setCursor(Qt::PointingHandCursor);
    Label3->setToolTip(OpenWebSite::kMakerWebSite);
    Label3->installEventFilter(this);

    // Each entry pairs a widget with its rectangle in twips. Form_Load and Form_Resize take sizes
    // from here and not from the widgets, so these start values must agree with the design sizes;
    // the labels start empty and get their sizes in Form_Load.
    ctl_[kPanel] = {SSPanel1, {0, 0, kPanelW, kPanelH}};
    ctl_[kCase] = {cmdCaseStudies, {0, 0, kBigButtonW, kBigButtonH}};
    ctl_[kCustom] = {cmdCustomizeProcess, {0, 0, kBigButtonW, kBigButtonH}};
    ctl_[kDesign] = {cmdDesignTools, {0, 0, kBigButtonW, kBigButtonH}};
    ctl_[kExit] = {cmdExit, {0, 0, kExitW, kExitH}};
    ctl_[kLogo] = {imgLogo, {0, 0, kLogoW, kLogoH}};
    ctl_[kLabel2] = {Label2, {}};
    ctl_[kLabel3] = {Label3, {}};
    ctl_[kLabel4] = {Label4, {}};
    ctl_[kLabel5] = {Label5, {}};

    connect(cmdCaseStudies, &PictureButton::clicked, this, [this] { cmdCaseStudies_Click(); });
    // This button opens its menu on a right click as well as a left one; the other three answer
    // only to clicked.
    connect(cmdCaseStudies, &PictureButton::rightReleased, this, [this] { cmdCaseStudies_Click(); });
    connect(cmdCustomizeProcess, &PictureButton::clicked, this, [this] { cmdCustomizeProcess_Click(); });
    connect(cmdDesignTools, &PictureButton::clicked, this, [this] { cmdDesignTools_Click(); });
    connect(cmdExit, &PictureButton::clicked, this, [this] { cmdExit_Click(); });

    buildMenus();
    menuBar()->setFixedHeight(kMenuBarPx);
}

void frmFacade::buildMenus() {
    // Makes one menu entry and tags it for dispatch(): group "mnuCase" with index 3 gives the
    // object name "mnuCase(3)" and the two properties. The caption "-" makes a separator, which is
    // tagged too but has no triggered handler.
    auto item = [this](QMenu* menu, const char* group, int index, const QString& caption) {
        const QString name = QStringLiteral("%1(%2)").arg(QLatin1String(group)).arg(index);
        QAction* a = nullptr;
        if (caption == QLatin1String("-")) {
            a = menu->addSeparator();
        } else {
            a = menu->addAction(caption);
            connect(a, &QAction::triggered, this, [this, a] {
                // An item chosen from a popped-up menu runs once the menu has closed (see popup()).
                if (!inPopup_)
                    dispatch(a);
            });
        }
        a->setObjectName(name);
        a->setProperty(kGroup, QLatin1String(group));
        a->setProperty(kIndex, index);
        return a;
    };

    mnuFileTitle = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFileTitle->setObjectName(QStringLiteral("mnuFileTitle"));
    mnuFile[0] = item(mnuFileTitle, "mnuFile", 0, QStringLiteral("E&xit"));

    mnuMainTitle = menuBar()->addMenu(QStringLiteral("&Modules"));
    mnuMainTitle->setObjectName(QStringLiteral("mnuMainTitle"));
    mnuCaseMenu = new QMenu(QStringLiteral("Case &Studies"), mnuMainTitle);
    mnuCaseMenu->setObjectName(QStringLiteral("mnuMain(0)"));
    mnuMain[0] = mnuMainTitle->addMenu(mnuCaseMenu);
    // The unused first element makes the array position equal to the menu index, which
    // caseModule() also relies on; moving a caption here means changing the cases there.
    const char* const cases[] = {nullptr,
                                 "&Gravity Drained Tanks",
                                 "&Heat Exchanger",
                                 "&Pumped Tank",
                                 "&Jacketed Reactor",
                                 "-",
                                 "&Cascade Jacketed Reactor",
                                 "-",
                                 "&Furnace Air/Fuel Ratio",
                                 "-",
                                 "Multi-&Tank Process",
                                 "&Distillation Column"};
    for (int i = 1; i <= 11; ++i)
        mnuCase[static_cast<std::size_t>(i)] = item(mnuCaseMenu, "mnuCase", i, QString::fromUtf8(cases[i]));
    mnuMain[1] = item(mnuMainTitle, "mnuMain", 1, QStringLiteral("-"));
    mnuCustomMenu = new QMenu(QStringLiteral("Custom &Process"), mnuMainTitle);
    mnuCustomMenu->setObjectName(QStringLiteral("mnuMain(2)"));
    mnuMain[2] = mnuMainTitle->addMenu(mnuCustomMenu);
    mnuCustom[1] = item(mnuCustomMenu, "mnuCustom", 1, QStringLiteral("Single Loop Process"));
    mnuCustom[2] = item(mnuCustomMenu, "mnuCustom", 2, QStringLiteral("Multi-Loop Process"));
    mnuMain[3] = item(mnuMainTitle, "mnuMain", 3, QStringLiteral("-"));
    mnuMain[4] = item(mnuMainTitle, "mnuMain", 4, QStringLiteral("&Design Tools"));
    // The actions at 0 and 2 open submenus and come from addMenu(), not from item(), so they get
    // their name and properties here. If one reaches dispatch(), mnuMain_Click ignores it, as it
    // acts only on index 4.
    for (int i : {0, 2}) {
        QAction* a = mnuMain[static_cast<std::size_t>(i)];
        a->setObjectName(QStringLiteral("mnuMain(%1)").arg(i));
        a->setProperty(kGroup, QLatin1String("mnuMain"));
        a->setProperty(kIndex, i);
    }

    mnuHelpTitle = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelpTitle->setObjectName(QStringLiteral("mnuHelpTitle"));
    mnuHelp[0] =
        item(mnuHelpTitle, "mnuHelp", 0, QStringLiteral("Show Tunara") + QChar(0x00AE) + QStringLiteral(" &Help"));
    mnuHelp[1] = item(mnuHelpTitle, "mnuHelp", 1, QStringLiteral("-"));
    mnuHelp[2] = item(mnuHelpTitle, "mnuHelp", 2, QStringLiteral("&More Information"));
    mnuHelp[3] = item(mnuHelpTitle, "mnuHelp", 3, QStringLiteral("&Acknowledgement"));
}

// Moves a control and records its rectangle together. Layout code should place controls through
// this, since Form_Resize and controlTw() read the record and would not notice a widget moved
// directly.
void frmFacade::setTw(Ctl c, const TwRect& r) {
    ctl_[c].tw = r;
    placeTw(ctl_[c].widget, r);
}

// Finds a control by its object name and returns the recorded twips, not the widget's pixel
// geometry. An unknown name gives a default TwRect.
TwRect frmFacade::controlTw(const QString& name) const {
    for (const auto& c : ctl_)
        if (c.widget && c.widget->objectName() == name)
            return c.tw;
    return TwRect{};
}

// Matches menu items and buttons to the launcher's registrations. It reads them at the moment it
// runs, at the end of Form_Load, so the modules have to be registered before the main window is
// loaded. A submenu and its button are enabled when at least one of their items is.
void frmFacade::enableAvailableModules() {
    const Launcher& l = launcher();
    bool anyCase = false;
    for (int i = 1; i <= 11; ++i) {
        QAction* a = mnuCase[static_cast<std::size_t>(i)];
        if (a->isSeparator())
            continue;
        const bool on = l.isRegistered(caseModule(i));
        a->setEnabled(on);
        anyCase = anyCase || on;
    }
    const bool dap = l.isRegistered(ModuleId::DAP);
    // The multi-loop process needs both of its views; with only one registered the item stays
    // disabled, matching the check in mnuCustom_Click.
    const bool mimo = l.isRegistered(ModuleId::Mimo) && l.isRegistered(ModuleId::MimoStrip);
    const bool tools = l.isRegistered(ModuleId::DesignTools);
    mnuCustom[1]->setEnabled(dap);
    mnuCustom[2]->setEnabled(mimo);
    mnuMain[0]->setEnabled(anyCase);
    mnuMain[2]->setEnabled(dap || mimo);
    mnuMain[4]->setEnabled(tools);
    cmdCaseStudies->setEnabled(anyCase);
    cmdCustomizeProcess->setEnabled(dap || mimo);
    cmdDesignTools->setEnabled(tools);
}

// Runs once per window, from the launcher's factory and before the window is shown. The sizes set
// here are what Form_Resize later works from, and the check for a running copy comes before the
// shared state, pictures and texts are touched.
void frmFacade::Form_Load() {
    // 1. Panel size and the window's background colour.
    ctl_[kPanel].tw.W = kPanelW;
    ctl_[kPanel].tw.H = kPanelH;
    setTw(kPanel, ctl_[kPanel].tw);
    QWidget* client = centralWidget();
    // The colour shows because the constructor turned on autoFillBackground for the client widget.
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, QColor(175, 185, 200));
    client->setPalette(pal);

    // 2. Label sizes; Label3 covers the logo.
    const double scaleW = twips::fromPixels(client->width());
    TwRect logo = ctl_[kLogo].tw;
    // This left edge is provisional; Form_Resize replaces it with one derived from the panel's
    // width.
    logo.L = scaleW / 4 - 0.333 * logo.W;
    setTw(kLogo, logo);
    setTw(kLabel2, TwRect{ctl_[kLabel2].tw.L, ctl_[kLabel2].tw.T, kLabelW, 200});
    setTw(kLabel4, TwRect{ctl_[kLabel4].tw.L, ctl_[kLabel4].tw.T, kLabelW, 500});
    setTw(kLabel5, TwRect{ctl_[kLabel5].tw.L, ctl_[kLabel5].tw.T, kLabelW, 200});
    // Label3 takes the logo's whole rectangle here, height included. Form_Resize later updates
    // only its left, top and width, so this is where its height comes from.
    setTw(kLabel3, logo);

    // 3. Keyboard order of the buttons.
    setTabOrder(cmdCaseStudies, cmdCustomizeProcess);
    // Each call starts at the button where the previous one ended; Qt links the chain pair by
    // pair, so the three calls must stay in this order.
    setTabOrder(cmdCustomizeProcess, cmdDesignTools);
    setTabOrder(cmdDesignTools, cmdExit);

    // 4. A second copy asks the running one to come forward and ends without showing anything.
    if (instanceGuard().anotherCopyRunning()) {
        setWindowTitle(QStringLiteral("...duplicateInstance"));
        // The request goes over the connection that anotherCopyRunning() keeps open, so it can
        // only follow that call. This copy ends whether or not the request was written, and the
        // early return leaves the window without pictures and texts; Startup::ShowMainWindow then
        // sees programEnded() and shows nothing. A copy that is already listening gets false
        // above, so main windows loaded later in the same run pass this step.
        instanceGuard().askRunningCopyToRaise();
        launcher().endProgram();
        return;
    }

    // 5.
    shell().DesignToolsActive = false;

    // 6. Pictures.
    cmdCaseStudies->setPictures(facade::kCaseStudies, facade::kCaseStudiesDown);
    cmdCustomizeProcess->setPictures(facade::kCustomProcess, facade::kCustomProcessDown);
    cmdDesignTools->setPictures(facade::kDesignTools, facade::kDesignToolsDown);
    cmdExit->setPictures(facade::kExit, facade::kExitDown);
    SSPanel1->setPicture(facade::kPanel, true);
    imgLogo->setPicture(facade::kLogo, true);
    setWindowIcon(platform::pictureIcon(facade::kIcon));

    // 7. Caption.
    setWindowTitle(platform::resString(400) + QChar(0x00AE));

    // 8. The version line and the maker's notice.
    Label2->setFont(fonts::sansSerif(8.0));
    Label2->setText(QStringLiteral("Version 3.7"));
    Label4->setFont(fonts::smallFonts());
    Label4->setText(QStringLiteral("Process control workbench for learning and tuning.\nCopyright ") + QChar(0x00A9) +
                    QStringLiteral(" 2019-2025. All rights reserved."));
    Label5->setFont(fonts::sansSerif(9.0, true));
    Label5->setText(QStringLiteral("The Corvane Project"));

    // 9. The model dialogs' solution method starts at its first position.
    shell().SolutionMethodIndex = 0;
    // These two belong to the shared state, not to this window, so each fresh load of the main
    // window puts them back to 0 and 0.02.
    shell().SolutionMethodFraction = 1.0 / 50.0;

    enableAvailableModules();
}

// Lays out the panel's contents and then the panel. Everything inside is placed relative to the
// panel, so only the panel's own position depends on the window's size. The order matters: the
// logo needs the first button's top, and the labels and the link need the logo.
void frmFacade::Form_Resize() {
    const QWidget* client = centralWidget();
    const double w = twips::fromPixels(client->width());
    const double h = twips::fromPixels(client->height());
    TwRect panel = ctl_[kPanel].tw;

    // 1. The panel centred.
    panel.L = w / 2 - panel.W / 2;
    panel.T = h / 2 - panel.H / 2;

    // 2-3. The three large buttons stacked without gaps, the exit button centred under them.
    TwRect caseB = ctl_[kCase].tw, custom = ctl_[kCustom].tw, design = ctl_[kDesign].tw, exitB = ctl_[kExit].tw;
    // With three buttons of 1095 the top is (4500 - 3285) / 1.25 = 972, so the others start at
    // 2067 and 3162. The exit button follows at 3162 + 1423.5 + 390 = 4975.5 and ends at 5365.5,
    // inside the panel's 6420.
    caseB.T = (4500 - (caseB.H + custom.H + design.H)) / 1.25;
    custom.T = caseB.T + caseB.H;
    design.T = custom.T + custom.H;
    exitB.T = design.T + 1.3 * design.H + exitB.H;
    // The buttons' centre line lies at 0.725 of the panel's width: 6840.375 - 1005 puts their left
    // edge at 5835.375.
    caseB.L = 0.725 * panel.W - 0.5 * caseB.W;
    custom.L = caseB.L;
    design.L = caseB.L;
    exitB.W = design.W;
    exitB.L = design.L + design.W / 2 - exitB.W / 2;
    setTw(kCase, caseB);
    setTw(kCustom, custom);
    setTw(kDesign, design);
    setTw(kExit, exitB);

    // 4. The logo left of the buttons, a little above the first one.
    TwRect logo = ctl_[kLogo].tw;
    // The logo's centre line lies at 0.325 of the panel's width, so its left edge is 3066.375 -
    // 1350 = 1716.375; its top is 972 - 200 = 772.
    logo.L = 0.325 * panel.W - 0.5 * logo.W;
    logo.T = caseB.T - 200;
    setTw(kLogo, logo);

    // 5. The version line and the maker's notice centred under the logo.
    auto under = [&logo](TwRect r, double top) {
        r.L = logo.L + logo.W / 2 - r.W / 2;
        r.T = top;
        return r;
    };
    // The texts stack downwards as Label2, Label5, Label4, each top counted from the bottom of the
    // one before: 772 + 2880 + 580 = 4232, then 4712, then 4962. Label4 is 500 high and ends at
    // 5462.
    const TwRect l2 = under(ctl_[kLabel2].tw, logo.T + logo.H + kLogoToVersion);
    const TwRect l5 = under(ctl_[kLabel5].tw, l2.T + l2.H + 280);
    const TwRect l4 = under(ctl_[kLabel4].tw, l5.T + l5.H + 50);
    setTw(kLabel2, l2);
    setTw(kLabel5, l5);
    setTw(kLabel4, l4);

    // 6. The link over the logo.
    TwRect l3 = ctl_[kLabel3].tw;
    l3.L = logo.L;
    l3.T = logo.T;
    l3.W = logo.W;
    setTw(kLabel3, l3);

    // 7. The panel again, held inside the window's top left corner when the window is smaller than it.
    panel.L = panel.W > w ? 0 : w / 2 - panel.W / 2;
    // A client area 6000 high puts the panel's top at 50, and one 7420 high centres it at 500. The
    // left edge falls back to 0 instead.
    panel.T = panel.H > h ? 50 : h / 2 - panel.H / 2;
    setTw(kPanel, panel);
}

void frmFacade::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

// Sees the mouse releases of the client area, the panel and Label3, the widgets the constructor
// installed it on. A release handled here returns true and goes no further; other events take the
// normal path.
bool frmFacade::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (watched == Label3 && me->button() == Qt::LeftButton) {
            // A press on the logo that is released outside it opens nothing, though the release is
            // still consumed.
            if (Label3->rect().contains(me->position().toPoint()))
                Label3_Click();
            return true;
        }
        if ((watched == SSPanel1 || watched == centralWidget()) && me->button() == Qt::RightButton) {
            Form_MouseUp(2, me->globalPosition().toPoint());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmFacade::Form_MouseUp(int Button, const QPoint& globalPos) {
    // Button 2 is the right button, as eventFilter() passes it; other values do nothing.
    if (Button == 2)
        popup(mnuMainTitle, globalPos);
}

// Shows a menu and runs the choice only after the menu has returned it, because the choice may
// unload this very window. The triggered handlers stay silent while inPopup_ is set, which keeps
// one choice from being dispatched twice. A dismissed menu gives null and nothing runs.
void frmFacade::popup(QMenu* menu, const QPoint& globalPos) {
    if (QAction* chosen = platform::PopupMenuDeferred(*menu, globalPos, inPopup_, this))
        dispatch(chosen);
}

// Routes an action to its group's handler by the properties item() stored. An action without a
// known group is ignored.
void frmFacade::dispatch(QAction* action) {
    const QString group = action->property(kGroup).toString();
    const int index = action->property(kIndex).toInt();
    if (group == QLatin1String("mnuFile"))
        mnuFile_Click(index);
    else if (group == QLatin1String("mnuMain"))
        mnuMain_Click(index);
    else if (group == QLatin1String("mnuCase"))
        mnuCase_Click(index);
    else if (group == QLatin1String("mnuCustom"))
        mnuCustom_Click(index);
    else if (group == QLatin1String("mnuHelp"))
        mnuHelp_Click(index);
}

void frmFacade::cmdCaseStudies_Click() { popup(mnuCaseMenu, QCursor::pos()); }

void frmFacade::cmdCustomizeProcess_Click() {
    // The window can be destroyed while the menu is open, since events keep running during the
    // popup. The guarded pointer is tested before inPopup_ or any other member is touched again.
    QPointer<frmFacade> self(this);
    inPopup_ = true;
    QAction* chosen = platform::PopupMenu(*mnuCustomMenu, QCursor::pos());
    if (!self)
        return;
    inPopup_ = false;
    if (chosen) {
        dispatch(chosen);
        return;
    }
    // Dismissed after the calling window has closed: the program is never left without a window.
    if (!isVisible())
        launcher().showMain();
}

void frmFacade::cmdDesignTools_Click() { mnuMain_Click(4); }

// Unloading first lets the main unload steps release their windows; it passes vbFormCode, so
// Form_QueryUnload does not end the program and the explicit call below does.
void frmFacade::cmdExit_Click() {
    unloadMe();
    launcher().endProgram();
}

void frmFacade::Label3_Click() { OpenWebSite::OpenWebSite(OpenWebSite::kMakerWebSite); }

void frmFacade::mnuFile_Click(int Index) {
    if (Index == 0) {
        unloadMe();
        launcher().endProgram();
    }
}

FormState frmFacade::windowStateForModule() const { return form::stateOf(*this); }

// The outer rectangle for a single-window module. A maximized main window hands on a fixed
// rectangle, which the module falls back to when restored. Otherwise the module takes the main
// window's corner and height with a width of 11000: from 10505 x 8041 it becomes 11000 x 8041.
TwRect frmFacade::modulePlacement() const {
    if (windowStateForModule() == FormState::Maximized)
        return TwRect{24, 200, 11000, 7110};
    const TwRect me = form::outerRectTw(*this);
    return TwRect{me.L, me.T, 11000, me.H};
}

// Launches a case study and replaces this window with it. State and placement are read first,
// while this window is still up, and the unload comes last, after the module is shown, so a window
// stays on the screen throughout.
void frmFacade::mnuCase_Click(int Index) {
    const ModuleId id = caseModule(Index);
    Launcher& l = launcher();
    if (id == ModuleId::Main || !l.isRegistered(id))
        return;
    const FormState state = windowStateForModule();
    const TwRect at = modulePlacement();
    // A fresh window for every launch.
    l.discard(id);
    // Must come before the window is created: item 6 sets the mode to true, and item 4 sets it
    // back to false, so an earlier cascade run does not carry over.
    if (id == ModuleId::CSTR)
        shell().CascadeMode = (Index == 6);
    // The first use creates and loads the window: its load reads its keep flag and the cascade mode.
    l.instance(id);
    l.place(id, at, state);
    l.show(id);
    l.discardSimulationWindowsExcept(id);
    ShellState& s = shell();
    // The keep flag is set only after the module has loaded, because the load reads it: this
    // launch still sees the earlier value, and the next one sees true.
    switch (id) {
    case ModuleId::GDT:
        s.KeepValuesGDT = true;
        break;
    case ModuleId::HeatEx:
        s.KeepValuesHeatEx = true;
        break;
    case ModuleId::PumpTank:
        s.KeepValuesPumpTank = true;
        break;
    case ModuleId::Furnace:
        s.KeepValuesFurnace = true;
        break;
    case ModuleId::FourTanks:
        s.KeepValuesFourTanks = true;
        break;
    case ModuleId::Distillation:
        s.KeepValuesDistillation = true;
        break;
    case ModuleId::CSTR: {
        // The flag of the mode the window's load chose.
        const double kind = run().ProcessState.element(PS::ProcessKind);
        // The flag follows the process kind the run actually holds, not the menu index; a kind
        // that is neither of the two sets no flag.
        if (kind == PK::CascadeReactor)
            s.KeepValuesCascade = true;
        else if (kind == PK::Reactor)
            s.KeepValuesCSTR = true;
        break;
    }
    default:
        break;
    }
    unloadMe();
}

// Launches the single-loop process (1) or the multi-loop pair (2). Both branches read the geometry
// before unloadMe() and afterwards use only the launcher and the shell state, not members of this
// window; keep it so when adding steps.
void frmFacade::mnuCustom_Click(int Index) {
    Launcher& l = launcher();
    const FormState state = windowStateForModule();
    const bool maximized = state == FormState::Maximized;
    const TwRect me = form::outerRectTw(*this);
    ShellState& s = shell();
    if (Index == 1) {
        if (!l.isRegistered(ModuleId::DAP))
            return;
        const TwRect at = modulePlacement();
        l.discard(ModuleId::DAP);
        l.instance(ModuleId::DAP);
        l.place(ModuleId::DAP, at, state);
        l.show(ModuleId::DAP);
        unloadMe();
        l.discardSimulationWindowsExcept(ModuleId::DAP);
        s.KeepModelDAP = true;
    } else if (Index == 2) {
        if (!l.isRegistered(ModuleId::Mimo) || !l.isRegistered(ModuleId::MimoStrip))
            return;
        // Both views are discarded before either is created, so a fresh model view is never paired
        // with an old strip-chart view.
        l.discard(ModuleId::MimoStrip);
        l.discard(ModuleId::Mimo);
        // The model view loads first; the strip-chart view loads at its own placement, in the normal state.
        l.instance(ModuleId::Mimo);
        if (maximized) {
            l.place(ModuleId::MimoStrip, TwRect{224, 400, 11115, 7785}, FormState::Normal);
            l.place(ModuleId::Mimo, TwRect{24, 200, 11115, 7785}, state);
        } else {
            // With the main window at 1000, 500 the strip charts open at 1000, 500 and the model
            // view at 1400, 900, so the edge of the lower window stays visible. The maximized case
            // offsets the other way, the strip charts by 200 from the model view's restored
            // rectangle.
            l.place(ModuleId::MimoStrip, TwRect{me.L, me.T, 11670.75, 7785}, FormState::Normal);
            l.place(ModuleId::Mimo, TwRect{me.L + 400, me.T + 400, 11670.75, 7785}, state);
        }
        // The strip charts first, so the model view ends on top.
        l.show(ModuleId::MimoStrip);
        l.show(ModuleId::Mimo);
        unloadMe();
        // Naming Mimo alone also spares the strip-chart view, since the launcher counts the pair
        // as one module.
        l.discardSimulationWindowsExcept(ModuleId::Mimo);
        s.KeepModelMimo = true;
    }
}

// Only index 4, the design tools, does anything; 0 and 2 open submenus, and 1 and 3 are
// separators. The Design Tools button comes through here too.
void frmFacade::mnuMain_Click(int Index) {
    if (Index != 4)
        return;
    // The design tools keep their instance between uses; nothing is released and no flag is set.
    Launcher& l = launcher();
    if (!l.isRegistered(ModuleId::DesignTools))
        return;
    const FormState state = windowStateForModule();
    const TwRect at = modulePlacement();
    l.instance(ModuleId::DesignTools);
    l.place(ModuleId::DesignTools, at, state);
    l.show(ModuleId::DesignTools);
    unloadMe();
}

void frmFacade::mnuHelp_Click(int Index) {
    switch (Index) {
    case 0:
        platform::ShowHelp(0);
        break;
    case 2:
        AboutDialog::ShowMoreInfoMsgBox(this);
        break;
    case 3:
        AboutDialog::ShowAckMsgBox(this);
        break;
    default:
        break;
    }
}

void frmFacade::Form_QueryUnload(bool& Cancel, UnloadMode mode) {
    Cancel = false;
    // Closing the window from its title bar ends the program; an unload by the program does not.
    if (mode == vbFormControlMenu)
        launcher().endProgram();
}

void frmFacade::Form_Unload() {
    // Files the program holds open and the windows released with the main window (data grid, plot window,
    // text editor) are closed by the steps their modules registered.
    launcher().runMainUnloadSteps();
}

// The unload by the program's own code, as when a module is launched or Exit is chosen. It runs at
// most once: unloaded_ makes a second call return at once, so the registered unload steps are not
// repeated for this window.
void frmFacade::unloadMe() {
    if (unloaded_)
        return;
    bool cancel = false;
    Form_QueryUnload(cancel, vbFormCode);
    if (cancel)
        return;
    Form_Unload();
    unloaded_ = true;
    hide();
    // The next use of the main window creates and loads a fresh one.
    if (launcher().existing(ModuleId::Main) == this)
        launcher().discard(ModuleId::Main);
}

void frmFacade::closeEvent(QCloseEvent* e) {
    // After unloadMe() a further close is just accepted; without this check it would count as a
    // title bar close and end the program.
    if (!unloaded_) {
        bool cancel = false;
        Form_QueryUnload(cancel, vbFormControlMenu);
        if (cancel) {
            e->ignore();
            return;
        }
    }
    e->accept();
}

void registerMain(Launcher& l) {
    // Form_Load runs inside the factory, so the launcher receives the window only once loading is
    // finished; code called from Form_Load cannot yet reach this window through the launcher.
    l.registerWindow(ModuleId::Main, [] {
        auto* w = new frmFacade;
        w->Form_Load();
        return w;
    });
    l.setCustomizeProcessHandler([] {
        // Other windows reach the Custom Process popup through this handler. It may create the
        // main window without showing it; if the menu is then dismissed, cmdCustomizeProcess_Click
        // finds the window hidden and calls showMain(). Nothing pops up when loading has ended the
        // program.
        if (auto* w = qobject_cast<frmFacade*>(launcher().instance(ModuleId::Main)))
            if (!launcher().programEnded())
                w->cmdCustomizeProcess_Click();
    });
}

} // namespace corvane
