#pragma once
// The sensitivity table: per +1 mm of every element's length and spacing,
// the change of gain, F/B, R and X, the largest magnitudes of each column
// marked, and the verdict under it. Copy puts the table on the clipboard as
// tab-separated text; Export writes it as CSV.

#include <QDialog>
#include <string>

#include "app/sensitivity_command.h"
#include "core/user_interface.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace elemira {

class SensitivityWindow : public QDialog {
    Q_OBJECT
public:
    // startFolder: where Export's file dialog opens.
    SensitivityWindow(const SensitivityReport& report, UserInterface& ui, std::string startFolder,
                      QWidget* parent = nullptr);

    void copyButton_Click();
    void exportButton_Click();

    QLabel* headingLabel = nullptr;
    QTableWidget* sensitivityTable = nullptr;
    QLabel* verdictLabel = nullptr;
    QPushButton* copyButton = nullptr;
    QPushButton* exportButton = nullptr;
    QPushButton* doneButton = nullptr;

private:
    SensitivityReport report_;
    UserInterface& ui_;
    std::string startFolder_;
};

// The desktop program's presenter: the table in its own modal window.
class QtSensitivityPresenter : public SensitivityPresenter {
public:
    QtSensitivityPresenter(UserInterface& ui, std::string startFolder, QWidget* parent)
        : ui_(ui), startFolder_(std::move(startFolder)), parent_(parent) {}
    void ShowSensitivity(const SensitivityReport& report) override;

private:
    UserInterface& ui_;
    std::string startFolder_;
    QWidget* parent_;
};

}  // namespace elemira
