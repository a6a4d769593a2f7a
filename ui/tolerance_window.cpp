/*
 * Builds a modal dialog that draws the tolerance histograms for a summary and title once, at
 * construction, into a fixed-size picture, and offers Copy and Done. The presenter makes the
 * dialog on the stack and blocks in exec until Done, Escape or the close box ends it.
 */
#include "ui/tolerance_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "plots/plot_kind.h"
#include "plots/tolerance_histograms.h"
#include "ui/picture_clipboard.h"

namespace elemira {

ToleranceWindow::ToleranceWindow(const ToleranceSummary& summary, const std::string& title, QWidget* parent)
    : QDialog(parent) {
    setObjectName("Tolerance");
    setWindowTitle("Tolerance Analysis");
    setModal(true);
    const QSize pixels(kPlotPictureWidthPx, kPlotPictureHeightPx);
    Picture1 = new PictureWidget(pixels, this);
    Picture1->setObjectName("Picture1");
    Picture1->setFixedSize(pixels);
    // The picture is drawn only here. Copy later hands the same canvas to the clipboard helper, so
    // it copies exactly what the dialog shows.
    DrawToleranceHistograms(Picture1->canvas(), summary, title);

    copyButton = new QPushButton("&Copy", this);
    copyButton->setObjectName("copyButton");
    doneButton = new QPushButton("&Done", this);
    doneButton->setObjectName("doneButton");
    doneButton->setDefault(true);
    connect(copyButton, &QPushButton::clicked, this, [this] { CopyPictureToClipboard(Picture1->canvas()); });
    connect(doneButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copyButton);
    buttons->addStretch(1);
    buttons->addWidget(doneButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(Picture1);
    auto* margin = new QHBoxLayout;
    margin->setContentsMargins(8, 0, 8, 0);
    margin->addLayout(buttons);
    layout->addLayout(margin);
    // SetFixedSize makes the dialog take the layout's size hint and stop it being resized, which
    // suits a picture of fixed size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void QtTolerancePresenter::ShowTolerance(const ToleranceSummary& summary, const AppContext& ctx) {
    // exec blocks until the dialog is accepted or rejected, and the window is destroyed when this
    // method returns.
    ToleranceWindow window(summary, ctx.design.Title, parent_);
    window.exec();
}

}  // namespace elemira
