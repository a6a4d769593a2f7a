#include "ui/control_tips.h"
#include "ui/matcher_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "app/matcher_calculate.h"
#include "core/number_text.h"
#include "match/match_calculators.h"
#include "match/match_diagram.h"
#include "ui/picture_clipboard.h"
#include "ui/plot_window.h"
#include "ui/print_through_temporary.h"
#include "ui/save_picture.h"

namespace elemira {

namespace {

// The window is laid out in units of 1/1440 inch, shown at twice the size
// such a layout had on a 96-dpi screen (15 units a pixel).
constexpr double kUnitsPerPixel = 15.0 / MatcherPicture::kZoom;
int Px(double units) { return static_cast<int>(std::lround(units / kUnitsPerPixel)); }
QRect Place(double left, double top, double width, double height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

// The picture redrawn for paper at this many times its 96-dpi pixels.
constexpr double kPrintPixelRatio = 8.0;

constexpr const char* kOptionCaptions[kMatchKindCount] = {"Capacitor", "Inductor", "Hairpin", "Folded", "Tee",
                                                          "Gamma", "Omega", "Direct(None)", "Tee (No C)",
                                                          "Gamma (No C)"};
// Every digit a single value holds, down to 1E-04 (seven significant
// digits need ten decimals there), with a zero before the point.
constexpr const char* kWholeValueMask = "0.0#########";

constexpr const char* kInputCaptions[4] = {"Z in (Ohms) :", "Diam (M) :", "Spacing(M):", "C2 (pF):"};

// The caption of input box i, the lengths in unit ("Diam (mm) :").
QString InputCaption(int i, LengthUnit unit) {
    QString caption = kInputCaptions[i];
    if (unit != LengthUnit::Metres && (i == 1 || i == 2))
        caption.replace("(M)", QString("(%1)").arg(UnitSymbol(unit)));
    return caption;
}

// Which boxes a network needs: line impedance, arm or rod diameter,
// spacing, the omega's C2.
std::array<bool, 4> InputsShown(MatchKind kind) {
    switch (kind) {
        case MatchKind::Capacitor:
        case MatchKind::Inductor:
        case MatchKind::Direct: return {true, false, false, false};
        case MatchKind::Folded: return {true, false, true, false};
        case MatchKind::Omega: return {true, true, true, true};
        default: return {true, true, true, false};
    }
}

}  // namespace

MatcherPicture::MatcherPicture(QWidget* parent)
    : QWidget(parent),
      canvas_(LogicalSize(), kZoom * (parent ? parent->devicePixelRatioF() : qApp->devicePixelRatio())) {
    setFixedSize(LogicalSize() * kZoom);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MatcherPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size())), canvas_.Image());
}

MatcherWindow::MatcherWindow(AppContext& ctx, UserInterface& ui, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui_(ui) {
    setObjectName("matchme");
    setWindowTitle("Elemira V5.0 Yagi Matcher");
    // A fixed frame with a caption only: the window closes through OK or Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    BuildControls();

    // Form_Load.
    Option1[0]->setChecked(true);
    SelectMatchType(0);
    autoAdjust_ = false;
    Check1->setChecked(false);
    restoreCopies_ = TakeMatchRestoreCopies(ctx_.design);
    GiveControlTips(*this);
}

void MatcherWindow::BuildControls() {
    menuBar = new QMenuBar(this);
    filemenu = menuBar->addMenu("&File");
    filemenu->setObjectName("filemenu");
    printmenu = filemenu->addAction("&Print");
    printmenu->setObjectName("printmenu");
    savepicturemenu = filemenu->addAction("&Save Picture...");
    savepicturemenu->setObjectName("savepicturemenu");
    editmenu = menuBar->addMenu("&Edit");
    editmenu->setObjectName("editmenu");
    copymenu = editmenu->addAction("&Copy");
    copymenu->setObjectName("copymenu");
    connect(printmenu, &QAction::triggered, this, [this] { printmenu_Click(); });
    connect(savepicturemenu, &QAction::triggered, this, [this] { savepicturemenu_Click(); });
    connect(copymenu, &QAction::triggered, this, [this] { copymenu_Click(); });

    // Everything below the menu bar sits on one panel in layout units.
    auto* panel = new QWidget(this);
    const int menuHeight = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, Px(6990), menuHeight);

    Picture1 = new MatcherPicture(panel);
    Picture1->setObjectName("Picture1");
    Picture1->move(0, 0);

    Label2 = new QLabel("Enter Required Values", panel);
    Label2->setObjectName("Label2");
    Label2->setGeometry(Place(5280, 0, 1650, 285));
    for (int i = 0; i < 4; ++i) {
        const double top = 360 + 360 * i;
        Label1[i] = new QLabel(InputCaption(i, ctx_.Units), panel);
        Label1[i]->setObjectName(QString("Label1_%1").arg(i));
        Label1[i]->setGeometry(Place(5280, top, 945, 285));
        Text1[i] = new QLineEdit(panel);
        Text1[i]->setObjectName(QString("Text1_%1").arg(i));
        Text1[i]->setGeometry(Place(6240, top, 735, 285));
        Text1[i]->installEventFilter(this);
    }
    Check1 = new QCheckBox("Auto Adjust Driver", panel);
    Check1->setObjectName("Check1");
    Check1->setGeometry(Place(5280, 1920, 1695, 285));
    // The box shows AutoAdjust; a click toggles it through the handler.
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });

    Command4 = new QPushButton("Adjust Driver for desired value", panel);
    Command4->setObjectName("Command4");
    Command4->setGeometry(Place(5280, 2280, 1695, 615));
    Command4->setVisible(false);
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });

    Frame1 = new QGroupBox("Match Type", panel);
    Frame1->setObjectName("Frame1");
    Frame1->setGeometry(Place(0, 3180, 6975, 855));
    // Upper row 0, 2, 4, 6, 8 and lower row 1, 3, 5, 7, 9, left to right.
    for (int i = 0; i < kMatchKindCount; ++i) {
        Option1[i] = new QRadioButton(kOptionCaptions[i], Frame1);
        Option1[i]->setObjectName(QString("Option1_%1").arg(i));
        Option1[i]->setGeometry(Place(120 + 1370 * (i / 2), 270 + 300 * (i % 2), 1330, 285));
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }

    Command2 = new QPushButton("Cancel", panel);
    Command2->setObjectName("Command2");
    Command2->setGeometry(Place(120, 4140, 1215, 375));
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    Command3 = new QPushButton("Calculate", panel);
    Command3->setObjectName("Command3");
    Command3->setGeometry(Place(3000, 4140, 1215, 375));
    Command3->setDefault(true);  // Enter
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    Command1 = new QPushButton("OK", panel);
    Command1->setObjectName("Command1");
    Command1->setGeometry(Place(5640, 4140, 1215, 375));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    panel->setGeometry(0, menuHeight, Px(6990), Px(4620));
    setFixedSize(Px(6990), menuHeight + Px(4620));
}

void MatcherWindow::Open(MatchKind kind) {
    Select(kind);
    exec();
}

void MatcherWindow::Select(MatchKind kind) {
    const int index = static_cast<int>(kind);
    if (!Option1[index]->isChecked()) {
        Option1[index]->setChecked(true);
        Option1_Click(index);
    }
    matchCode_ = std::string(MatcherCode(kind));
}

void MatcherWindow::SelectMatchType(int index) {
    for (int i = 0; i < 4; ++i) {
        Label1[i]->setVisible(false);
        Text1[i]->setVisible(false);
    }
    results_.clear();
    targetReactance_.reset();
    const std::optional<MatchKind> kind = MatchKindOfIndex(index);
    if (!kind) {
        matchCode_ = "NONE";
        drawnIndex_ = kUnknownMatchIndex;
        Redraw();
        return;
    }
    SetUpMatchType(ctx_, ui_, *kind);
    ShowInputs(*kind);
    Check1->setVisible(OffersDriverAdjustment(*kind));
    Command4->setVisible(false);
    drawnIndex_ = index;
    Redraw();
    matchCode_ = std::string(MatcherCode(*kind));
}

void MatcherWindow::SelectMatchCode(const std::string& code) { SelectMatchType(MatchCodeIndex(code)); }

QString MatcherWindow::BoxText(int index) const {
    const Design& d = ctx_.design;
    // Each box shows its value in full, as the element browser does: a box
    // that showed it rounded would store the rounded value when the user
    // only passes through it.
    switch (index) {
        case 0: return QString::fromStdString(NumberText(d.LineImpedance));
        case 1: return QString::fromStdString(MatcherLengthText(d.MatchParam3, ctx_.Units));
        case 2: return QString::fromStdString(MatcherLengthText(d.MatchParam2, ctx_.Units));
        default: return QString::fromStdString(FormatMask(d.MatchParam5, kWholeValueMask));
    }
}

void MatcherWindow::ShowInputs(MatchKind kind) {
    for (int i = 0; i < 4; ++i) Text1[i]->setText(BoxText(i));
    const std::array<bool, 4> shown = InputsShown(kind);
    for (int i = 0; i < 4; ++i) {
        Label1[i]->setVisible(shown[i]);
        Text1[i]->setVisible(shown[i]);
    }
}

void MatcherWindow::DrawPicture(Canvas& canvas) const {
    DrawMatchDiagram(canvas, drawnIndex_, ctx_.design, ctx_.Units);
    PrintMatchResults(canvas, results_);
}

void MatcherWindow::Redraw() {
    DrawPicture(Picture1->canvas());
    Picture1->update();
}

QImage MatcherWindow::RenderPicture(double pixelRatio) const {
    ImageCanvas canvas(MatcherPicture::LogicalSize(), pixelRatio);
    DrawPicture(canvas);
    return canvas.Image();
}

void MatcherWindow::Option1_Click(int index) {
    Command4->setVisible(false);
    SelectMatchType(index);
}

void MatcherWindow::Text1_GotFocus(int) { Command4->setVisible(false); }

void MatcherWindow::Text1_LostFocus(int index) {
    Command4->setVisible(false);
    if (index < 0 || index > 3) return;
    // A box left as shown keeps the stored value: its text, read back, could
    // differ from it in a last digit. Only a positive number reaches the
    // design; anything else is ignored and the box keeps what was typed.
    if (Text1[index]->text() == BoxText(index)) return;
    StoreMatcherBox(ctx_.design, index, Text1[index]->text().toStdString(), ctx_.Units);
}

void MatcherWindow::Check1_Click() {
    Command4->setVisible(false);
    autoAdjust_ = !autoAdjust_;
    Check1->setChecked(autoAdjust_);
}

void MatcherWindow::CommitFocusedBox() {
    for (int i = 0; i < 4; ++i)
        if (Text1[i]->isVisible() && Text1[i]->hasFocus()) Text1_LostFocus(i);
}

void MatcherWindow::Command3_Click() {
    // Enter presses Calculate with the focus still in a box: what was typed
    // there counts, as it would after leaving the box.
    CommitFocusedBox();
    Command4->setVisible(false);
    SelectMatchCode(matchCode_);
    const std::optional<MatchKind> kind = MatchKindOfCode(matchCode_);
    if (!kind) return;
    const MatcherCalculation calc = MatcherCalculate(ctx_, ui_, *kind, autoAdjust_);
    if (!calc.outcome.Succeeded()) {
        // The calculator said why (or stopped silently); a driven element
        // adjusted on the way is shown with its new impedance. When only the
        // antenna's reactance stands in the way, the reactance that would
        // serve is printed and the adjustment offered.
        targetReactance_ = calc.TargetReactance;
        if (targetReactance_) results_ = MatchSuggestionBlocks(*kind, ctx_.design, *targetReactance_, ctx_.Units);
        if (calc.DriverAdjusted || targetReactance_) Redraw();
        Command4->setVisible(targetReactance_.has_value());
        return;
    }
    targetReactance_ = calc.TargetReactance;
    const bool offerAdjustment = targetReactance_.has_value() && !autoAdjust_;
    results_ = MatchResultBlocks(*kind, ctx_.design, calc.outcome.result.MatchStatus,
                                 offerAdjustment ? targetReactance_ : std::nullopt, ctx_.Units);
    // Drawn again so that Za is the impedance the results were made from,
    // after an automatic adjustment of the driven element too.
    Redraw();
    Command4->setVisible(offerAdjustment);
}

void MatcherWindow::Command4_Click() {
    if (!targetReactance_) return;
    if (!AdjustDriverForDesiredValue(ctx_, ui_, *targetReactance_)) return;
    SelectMatchCode(matchCode_);
    Command4->setVisible(false);
}

void MatcherWindow::Command1_Click() {
    closing_ = true;
    accept();
}

void MatcherWindow::Command2_Click() {
    RestoreMatchCopies(restoreCopies_, ctx_, ui_);
    closing_ = true;
    QDialog::reject();
}

void MatcherWindow::reject() {
    if (closing_) {
        QDialog::reject();
        return;
    }
    Command2_Click();
}

bool MatcherWindow::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 4; ++i) {
        if (watched != Text1[i]) continue;
        if (event->type() == QEvent::FocusIn) Text1_GotFocus(i);
        if (event->type() == QEvent::FocusOut) Text1_LostFocus(i);
    }
    return QDialog::eventFilter(watched, event);
}

bool MatcherWindow::PrintPicture(QPrinter& printer) {
    const QImage picture = RenderPicture(kPrintPixelRatio);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(PictureRectOnPage(MatcherPicture::LogicalSize(), painter.viewport()), picture);
    return painter.end();
}

void MatcherWindow::printmenu_Click() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle("Print Match");
    if (dialog.exec() != QDialog::Accepted) return;
    if (!PrintThroughTemporary(printer, [this](QPrinter& p) { return PrintPicture(p); }))
        ui_.Message("The match diagram could not be printed");
}

void MatcherWindow::savepicturemenu_Click() {
    // The picture as the window shows it: the diagram's layout at the zoom
    // of the screen.
    const QSize pixels = MatcherPicture::LogicalSize();
    SavePictureAs(ui_, ctx_.design.FilePath, [this](Canvas& canvas) { DrawPicture(canvas); },
                  {pixels, pixels, static_cast<double>(MatcherPicture::kZoom)},
                  QString::fromUtf8(MatchDiagramTitle(drawnIndex_).data(),
                                    static_cast<qsizetype>(MatchDiagramTitle(drawnIndex_).size()))
                      .trimmed());
}

void MatcherWindow::copymenu_Click() { CopyPictureToClipboard(Picture1->canvas()); }

}  // namespace elemira
