#include "FeedForward.h"

#include "BitmapTransparency.h"
#include "PictureDialog.h"

namespace corvane {

FeedForward::FeedForward(QWidget* owner) : QDialog(owner) {
    // The designed 6360 x 5400 twips are the window's inner area: the picture (top 45, 4815 high) and the Ok
    // button below it (top 4905, 465 high) need all of it.
    const PictureDialogParts parts = buildPictureDialog(*this, {.name = "FeedForward",
                                                                .caption = "Feed Forward Element",
                                                                .widthTw = 6360,
                                                                .heightTw = 5400,
                                                                .innerSize = true,
                                                                .pictureName = "imgFeedforwardElement",
                                                                .picture = {150, 45, 6300, 4815},
                                                                .okName = "cmdOk",
                                                                .okText = "Ok",
                                                                .ok = {2485, 4905, 1630, 465}});
    imgFeedforwardElement = parts.picture;
    cmdOk = parts.ok;
}

void FeedForward::Form_Load() { BitmapTransparency::DrawTransparentBitmap(kPicture, *imgFeedforwardElement); }

} // namespace corvane
