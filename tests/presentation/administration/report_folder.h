/*
 * Replaces the registry's acceptance protocol creator with a factory that makes the PDF creator
 * write into a folder the test chooses. The factory keeps a pointer to the registry and fetches
 * the platform information and the clock when it runs, so the registry has to outlive it.
 */
#pragma once

#include "domain/acceptance_protocol/acceptance_protocol_creator.h"
#include "domain/platform/platform_info.h"
#include "foundation/async/clock.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/acceptance_protocol/acceptance_protocol_pdf_creator.h"
#include "presentation/utils/context_extensions.h"

#include <QDir>

namespace test {

// The acceptance report is written into `folder` (made here) of the test, not into the user's documents.
inline void writeReportsInto(foundation::ServiceLocator& registry, const QString& folder)
{
    auto* locator = &registry;
    QDir().mkpath(folder);
    // The old registration goes first, so that lookups from here on meet the new factory.
    registry.unregister<domain::AcceptanceProtocolCreator>();
    registry.registerFactory<domain::AcceptanceProtocolCreator>([locator, folder] {
        return std::make_shared<ui::AcceptanceProtocolPdfCreator>(
            locator->get<domain::PlatformInfo>(),
            []() -> const l10n::AppLocalizations& { return ui::ContextExtensions::l10n(); },
            locator->get<foundation::Clock>(), folder);
    });
}

} // namespace test
