/*
 * Shows the chosen line under a title row, with a button to choose a line and one to control it.
 * render fills in the line's texts and derives from the number of interfaces whether there is a
 * choice; showFilterButton joins that with the screen size and runs again on each resize. The
 * widgets are made once and afterwards only refilled, shown or hidden.
 */
#include "presentation/quorvane_session/device_management/device_assignments/assignment_line_section.h"

#include "domain/light_management/device_interface/ethernet_device_interface_details.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/extensions/dali_line_extensions.h"
#include "presentation/utils/om_widgets/om_divider.h"
#include "presentation/utils/om_widgets/om_filled_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_text_icon_button.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ui {
namespace {

// Null when the details are of another kind or absent. The result points into the line's details,
// so it must not be kept longer than the line.
const domain::EthernetDeviceInterfaceDetails* ethernetOf(const domain::DeviceInterface& line)
{
    return dynamic_cast<const domain::EthernetDeviceInterfaceDetails*>(line.details().get());
}

} // namespace

AssignmentLineSection::AssignmentLineSection(
    std::function<void()> onChooseLine, std::function<void()> onControl, QWidget* parent)
    : QWidget(parent)
    , m_chooseLine(new OmTextIconButton(std::nullopt, AppIcons::filter, onChooseLine))
    , m_chooseLineLabelled(new OmTextIconButton(
          ContextExtensions::l10n(this).simple_text_constant_dali_lane(), AppIcons::filter, onChooseLine))
    , m_lineInformation(new QWidget)
    , m_mac(new OmLabel({}, OmTextExtension::tileTitleText))
    , m_lane(new OmLabel({}, OmTextExtension::smallText))
    , m_laneGap(VSpace::xs())
{
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    setObjectName(QStringLiteral("AssignmentLineSection"));
    // Both variants carry the same object name and the same callback, so a lookup by name has to
    // look at visibility to find the one in use.
    m_chooseLine->setObjectName(QStringLiteral("DaliFilterButton"));
    m_chooseLineLabelled->setObjectName(QStringLiteral("DaliFilterButton"));
    m_mac->setObjectName(QStringLiteral("SelectedLineTitle"));
    m_lane->setObjectName(QStringLiteral("SelectedLineLane"));

    auto* title = new OmLabel(texts.device_assignment_select_devices_title(), OmTextExtension::bodyText);
    title->setObjectName(QStringLiteral("SelectDevicesTitle"));
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(title, 1);
    titleRow->addWidget(m_chooseLine);
    titleRow->addWidget(m_chooseLineLabelled);

    auto* text = new QVBoxLayout;
    // No spacing here, because m_laneGap makes the distance and can be hidden along with a missing
    // text.
    text->setSpacing(0);
    text->addWidget(m_mac);
    text->addWidget(m_laneGap);
    text->addWidget(m_lane);
    auto* control = new OmFilledButton(texts.device_management_button_control(), std::move(onControl));
    control->setObjectName(QStringLiteral("AssignmentControlButton"));
    // The texts and the control button sit in a widget of their own, so that render can hide the
    // whole row with one call.
    auto* information = new QHBoxLayout(m_lineInformation);
    information->setContentsMargins(0, 0, 0, 0);
    information->addLayout(text);
    information->addWidget(HSpace::med());
    information->addWidget(control);
    information->addStretch(1);

    auto* column = new QVBoxLayout(this);
    const int side = static_cast<int>(Insets::lg());
    column->setContentsMargins(side, 0, side, static_cast<int>(Insets::sm()));
    column->setSpacing(static_cast<int>(Insets::sm()));
    column->addWidget(new OmDivider);
    column->addLayout(titleRow);
    column->addWidget(m_lineInformation);
    // Starts without a line and without a choice: the information row and both filter buttons stay
    // hidden until render is called with more.
    render(std::nullopt, 0);
}

void AssignmentLineSection::render(
    const std::optional<domain::DeviceInterface>& line, int deviceInterfacesCount)
{
    // A single interface leaves nothing to choose: a count of 1 hides the button, 2 shows it. The
    // answer is kept in a member because a resize has to decide again without knowing the count.
    m_canChooseLine = deviceInterfacesCount > 1;
    showFilterButton();
    m_lineInformation->setVisible(line.has_value());
    if (!line)
        return;
    const auto* ethernet = ethernetOf(*line);
    // A line without Ethernet details gets the general line label in place of a MAC address and an
    // empty lane, so only one text shows.
    const QString mac
        = ethernet ? ethernet->mac().text() : ContextExtensions::l10n(this).simple_text_constant_dali_lane();
    const QString lane = ethernet ? DaliLineExtensions::daliLaneToString(ethernet->daliLane()) : QString();
    m_mac->setText(mac);
    m_mac->setVisible(!mac.isEmpty());
    m_lane->setText(lane);
    m_lane->setVisible(!lane.isEmpty());
    // The gap belongs between two texts; with one of them missing it would leave an empty strip.
    m_laneGap->setVisible(!mac.isEmpty() && !lane.isEmpty());
}

// The screen size decides which of the two buttons shows, so the choice is made again whenever the
// size changes.
void AssignmentLineSection::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    showFilterButton();
}

void AssignmentLineSection::showFilterButton()
{
    // Tablets name the button; phones and the desktop show its icon only.
    const bool labelled = OmResponsive::isTablet(OmResponsive::screenSize(this));
    // The two conditions exclude each other, so at most one button is visible, and neither when
    // there is no choice.
    m_chooseLine->setVisible(m_canChooseLine && !labelled);
    m_chooseLineLabelled->setVisible(m_canChooseLine && labelled);
}

} // namespace ui
