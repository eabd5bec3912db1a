#include "FeedForward.h"

#include "BitmapTransparency.h"
#include "PictureDialog.h"

namespace corvane {

FeedForward::FeedForward(QWidget* owner) : QDialog(owner) {
    // The designed 6360 x 5400 twips are the window's inner area: the picture (top 45, 4815 high) and the Ok
    // button below it (top 4905, 465 high) need all of it. The picture (420 px from left 150) is wider than the
    // designed width leaves it, so the area is widened to the picture with the same margin on its right; the
    // designed Ok button stands in its middle.
    const PictureDialogParts parts = buildPictureDialog(*this, {.name = "FeedForward",
                                                                .caption = "Feed Forward Element",
                                                                .widthTw = 6600,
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
