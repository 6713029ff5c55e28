#include "presentation/quorvane_session/dashboard_page/devices/device_tile.h"

#include "presentation/quorvane_session/dashboard_page/devices/device_count_row.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/om_tile.h"
#include "presentation/utils/styles/insets.h"

#include <QHBoxLayout>

namespace ui {

DeviceTile::DeviceTile(DeviceTileInfo kind, int count, bool loading, bool singleColumn, QWidget* parent)
    : QWidget(parent)
    , m_row(new DeviceCountRow(kind, count, singleColumn))
    , m_shimmer(new OmShimmer(m_row, loading))
{
    setObjectName(QStringLiteral("DeviceTile"));
    // The tile keeps to the one- or two-column width range; its content fills it.
    auto* tile = new OmTile(m_shimmer, false, !singleColumn, QMarginsF(Insets::xl(), 0, 0, 0));
    tile->layout()->setAlignment(m_shimmer, {});
    tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Centred: the tile takes the space up to its widest, the rest is shared out on both sides.
    layout->addStretch(1);
    layout->addWidget(tile, 1000);
    layout->addStretch(1);
}

void DeviceTile::setCount(int count, bool loading)
{
    m_row->setCount(count);
    m_shimmer->setLoading(loading);
}

} // namespace ui
