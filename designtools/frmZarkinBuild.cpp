// The design-tools window's controls, menus and layout.
#include "frmZarkin.h"

#include "DialogControls.h"
#include "Fonts.h"
#include "Pictures.h"
#include "RecentFileMenu.h"
#include "Resources.h"
#include "Ticker.h"
#include "TwipsMath.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// Design sizes in twips (the window is designed at 10620 x 6990).
constexpr double kDesignW = 10620, kDesignH = 6990;
// These sizes are in twips as well. The panel widths and heights stay fixed when the window is
// resized: Form_Resize moves the panels, and only the toolbar and the equation box change their
// width.
constexpr double kToolbarH = 570;
constexpr double kToolButtonW = 1080;
constexpr double kStatePanelW = 3585, kStatePanelH = 1050;
constexpr double kSelectionPanelW = 5820, kSelectionPanelH = 540;
// The width is just the starting value, because Form_Resize gives the box the width of the whole
// window. The height is kept and enters the vertical stacking there.
constexpr double kEquationW = 10068, kEquationH = 2175;
constexpr double kSymbolsW = 1332, kSymbolsH = 360;
constexpr double kParamPanelW = 3615, kParamPanelH = 2790;
// The height equals that of the parameter panel, so the two panels stand side by side with tops
// and bottoms in line. Form_Resize lines up the bottoms if the heights ever differ.
constexpr double kTuningPanelW = 6960, kTuningPanelH = 2790;
constexpr double kTabW = 6315, kTabH = 2250;
constexpr double kTuningGridW = 6020, kTuningGridH = 1800, kTuningGridLeft = 105;
constexpr double kFileNameW = 4650, kFileNameH = 300;
constexpr double kHelpButtonTw = 345;

// The tuning grids' heading pictures: row 0 (columns 0 to 4) and column 0 (rows 1 to 6).
constexpr std::array<int, 5> kTuningColumnPictures{3708, 1027, 1025, 1026, 3706};
// One entry fewer than the grid has rows, since row 0 belongs to the column pictures: row r takes
// entry r - 1, so row 1 shows 3700 and row 6 shows 3705.
constexpr std::array<int, 6> kTuningRowPictures{3700, 3701, 3702, 3703, 3704, 3705};
// The widths must add up to kTuningGridW, as the grids have no scroll bars: 2660 + 4 * 840 = 6020.
// Widening one column means narrowing another or widening the grid and its tab.
constexpr std::array<double, 5> kTuningColumnWidths{2660, 840, 840, 840, 840};
// Cells without a value for their controller form: (row, first column) to column 4.
constexpr std::array<std::pair<int, int>, 4> kGreyFrom{{{1, 2}, {2, 3}, {3, 4}, {4, 4}}};
// Serves as both background and text colour of the cells without a value, so that a text left in
// such a cell cannot be seen.
const QColor kGrey(0xE0, 0xE0, 0xE0);

// The toolbar: caption, key, tool tip, picture (the image list's images 1 to 10; Start Fitting is image 8,
// Stop Fitting image 7).
struct ToolRow {
    const char* caption;
    // Identifies the command to Toolbar1_ButtonClick, commandAvailable and toolbarButton, and is
    // part of the button's object name. It can differ from the caption: "Implement" has the key
    // "Export".
    const char* key;
    QString tip;
    int picture;
};
// The order of the rows is the order of the buttons from left to right and their index in
// toolButtons_. That array is sized separately in the class, so a tenth row needs both sizes
// raised; otherwise buildToolbar writes past its end. The table is built on the first call.
const std::array<ToolRow, 9>& toolRows() {
    static const std::array<ToolRow, 9> rows{{
        {"Open", "Open", QStringLiteral("Step 1:  Open Data File"), 4201},
        {"Label Data", "LabelData", QStringLiteral("Step 2:  Label Data Header"), 4202},
        {"Select Model", "SelectModel", QStringLiteral("Step 3:  Select Model to Fit"), 4203},
        {"Start Fitting", "StartFitting", QStringLiteral("Step 4:  Start Fitting Model to Data"), 4208},
        {"Plot", "Plot", QStringLiteral("View Plot"), 4204},
        {"Implement", "Export", QStringLiteral("Implement Model and Controller Parameters"), 4205},
        {"Save Fit", "Save", QStringLiteral("Save Model Fit to File"), 4206},
        {"Navigate", "Navigate", QStringLiteral("Navigate to Other Corvane Module"), 4209},
        {"Help", "Help", QStringLiteral("Show Tunara") + QChar(0x00AE) + QStringLiteral(" Help"), 4210},
    }};
    return rows;
}

// Makes a read-only grid that cannot be selected in. With both scroll bars off, rows and columns
// beyond the given rectangle cannot be scrolled to by a bar, so the caller has to size them to
// fit. The grid's own headers are hidden; headings, where needed, are ordinary cells in row 0 and
// column 0.
QTableWidget* makeGrid(QWidget* parent, const char* name, const TwRect& r, int rows, int cols) {
    auto* g = make<QTableWidget>(parent, QString::fromLatin1(name), r);
    g->setRowCount(rows);
    g->setColumnCount(cols);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->setFont(fonts::defaultFont());
    return g;
}

// The layout is calculated in twips, so the pixel sizes Qt reports pass through here before they
// are combined with the constants above.
double pxToTw(int px) { return twips::fromPixels(px); }

} // namespace

// The key is ignored and the answer is true for every command, so the buttons and the Save item
// start enabled. The lock during a fit is a separate matter, kept by lockFitCommands and
// commandLocked.
bool frmZarkin::commandAvailable(const QString&) { return true; }

// Creates the controls with rough positions, many of them at 0, 0; Form_Resize gives the panels
// their real places and loadGrids fills in grid sizes and heading pictures. The client widget has
// to come first, since the toolbar and the panels are its children.
void frmZarkin::buildControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("frmZarkinClient"));
    client_->setAutoFillBackground(true);
    setCentralWidget(client_);
    setFont(fonts::defaultFont());

    buildToolbar();

    // Lies over nearly the same rectangle as CurrentStatePanel, so while it is shown it hides the
    // state of the fit. The raise calls at the end of this method settle which of the two is in
    // front.
    InitialGuessPanel =
        make<QFrame>(client_, QStringLiteral("InitialGuessPanel"), TwRect{0, kToolbarH, kStatePanelW, kStatePanelH});
    InitialGuessPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    InitialGuessPanel->setAutoFillBackground(true);
    lblInitialGuess =
        make<QLabel>(InitialGuessPanel, QStringLiteral("lblInitialGuess"), TwRect{0, 0, kStatePanelW, kStatePanelH});
    lblInitialGuess->setAlignment(Qt::AlignCenter);
    lblInitialGuess->setFont(fonts::sansSerif(9.75, true));
    lblInitialGuess->setText(QStringLiteral("Initial guesses are Being computed\nPlease Wait"));

    InitialGuessSelectionPanel = make<QFrame>(client_, QStringLiteral("InitialGuessSelectionPanel"),
                                              TwRect{12, 0, kSelectionPanelW, kSelectionPanelH});
    InitialGuessSelectionPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    InitialGuessSelectionPanel->setAutoFillBackground(true);
    Label1 = make<QLabel>(InitialGuessSelectionPanel, QStringLiteral("Label1"), TwRect{120, 135, 2500, 270});
    Label1->setText(QStringLiteral("Two minima found in data"));
    Label1->setFont(fonts::sansSerif(8.25, true));
    cmbSelectMinima =
        make<QComboBox>(InitialGuessSelectionPanel, QStringLiteral("cmbSelectMinima"), TwRect{2700, 105, 3000, 330});
    cmbSelectMinima->addItems(
        {QStringLiteral("Display Best Model (Lower SSE)"), QStringLiteral("Display Second Best Model")});
    // Connected after the two entries are added: the first entry moves the index from -1 to 0,
    // which would otherwise run the handler while the window is still being built. Choosing the
    // entry already shown sends no signal.
    connect(cmbSelectMinima, &QComboBox::currentIndexChanged, this, [this] { cmbSelectMinima_Click(); });

    picEquation = make<QFrame>(client_, QStringLiteral("picEquation"), TwRect{0, 0, kEquationW, kEquationH});
    picEquation->setFrameStyle(QFrame::Box | QFrame::Plain);
    picEquation->setAutoFillBackground(true);
    {
        QPalette pal = picEquation->palette();
        pal.setColor(QPalette::Window, Qt::white);
        picEquation->setPalette(pal);
    }
    // Has no size until placeEquation derives one from the picture it holds.
    imgEquation = make<PicturePanel>(picEquation, QStringLiteral("imgEquation"), TwRect{15, 15, 0, 0});
    imgEquation->setFrameStyle(QFrame::NoFrame);
    // Made after the picture and in the same box, so it is stacked above the picture and stays
    // clickable where a wide equation reaches under it.
    cmdSymbols = make<QPushButton>(picEquation, QStringLiteral("cmdSymbols"), TwRect{0, 200, kSymbolsW, kSymbolsH});
    cmdSymbols->setText(QStringLiteral("&Nomenclature"));
    cmdSymbols->setAutoDefault(false);
    connect(cmdSymbols, &QPushButton::clicked, this, [this] { cmdSymbols_Click(); });

    CurrentStatePanel = make<QGroupBox>(client_, QStringLiteral("CurrentStatePanel"),
                                        TwRect{12, kToolbarH, kStatePanelW, kStatePanelH});
    CurrentStatePanel->setTitle(QStringLiteral("Current State of Fit"));
    CurrentStatePanel->setAutoFillBackground(true);
    CurrentStateGrid = makeGrid(CurrentStatePanel, "CurrentStateGrid", TwRect{60, 240, 3456, 480}, 2, 2);
    ProgressBar = make<QProgressBar>(CurrentStatePanel, QStringLiteral("ProgressBar"), TwRect{52, 750, 3480, 260});
    ProgressBar->setTextVisible(false);

    ModelParameterPanel =
        make<QGroupBox>(client_, QStringLiteral("ModelParameterPanel"), TwRect{12, 0, kParamPanelW, kParamPanelH});
    ModelParameterPanel->setTitle(QStringLiteral("Model Parameters"));
    // Starts without rows, as their number depends on what is displayed later; the two column
    // widths are set in loadGrids.
    ModelParamGrid = makeGrid(ModelParameterPanel, "ModelParamGrid", TwRect{67, 270, 3480, 2445}, 0, 2);
    // Rows as low as the thin separator row, new rows as high as the others.
    ModelParamGrid->verticalHeader()->setMinimumSectionSize(1);
    ModelParamGrid->verticalHeader()->setDefaultSectionSize(toPixelRect(TwRect{0, 0, 0, 240}).height());

    buildTuningPanel();

    // Owned by the window and not started here.
    Timer1 = new platform::Ticker(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10);
    connect(Timer1, &platform::Ticker::timeout, this, [this] { Timer1_Timer(); });
    makeFitSequence();

    lblFileName = make<QLabel>(client_, QStringLiteral("lblFileName"), TwRect{0, 0, kFileNameW, kFileNameH});
    lblFileName->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblFileName->setAlignment(Qt::AlignCenter);

    cmbModel = make<QComboBox>(client_, QStringLiteral("cmbModel"), TwRect{0, 0, 3000, 315});
    cmbModel->hide();
    // Connected while the list is empty. Code that fills it later causes an index change with the
    // first entry, and thereby a call of cmbModel_Click, unless it blocks the list's signals.
    connect(cmbModel, &QComboBox::currentIndexChanged, this, [this] { cmbModel_Click(); });

    // Initial guess notices lie above the panels they cover.
    CurrentStatePanel->raise();
    // Each raise puts its panel above those raised before, so the order of these calls is the
    // stacking order, with the toolbar in front. It matters on low windows: Form_Resize puts the
    // parameter panel at the client height less 5265, while the state panel ends at 570 + 1050 =
    // 1620, so below a client height of 6885 twips the two overlap and the state panel stays
    // visible.
    InitialGuessPanel->raise();
    InitialGuessSelectionPanel->raise();
    Toolbar1->raise();
    // The design size includes the window frame and caption, whereas resize takes the size without
    // them. Hence both side frames come off the width, and the caption and two frame widths off
    // the height.
    resize(toPixelRect(TwRect{0, 0, kDesignW, kDesignH}).size() -
           QSize(2 * kFrameSidePx, kCaptionPx + 2 * kFrameSidePx));
}

// Lays the buttons out at a fixed pitch after a margin of 30 twips: Start Fitting, at index 3,
// begins at 30 + 3 * 1080 = 3270. The nine end at 9750, inside the design width of 10620.
void frmZarkin::buildToolbar() {
    Toolbar1 = make<QFrame>(client_, QStringLiteral("Toolbar1"), TwRect{0, 0, kDesignW, kToolbarH});
    Toolbar1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Toolbar1->setAutoFillBackground(true);
    const auto& rows = toolRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ToolRow& r = rows[i];
        auto* b =
            make<QToolButton>(Toolbar1, QStringLiteral("Toolbar1(%1)").arg(QLatin1String(r.key)),
                              TwRect{30 + static_cast<double>(i) * kToolButtonW, 15, kToolButtonW, kToolbarH - 30});
        b->setText(QString::fromLatin1(r.caption));
        b->setToolTip(r.tip);
        b->setIcon(platform::pictureIcon(r.picture));
        b->setIconSize(QSize(17, 17));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        // toolbarButton searches by this property, so a button can still be found after its
        // caption has changed, as between Start Fitting and Stop Fitting.
        b->setProperty("key", QString::fromLatin1(r.key));
        b->setEnabled(commandAvailable(QString::fromLatin1(r.key)));
        const QString key = QString::fromLatin1(r.key);
        connect(b, &QToolButton::clicked, this, [this, key] { Toolbar1_ButtonClick(key); });
        toolButtons_[i] = b;
    }
}

// Builds the panel's controls first and connects their signals last, so the texts set here run no
// handler. The unit lists stay empty until loadGrids has them filled, and the tuning grids get
// their cells there too.
void frmZarkin::buildTuningPanel() {
    pnlPIDTuning = make<QFrame>(client_, QStringLiteral("pnlPIDTuning"), TwRect{0, 0, kTuningPanelW, kTuningPanelH});
    pnlPIDTuning->setFrameStyle(QFrame::Panel | QFrame::Raised);
    lblControllerTunings =
        make<QLabel>(pnlPIDTuning, QStringLiteral("lblControllerTunings"), TwRect{150, 90, 2200, 270});
    lblControllerTunings->setText(QStringLiteral("Controller Tunings"));
    lblControllerTunings->setFont(fonts::sansSerif(9.75, true));
    // The closed-loop time constant's panel reaches further left than designed, so that its caption has room
    // for its text before the box; its right edge stays where it was.
    PanelIMC = make<QFrame>(pnlPIDTuning, QStringLiteral("PanelIMC"), TwRect{2400, 45, 4410, 360});
    PanelIMC->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* imcCaption = make<QLabel>(PanelIMC, QStringLiteral("PanelIMCCaption"), TwRect{60, 45, 3440, 270});
    imcCaption->setText(QStringLiteral("User Specified Closed Loop Time Constant:  "));
    txtIMC_TC = make<QLineEdit>(PanelIMC, QStringLiteral("txtIMC_TC"), TwRect{3500, 36, 852, 288});
    dialogs::selectOnClick(txtIMC_TC);

    TuningTab = make<QTabWidget>(pnlPIDTuning, QStringLiteral("TuningTab"), TwRect{150, 450, kTabW, kTabH});
    // The pages are made without a parent because addTab hands them to the tab widget, which then
    // owns them and the controls placed on them. The order of the addTab calls fixes the tab
    // indexes.
    auto* tab0 = new QWidget;
    auto* tab1 = new QWidget;
    auto* tab2 = new QWidget;
    TuningTab->addTab(tab0, QStringLiteral("Standard PID"));
    TuningTab->addTab(tab1, QStringLiteral(" Conservative PID"));
    TuningTab->addTab(tab2, QStringLiteral("DMC Tuning"));
    PIDTuningGrid = makeGrid(tab0, "PIDTuningGrid", TwRect{kTuningGridLeft, 105, kTuningGridW, kTuningGridH}, 7, 5);
    PIDTuningGridCons =
        makeGrid(tab1, "PIDTuningGridCons", TwRect{kTuningGridLeft, 105, kTuningGridW, kTuningGridH}, 7, 5);

    Label3 = make<QLabel>(tab2, QStringLiteral("Label3"), TwRect{240, 255, 2400, 255});
    Label3->setText(QStringLiteral("Time Units for Imported Data:"));
    cmbTimeUnits = make<QComboBox>(tab2, QStringLiteral("cmbTimeUnits"), TwRect{2700, 210, 1500, 315});
    cmbCompSpecSamT = make<QComboBox>(tab2, QStringLiteral("cmbCompSpecSamT"), TwRect{240, 720, 2400, 315});
    txtSamT = make<QLineEdit>(tab2, QStringLiteral("txtSamT"), TwRect{2700, 720, 840, 315});
    dialogs::selectOnClick(txtSamT);
    txtSamT->setText(QStringLiteral(" 1"));
    cmbSamTUnits = make<QComboBox>(tab2, QStringLiteral("cmbSamTUnits"), TwRect{3660, 720, 1500, 315});
    // The two-loop button is the wider: its caption "MIMO DMC Tuning Values Not Available" is the longer.
    cmdGenerateDMCTuning[0] =
        make<QPushButton>(tab2, QStringLiteral("cmdGenerateDMCTuning(0)"), TwRect{240, 1260, 2790, 420});
    cmdGenerateDMCTuning[0]->setText(QStringLiteral("Generate SISO DMC Tuning Values"));
    cmdGenerateDMCTuning[1] =
        make<QPushButton>(tab2, QStringLiteral("cmdGenerateDMCTuning(1)"), TwRect{3120, 1260, 3090, 420});
    cmdGenerateDMCTuning[1]->setText(QStringLiteral("Generate MIMO DMC Tuning Values"));
    for (QPushButton* b : cmdGenerateDMCTuning)
        b->setAutoDefault(false);

    // Only index 1 exists; element 0 of cmdHelp stays null and must not be used. The button stands
    // 60 twips right of the tabs, at 150 + 6315 + 60 = 6525.
    cmdHelp[1] = make<QToolButton>(pnlPIDTuning, QStringLiteral("cmdHelp(1)"),
                                   TwRect{150 + kTabW + 60, 450, kHelpButtonTw, kHelpButtonTw});
    connect(cmdHelp[1], &QToolButton::clicked, this, [this] { cmdHelp_Click(1); });
    // Made after the tabs and the help button and covering most of their area, so it lies in front
    // of them once shown. The explicit hide keeps it from appearing together with the panel.
    TuningWarningLabel = make<QLabel>(pnlPIDTuning, QStringLiteral("TuningWarningLabel"), TwRect{0, 450, 6585, 2235});
    TuningWarningLabel->setText(QStringLiteral("Warning"));
    TuningWarningLabel->setWordWrap(true);
    TuningWarningLabel->hide();

    connectTuningPanel();
}

// Gives one tuning grid its sizes, heading pictures and empty cells. It needs the 7 by 5 shape
// made in buildTuningPanel; loadGrids runs it once for the standard and once for the conservative
// grid.
void frmZarkin::setUpTuningGrid(QTableWidget* grid) {
    for (int c = 0; c < 5; ++c)
        grid->setColumnWidth(c, toPixelRect(TwRect{0, 0, kTuningColumnWidths[static_cast<std::size_t>(c)], 0}).width());
    // The integer division rounds down so that seven rows never exceed the height: 120 pixels
    // would give rows of 17, with one pixel left over.
    const int rowPx = toPixelRect(TwRect{0, 0, 0, kTuningGridH}).height() / 7;
    for (int r = 0; r < 7; ++r)
        grid->setRowHeight(r, rowPx);
    // The grid takes ownership of the panel. The object name carries grid, row and column, for
    // instance "PIDTuningGrid(0,1)", so each heading can be found by name.
    auto header = [grid](int r, int c, int picture) {
        auto* p = new PicturePanel;
        p->setObjectName(QStringLiteral("%1(%2,%3)").arg(grid->objectName()).arg(r).arg(c));
        p->setFrameStyle(QFrame::NoFrame);
        p->setPicture(picture);
        grid->setCellWidget(r, c, p);
    };
    // This loop also fills the corner cell 0, 0, which is why the row headings start at row 1.
    for (int c = 0; c < 5; ++c)
        header(0, c, kTuningColumnPictures[static_cast<std::size_t>(c)]);
    for (int r = 1; r <= 6; ++r)
        header(r, 0, kTuningRowPictures[static_cast<std::size_t>(r - 1)]);
    // A table cell has no item until one is set, and item() returns null for it. The greying below
    // relies on these items, so this loop has to come first.
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c < 5; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            grid->setItem(r, c, item);
        }
    // Row 1 keeps only column 1, row 2 columns 1 and 2, rows 3 and 4 columns 1 to 3; rows 5 and 6
    // are not listed and keep all four value columns.
    for (const auto& [r, from] : kGreyFrom)
        for (int c = from; c < 5; ++c) {
            grid->item(r, c)->setBackground(kGrey);
            grid->item(r, c)->setForeground(kGrey);
        }
}

// Reads the actual pixel sizes of the controls, so it must run after buildControls.
void frmZarkin::loadGrids() {
    const int stateW = CurrentStateGrid->width();
    CurrentStateGrid->setRowCount(2);
    CurrentStateGrid->setColumnCount(2);
    // Half the width is rounded, half the height cut off: a grid 231 pixels wide gets two columns
    // of 116, one pixel too many, which goes unnoticed without scroll bars.
    for (int c = 0; c < 2; ++c)
        CurrentStateGrid->setColumnWidth(c, static_cast<int>(std::lround(stateW / 2.0)));
    for (int r = 0; r < 2; ++r)
        CurrentStateGrid->setRowHeight(r, CurrentStateGrid->height() / 2);
    // Only the captions in column 0 get items here. The cells of column 1 have none yet, so item()
    // returns null for them until a value is set.
    CurrentStateGrid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Count")));
    CurrentStateGrid->setItem(1, 0, new QTableWidgetItem(QStringLiteral("SSE :")));

    const int paramW = ModelParamGrid->width();
    // The shares add up to 99 percent, leaving a little room for the grid's frame: a width of 232
    // pixels gives 174 and 56, together 230.
    ModelParamGrid->setColumnWidth(0, static_cast<int>(std::lround(0.75 * paramW)));
    ModelParamGrid->setColumnWidth(1, static_cast<int>(std::lround(0.24 * paramW)));

    cmdHelp[1]->setIcon(platform::pictureIcon(3629));
    // Calculated from the constant and not from the button's present size, so running this again
    // does not make the button grow further: 345 * 1.1 rounds to 380 twips.
    const double helpTw = std::round(kHelpButtonTw * 1.1);
    placeTw(cmdHelp[1], TwRect{pxToTw(cmdHelp[1]->x()), pxToTw(cmdHelp[1]->y()), helpTw, helpTw});
    // Taken from the button's new size, so it has to follow placeTw.
    cmdHelp[1]->setIconSize(cmdHelp[1]->size() - QSize(6, 6));

    setUpTuningGrid(PIDTuningGrid);
    setUpTuningGrid(PIDTuningGridCons);

    fillTimeUnitLists();
}

// Adds one menu entry and marks it with its group and index, since dispatch receives nothing but
// the action. The caption "-" makes a separator, which is never connected. An index below 0 stands
// for an entry outside any array: its object name is the group alone, without a number in
// parentheses.
QAction* frmZarkin::addItem(QMenu* menu, const char* group, int index, const QString& caption) {
    QAction* a = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
    a->setObjectName(index >= 0 ? QStringLiteral("%1(%2)").arg(QLatin1String(group)).arg(index)
                                : QString::fromLatin1(group));
    a->setProperty("menuGroup", QLatin1String(group));
    a->setProperty("menuIndex", index);
    if (!a->isSeparator())
        connect(a, &QAction::triggered, this, [this, a] {
            // While a menu is run through popup the signal is ignored here, so that a choice in it
            // is not dispatched from this place.
            if (!inPopup_)
                dispatch(a);
        });
    return a;
}

// Entries appear in the order they are added, so moving a line moves the menu entry. The indexes
// are part of the object names and of the properties dispatch gets, so they have to stay as they
// are even if entries change places.
void frmZarkin::buildMenus() {
    QMenuBar* bar = menuBar();
    mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileItem[0] = addItem(mnuFile, "mnuFileItem", 0, QStringLiteral("&Open Data File"));
    mnuFileItem[1] = addItem(mnuFile, "mnuFileItem", 1, QStringLiteral("&Label Data Set"));
    mnuFileItem[2] = addItem(mnuFile, "mnuFileItem", 2, QStringLiteral("&Save Model Fit"));
    mnuFileItem[3] = addItem(mnuFile, "mnuFileItem", 3, QStringLiteral("&View and Print Plot"));
    mnuFileItem[4] = addItem(mnuFile, "mnuFileItem", 4, QStringLiteral("-"));
    mnuNavigate = mnuFile->addMenu(QStringLiteral("&Navigate"));
    mnuNavigate->setObjectName(QStringLiteral("mnuNavigate"));
    // A submenu is represented in its parent by an action of its own. Storing and naming it like
    // the other items lets the array and menuItem reach it, though it is not connected to
    // dispatch.
    mnuFileItem[5] = mnuNavigate->menuAction();
    mnuFileItem[5]->setObjectName(QStringLiteral("mnuFileItem(5)"));
    mnuFileItem[6] = addItem(mnuFile, "mnuFileItem", 6, QStringLiteral("-"));
    mnuFileItem[2]->setEnabled(commandAvailable(QStringLiteral("Save")));

    // The Navigate submenu: only "&Return to Main Screen" shows in this window.
    mnuCaseStudies = mnuNavigate->addMenu(QStringLiteral("&Case Studies"));
    mnuCaseStudies->setObjectName(QStringLiteral("mnuCaseStudies"));
    for (const char* c : {"&Gravity Drained Tank", "&Heat Exchanger", "&Pumped Tank", "&Jacketed Reactor"})
        mnuCaseStudies->addAction(QString::fromLatin1(c));
    mnuNavigateItem[0] = mnuCaseStudies->menuAction();
    mnuNavigateItem[0]->setObjectName(QStringLiteral("mnuNavigate(0)"));
    mnuNavigateItem[1] = addItem(mnuNavigate, "mnuNavigate", 1, QStringLiteral("-"));
    mnuNavigateItem[2] = addItem(mnuNavigate, "mnuNavigate", 2, QStringLiteral("&Design Tools"));
    mnuNavigateItem[2]->setShortcut(QKeySequence(QStringLiteral("Ctrl+Y")));
    mnuNavigateItem[2]->setEnabled(false);
    mnuNavigateItem[3] = addItem(mnuNavigate, "mnuNavigate", 3, QStringLiteral("-"));
    mnuNavigateItem[4] = addItem(mnuNavigate, "mnuNavigate", 4, QStringLiteral("Customize Process"));
    mnuNavigateItem[4]->setEnabled(false);
    mnuNavigateItem[5] = addItem(mnuNavigate, "mnuNavigate", 5, QStringLiteral("-"));
    // Needs all six actions to exist already, as it goes through their pointers. Item 6 is added
    // after it and remains visible.
    for (int i = 0; i <= 5; ++i)
        mnuNavigateItem[static_cast<std::size_t>(i)]->setVisible(false);
    mnuNavigateItem[6] = addItem(mnuNavigate, "mnuNavigate", 6, QStringLiteral("&Return to Main Screen"));
    mnuNavigateItem[6]->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));

    // The hidden placeholder and the separator mark where the recent files belong, between
    // Navigate and Exit. Both must exist before RecentFileMenu is created, because it is given the
    // two actions.
    QAction* placeholder = addItem(mnuFile, "mnuSelectRecentFile", 0, QString());
    placeholder->setVisible(false);
    spacer = addItem(mnuFile, "spacer", -1, QStringLiteral("-"));
    mnuFileExit = addItem(mnuFile, "mnuFileExit", -1, QStringLiteral("Exit"));
    recent_ =
        std::make_unique<RecentFileMenu>(mnuFile, placeholder, spacer, [this](int i) { mnuSelectRecentFile_Click(i); });

    mnuTasks = bar->addMenu(QStringLiteral("&Tasks"));
    mnuTasks->setObjectName(QStringLiteral("mnuTasks"));
    // Numbering starts at 1; element 0 of mnuTask stays null, so a loop over the array has to skip
    // it.
    mnuTask[1] = addItem(mnuTasks, "mnuTask", 1, QStringLiteral("Start Fitting"));
    mnuTask[2] = addItem(mnuTasks, "mnuTask", 2, QStringLiteral("-"));
    mnuTask[3] = addItem(mnuTasks, "mnuTask", 3, QStringLiteral("Select &Model"));

    mnuHelpTitle = bar->addMenu(QStringLiteral("&Help"));
    mnuHelpTitle->setObjectName(QStringLiteral("mnuHelpTitle"));
    // These three are not kept in members. They are reached by object name, as "mnuHelp(0)" to
    // "mnuHelp(2)".
    addItem(mnuHelpTitle, "mnuHelp", 0, QStringLiteral("Show Tunara") + QChar(0x00AE) + QStringLiteral(" &Help"));
    addItem(mnuHelpTitle, "mnuHelp", 1, QStringLiteral("&Acknowledgement"));
    addItem(mnuHelpTitle, "mnuHelp", 2, QStringLiteral("&More Information"));
}

// ---------------------------------------------------------------------------------------------------------------
// Layout.

void frmZarkin::Form_Resize() {
    // A minimized window has no useful size to lay out, and a resize can arrive before
    // buildControls has made the client widget.
    if (isMinimized() || !client_)
        return;
    const double innerW = pxToTw(client_->width());
    const double innerH = pxToTw(client_->height());
    // Wider than the client area by both side frames. The equation box uses it, so its right
    // border falls outside the visible area.
    const double outerW = innerW + pxToTw(2 * kFrameSidePx);
    auto rect = [](QWidget* w) { return toTwRect(w->geometry()); };

    // The two-minima panel follows the panels as they stood before this resize.
    placeTw(InitialGuessSelectionPanel,
            TwRect{rect(CurrentStatePanel).L, rect(ModelParameterPanel).T - kSelectionPanelH, kSelectionPanelW,
                   kSelectionPanelH});
    placeTw(Toolbar1, TwRect{0, 0, innerW, kToolbarH});
    placeTw(lblFileName, TwRect{innerW - kFileNameW, innerH - kFileNameH, kFileNameW, kFileNameH});
    // The layout is stacked upwards from the bottom edge: file name, equation box, then the
    // parameter and tuning panels. With a client height of 7200 twips the box starts at 7200 -
    // 2175 - 300 = 4725 and the panels at 4725 - 2790 = 1935.
    const double eqTop = innerH - kEquationH - kFileNameH;
    placeTw(picEquation, TwRect{0, eqTop, outerW, kEquationH});
    const double paramTop = eqTop - kParamPanelH;
    placeTw(ModelParameterPanel, TwRect{12, paramTop, kParamPanelW, kParamPanelH});
    placeTw(CurrentStatePanel, TwRect{12, kToolbarH, kStatePanelW, kStatePanelH});
    placeTw(pnlPIDTuning,
            TwRect{12 + kParamPanelW, paramTop - (kTuningPanelH - kParamPanelH), kTuningPanelW, kTuningPanelH});
    // The position is relative to the equation box, whose width is outerW: with 10620 the button
    // starts at 10620 - 1332 - 1000 = 8288.
    placeTw(cmdSymbols, TwRect{outerW - kSymbolsW - 1000, 200, kSymbolsW, kSymbolsH});
    const TwRect help = rect(cmdHelp[1]);
    // Button and tabs share the same parent, so their tops can be compared directly. Only the top
    // changes; the size loadGrids gave the button is kept.
    placeTw(cmdHelp[1], TwRect{help.L, rect(TuningTab).T, help.W, help.H});
    const TwRect warn = rect(TuningWarningLabel);
    placeTw(TuningWarningLabel, TwRect{(kTuningPanelW - warn.W) / 2, warn.T, warn.W, warn.H});
    // Has to come last, because it measures the box height that was set above.
    placeEquation();
}

// Without a picture for the current number the geometry is left alone. Only the height limits the
// scale, so a very wide picture is cut off at the box's edge. The two pixels taken off are the
// border above and below, matching the offset of 1: a box 145 pixels high leaves 143, so a picture
// of 600 by 286 is shown at 300 by 143.
void frmZarkin::placeEquation() {
    const platform::PictureInfo* info = platform::picture(imgEquation->pictureNumber());
    if (!info)
        return;
    // At its nominal size when the box is high enough, else scaled down to the box's height.
    const int room = picEquation->height() - 2;
    const double scale = std::min(1.0, static_cast<double>(room) / info->heightPx);
    imgEquation->setGeometry(1, 1, static_cast<int>(std::lround(info->widthPx * scale)),
                             static_cast<int>(std::lround(info->heightPx * scale)));
}

// ---------------------------------------------------------------------------------------------------------------
// Controls by name.

QWidget* frmZarkin::control(const QString& objectName) const { return findChild<QWidget*>(objectName); }

// Searches all descendants of the window and gives null when no action has that name. Entries of
// an array need their index in the name, as in "mnuFileItem(2)".
QAction* frmZarkin::menuItem(const QString& objectName) const { return findChild<QAction*>(objectName); }

// Compares the exact key, not the caption. The null test allows a call before buildToolbar has
// filled the array; an unknown key gives null, which the caller has to check.
QToolButton* frmZarkin::toolbarButton(const QString& key) const {
    for (QToolButton* b : toolButtons_)
        if (b && b->property("key").toString() == key)
            return b;
    return nullptr;
}

} // namespace corvane
