#pragma once
// Calculate, Auto Optimise, Whole Beam: the band and its points, the goals
// and their weights, a grid of what may move (length and spacing per
// element), the limits, the engine, the method, the seed and the budget.
// Start runs the optimisation with live progress (evaluations of the
// budget, the best figures so far and the best design's band curves); Stop
// keeps the best found; Apply puts it into the design as one named step
// (marked unsaved, results recalculated); Cancel leaves the design as it
// was. The start's and the best design's figures stand side by side.

#include <QDialog>
#include <optional>

#include "app/context.h"
#include "app/design_step.h"
#include "app/whole_beam_command.h"
#include "core/user_interface.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace elemira {

class PictureWidget;

class WholeBeamWindow : public QDialog {
    Q_OBJECT
public:
    WholeBeamWindow(AppContext& ctx, UserInterface& ui, QWidget* parent = nullptr);

    // The request the controls describe now.
    WholeBeamRequest Request() const;
    // The last run, and the step Apply made (nothing before Apply).
    const std::optional<WholeBeamResult>& Result() const { return result_; }
    const std::optional<DesignStep>& AppliedStep() const { return applied_; }
    bool Running() const { return running_; }

    void startButton_Click();
    void stopButton_Click();
    void applyButton_Click();
    // Cancel, Esc and the close box: the design stays as it was; a run in
    // progress is stopped first.
    void reject() override;

    QLineEdit* fromBox = nullptr;
    QLineEdit* toBox = nullptr;
    QSpinBox* pointsBox = nullptr;
    QLineEdit* maxVswrBox = nullptr;
    QRadioButton* lineOpt = nullptr;
    QRadioButton* feedROpt = nullptr;
    QLineEdit* lineBox = nullptr;
    QLineEdit* feedRBox = nullptr;
    QLineEdit* minFbBox = nullptr;
    QCheckBox* minGainCheck = nullptr;
    QLineEdit* minGainBox = nullptr;
    QLineEdit* gainWeightBox = nullptr;
    QLineEdit* fbWeightBox = nullptr;
    QLineEdit* vswrWeightBox = nullptr;
    QTableWidget* varyGrid = nullptr;  // one row per element: Length, Spacing
    QLineEdit* boomMaxBox = nullptr;
    QLineEdit* minGapBox = nullptr;
    QLineEdit* minRBox = nullptr;
    QComboBox* engineCombo = nullptr;
    QComboBox* methodCombo = nullptr;
    QLineEdit* seedBox = nullptr;
    QLineEdit* budgetBox = nullptr;
    QPushButton* startButton = nullptr;
    QPushButton* stopButton = nullptr;
    QPushButton* applyButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QProgressBar* progressBar = nullptr;
    QLabel* progressLabel = nullptr;
    QLabel* bestLabel = nullptr;
    QLabel* endLabel = nullptr;
    PictureWidget* curves = nullptr;
    QTableWidget* figuresTable = nullptr;  // rows of figures, columns Start and Best

private:
    QWidget* BuildSettings();
    QWidget* BuildResults();
    void SetRunning(bool running);
    void ShowFigures(const BandFigures& start, const BandFigures& best, bool goalsMet);
    void ShowProgress(const WholeBeamProgress& progress);

    AppContext& ctx_;
    UserInterface& ui_;
    std::string gainUnit_;
    std::vector<float> bandMHz_;
    bool running_ = false;
    bool stop_ = false;
    bool closeAfterRun_ = false;
    std::optional<WholeBeamResult> result_;
    std::optional<DesignStep> applied_;
};

}  // namespace elemira
