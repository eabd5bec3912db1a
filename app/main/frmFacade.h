#pragma once
// The main window: the hub from which the case studies, the custom processes and the design tools are
// launched, through three picture buttons, the Modules menu and a right-click menu. A launch opens the module
// window in the main window's place and unloads the main window; the module brings it back when it closes.
#include "FormGeometry.h"
#include "Resources.h"
#include "Twips.h"

#include <QMainWindow>
#include <array>

class QAction;
class QLabel;
class QMenu;

namespace corvane {

class PictureButton;
class PicturePanel;
enum class ModuleId;

class frmFacade : public QMainWindow {
    Q_OBJECT
  public:
    explicit frmFacade(QWidget* parent = nullptr);

    void Form_Load();
    void Form_Resize();

    // Public entry used by the simulation windows' Navigate > Customize Process: pops up the Custom Process
    // menu.
    void cmdCustomizeProcess_Click();
    void cmdCaseStudies_Click();
    void cmdDesignTools_Click();
    void cmdExit_Click();
    void Label3_Click();

    void mnuFile_Click(int Index);
    void mnuMain_Click(int Index);
    void mnuCase_Click(int Index);
    void mnuCustom_Click(int Index);
    void mnuHelp_Click(int Index);

    // Twips rectangle of a control as the window last placed it ("SSPanel1", "cmdExit" ...).
    TwRect controlTw(const QString& name) const;

    // Unload modes: closed by the user from the title bar or control menu, or unloaded by the program.
    enum UnloadMode { vbFormControlMenu = 0, vbFormCode = 1 };

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Control {
        QWidget* widget = nullptr;
        TwRect tw;
    };
    enum Ctl { kPanel, kCase, kCustom, kDesign, kExit, kLogo, kLabel2, kLabel3, kLabel4, kLabel5, kCtlCount };

    void buildMenus();
    void setTw(Ctl c, const TwRect& r);
    void enableAvailableModules();
    void Form_MouseUp(int Button, const QPoint& globalPos);
    void Form_QueryUnload(bool& Cancel, UnloadMode mode);
    void Form_Unload();
    // Unloads the window as the program does after a launch.
    void unloadMe();
    // Pops up one of the menus; the chosen item runs after the menu has closed.
    void popup(QMenu* menu, const QPoint& globalPos);
    void dispatch(QAction* action);
    FormState windowStateForModule() const;
    TwRect modulePlacement() const;

    std::array<Control, kCtlCount> ctl_{};
    PicturePanel* SSPanel1 = nullptr;
    PictureButton* cmdCaseStudies = nullptr;
    PictureButton* cmdCustomizeProcess = nullptr;
    PictureButton* cmdDesignTools = nullptr;
    PictureButton* cmdExit = nullptr;
    PicturePanel* imgLogo = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;

    QMenu* mnuFileTitle = nullptr;
    QMenu* mnuMainTitle = nullptr;
    QMenu* mnuHelpTitle = nullptr;
    QMenu* mnuCaseMenu = nullptr;   // the submenu of mnuMain(0)
    QMenu* mnuCustomMenu = nullptr; // the submenu of mnuMain(2)
    std::array<QAction*, 1> mnuFile{};
    std::array<QAction*, 5> mnuMain{};
    std::array<QAction*, 12> mnuCase{};
    std::array<QAction*, 3> mnuCustom{};
    std::array<QAction*, 4> mnuHelp{};

    bool inPopup_ = false;
    bool unloaded_ = false;
};

// Registers the main window with the launcher, with its Custom Process entry.
class Launcher;
void registerMain(Launcher& launcher);

// Picture resources of the main window.
namespace facade {
inline constexpr int kCaseStudies = 2016, kCaseStudiesDown = 2017;
inline constexpr int kCustomProcess = 2018, kCustomProcessDown = 2019;
inline constexpr int kDesignTools = 2020, kDesignToolsDown = 2021;
inline constexpr int kExit = 2022, kExitDown = 2023;
inline constexpr int kPanel = 2026;
inline constexpr int kLogo = 2030;
inline constexpr int kIcon = platform::kProgramIcon;
} // namespace facade

} // namespace corvane
