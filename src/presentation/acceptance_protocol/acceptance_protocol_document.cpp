/*
 * Builds the content of the acceptance report as one flat list of boxes for the page flow. units()
 * calls the section methods in report order, takes the push-button, scene and sequence sections
 * from a local tables object, and joins the results. The section methods turn m_inputs into label
 * and value pairs, with labels from m_texts, and pass them to a layout helper of m_blocks or
 * straight to padded(). They change no member, so they do not depend on each other's calls; the
 * list in units() alone fixes the order.
 */
#include "presentation/acceptance_protocol/acceptance_protocol_document.h"

#include "domain/light_management/device_interface/ethernet_device_interface_details.h"
#include "presentation/acceptance_protocol/acceptance_protocol_configuration_tables.h"

namespace ui {
namespace {

using Entry = AcceptanceProtocolPdfBlocks::Entry;

// Serves as both the top and the bottom margin of each line in the signature block.
constexpr qreal signatureLineGap = 3;
constexpr qreal signatureBlockGap = 10;

} // namespace

// Blocks and texts are kept as references, so both must outlive this object. The inputs are taken
// by value and moved in, so later changes by the caller do not reach the report.
AcceptanceProtocolDocument::AcceptanceProtocolDocument(
    const AcceptanceProtocolPdfBlocks& blocks, const l10n::AppLocalizations& texts, Inputs inputs)
    : m_blocks(blocks)
    , m_texts(texts)
    , m_inputs(std::move(inputs))
{
}

// Flattens the sections: each one is itself a list of boxes, and appending it adds its boxes one
// by one. An empty section, such as a missing comment, therefore leaves no trace in the result.
QList<PdfBox> AcceptanceProtocolDocument::units() const
{
    const AcceptanceProtocolConfigurationTables tables(m_blocks, m_texts, m_inputs.brightnessType);
    const domain::AcceptanceProtocolData& data = m_inputs.data;
    QList<PdfBox> units;
    // The order here is the printed order, but the section numbers are literals inside the section
    // methods. Moving an entry does not renumber it, so the two have to be changed together.
    for (const Section& section : { title(), generalSection(), networkSection(), hardwareSection(),
             userSection(), devicesSection(), lightGroupSection(), sensorSection(),
             tables.pushButtonSection(data.switches), tables.sceneSection(data.scenes),
             tables.sequencerSection(data.sequences), commentSection(), signatureSection() })
        units.append(section);
    return units;
}

// The title is a section of a single unit, so padded() has no following row to join to it and
// gives it both the top and the bottom padding.
AcceptanceProtocolDocument::Section AcceptanceProtocolDocument::title() const
{
    return AcceptanceProtocolPdfBlocks::padded(
        { PdfBox::text(QStringLiteral("1. ") + m_texts.simple_text_constant_acceptance_protocol(),
            m_blocks.styles().heading, QMarginsF()) });
}

AcceptanceProtocolDocument::Section AcceptanceProtocolDocument::generalSection() const
{
    // The final false means that there is no title row: the first pair is styled as data like the
    // others.
    return m_blocks.keyValueSection(
        m_blocks.heading(QStringLiteral("1.1"), m_texts.acceptance_protocol_pdf_section_general_title()),
        { { m_texts.acceptance_protocol_pdf_section_general_name(), m_inputs.metaData.objectName },
            { m_texts.acceptance_protocol_pdf_section_general_roomname(),
                m_inputs.data.hardwareData.controllerName },
            { m_texts.acceptance_protocol_pdf_section_general_name_engineer(),
                m_inputs.metaData.engineerName } },
        false);
}

// Collects one labelled group of rows for the hotspot, if there is one, and one for each wired
// interface. With neither, the section still appears, with its heading and title row only.
AcceptanceProtocolDocument::Section AcceptanceProtocolDocument::networkSection() const
{
    const domain::AcceptanceProtocolNetworkData& network = m_inputs.data.networkData;
    QList<std::pair<QString, QList<Entry>>> rows;
    if (const auto& wifi = network.hotspotData) {
        rows.append({ m_texts.simple_text_constant_wlan(),
            { { m_texts.acceptance_protocol_pdf_section_network_ssid(), wifi->ssid },
                { m_texts.acceptance_protocol_pdf_section_network_wifi(), yesNo(wifi->isWifiActive) },
                { m_texts.acceptance_protocol_pdf_section_network_mode(), wifi->mode },
                { m_texts.acceptance_protocol_pdf_section_network_dhcp(), yesNo(wifi->isDhcpActive) },
                { m_texts.acceptance_protocol_pdf_section_network_ip(), wifi->ipAddress } } });
    }
    // An absent list is replaced by an empty one, so the loop simply does not run. The list
    // returned by value_or is a temporary that the range-based for keeps alive until the loop
    // ends.
    for (const domain::AcceptanceProtocolEthernetData& wired :
        network.ethernetData.value_or(QList<domain::AcceptanceProtocolEthernetData>())) {
        QList<Entry> values { { m_texts.simple_text_constant_ip_address(), wired.address },
            { m_texts.simple_text_constant_subnetmask(), wired.netmask } };
        // Gateway, broadcast and DNS server are optional, and an absent one gets no row instead of
        // a blank one. An interface with only a gateway set yields four rows: address, netmask,
        // gateway and DHCP.
        if (wired.gateway)
            values.append({ m_texts.simple_text_constant_gateway(), *wired.gateway });
        if (wired.broadcast)
            values.append({ m_texts.simple_text_constant_broadcast(), *wired.broadcast });
        if (wired.dnsServer)
            values.append({ m_texts.simple_text_constant_dns_server(), *wired.dnsServer });
        values.append({ m_texts.acceptance_protocol_pdf_section_network_dhcp(), yesNo(wired.useDhcp) });
        rows.append({ wired.interfaceName, values });
    }
    return m_blocks.tripleColumnSection(
        m_blocks.heading(QStringLiteral("1.2"), m_texts.simple_text_constant_network_settings()),
        m_texts.simple_text_constant_interface(), rows);
}

AcceptanceProtocolDocument::Section AcceptanceProtocolDocument::hardwareSection() const
{
    const domain::AcceptanceProtocolHardwareData& hardware = m_inputs.data.hardwareData;
    return m_blocks.keyValueSection(
        m_blocks.heading(QStringLiteral("1.3"), m_texts.acceptance_protocol_pdf_section_hardware_title()),
        { { m_texts.acceptance_protocol_pdf_section_hardware_name_controller(), hardware.controllerName },
            { hardware.isApex ? m_texts.simple_text_constant_serial_number()
                              : m_texts.simple_text_constant_mac_address(),
                hardware.serialNumber },
            { m_texts.acceptance_protocol_pdf_section_hardware_hardware_version(), hardware.hardwareVersion },
            { m_texts.acceptance_protocol_pdf_section_hardware_firmware_controller(),
                hardware.firmwareVersion },
            { m_texts.acceptance_protocol_pdf_section_hardware_software_version(), m_inputs.appVersion } },
        false);
}

AcceptanceProtocolDocument::Section AcceptanceProtocolDocument::userSection() const
{
    // The final true makes the first pair the column titles, so the user name and the mask form
    // the only data row. The mask is a constant, so its length does not vary with the password.
    return m_blocks.keyValueSection(
        m_blocks.heading(QStringLiteral("1.4"), m_texts.acceptance_protocol_pdf_section_user_title()),
        { { m_texts.simple_text_constant_username(), m_texts.simple_text_constant_password() },
            { m_inputs.data.userData.username, passwordMask.toString() } },
        true);
}

// Makes one row group per interface, labelled by the kind of interface and holding the device
// counts. The kinds list fixes both which device types are reported and their order, whatever
// order the counts are stored in.
AcceptanceProtocolDocument::Section AcceptanceProtocolDocument::devicesSection() const
{
    const QList<std::pair<domain::DeviceType, QString>> kinds { { domain::DeviceType::light,
                                                                    m_texts.simple_text_constant_lights(2) },
        { domain::DeviceType::basicSensor, m_texts.simple_text_constant_sensors(2) },
        { domain::DeviceType::basicSwitch, m_texts.simple_text_constant_pushbutton_couplers() } };
    QList<std::pair<QString, QList<Entry>>> rows;
    // Counts just the interfaces that are not Ethernet gateways, so a gateway in between does not
    // use up a number. For own line, gateway, own line, the two own lines get the numbers 1 and 2.
    int ownLines = 0;
    for (const auto& [interface, counts] : m_inputs.data.devicesData.deviceCounts) {
        QString label;
        // The cast yields null for any other kind of interface details, which sends the entry to
        // the own-line branch.
        if (const auto* gateway
            = dynamic_cast<const domain::EthernetDeviceInterfaceDetails*>(interface.details().get())) {
            const domain::DaliLane lane = gateway->daliLane();
            // A lane other than the first two gives an empty text, so the label is then the MAC
            // address followed by an empty second line.
            const QString laneText = lane == domain::DaliLane::lane1
                ? m_texts.device_interface_management_dali_lane_1()
                : lane == domain::DaliLane::lane2 ? m_texts.device_interface_management_dali_lane_2()
                                                  : QString();
            label = gateway->mac().text() + u'\n' + laneText;
        } else {
            // The counter is raised before the call, so numbering starts at 1 as ownLineLabel()
            // expects.
            label = ownLineLabel(++ownLines, interface);
        }
        QList<Entry> values;
        for (const auto& [type, name] : kinds) {
            // A type without a count is left out. If none of the kinds has one, the interface is
            // still listed, with no values beside its label.
            if (const auto count = counts.value(type))
                values.append({ name, QString::number(*count) });
        }
        rows.append({ label, values });
    }
    return m_blocks.tripleColumnSection(
        m_blocks.heading(QStringLiteral("1.5"), m_texts.acceptance_protocol_pdf_section_devices_title()),
        m_texts.simple_text_constant_interface(), rows);
}

AcceptanceProtocolDocument::Section AcceptanceProtocolDocument::lightGroupSection() const
{
    // Each group becomes a unit of its own in breakableSection(), so a long list can be spread
    // over pages between groups.
    QList<Entry> rows;
    for (const domain::AcceptanceProtocolLightGroupData& group : m_inputs.data.lightGroups)
        rows.append({ group.name, QString::number(group.lightCount) });
    return m_blocks.breakableSection(
        m_blocks.heading(QStringLiteral("1.6"), m_texts.simple_text_constant_lightgroups(2)),
        { m_texts.simple_text_constant_name(), m_texts.simple_text_constant_lights(2) }, rows);
}

AcceptanceProtocolDocument::Section AcceptanceProtocolDocument::sensorSection() const
{
    QList<Entry> rows;
    for (const domain::AcceptanceProtocolSensorData& sensor : m_inputs.data.sensors) {
        // An id shorter than four characters is shown whole.
        QString name = sensor.name + QStringLiteral(" (") + sensor.id.left(4) + u')';
        if (sensor.userDescription)
            name += QStringLiteral(": ") + *sensor.userDescription;
        // A sensor assigned to no group keeps its row, since joining an empty list gives an empty
        // text.
        rows.append({ name, sensor.assignedGroupNames.join(QStringLiteral(", ")) });
    }
    return m_blocks.breakableSection(
        m_blocks.heading(QStringLiteral("1.7"), m_texts.simple_text_constant_sensors(2)),
        { m_texts.simple_text_constant_name(), m_texts.simple_text_constant_assignment() }, rows);
}

AcceptanceProtocolDocument::Section AcceptanceProtocolDocument::commentSection() const
{
    // Without a comment the heading is dropped too. This leaves no gap in the numbering, because
    // only the unnumbered signature block follows.
    if (m_inputs.metaData.comment.isEmpty())
        return {};
    // A long comment goes on over the next pages; its heading stays with its first lines.
    return AcceptanceProtocolPdfBlocks::padded({ PdfBox::keptTogether(
        { m_blocks.heading(QStringLiteral("1.11"), m_texts.acceptance_protocol_pdf_section_comment_title()),
            PdfBox::text(m_inputs.metaData.comment, m_blocks.styles().base, QMarginsF()) }) });
}

// Builds the whole block as a single column and so as one unit. The signature label occurs twice,
// once after the engineer and once after the accepter, with extra space between the two parts.
AcceptanceProtocolDocument::Section AcceptanceProtocolDocument::signatureSection() const
{
    const auto line = [this](const QString& text) {
        return PdfBox::text(
            text, m_blocks.styles().base, QMarginsF(0, signatureLineGap, 0, signatureLineGap));
    };
    const domain::AcceptanceProtocolMetaData& meta = m_inputs.metaData;
    return AcceptanceProtocolPdfBlocks::padded(
        { PdfBox::column({ line(m_texts.acceptance_protocol_pdf_section_signature_date() + u' '
                               + m_inputs.signedAt.toString(QStringLiteral("dd.MM.yyyy, HH:mm"))),
            line(m_texts.acceptance_protocol_pdf_section_signature_engineer() + u' ' + meta.engineerName),
            line(m_texts.acceptance_protocol_pdf_section_signature_signature()),
            PdfBox::space(signatureBlockGap),
            line(m_texts.acceptance_protocol_pdf_section_signature_accepter() + u' ' + meta.accepterName),
            line(m_texts.acceptance_protocol_pdf_section_signature_signature()) }) });
}

// The controller's own DALI lines are numbered in the order they are listed, so two of them are told apart;
// the third and further go by their names.
QString AcceptanceProtocolDocument::ownLineLabel(int number, const domain::DeviceInterface& line) const
{
    // The number is 1 for the first own line, not 0; anything but 1 and 2 falls back to the line's
    // name.
    switch (number) {
    case 1:
        return m_texts.device_interface_management_dali_lane_1();
    case 2:
        return m_texts.device_interface_management_dali_lane_2();
    default:
        return line.name().text();
    }
}

QString AcceptanceProtocolDocument::yesNo(bool value) const
{
    return value ? m_texts.simple_text_constant_yes() : m_texts.simple_text_constant_no();
}

} // namespace ui
