/*
 * Shows a name, an icon and a count in one row, built once in the constructor. There is no setter,
 * so a changed count or loading state takes a new tile. The row lies inside a shimmer that fills
 * the tile, while the frame is painted by the tile itself.
 */
#include "presentation/quorvane_session/input_management/input_details_page/assigned_output_tile.h"

#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/styles/om_theme.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QPainter>

namespace ui {

AssignedOutputTile::AssignedOutputTile(
    const QString& name, AppIcons icon, qsizetype count, bool loading, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AssignedOutputTile"));
    setFixedHeight(80);
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(24, 12, 24, 12);
    auto* title = new OmLabel(name, OmTextExtension::tileTitleText);
    title->setObjectName(QStringLiteral("AssignedOutputTileTitle"));
    title->setWordWrap(true);
    title->setMaxLines(2);
    row->addWidget(title, 1);
    row->addWidget(new OmAppIcon(icon, 16));
    auto* number = new OmLabel(QString::number(count), OmTextExtension::tileSmallText);
    number->setObjectName(QStringLiteral("AssignedOutputTileCount"));
    row->addWidget(number);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new OmShimmer(content, loading));
}

void AssignedOutputTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(currentTheme().color(OmColorExtension::outputTileBorder), 1));
    painter.setBrush(Qt::NoBrush);
    // A 1 px line is centred on its path, so the path is pulled in by half a pixel. For a tile 200
    // wide and 80 high it runs from 0.5 to 199.5 and from 0.5 to 79.5, which keeps the whole line
    // inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

} // namespace ui
