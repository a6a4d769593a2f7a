#pragma once
// The AutoForm dialog of the optimisers: which element to
// vary, its length or its spacing, and for the pattern optimiser the plane
// and the sidelobe figure. Modal, fixed, without minimise, maximise or
// close box; it reports its outcome in its tag, "GO" or "CANCEL".

#include <QDialog>
#include <array>

#include "app/optimisers.h"
#include "core/user_interface.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace elemira {

class AutoForm : public QDialog {
    Q_OBJECT
public:
    // ui shows the dialog's one message (the reflector-spacing refusal).
    AutoForm(UserInterface& ui, const AutoFormSetup& setup, QWidget* parent = nullptr);

    // "GO" after Go, "CANCEL" after Cancel or Esc, "" while open.
    QString Tag() const;
    // The choices as the controls stand.
    AutoFormChoice Choice() const;

    // Esc: as Cancel.
    void reject() override;

private:
    void GoBut_Click();
    void Cancelbut_Click();

    UserInterface& ui_;
    QGroupBox* Frame1_ = nullptr;
    QGroupBox* Frame2_ = nullptr;
    QGroupBox* Frame3_ = nullptr;
    std::array<QRadioButton*, 2> MaxSideOpt_{};
    std::array<QRadioButton*, 2> EHOpt_{};
    std::array<QRadioButton*, 2> SpacLenOpt_{};
    QLabel* Label1_ = nullptr;
    QComboBox* ElSelComb_ = nullptr;
    QPushButton* GoBut_ = nullptr;
    QPushButton* Cancelbut_ = nullptr;
};

// The desktop program's presenter: a fresh AutoForm over the owner for each
// command, discarded when it closes, so its list always holds the design's
// elements.
class QtAutoFormPresenter : public AutoFormPresenter {
public:
    QtAutoFormPresenter(UserInterface& ui, QWidget* owner) : ui_(ui), owner_(owner) {}
    std::optional<AutoFormChoice> Show(const AutoFormSetup& setup) override;

private:
    UserInterface& ui_;
    QWidget* owner_;
};

}  // namespace elemira
