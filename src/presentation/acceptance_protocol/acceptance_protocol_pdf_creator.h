#pragma once

#include "domain/acceptance_protocol/acceptance_protocol_creator.h"
#include "domain/platform/platform_info.h"
#include "foundation/async/clock.h"
#include "l10n/catalogue_source.h"

#include <memory>

namespace ui {

// Writes the acceptance report as a PDF document of A4 pages into the documents folder, in the user's
// language: the logo in each page's header and "n / N" in its footer. Fonts are Inter Regular and SemiBold
// from the application's resources, embedded, so the text can be searched and copied. Each report gets a
// file of its own.
class AcceptanceProtocolPdfCreator : public domain::AcceptanceProtocolCreator
{
public:
    static constexpr QStringView fileName = u"QuorvaneAcceptanceProtocol.pdf";

    // `documentsFolder` empty: the user's documents folder.
    AcceptanceProtocolPdfCreator(std::shared_ptr<domain::PlatformInfo> platformInfo,
        l10n::CatalogueSource texts, std::shared_ptr<const foundation::Clock> clock,
        QString documentsFolder = QString());

    // The path of the written file: the file name, or from the second report in the folder on the next free
    // numbered one ("QuorvaneAcceptanceProtocol (2).pdf"). A font or the logo that cannot be loaded, a
    // documents folder that cannot be made, more than 500 pages or a failed write throw; the document is made
    // whole before it is written.
    QCoro::Task<QString> createDocument(
        domain::AcceptanceProtocolData data, domain::AcceptanceProtocolMetaData metaData) override;

private:
    std::shared_ptr<domain::PlatformInfo> m_platformInfo;
    l10n::CatalogueSource m_texts;
    std::shared_ptr<const foundation::Clock> m_clock;
    QString m_documentsFolder;
};

} // namespace ui
