#include "presentation/utils/om_widgets/selection_sheets/output_grid.h"

#include "presentation/utils/om_widgets/om_plain_scroll_area.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QVBoxLayout>

namespace ui {

OutputGrid::OutputGrid(const QString& key, const QList<QWidget*>& tiles, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(key);
    auto* rows = new QWidget;
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QWidget* tile : tiles) {
        tile->setFixedHeight(static_cast<int>(OmResponsive::scenesOutputSelectionHeight()));
        column->addWidget(tile);
        column->addWidget(new VSpace(Insets::med()));
    }
    column->addStretch(1);
    auto* scroll = new OmPlainScrollArea(rows);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

} // namespace ui
