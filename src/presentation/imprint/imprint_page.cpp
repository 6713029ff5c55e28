/*
 * Frames the legal notice: the app bar stays in place at the top while the body scrolls below it.
 * The constructor does all the work, taking the state holders and the settings from the registry
 * and passing them to the body.
 */
#include "presentation/imprint/imprint_page.h"

#include "application/license_texts/license_texts_cubit.h"
#include "application/web_browser/web_browser_cubit.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/imprint/imprint_page_content.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace ui {

ImprintPage::ImprintPage(foundation::ServiceLocator& registry, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ImprintPage"));
    // Each holder is fetched once and used twice, so the body works with the same instance that is
    // provided at the page.
    const auto licenseTexts = registry.get<app::LicenseTextsCubit>();
    const auto browser = registry.get<app::WebBrowserCubit>();
    HolderProvider::provide(*this, licenseTexts);
    HolderProvider::provide(*this, browser);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    OmAppBar::Options options;
    options.showBackButton = true;
    options.onBack = [this] {
        // Without a router around the page, the back button does nothing.
        if (RouterView* router = RouterView::around(*this))
            router->pop();
    };
    options.title = ContextExtensions::l10n(this).simple_text_constant_imprint();
    layout->addWidget(new OmAppBar(options));
    auto* scrolling = new QScrollArea;
    scrolling->setObjectName(QStringLiteral("ImprintPageScroll"));
    scrolling->setFrameShape(QFrame::NoFrame);
    // Lets the body follow the width of the scroll area, so its wrapped lines break at the page's
    // edge and its resize handling sees the page's width.
    scrolling->setWidgetResizable(true);
    auto* content
        = new ImprintPageContent(*registry.get<infra::LegalNoticeSettings>(), licenseTexts, browser);
    content->setContentsMargins(OmResponsive::pageContainerPadding(this).toMargins());
    scrolling->setWidget(content);
    layout->addWidget(scrolling, 1);
}

} // namespace ui
