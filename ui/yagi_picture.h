#pragma once
// The About page's picture: a six-element Yagi on its mast, seen at an
// angle, with its forward lobe. Drawn, in the program's plot colours.

#include <QWidget>

namespace elemira {

class YagiPicture : public QWidget {
    Q_OBJECT
public:
    explicit YagiPicture(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {300, 190}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace elemira
