#pragma once

#include <QWidget>

namespace ui {

// A thin horizontal line in the theme's divider colour, as wide as it is laid out.
class OmDivider : public QWidget
{
    Q_OBJECT

public:
    explicit OmDivider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ui
