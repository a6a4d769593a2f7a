#include "ui/picture_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace elemira {

void CopyPictureToClipboard(const QImage& picture) {
    if (picture.isNull()) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    // A detached copy at ratio 1: the receiving program gets every pixel of
    // the picture, not a copy scaled back to the screen's logical size.
    QImage copy = picture.copy();
    copy.setDevicePixelRatio(1.0);
    clipboard->setImage(copy);
}

void CopyPictureToClipboard(const ImageCanvas& picture) { CopyPictureToClipboard(picture.Image()); }

}  // namespace elemira
