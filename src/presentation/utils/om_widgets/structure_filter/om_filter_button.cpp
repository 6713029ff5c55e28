/*
 * Builds a text-and-icon control and replaces it when its form does not suit the device class. The
 * constructor makes the labelled form at once; each show event compares the present form with the
 * one wanted and rebuilds on a difference. A click hands the two flags given at construction to
 * the side sheet handler.
 */
#include "presentation/utils/om_widgets/structure_filter/om_filter_button.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/layout/swap_widget.h"
#include "presentation/utils/om_widgets/om_text_icon_button.h"
#include "presentation/utils/om_widgets/side_sheet_handler.h"
#include "presentation/utils/om_widgets/structure_filter/om_filter_icon.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QHBoxLayout>

namespace ui {

OmFilterButton::OmFilterButton(bool showViewToggle, bool isGroupsPage, QWidget* parent)
    : QWidget(parent)
    , m_showViewToggle(showViewToggle)
    , m_isGroupsPage(isGroupsPage)
{
    setObjectName(QStringLiteral("OmFilterButton"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    build(true);
}

void OmFilterButton::showEvent(QShowEvent* event)
{
    // The device class is known once the button stands in its window.
    const bool withLabel = !OmResponsive::isPhone(this);
    // On a phone the first show finds a label where none is wanted and rebuilds; later shows find
    // both sides equal and keep the control.
    if ((m_button->labelWidget() != nullptr) != withLabel)
        build(withLabel);
    QWidget::showEvent(event);
}

void OmFilterButton::build(bool withLabel)
{
    auto* button = new OmTextIconButton(
        withLabel ? std::optional(ContextExtensions::l10n(this).simple_text_constant_filter()) : std::nullopt,
        std::nullopt,
        [this] { SideSheetHandler::openStructureFilter(this, m_isGroupsPage, m_showViewToggle); },
        new OmFilterIcon);
    button->setObjectName(QStringLiteral("OmFilterButtonControl"));
    swapWidget(*layout(), m_button, button);
}

} // namespace ui
