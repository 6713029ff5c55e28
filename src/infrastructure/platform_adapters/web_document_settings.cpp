#include "infrastructure/platform_adapters/web_document_settings.h"

namespace infra {

WebDocumentSettings WebDocumentSettings::fromBuild()
{
    WebDocumentSettings settings { QStringLiteral(QUORVANE_PRIVACY_POLICY_ADDRESS), {} };
    for (const char* language : { "de", "en", "es", "it", "fr", "nl", "pl" }) {
        settings.quickguideAddresses.insert(QLatin1String(language),
            QStringLiteral(QUORVANE_QUICKGUIDE_ADDRESS)
                .replace(QStringLiteral("{language}"), QLatin1String(language)));
    }
    return settings;
}

} // namespace infra
