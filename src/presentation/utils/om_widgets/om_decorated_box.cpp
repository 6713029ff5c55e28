#include "presentation/utils/om_widgets/om_decorated_box.h"

#include "presentation/utils/styles/theme_manager.h"

#include <QPainter>

namespace ui {

OmDecoratedBox::OmDecoratedBox(Pick decoration, QWidget* parent)
    : QWidget(parent)
    , m_decoration(std::move(decoration))
{
}

BoxDecoration OmDecoratedBox::decoration() const
{
    return m_decoration(currentTheme());
}

OmDecoratedBox::Pick OmDecoratedBox::filled(std::function<QColor(const OmTheme&)> color, double radius)
{
    return [color = std::move(color), radius](const OmTheme& theme) {
        return BoxDecoration { color(theme), 0, {}, radius, radius };
    };
}

void OmDecoratedBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    decoration().paint(painter, rect());
}

} // namespace ui
