#pragma once
// The note shown when a feed-forward model has a negative process lead time: the feed-forward element's
// formula and why the lead may not be negative.
#include <QDialog>

class QPushButton;

namespace corvane {

class PicturePanel;

class frmProcessLead : public QDialog {
    Q_OBJECT
  public:
    explicit frmProcessLead(QWidget* owner = nullptr);
    void Form_Load();

    static constexpr int kPicture = 3540;

  private:
    PicturePanel* image1 = nullptr;
    QPushButton* cmdOk = nullptr;
};

} // namespace corvane
