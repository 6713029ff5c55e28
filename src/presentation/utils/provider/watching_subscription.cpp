#include "presentation/utils/provider/watching_subscription.h"

namespace ui::detail {

WatchingSubscription::WatchingSubscription(QWidget& view, foundation::StreamSubscription subscription)
    : QObject(&view)
    , m_subscription(std::move(subscription))
{
}

} // namespace ui::detail
