#pragma once
// The matcher window matchme: the user picks one of the ten networks, enters
// the feed-line impedance and the dimensions the network needs, presses
// Calculate, and reads the dimensions and component values beside the
// network's diagram. OK keeps the design's match; Cancel puts back what the
// window found when it opened.

#include <QDialog>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/context.h"
#include "app/match_commands.h"
#include "core/user_interface.h"
#include "match/match_result_lines.h"
#include "match/match_types.h"
#include "render/image_canvas.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace elemira {

// The match picture on screen: an image canvas of the picture's 345 x 209
// pixels at 96 dpi, rendered and shown kZoom times larger so that its
// 7-point texts and thin lines stay sharp and legible.
class MatcherPicture : public QWidget {
    Q_OBJECT
public:
    static constexpr int kZoom = 2;
    static QSize LogicalSize() { return QSize(345, 209); }

    explicit MatcherPicture(QWidget* parent = nullptr);
    ImageCanvas& canvas() { return canvas_; }
    const ImageCanvas& canvas() const { return canvas_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ImageCanvas canvas_;
};

class MatcherWindow : public QDialog {
    Q_OBJECT
public:
    // Form_Load: selects the capacitor, clears Auto Adjust Driver and takes
    // the restore copies.
    MatcherWindow(AppContext& ctx, UserInterface& ui, QWidget* parent = nullptr);

    // The Toolbox, Match command's part once the window is loaded: selects
    // the network and shows the window modally until OK or Cancel.
    void Open(MatchKind kind);
    // The same selection without showing the window (tests, pictures).
    void Select(MatchKind kind);

    void SelectMatchType(int index);
    void SelectMatchCode(const std::string& code);

    // Event handlers.
    void Option1_Click(int index);
    void Text1_GotFocus(int index);
    void Text1_LostFocus(int index);
    void Check1_Click();
    void Command3_Click();  // Calculate
    void Command4_Click();  // Adjust Driver for desired value
    void Command1_Click();  // OK
    void Command2_Click();  // Cancel
    void printmenu_Click();
    // File, Save Picture: the diagram and any results as PNG or SVG.
    void savepicturemenu_Click();
    void copymenu_Click();

    // Prints the picture alone, as large as the page allows with its aspect
    // kept. False when the printer could not be opened.
    bool PrintPicture(QPrinter& printer);
    // The picture as it is shown (diagram and any results), redrawn at
    // pixelRatio times the picture's 96-dpi pixels.
    QImage RenderPicture(double pixelRatio) const;

    const std::string& MatchCode() const { return matchCode_; }
    bool AutoAdjust() const { return autoAdjust_; }
    std::optional<float> TargetReactance() const { return targetReactance_; }
    const MatchRestoreCopies& RestoreCopies() const { return restoreCopies_; }
    // The lines printed into the picture by the last Calculate; empty when
    // the picture shows the diagram alone.
    const std::vector<MatchResultBlock>& PrintedResults() const { return results_; }

    MatcherPicture* Picture1 = nullptr;
    QLabel* Label2 = nullptr;
    std::array<QLabel*, 4> Label1{};
    std::array<QLineEdit*, 4> Text1{};
    QCheckBox* Check1 = nullptr;
    QPushButton* Command4 = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, kMatchKindCount> Option1{};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QMenuBar* menuBar = nullptr;
    QMenu* filemenu = nullptr;
    QAction* printmenu = nullptr;
    QAction* savepicturemenu = nullptr;
    QMenu* editmenu = nullptr;
    QAction* copymenu = nullptr;

public slots:
    // Esc and the window frame: the same as Cancel, so nothing the user had
    // before the window opened is lost.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ShowInputs(MatchKind kind);
    // What input box index shows of the design's value now.
    QString BoxText(int index) const;
    void DrawPicture(Canvas& canvas) const;
    void Redraw();
    // A value typed into a box and not yet committed by leaving it.
    void CommitFocusedBox();

    AppContext& ctx_;
    UserInterface& ui_;
    std::string matchCode_ = "NONE";
    int drawnIndex_ = kUnknownMatchIndex;
    bool autoAdjust_ = false;
    std::optional<float> targetReactance_;
    MatchRestoreCopies restoreCopies_;
    std::vector<MatchResultBlock> results_;
    bool closing_ = false;
};

}  // namespace elemira
