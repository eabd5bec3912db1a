#pragma once
// The fixed "picture + Ok" dialogs: a fixed dialog border without minimise and maximise boxes, the program
// icon, one picture panel and an Ok button that closes the dialog. Each dialog gives its own names, caption
// and twips geometry; what it does when it loads (draw the picture, size itself to it, centre the button)
// stays with the dialog.
#include "Twips.h"

class QDialog;
class QPushButton;

namespace corvane {

class PicturePanel;

struct PictureDialogLayout {
    const char* name = "";    // the dialog's object name
    const char* caption = ""; // window caption
    // Fixed size in twips; zero leaves the size to the dialog's load. innerSize: the size is the client area
    // rather than the outer window.
    double widthTw = 0;
    double heightTw = 0;
    bool innerSize = false;
    const char* pictureName = "";
    TwRect picture;
    const char* okName = "";
    const char* okText = "";
    TwRect ok;
};

struct PictureDialogParts {
    PicturePanel* picture = nullptr;
    QPushButton* ok = nullptr;
};

// Builds the dialog's border, size, picture panel and Ok button (which accepts the dialog).
PictureDialogParts buildPictureDialog(QDialog& dialog, const PictureDialogLayout& layout);

// Centres a button horizontally in the dialog's client area at the given top (twips), keeping its size.
void centreButtonTw(const QDialog& dialog, QPushButton& button, double topTw);

} // namespace corvane
