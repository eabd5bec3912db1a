#pragma once
// The about box: two tabs (acknowledgements and contact information) under the product heading, an OK
// button and the copying notice.
#include <QDialog>

class QLabel;
class QPushButton;
class QTabWidget;

namespace corvane {

class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    enum Tab { AcknowledgementTab = 0, MoreInformationTab = 1 };

    explicit AboutDialog(QWidget* owner = nullptr);
    void Form_Load();

    // Open the about box modally on the acknowledgement tab / the information tab.
    static void ShowAckMsgBox(QWidget* owner = nullptr);
    static void ShowMoreInfoMsgBox(QWidget* owner = nullptr);

    void cmdOK_Click();

  private:
    static void showOn(Tab tab, QWidget* owner);
    QWidget* makePage(QWidget* parent, const QString& name);

    QTabWidget* SSTab1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QLabel* Warning = nullptr;
};

} // namespace corvane
