#pragma once

#include "foundation/streams/stream_subscription.h"

#include <QObject>
#include <QWidget>

namespace ui::detail {

// Keeps a view's subscription to a holder's states exactly as long as the view.
class WatchingSubscription final : public QObject
{
public:
    WatchingSubscription(QWidget& view, foundation::StreamSubscription subscription);

private:
    foundation::StreamSubscription m_subscription;
};

} // namespace ui::detail
