/*
 * Collects snack bar texts by filtering the child events of a window's overlay layer. The log is
 * itself a direct child of that layer, which is how later calls find it again and why it is
 * deleted with the layer.
 */
#include "support/ui/screen/snack_bar_log.h"

#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"

#include <QChildEvent>

namespace test {

SnackBarLog& SnackBarLog::of(QWidget& window)
{
    ui::OmOverlayLayer* layer = ui::OmOverlayLayer::of(&window);
    auto* log = layer->findChild<SnackBarLog*>(QString(), Qt::FindDirectChildrenOnly);
    return log ? *log : *new SnackBarLog(*layer);
}

SnackBarLog::SnackBarLog(QObject& layer)
    : QObject(&layer)
{
    layer.installEventFilter(this);
}

bool SnackBarLog::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::ChildAdded)
        return false;
    const QObject* bar = static_cast<QChildEvent*>(event)->child();
    // Both labels must already be inside the bar when the layer receives it; children without them
    // are passed over.
    const auto* title = bar->findChild<ui::OmLabel*>(QStringLiteral("OmSnackBarTitle"));
    const auto* message = bar->findChild<ui::OmLabel*>(QStringLiteral("OmSnackBarMessage"));
    if (title && message)
        m_entries.append(title->text() + QStringLiteral(": ") + message->text());
    // False lets the event go on to the layer.
    return false;
}

} // namespace test
