/*
 * Holds the parts of showOmDialog that do not depend on the result type.
 */
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"

#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"

#include <QDebug>

namespace ui::dialog_detail {

void log(const char* prefix, const QString& label)
{
    // Straight to the developer log: these lines bracket a dialog whatever the logger's sections are.
    if (!label.isEmpty())
        qDebug().noquote() << QLatin1String(prefix) + label;
}

OmOverlayRoute* open(QWidget* context, QWidget* dialog, bool barrierDismissible)
{
    OmLoadingOverlay::hide(context);
    OmOverlayLayer* layer = OmOverlayLayer::of(context);
    dialog->setParent(layer);
    // Measured after the move to the layer, as a widget's inherited font and style can change with
    // its parent.
    dialog->resize(dialog->sizeHint());
    OmOverlayRoute* route = layer->push(dialog, OmOverlayRoute::Edge::centre, 150);
    route->setBarrierDismissible(barrierDismissible);
    // Other widgets have no such setting, so their route keeps its default.
    if (auto* frame = qobject_cast<OmBaseDialog*>(dialog))
        route->setBackDismissible(frame->isBackDismissible());
    return route;
}

bool isNo(const QVariant& result)
{
    // The type is checked first because toBool converts: an int 0 also reads as false, but is not
    // a "No".
    return result.typeId() == QMetaType::Bool && !result.toBool();
}

} // namespace ui::dialog_detail
