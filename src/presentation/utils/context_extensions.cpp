#include "presentation/utils/context_extensions.h"

#include "l10n/app_localizations.h"
#include "l10n/language_choice.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"

#include <memory>

namespace ui {

namespace {

std::unique_ptr<l10n::AppLocalizations>& active()
{
    static std::unique_ptr<l10n::AppLocalizations> catalogue;
    return catalogue;
}

} // namespace

const l10n::AppLocalizations& ContextExtensions::l10n(const QWidget*)
{
    if (!active())
        active() = l10n::lookupAppLocalizations(l10n::systemLanguage());
    return *active();
}

void ContextExtensions::setLanguage(const QString& languageCode)
{
    active() = l10n::lookupAppLocalizations(languageCode);
}

void ContextExtensions::pop(QWidget* context, std::optional<QVariant> result)
{
    if (OmOverlayRoute* top = OmOverlayLayer::of(context)->topRoute())
        top->finish(std::move(result));
}

} // namespace ui
