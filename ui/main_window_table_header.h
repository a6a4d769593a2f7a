#pragma once
// The header of the element table. Its text is one line of captions separated
// by runs of blanks; each caption is drawn over the start of its column of
// the fixed-pitch element lines, so the header stays aligned with the table
// whatever font the window uses for captions.

#include <QString>
#include <QWidget>
#include <array>

class QLineEdit;

namespace elemira {

class TableHeader : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text)
public:
    // leftColumn and rightColumn are the top element lines of the two columns.
    TableHeader(QLineEdit* leftColumn, QLineEdit* rightColumn, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }

    // Where caption i is drawn, in this widget's coordinates.
    int CaptionX(int caption) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QLineEdit* left_;
    QLineEdit* right_;
};

}  // namespace elemira
