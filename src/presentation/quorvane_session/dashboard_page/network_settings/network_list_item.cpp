/*
 * Lays out one row of the network list and turns a left click on it into the callback given at
 * construction. The row is built once from the network and its status and has no way to update, so
 * a change in either needs a new item.
 */
#include "presentation/quorvane_session/dashboard_page/network_settings/network_list_item.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_info_bubble.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/space.h"

#include <QHBoxLayout>
#include <QMouseEvent>

namespace ui {
namespace {

constexpr int sidePadding = 30;
constexpr int verticalPadding = 15;
constexpr double iconSize = 16;
constexpr double badgePadding = 16;

} // namespace

NetworkListItem::NetworkListItem(const domain::NetworkHotspot& hotspot, ClientConnectionStatus status,
    std::function<void()> onTap, QWidget* parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("NetworkListItem"));
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(sidePadding, verticalPadding, sidePadding, verticalPadding);
    row->setSpacing(0);
    auto* name = new OmLabel(hotspot.name(), OmTextExtension::bodyText);
    name->setObjectName(QStringLiteral("NetworkListItemName"));
    // The stretch gives the name all spare width, which pushes the badge, signal and arrow to the
    // right edge.
    row->addWidget(name, 1);
    if (status == ClientConnectionStatus::connected) {
        row->addWidget(new HSpace(badgePadding));
        auto* badge
            = new OmInfoBubble(ContextExtensions::l10n().simple_text_constant_connected().toUpper(), false);
        badge->setObjectName(QStringLiteral("NetworkListItemConnected"));
        row->addWidget(badge);
        row->addWidget(new HSpace(badgePadding));
    }
    auto* signal = new OmAppIcon(signalIcon(hotspot.signalQuality()), iconSize);
    signal->setObjectName(QStringLiteral("NetworkListItemSignal"));
    row->addWidget(signal);
    row->addWidget(new HSpace(Insets::med()));
    row->addWidget(new OmAppIcon(AppIcons::arrowRight2, iconSize));
}

// The limits are exclusive: 75 and above gives three steps, 40 to 74 gives two, and 39 or less
// gives one. A quality of 0 or below therefore still shows the weakest signal.
AppIcons NetworkListItem::signalIcon(int signalQuality)
{
    if (signalQuality > 74)
        return AppIcons::wifiSignal3;
    if (signalQuality > 39)
        return AppIcons::wifiSignal2;
    return AppIcons::wifiSignal1;
}

// The row takes the press, so that the release comes back to it.
void NetworkListItem::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void NetworkListItem::mouseReleaseEvent(QMouseEvent* event)
{
    // A tap counts when the left button is let go inside the row, so dragging off it before the
    // release cancels. An empty callback makes the row do nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

} // namespace ui
