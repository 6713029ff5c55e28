#pragma once

#include <QWidget>

namespace ui {

// Where a dragged floor or room would land: a bordered, rounded box with an add mark.
class StructureDropLanding : public QWidget
{
    Q_OBJECT
public:
    explicit StructureDropLanding(int height, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ui
