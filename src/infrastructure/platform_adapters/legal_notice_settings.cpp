#include "infrastructure/platform_adapters/legal_notice_settings.h"

namespace infra {

LegalNoticeSettings LegalNoticeSettings::fromBuild()
{
    return LegalNoticeSettings {
        .companyName = QStringLiteral(QUORVANE_LEGAL_COMPANY_NAME),
        .street = QStringLiteral(QUORVANE_LEGAL_STREET),
        .postalCodeAndTown = QStringLiteral(QUORVANE_LEGAL_TOWN),
        .telephone = QStringLiteral(QUORVANE_LEGAL_TELEPHONE),
        .fax = QStringLiteral(QUORVANE_LEGAL_FAX),
        .email = QStringLiteral(QUORVANE_LEGAL_EMAIL),
    };
}

} // namespace infra
