#pragma once

#include "presentation/utils/styles/box_decoration.h"

#include <QWidget>
#include <functional>

namespace ui {

// A box that paints a decoration taken from the current theme at each paint, under its children.
class OmDecoratedBox : public QWidget
{
    Q_OBJECT
public:
    using Pick = std::function<BoxDecoration(const OmTheme&)>;

    explicit OmDecoratedBox(Pick decoration, QWidget* parent = nullptr);

    BoxDecoration decoration() const;
    // A fill in one colour of the theme with the same radius at every corner.
    static Pick filled(std::function<QColor(const OmTheme&)> color, double radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Pick m_decoration;
};

} // namespace ui
