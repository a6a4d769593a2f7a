#pragma once
// The tolerance analysis: the histograms of gain, F/B and VSWR of the trial
// builds in one picture, with Copy (the picture to the clipboard) and Done.

#include <QDialog>
#include <string>

#include "app/tolerance_command.h"
#include "ui/picture_widget.h"

class QPushButton;

namespace elemira {

class ToleranceWindow : public QDialog {
    Q_OBJECT
public:
    ToleranceWindow(const ToleranceSummary& summary, const std::string& title, QWidget* parent = nullptr);

    PictureWidget* Picture1 = nullptr;
    QPushButton* copyButton = nullptr;
    QPushButton* doneButton = nullptr;
};

// The desktop program's presenter: the histograms in a modal window.
class QtTolerancePresenter : public TolerancePresenter {
public:
    explicit QtTolerancePresenter(QWidget* parent) : parent_(parent) {}
    void ShowTolerance(const ToleranceSummary& summary, const AppContext& ctx) override;

private:
    QWidget* parent_;
};

}  // namespace elemira
