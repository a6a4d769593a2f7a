#include "ui/help_window.h"

#include <QFont>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/help_command.h"

namespace elemira {

HelpWindow::HelpWindow(const std::string& text, QWidget* parent) : QDialog(parent) {
    setObjectName("helpform");
    setWindowTitle("Elemira 5.0 Help File");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    helpText1 = new QPlainTextEdit(this);
    helpText1->setObjectName("helpText1");
    helpText1->setReadOnly(true);
    // The help text lays out its tables with blanks: a fixed-pitch font
    // keeps them in line, and lines are never wrapped.
    QFont font("Liberation Mono");
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSizeF(9.75);
    helpText1->setFont(font);
    helpText1->setLineWrapMode(QPlainTextEdit::NoWrap);
    helpText1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    helpText1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    helpText1->setPlainText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));

    Command1 = new QPushButton("Done", this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    Command1->setAutoDefault(true);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(helpText1);
    layout->addLayout(buttons);

    // Wide enough for the help file's 80 columns beside the scroll bar.
    const int textWidth = helpText1->fontMetrics().horizontalAdvance(QString(80, QLatin1Char('M')));
    setFixedSize(textWidth + 60, 600);
    Command1->setFocus();
}

void ShowHelp(AppContext& ctx, UserInterface& ui, QWidget* parent) {
    const auto text = LoadHelpText(ctx, ui);
    if (!text) return;
    HelpWindow window(*text, parent);
    // Centred on the main window, as a child dialog is placed by Qt.
    window.exec();
}

}  // namespace elemira
