#pragma once
// The symbols of the design tools, one picture of them with an OK button below.
#include <QDialog>

class QPushButton;

namespace corvane {

class PicturePanel;

class frmNomenclature : public QDialog {
    Q_OBJECT
  public:
    explicit frmNomenclature(QWidget* owner = nullptr);
    void Form_Load();

    // The picture resource of the symbols.
    static constexpr int kPicture = 3550;

  private:
    PicturePanel* imgNomenclature = nullptr;
    QPushButton* cmdOK = nullptr;
};

} // namespace corvane
