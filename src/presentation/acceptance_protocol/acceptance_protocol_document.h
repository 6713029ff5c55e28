#pragma once

#include "domain/acceptance_protocol/acceptance_protocol_data.h"
#include "domain/acceptance_protocol/acceptance_protocol_meta_data.h"
#include "domain/light_management/light_parameter/brightness_type.h"
#include "l10n/app_localizations.h"
#include "presentation/acceptance_protocol/acceptance_protocol_pdf_blocks.h"

#include <QDateTime>

namespace ui {

// The content of the acceptance report, section after section, as units for the page flow.
class AcceptanceProtocolDocument
{
public:
    using Section = AcceptanceProtocolPdfBlocks::Section;

    struct Inputs
    {
        domain::AcceptanceProtocolData data;
        domain::AcceptanceProtocolMetaData metaData;
        // Empty when unknown.
        QString appVersion;
        // When the signature block is made, in local time.
        QDateTime signedAt;
        domain::BrightnessType brightnessType = domain::BrightnessType::dali;
    };

    AcceptanceProtocolDocument(
        const AcceptanceProtocolPdfBlocks& blocks, const l10n::AppLocalizations& texts, Inputs inputs);

    QList<PdfBox> units() const;

    // The mask that stands for the password in the user section; it tells nothing about the password.
    static constexpr QStringView passwordMask = u"********";

private:
    Section title() const;
    Section generalSection() const;
    Section networkSection() const;
    Section hardwareSection() const;
    Section userSection() const;
    Section devicesSection() const;
    Section lightGroupSection() const;
    Section sensorSection() const;
    Section commentSection() const;
    Section signatureSection() const;
    QString ownLineLabel(int number, const domain::DeviceInterface& line) const;
    QString yesNo(bool value) const;

    const AcceptanceProtocolPdfBlocks& m_blocks;
    const l10n::AppLocalizations& m_texts;
    Inputs m_inputs;
};

} // namespace ui
