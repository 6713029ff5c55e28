/*
 * Puts a fixed title and a replaceable add button in one row. The constructor makes the title once
 * and calls build() for the button; each show event calls build() again, which replaces the button
 * only when its label should appear or vanish. The callback stays in a member because every new
 * button needs it.
 */
#include "presentation/utils/om_widgets/tiles/om_assign_entities_header.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/layout/swap_widget.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_text_icon_button.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QHBoxLayout>

namespace ui {

OmAssignEntitiesHeader::OmAssignEntitiesHeader(
    AssignedEntitiesType type, std::function<void()> onAdd, bool showSelectText, QWidget* parent)
    : QWidget(parent)
    , m_onAdd(std::move(onAdd))
    , m_showSelectText(showSelectText)
{
    setObjectName(QStringLiteral("OmAssignEntitiesHeader"));
    const auto& texts = ContextExtensions::l10n(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* title = new OmLabel(type == AssignedEntitiesType::scenes ? texts.input_assigned_scenes_title()
                                                                   : texts.input_assigned_groups_title(),
        OmTextExtension::assignHeaderText);
    title->setObjectName(QStringLiteral("AssignedOutputSectionTitle"));
    row->addWidget(title);
    row->addStretch(1);
    build();
}

void OmAssignEntitiesHeader::showEvent(QShowEvent* event)
{
    // The device class is known once the header stands in its window.
    build();
    QWidget::showEvent(event);
}

// Can run any number of times: the label widget of the present button tells which form it has, and
// a form that still fits is left alone. With the text asked for, a button built with its label is
// swapped for a bare icon once isPhone() turns out true.
void OmAssignEntitiesHeader::build()
{
    const bool withLabel = m_showSelectText && !OmResponsive::isPhone(this);
    if (m_button && m_button->labelWidget() && withLabel)
        return;
    if (m_button && !m_button->labelWidget() && !withLabel)
        return;
    // The button's handler holds its own copy, so it does not reach into the header.
    const auto onAdd = m_onAdd;
    auto* button = new OmTextIconButton(
        withLabel ? std::optional(ContextExtensions::l10n(this).simple_text_constant_select()) : std::nullopt,
        AppIcons::addCircle,
        [onAdd] {
            if (onAdd)
                onAdd();
        },
        nullptr, OmTextExtension::bodyText);
    button->setObjectName(QStringLiteral("AddOutputButton"));
    swapWidget(*layout(), m_button, button);
}

} // namespace ui
