#include "presentation/utils/om_widgets/autoplay/floor_plan_toggle_button.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/autoplay/structure_filter_notification.h"
#include "presentation/utils/om_widgets/om_segmented_button.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>

namespace ui {

FloorPlanToggleButton::FloorPlanToggleButton(
    std::shared_ptr<foundation::ValueNotifier<bool>> isFloorPlanVisible, std::function<void(bool)> onChanged,
    QWidget* parent)
    : QWidget(parent)
    , m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("FloorPlanToggleButton"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_listener = isFloorPlanVisible->addListener([this](const bool& visible) { rebuild(visible); });
}

FloorPlanToggleButton::~FloorPlanToggleButton()
{
    if (m_listener)
        (*m_listener)();
}

void FloorPlanToggleButton::rebuild(bool isFloorPlanVisible)
{
    // A new control every time: its own selection always starts from the owner's value.
    const bool hadFocus = m_control && m_control->hasFocus();
    if (m_control) {
        m_control->hide();
        m_control->deleteLater();
    }
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    auto* control = new OmSegmentedButton<bool>(
        { { texts.simple_text_constant_map(), true }, { texts.simple_text_constant_logical(), false } },
        { isFloorPlanVisible },
        [this](QList<bool> selection) { chosen(selection.isEmpty() ? false : selection.first()); });
    control->setObjectName(QStringLiteral("FloorPlanToggleSegments"));
    if (m_control)
        delete layout()->replaceWidget(m_control, control); // the old widget's item is ours to delete
    else
        layout()->addWidget(control);
    m_control = control;
    if (hadFocus)
        control->setFocus(Qt::OtherFocusReason);
}

void FloorPlanToggleButton::chosen(bool isFloorPlanVisible)
{
    const QPointer<FloorPlanToggleButton> self(this);
    if (m_onChanged)
        m_onChanged(isFloorPlanVisible);
    if (self)
        StructureFilterNotification::dispatch(this, isFloorPlanVisible);
}

} // namespace ui
