/*
 * Builds the about box and runs it modally. The constructor lays out the controls at fixed twips
 * positions with most texts left empty, and Form_Load then fills in the captions, tab headings and
 * long texts, finding several controls by object name. Both public entry points go through showOn,
 * which constructs the dialog, loads it, picks the tab and centres it before the modal loop
 * starts. The dialog is a local there, so nothing is kept from one opening to the next.
 */
#include "AboutDialog.h"

#include "Fonts.h"
#include "FormGeometry.h"
#include "Look.h"
#include "Pictures.h"
#include "Resources.h"
#include "Seams.h"
#include "Twips.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace corvane {

namespace {

// Outer size in twips, nominal frame and caption included, so the controls have less room than
// these figures.
constexpr double kWidthTw = 7020;
constexpr double kHeightTw = 5580;
constexpr int kLogoPicture = platform::kProgramIcon;

// Made from the code point, so it does not depend on the source file's encoding.
const QString kReg = QString(QChar(0x00AE));

// The names on the acknowledgement tab, by frame.
const char* const kArchitects[] = {"Mara Ellison", "Tomas Reyes", "Priya Nandakumar", "Henrik Olsen"};
// The order matters: the constructor puts the first three names in the left column and the last
// three in the right.
const char* const kBuilders[] = {"Aiko Tanaka",  "David Mensah",  "Laura Fischer",
                                 "Samuel Ortiz", "Nadia Petrova", "Owen Gallagher"};
const char* const kVexloZarkin[] = {"Ruth Vexlo",    "Karl Zarkin",  "Elise Moreau",
                                    "Jon Lindqvist", "Femi Adeyemi", "Clara Novak"};

// Nine lines, the blank one included. They have to fit the text box on the information tab, whose
// scroll bars are switched off.
const char* const kMoreInformation = "The Corvane Project\n"
                                     "E-mail:  info@corvane.org\n"
                                     "Web:  www.corvane.org\n"
                                     "\n"
                                     "Visit our web site to learn about:\n"
                                     "  - the latest improvements to Corvane and its manuals\n"
                                     "  - proven methods and practices for process control\n"
                                     "  - short courses for industrial practitioners\n"
                                     "  - Corvane in academic and industrial settings";

const char* const kWarning =
    "Warning: this computer program is protected by copyright law. Unauthorized copying or distribution of "
    "this program, or of any part of it, is prohibited and may be prosecuted to the full extent of the law.";

// Joins count names with line breaks into one label. The count is not checked against the array,
// so a name added to a list needs the counts, offsets and rectangles in the constructor changed as
// well.
QLabel* nameColumn(QWidget* parent, const char* const* names, int count, const TwRect& r) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QString::fromUtf8(names[i]);
    auto* l = make<QLabel>(parent, QString(), r, lines.join(QLatin1Char('\n')));
    l->setFont(fonts::smallFonts());
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QGroupBox* frame(QWidget* parent, const QString& name, const QString& title, const TwRect& r) {
    auto* g = make<QGroupBox>(parent, name, r, title);
    g->setFont(fonts::sansSerif(8.0, true));
    return g;
}

} // namespace

AboutDialog::AboutDialog(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("AboutDialog"));
    platform::setFixedDialogFlags(*this);
    form::setFixedOuterSizeTw(*this, kWidthTw, kHeightTw);

    // The tabs take the full width; OK sits at the top right, beside the tab headings.
    SSTab1 = make<QTabWidget>(this, QStringLiteral("SSTab1"), TwRect{120, 120, 6660, 4110});
    // Made after the tab widget, which it overlaps, so that it is stacked above it. Its right
    // edge, 5745 + 1035 = 6780, meets that of the tabs, 120 + 6660.
    cmdOK = make<QPushButton>(this, QStringLiteral("cmdOK"), TwRect{5745, 105, 1035, 330});
    // Qt makes push buttons in a dialog auto-default; with this off, Enter does not press OK
    // through that rule.
    cmdOK->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    auto* rule = make<QFrame>(this, QStringLiteral("Line1"), TwRect{120, 4335, 6660, 30});
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    Warning = make<QLabel>(this, QStringLiteral("Warning"), TwRect{120, 4425, 6660, 690});
    Warning->setFont(fonts::sansSerif(6.75));
    Warning->setWordWrap(true);
    Warning->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Acknowledgement tab: the three frames of names.
    QWidget* ack = makePage(SSTab1, QStringLiteral("tabAcknowledgement"));
    {
        QGroupBox* a = frame(ack, QStringLiteral("fraArchitects"), QString(), TwRect{120, 840, 3600, 780});
        nameColumn(a, kArchitects, 2, TwRect{150, 300, 1650, 420});
        // Starts at the third name, so the two calls cover the four names without overlap.
        nameColumn(a, kArchitects + 2, 2, TwRect{1860, 300, 1650, 420});
        QGroupBox* b = frame(ack, QStringLiteral("fraBuilders"), QString(), TwRect{120, 1710, 3600, 1005});
        nameColumn(b, kBuilders, 3, TwRect{150, 300, 1650, 630});
        nameColumn(b, kBuilders + 3, 3, TwRect{1860, 300, 1650, 630});
        // Ends level with the builders frame: 840 + 1875 and 1710 + 1005 both give 2715.
        QGroupBox* c = frame(ack, QStringLiteral("fraVexloZarkin"), QString(), TwRect{3840, 840, 2655, 1875});
        nameColumn(c, kVexloZarkin, 6, TwRect{150, 300, 2400, 1200});
    }
    // Information tab: contact details and the invitation to the web site.
    QWidget* info = makePage(SSTab1, QStringLiteral("tabMoreInformation"));
    {
        auto* text = make<QPlainTextEdit>(info, QStringLiteral("txtMoreInfo"), TwRect{120, 840, 6375, 2790});
        text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // the text fits
        text->setReadOnly(true);
        text->setFrameShape(QFrame::NoFrame);
        QPalette pal = text->palette();
        // Base is the palette role a text edit paints its background with, so this turns the field
        // grey instead of the usual white.
        pal.setColor(QPalette::Base, QColor(192, 192, 192));
        text->setPalette(pal);
        text->setFont(fonts::sansSerif(8.0));
    }
    // The pages must be added in the order of the Tab enum, because its values serve as tab
    // indexes in Form_Load and showOn. The headings stay empty until Form_Load.
    SSTab1->addTab(ack, QString());
    SSTab1->addTab(info, QString());
}

// Makes a tab page with the logo and an empty heading. Both pages use the same object names, which
// lets Form_Load set both headings in one loop. The heading ends at 105 + 540 = 645 twips, clear
// of the page's own content, which starts at 840.
QWidget* AboutDialog::makePage(QWidget* parent, const QString& name) {
    auto* page = new QWidget(parent);
    page->setObjectName(name);
    auto* logo = make<PicturePanel>(page, QStringLiteral("imgLogo"), TwRect{150, 120, 480, 480});
    logo->setPicture(kLogoPicture, true);
    auto* heading = make<QLabel>(page, QStringLiteral("lblHeading"), TwRect{780, 105, 5600, 540});
    heading->setFont(fonts::sansSerif(8.0, true));
    heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return page;
}

// Needs the finished control tree, and the object names used here must stay the same as those
// given in the constructor.
void AboutDialog::Form_Load() {
    setWindowTitle(QStringLiteral("About Corvane") + kReg);
    // No window icon: a transparent one, so the application's icon is not inherited.
    QPixmap none(16, 16);
    // A new pixmap's pixels are undefined until filled, so the icon would show garbage without
    // this.
    none.fill(Qt::transparent);
    setWindowIcon(QIcon(none));

    SSTab1->setTabText(AcknowledgementTab, QStringLiteral("Acknowledgement"));
    SSTab1->setTabText(MoreInformationTab, QStringLiteral(" More Information"));
    const QString heading = QStringLiteral("Corvane") + kReg + QStringLiteral(" For Windows\n") +
                            QStringLiteral("Copyright ") + QChar(0x00A9) +
                            QStringLiteral(" 2019-2025 The Corvane Project");
    // The search is recursive, so it still finds the headings after addTab has moved the pages
    // into the tab widget's inner stack.
    for (QLabel* l : SSTab1->findChildren<QLabel*>(QStringLiteral("lblHeading")))
        l->setText(heading);
    cmdOK->setText(QStringLiteral("&OK"));
    findChild<QGroupBox*>(QStringLiteral("fraArchitects"))->setTitle(QStringLiteral("Corvane Architects: "));
    findChild<QGroupBox*>(QStringLiteral("fraBuilders"))->setTitle(QStringLiteral("Corvane Builders: "));
    findChild<QGroupBox*>(QStringLiteral("fraVexloZarkin"))->setTitle(QStringLiteral("Vexlo and Zarkin Architects:"));
    findChild<QPlainTextEdit*>(QStringLiteral("txtMoreInfo"))->setPlainText(QString::fromUtf8(kMoreInformation));
    Warning->setText(QString::fromUtf8(kWarning));
}

void AboutDialog::cmdOK_Click() { accept(); }

// The size is already fixed by the constructor, so centring only has to move the dialog. A null
// owner centres it on the screen.
void AboutDialog::showOn(Tab tab, QWidget* owner) {
    AboutDialog dlg(owner);
    dlg.Form_Load();
    dlg.SSTab1->setCurrentIndex(tab);
    form::centreOverOwner(dlg, owner);
    platform::ShowModal(dlg);
}

void AboutDialog::ShowAckMsgBox(QWidget* owner) { showOn(AcknowledgementTab, owner); }
void AboutDialog::ShowMoreInfoMsgBox(QWidget* owner) { showOn(MoreInformationTab, owner); }

} // namespace corvane
