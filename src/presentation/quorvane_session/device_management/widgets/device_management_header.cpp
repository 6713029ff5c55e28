/*
 * Draws a line's title, state bubbles, buttons and scan progress from one optional device
 * interface. The constructor builds the widgets, arranges them and renders once without a line;
 * each later render derives the whole display again from its argument. The bubbles and the phone
 * or wide arrangement remember what was last applied, so repeated renders and resizes that change
 * nothing leave the widgets in place.
 */
#include "presentation/quorvane_session/device_management/widgets/device_management_header.h"

#include "domain/light_management/device_interface/ethernet_device_interface_details.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/extensions/dali_line_extensions.h"
#include "presentation/utils/om_widgets/om_filled_button.h"
#include "presentation/utils/om_widgets/om_info_bubble.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/tiles/bus_scan_progress_indicator.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QBoxLayout>
#include <QPainter>

namespace ui {
namespace {

// Details that are not of the ethernet kind, and lanes other than lane2, all come out as lane1, so
// the caller gets a real lane in every case.
domain::DaliLane laneOf(const domain::DeviceInterface& line)
{
    const auto* ethernet = dynamic_cast<const domain::EthernetDeviceInterfaceDetails*>(line.details().get());
    return ethernet && ethernet->daliLane() == domain::DaliLane::lane2 ? domain::DaliLane::lane2
                                                                       : domain::DaliLane::lane1;
}

} // namespace

DeviceManagementHeader::DeviceManagementHeader(
    std::function<void()> onSearch, std::function<void()> onControl, QWidget* parent)
    : QWidget(parent)
    , m_onSearch(std::move(onSearch))
    , m_onControl(std::move(onControl))
    , m_information(new QWidget)
    , m_buttons(new QWidget)
    , m_title(new OmLabel({}, OmTextExtension::sectionTitleText))
    , m_search(new OmFilledButton(ContextExtensions::l10n(this).device_management_button_scan()))
    , m_control(new OmFilledButton(ContextExtensions::l10n(this).device_management_button_control()))
    , m_progress(new BusScanProgressIndicator(domain::InterfaceScanInformation {}))
{
    setObjectName(QStringLiteral("DeviceManagementHeader"));
    m_title->setObjectName(QStringLiteral("DeviceManagementHeaderTitle"));
    m_search->setObjectName(QStringLiteral("DaliSearchButton"));
    m_control->setObjectName(QStringLiteral("InterfaceControlButton"));
    auto* information = new QHBoxLayout(m_information);
    information->setContentsMargins(0, 0, 0, 0);
    information->setSpacing(static_cast<int>(Insets::sm()));
    information->addWidget(m_title);
    information->addStretch(1);
    auto* buttons = new QHBoxLayout(m_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(static_cast<int>(Insets::sm()));
    buttons->addWidget(m_search);
    buttons->addWidget(m_control);

    auto* panelContent = new QWidget;
    // The layout starts empty and its direction is provisional: arrange sets the direction and
    // adds both blocks.
    new QBoxLayout(QBoxLayout::LeftToRight, panelContent);
    panelContent->layout()->setContentsMargins(
        QMarginsF(Insets::lg(), Insets::lg(), Insets::lg(), Insets::lg()).toMargins());
    m_panel = new OmShimmer(panelContent);
    m_progress->setFixedHeight(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_panel);
    column->addWidget(m_progress);
    // Has to come after the panel and its layout exist, since arrange reaches the layout through
    // m_panel. m_phoneLayout is still empty here, so this first call does place the blocks.
    arrange();
    render(std::nullopt);
}

QString DeviceManagementHeader::titleOf(
    const std::optional<domain::DeviceInterface>& shown, const l10n::AppLocalizations& texts)
{
    if (!shown)
        return {};
    switch (shown->type()) {
    case domain::DeviceInterfaceType::daliUart:
        return DaliLineExtensions::daliLaneToString(domain::DaliLane::none);
    case domain::DeviceInterfaceType::daliEthernet:
        return DaliLineExtensions::daliLaneToString(laneOf(*shown));
    case domain::DeviceInterfaceType::unknown:
        return texts.simple_text_constant_zigbee();
    }
    // Reached only for a type value that none of the cases names.
    return {};
}

void DeviceManagementHeader::render(const std::optional<domain::DeviceInterface>& shown)
{
    m_title->setText(titleOf(shown, ContextExtensions::l10n(this)));
    const bool scanning = shown && shown->scanInformation().active;
    const bool fullScan = scanning && shown->scanInformation().type == domain::InterfaceScanType::full;
    // A full scan takes the callback from both buttons, and so does a missing line. A scan of
    // another type takes it from the search button only, so the line can still be controlled
    // meanwhile.
    m_search->setOnPressed(shown && !scanning ? m_onSearch : OmButton::Callback {});
    m_control->setOnPressed(shown && !fullScan ? m_onControl : OmButton::Callback {});
    // Without a line both flags are false, which gives the offline bubble together with the one
    // for a working bus, under a panel set to loading.
    setBubbles(shown && shown->connectionState() == domain::DeviceInterfaceConnectionState::connected,
        shown && shown->interfaceError() == domain::InterfaceScanError::shorted);
    m_progress->setProgress(BusScanProgressIndicator::progressOf(
        shown ? shown->scanInformation() : domain::InterfaceScanInformation {}));
    m_panel->setLoading(!shown);
}

void DeviceManagementHeader::setBubbles(bool online, bool busError)
{
    // The remembered pair is empty before the first call and so equals no pair of flags: the first
    // call creates the bubbles even for false and false.
    if (m_bubbleStates == std::pair { online, busError })
        return;
    m_bubbleStates = std::pair { online, busError };
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    auto* connection = new OmInfoBubble(
        online ? texts.simple_text_constant_online() : texts.simple_text_constant_offline(), !online);
    connection->setObjectName(QStringLiteral("ConnectionBubble"));
    auto* bus = new OmInfoBubble(
        busError ? texts.device_management_bus_error() : texts.device_management_bus_ok(), busError);
    bus->setObjectName(QStringLiteral("BusBubble"));
    auto* row = static_cast<QHBoxLayout*>(m_information->layout());
    // On the first call both pointers are null and delete does nothing. Later, deleting a bubble
    // also takes it out of the row, which leaves the title and the stretch; inserting at 1 and 2
    // then gives title, connection, bus, stretch.
    delete m_connection;
    delete m_bus;
    row->insertWidget(1, connection);
    row->insertWidget(2, bus);
    m_connection = connection;
    m_bus = bus;
}

void DeviceManagementHeader::arrange()
{
    // Phones put the information above the buttons, every other device class beside them.
    const bool phone = OmResponsive::isPhone(this);
    // An empty m_phoneLayout differs from both true and false, so only calls after the first can
    // return here.
    if (m_phoneLayout == phone)
        return;
    m_phoneLayout = phone;
    auto* layout = static_cast<QBoxLayout*>(m_panel->child()->layout());
    // Alignment and stretch belong to the layout's items, not to the widgets, so both blocks are
    // taken out and added again with the values for the new direction. The information block takes
    // the spare room; the buttons sit at the left below it or at the right beside it.
    layout->removeWidget(m_information);
    layout->removeWidget(m_buttons);
    layout->setDirection(phone ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    layout->addWidget(m_information, 1);
    layout->addWidget(m_buttons, 0, phone ? Qt::AlignLeft : Qt::AlignRight);
}

void DeviceManagementHeader::resizeEvent(QResizeEvent* event)
{
    // The device class is asked for again on each resize; arrange returns at once while it is the
    // same.
    arrange();
    QWidget::resizeEvent(event);
}

void DeviceManagementHeader::paintEvent(QPaintEvent*)
{
    // Fills only the panel's rectangle, behind the child widgets, so the progress strip below gets
    // no surface colour from here. The colour is looked up on each paint, so a repaint picks up
    // the current theme.
    QPainter(this).fillRect(m_panel->geometry(), currentTheme().scheme(SchemeColor::surface));
}

} // namespace ui
