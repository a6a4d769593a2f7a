#pragma once
// The options dialog OptionsForm: four pages (General, Model with its
// Classic, NEC 2 and Combo sub-pages, Plots, About) editing a working copy
// of the options. OK puts the copy into force and writes the options file;
// Cancel drops it.

#include <QDialog>
#include <array>
#include <vector>

#include "app/context.h"
#include "core/options.h"
#include "core/user_interface.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace elemira {

class OptionsWindow : public QDialog {
    Q_OBJECT
public:
    enum Page { GeneralPage = 0, ModelPage = 1, PlotsPage = 2, AboutPage = 3 };

    OptionsWindow(AppContext& ctx, UserInterface& ui, QWidget* parent = nullptr);

    // The options as the dialog holds them (OptionsWorkingCopy).
    const Options& WorkingCopy() const { return OptionsWorkingCopy; }
    // Selects button k of Option1, which shows page k.
    void SelectPage(int k);

    void Command1_Click();  // OK: SaveOptions, then the unit into force and kept
    void Command2_Click();  // Cancel

    // The unit the General page's "Units" buttons hold.
    LengthUnit ChosenUnits() const;

    std::array<QRadioButton*, 4> Option1{};
    std::array<QRadioButton*, 3> Option2{};
    QCheckBox* AutoEK = nullptr;
    QCheckBox* TermPrompt = nullptr;
    QCheckBox* Show3DBOption = nullptr;
    QComboBox* NumSegCombo = nullptr;
    QComboBox* ElCondCombo = nullptr;
    QComboBox* SLFloorComb = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QButtonGroup* UnitsGroup = nullptr;  // UnitsOption(0..2): metres, millimetres, inches

private:
    // An option-button group whose selected index is an option code.
    struct CodeGroup {
        QButtonGroup* buttons;
        int16_t Options::*field;
    };
    struct Flag {
        QCheckBox* box;
        bool Options::*field;
    };

    QWidget* GeneralFrame();
    QGroupBox* UnitsChoice();
    QWidget* ModelFrame();
    QWidget* ClassicFrame();
    QWidget* NecFrame();
    QWidget* ComboFrame();
    QWidget* PlotsFrame();
    QWidget* AboutFrame();
    QGroupBox* Choice(const char* caption, const char* name, const std::vector<const char*>& captions,
                      int16_t Options::*field, Qt::Orientation orientation = Qt::Vertical);
    QCheckBox* FlagBox(const char* caption, const char* name, bool Options::*field);
    void ShowOptionsInControls();

    AppContext& ctx_;
    UserInterface& ui_;
    Options OptionsWorkingCopy;
    std::vector<CodeGroup> codeGroups_;
    std::vector<Flag> flags_;
    std::array<QWidget*, 4> pages_{};
    std::array<QWidget*, 3> subPages_{};
};

// optionmenu_Click (opens on the General page) and aboutmenu_Click (opens on
// the About page): the dialog, modal over parent.
void ShowOptionsDialog(AppContext& ctx, UserInterface& ui, QWidget* parent,
                       OptionsWindow::Page page = OptionsWindow::GeneralPage);

}  // namespace elemira
