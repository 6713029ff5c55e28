/*
 * Shows one device kind as an icon beside a large count with the kind's name below it. The
 * constructor builds the fixed layout and keeps both labels, so a later setCount() rewrites their
 * texts in place and leaves the widgets as they are.
 */
#include "presentation/quorvane_session/dashboard_page/devices/device_count_row.h"

#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_tile_icon.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/insets.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ui {

// The labels are created without a parent; the layouts hand them to this widget when they are
// added.
DeviceCountRow::DeviceCountRow(DeviceTileInfo kind, int count, bool singleColumn, QWidget* parent)
    : QWidget(parent)
    , m_deviceKind(kind)
    , m_count(new OmLabel(QString::number(count), OmTextExtension::deviceCountText))
    , m_kind(
          new OmLabel(deviceTileText(kind, count, ContextExtensions::l10n(this)), OmTextExtension::bodyText))
{
    setObjectName(QStringLiteral("DeviceCountRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new OmTileIcon(deviceTileIcon(kind), QString(), false, OmTileIconStyle::inverted), 0,
        Qt::AlignVCenter);
    row->addWidget(new HSpace(singleColumn ? Insets::med() : Insets::lg()));
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // This stretch and its equal below the name keep the two texts centred when the row is taller
    // than they are.
    column->addStretch(1);
    m_count->setObjectName(QStringLiteral("DeviceTileCount"));
    column->addWidget(m_count);
    column->addWidget(new VSpace(Insets::xxs()));
    m_kind->setObjectName(QStringLiteral("DeviceTileKind"));
    m_kind->setWordWrap(true);
    m_kind->setMaxLines(2);
    column->addWidget(m_kind);
    column->addStretch(1);
    row->addLayout(column, 1);
}

void DeviceCountRow::setCount(int count)
{
    m_count->setText(QString::number(count));
    // The name is looked up again because its form follows the number: going from 1 to 2 turns
    // "Luminaire" into "Luminaires".
    m_kind->setText(deviceTileText(m_deviceKind, count, ContextExtensions::l10n(this)));
}

} // namespace ui
