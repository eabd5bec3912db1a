/*
 * Shows one picture with an Ok button over its lower edge. The constructor builds both through
 * buildPictureDialog and keeps their pointers; Form_Load then uses them to centre the button and
 * draw the picture.
 */
#include "frmProcessLead.h"

#include "BitmapTransparency.h"
#include "PictureDialog.h"

namespace corvane {

frmProcessLead::frmProcessLead(QWidget* owner) : QDialog(owner) {
    // The button lies on the picture's empty lower strip, below its text; the load centres it.
    const PictureDialogParts parts = buildPictureDialog(*this, {.name = "frmProcessLead",
                                                                .caption = "Feed Forward Element",
                                                                .widthTw = 6135,
                                                                .heightTw = 3525,
                                                                .pictureName = "image1",
                                                                .picture = {15, 0, 5985, 2880},
                                                                .okName = "cmdOk",
                                                                .okText = "Ok",
                                                                .ok = {0, 2700, 975, 345}});
    image1 = parts.picture;
    cmdOk = parts.ok;
}

void frmProcessLead::Form_Load() {
    // The constructor's left position of 0 is provisional; the top repeats its 2700, so the
    // button, 345 high, reaches from 2700 to 3045, past the picture's end at 2880.
    centreButtonTw(*this, *cmdOk, 2700);
    BitmapTransparency::DrawTransparentBitmap(kPicture, *image1);
}

} // namespace corvane
