/*
 * Edits one network address, either the Wi-Fi client's or that of the interface at m_index, as a
 * row of fields for each part. The constructor builds no rows; they come with the first render(),
 * which picks the address from the desired settings. An edit goes the other way: changed() merges
 * the one part into the cubit's current address and stores the result there. shownAddress() serves
 * both directions, so what is edited is the same address that is shown.
 */
#include "presentation/quorvane_session/dashboard_page/network_settings/address_widget.h"

#include "application/quorvane_system/network_settings/network_settings_cubit.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/dashboard_page/network_settings/ipv4_address_widget.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ui {
namespace {

// The gateway and the DNS server are given, though blank, and the broadcast is left out, so a
// missing address still yields four rows to fill in.
const domain::NetworkAddress emptyAddress(
    { .address = QString(), .netmask = QString(), .gateway = QString(), .dnsServer = QString() });

} // namespace

AddressWidget::AddressWidget(
    AddressWidgetType type, int index, std::shared_ptr<app::NetworkSettingsCubit> cubit, QWidget* parent)
    : QWidget(parent)
    , m_type(type)
    , m_index(index)
    , m_cubit(std::move(cubit))
    , m_rows(new QVBoxLayout(this))
{
    m_rows->setContentsMargins(0, 0, 0, 0);
}

domain::NetworkAddress AddressWidget::shownAddress(const app::NetworkSettingsState& state) const
{
    const app::DesiredNetworkSettings& desired = state.desiredNetworkSettings();
    if (m_type == AddressWidgetType::client)
        return desired.wifiClientAddress.value_or(emptyAddress);
    // The list of interfaces may be missing or shorter than the index; both cases show the empty
    // address.
    if (!desired.interfaces || m_index >= desired.interfaces->size())
        return emptyAddress;
    return desired.interfaces->at(m_index).address().value_or(emptyAddress);
}

QList<std::pair<AddressWidget::Part, QString>> AddressWidget::rowsOf(const domain::NetworkAddress& address)
{
    QList<std::pair<Part, QString>> rows { { Part::address, address.address() },
        { Part::netmask, address.netmask() } };
    // The optional parts get a row only if the address has them, in a fixed order, so equal sets
    // of parts give equal lists for render() to compare.
    if (address.gateway())
        rows.append({ Part::gateway, *address.gateway() });
    if (address.broadcast())
        rows.append({ Part::broadcast, *address.broadcast() });
    if (address.dnsServer())
        rows.append({ Part::dnsServer, *address.dnsServer() });
    return rows;
}

void AddressWidget::render(const app::NetworkSettingsState& state)
{
    const auto rows = rowsOf(shownAddress(state));
    // Only the kinds of rows are compared, not their values. An address that gains a broadcast has
    // all its rows built again, while a changed netmask alone leaves the fields untouched.
    QList<Part> parts;
    for (const auto& entry : rows)
        parts.append(entry.first);
    // Rows that stay keep their fields (and the focus); only another set of rows builds them anew.
    if (m_shownParts == parts)
        return;
    m_shownParts = parts;
    // takeAt() hands the item over without deleting its widget, so both are deleted here, the
    // widget first because it is reached through the item.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const bool phone = OmResponsive::isPhone(this);
    for (const auto& [part, value] : rows)
        m_rows->addWidget(row(part, value, phone));
}

QWidget* AddressWidget::row(Part part, const QString& value, bool phone)
{
    const auto& texts = ContextExtensions::l10n();
    // Indexed by the number of the part, so the texts must stand in the order of the Part values;
    // a new part needs its label at the matching place.
    const QString labels[] = { texts.simple_text_constant_ipv4_address(),
        texts.simple_text_constant_subnetmask(), texts.simple_text_constant_gateway(),
        texts.simple_text_constant_broadcast(), texts.simple_text_constant_dns_server() };
    const QString label = labels[static_cast<int>(part)];
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("AddressRow%1").arg(static_cast<int>(part)));
    auto* fields = new IPv4AddressWidget(
        value, [this, part](const QString& address) { changed(part, address); }, phone);
    if (phone) {
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(VSpace::sm());
        column->addWidget(new OmLabel(label + u':', OmTextExtension::bodyText));
        column->addWidget(VSpace::sm());
        column->addWidget(fields, 0, Qt::AlignLeft);
        column->addWidget(VSpace::lg());
        return box;
    }
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    // The stretch gives the label the spare width and pushes the fields to the far edge.
    line->addWidget(new OmLabel(label, OmTextExtension::bodyText), 1);
    line->addWidget(fields);
    return box;
}

void AddressWidget::changed(Part part, const QString& value)
{
    // Read at the time of the edit rather than kept from the last render(), so edits already
    // stored for other parts are not lost.
    const app::NetworkSettingsState state = m_cubit->state();
    domain::NetworkAddress::Changes changes;
    switch (part) {
    case Part::address:
        changes.address = value;
        break;
    case Part::netmask:
        changes.netmask = value;
        break;
    case Part::gateway:
        changes.gateway = std::optional<QString>(value);
        break;
    case Part::broadcast:
        changes.broadcast = std::optional<QString>(value);
        break;
    case Part::dnsServer:
        changes.dnsServer = std::optional<QString>(value);
        break;
    }
    // Typing an address where none was set stores it with a blank netmask, gateway and DNS server.
    // Those are the same four parts as before, so the next render() keeps the fields.
    const domain::NetworkAddress address = shownAddress(state).copyWith(changes);
    if (m_type == AddressWidgetType::client) {
        m_cubit->setWifiClientAddress(address);
        return;
    }
    const auto& interfaces = state.desiredNetworkSettings().interfaces;
    // The interface is looked up again because the current settings may no longer have it; then
    // nothing is stored.
    if (interfaces && m_index < interfaces->size())
        m_cubit->setNetworkInterfaceSettings(
            interfaces->at(m_index).copyWith({ .address = std::optional<domain::NetworkAddress>(address) }));
}

} // namespace ui
