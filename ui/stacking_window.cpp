/*
 * The stacking dialog: combo boxes for the number of beams and how they stand, a distance box, and
 * a picture that shows a hint until Calculate draws the stack's result. Request reads the controls
 * into a StackRequest; Calculate passes it to RunStack, keeps the result, and gives the picture a
 * drawing built from copies of the result and the title. Two combo handlers keep count and layout
 * consistent: choosing Box forces four beams, and choosing two beams moves a Box layout to the
 * first arrangement. ShowStackingWindow refuses designs with fewer than two elements.
 */
#include "ui/stacking_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/number_text.h"
#include "plots/graph_drawing.h"
#include "plots/plot_kind.h"
#include "plots/stack_plot.h"
#include "ui/picture_clipboard.h"

namespace elemira {

namespace {

// The picture before the first Calculate: what the window will show.
void DrawNothingYet(Canvas& canvas) {
    StartPlotPicture(canvas);
    PrintAt(canvas, 12, 10, "Choose the beams and how they stand, then press Calculate.");
    PrintAt(canvas, 14, 10, "Leave the distance empty for DL6WU's distance from the beam's");
    PrintAt(canvas, 15, 10, "own -3 dB beamwidths. NEC-2 computes the stack.");
}

}  // namespace

StackingWindow::StackingWindow(AppContext& ctx, UserInterface& ui, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui_(ui) {
    setObjectName("Stacking");
    setWindowTitle("Stacking");
    setModal(true);

    countCombo = new QComboBox(this);
    countCombo->setObjectName("countCombo");
    // Index 0 means two beams and index 1 means four; Request and both combo handlers depend on
    // this order.
    countCombo->addItems({"2", "4"});
    layoutCombo = new QComboBox(this);
    layoutCombo->setObjectName("layoutCombo");
    // In the order of StackLayout.
    layoutCombo->addItems({"One above the other", "Side by side", "Box (2 x 2)"});
    distanceText = new QLineEdit(this);
    distanceText->setObjectName("distanceText");
    distanceText->setPlaceholderText("DL6WU");
    distanceText->setMaximumWidth(90);
    calculateButton = new QPushButton("&Calculate", this);
    calculateButton->setObjectName("calculateButton");
    calculateButton->setDefault(true);

    // A box is four beams; two beams stand in a line.
    connect(layoutCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The combo index is compared with StackLayout::Box because the items follow that enum's
        // order. Setting the count to index 1 fires the count handler with index 1, which changes
        // nothing, so the two handlers do not loop.
        if (index == static_cast<int>(StackLayout::Box)) countCombo->setCurrentIndex(1);
    });
    connect(countCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Two beams cannot form a box, so the layout falls back to index 0, which in turn leaves
        // the count alone.
        if (index == 0 && layoutCombo->currentIndex() == static_cast<int>(StackLayout::Box))
            layoutCombo->setCurrentIndex(0);
    });

    const QSize pixels(kPlotPictureWidthPx, kPlotPictureHeightPx);
    Picture1 = new PictureWidget(pixels, this);
    Picture1->setObjectName("Picture1");
    Picture1->setFixedSize(pixels);
    // Until the first successful Calculate, the picture shows the hint, and Copy copies that hint.
    Picture1->SetDrawing(DrawNothingYet);

    copyButton = new QPushButton("C&opy", this);
    copyButton->setObjectName("copyButton");
    doneButton = new QPushButton("&Done", this);
    doneButton->setObjectName("doneButton");
    connect(calculateButton, &QPushButton::clicked, this, [this] { Calculate(); });
    connect(copyButton, &QPushButton::clicked, this, [this] { CopyPictureToClipboard(Picture1->canvas()); });
    connect(doneButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* inputs = new QHBoxLayout;
    inputs->addWidget(new QLabel("Beams:", this));
    inputs->addWidget(countCombo);
    inputs->addSpacing(12);
    inputs->addWidget(new QLabel("Stacked:", this));
    inputs->addWidget(layoutCombo);
    inputs->addSpacing(12);
    inputs->addWidget(new QLabel("Distance (m):", this));
    inputs->addWidget(distanceText);
    inputs->addStretch(1);
    inputs->addWidget(calculateButton);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copyButton);
    buttons->addStretch(1);
    buttons->addWidget(doneButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 6);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(8, 0, 8, 0);
    top->addLayout(inputs);
    layout->addLayout(top);
    layout->addWidget(Picture1);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 0, 8, 0);
    bottom->addLayout(buttons);
    layout->addLayout(bottom);
    // SetFixedSize keeps the window at the size the fixed picture and the rows require.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

StackRequest StackingWindow::Request() const {
    StackRequest request;
    request.count = countCombo->currentIndex() == 1 ? 4 : 2;
    request.layout = static_cast<StackLayout>(layoutCombo->currentIndex());
    // A distance of zero, below zero or no number at all becomes 0, the request for DL6WU's
    // distance.
    const double distance = LeadingNumber(distanceText->text().toStdString());
    request.distanceM = distance > 0.0 ? static_cast<float>(distance) : 0.0f;
    return request;
}

bool StackingWindow::Calculate() {
    const StackOutcome outcome = RunStack(ctx_, ui_, Request());
    if (!outcome.status) {
        // When RunStack has already shown its reason, it is not told a second time.
        if (!outcome.shown) ui_.Message(outcome.status.message);
        return false;
    }
    // Only a successful run replaces result_ and the picture; a failed one leaves the last stack
    // shown.
    result_ = outcome.result;
    const StackResult result = outcome.result;
    const std::string title = ctx_.design.Title;
    // The lambda holds its own copies of the result and the title, so the picture can be redrawn
    // after Calculate returns.
    Picture1->SetDrawing([result, title](Canvas& canvas) { DrawStackPlot(canvas, result, title); });
    return true;
}

void ShowStackingWindow(AppContext& ctx, UserInterface& ui, QWidget* parent) {
    // Below two elements the window is never opened.
    if (ctx.design.ElementCount < 2) {
        ui.Message(kInsufficientData);
        return;
    }
    StackingWindow window(ctx, ui, parent);
    window.exec();
}

}  // namespace elemira
