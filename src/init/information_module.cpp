#include "init/information_module.h"

#include "application/changelog/changelog_cubit.h"
#include "application/license_texts/license_texts_cubit.h"
#include "application/quickguide/quickguide_cubit.h"
#include "application/web_browser/web_browser_cubit.h"
#include "domain/platform/changelog_adapter.h"
#include "domain/platform/license_texts_adapter.h"
#include "domain/platform/platform_info.h"
#include "domain/platform/preferences.h"
#include "domain/platform/share.h"
#include "domain/platform/web_browser_adapter.h"
#include "foundation/registry/service_locator.h"
#include "infrastructure/platform_adapters/legal_notice_settings.h"
#include "infrastructure/platform_adapters/web_document_settings.h"

#include <QLocale>

namespace init {

void registerInformationStateHolders(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerLazySingleton<infra::WebDocumentSettings>(
        [] { return std::make_shared<infra::WebDocumentSettings>(infra::WebDocumentSettings::fromBuild()); });
    registry.registerLazySingleton<infra::LegalNoticeSettings>(
        [] { return std::make_shared<infra::LegalNoticeSettings>(infra::LegalNoticeSettings::fromBuild()); });
    registry.registerFactory<app::ChangelogCubit>([locator] {
        return std::make_shared<app::ChangelogCubit>(locator->get<domain::ChangelogAdapter>(),
            locator->get<domain::PlatformInfo>(), locator->get<domain::Preferences>());
    });
    registry.registerFactory<app::QuickguideCubit>([locator] {
        return std::make_shared<app::QuickguideCubit>(locator->get<domain::WebBrowserAdapter>(),
            locator->get<infra::WebDocumentSettings>()->quickguideAddresses, [] { return QLocale().name(); });
    });
    registry.registerFactory<app::WebBrowserCubit>([locator] {
        return std::make_shared<app::WebBrowserCubit>(locator->get<domain::WebBrowserAdapter>(),
            locator->get<infra::WebDocumentSettings>()->privacyPolicyAddress);
    });
    registry.registerFactory<app::LicenseTextsCubit>([locator] {
        return std::make_shared<app::LicenseTextsCubit>(
            locator->get<domain::LicenseTextsAdapter>(), locator->get<domain::Share>());
    });
}

} // namespace init
