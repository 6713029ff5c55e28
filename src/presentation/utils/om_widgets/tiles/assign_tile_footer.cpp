/*
 * Lays out an icon, a fixed gap and a number from the left in a decorated strip, once, in the
 * constructor. There is no setter, so a new count needs a new footer.
 */
#include "presentation/utils/om_widgets/tiles/assign_tile_footer.h"

#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/space.h"

#include <QHBoxLayout>

namespace ui {

AssignTileFooter::AssignTileFooter(AssignTileType type, qsizetype count, QWidget* parent)
    : OmDecoratedBox(&BoxDecorations::subTile, parent)
{
    setObjectName(QStringLiteral("AssignTileFooter"));
    auto* row = new QHBoxLayout(this);
    const int padding = static_cast<int>(Insets::med());
    row->setContentsMargins(padding, 0, padding, 0);
    row->setSpacing(0);
    // The icon shows what is counted, not what the tile stands for: a group tile gets the light
    // icon.
    row->addWidget(new OmAppIcon(type == AssignTileType::group ? AppIcons::light : AppIcons::groups, 16));
    row->addWidget(new HSpace(Insets::med()));
    auto* countLabel = new OmLabel(QString::number(count), OmTextExtension::tileCaptionText);
    countLabel->setObjectName(QStringLiteral("AssignTileCount"));
    row->addWidget(countLabel);
    row->addStretch(1);
}

} // namespace ui
