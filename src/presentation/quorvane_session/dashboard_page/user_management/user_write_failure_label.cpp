#include "presentation/quorvane_session/dashboard_page/user_management/user_write_failure_label.h"

#include "application/light_management/utils/update_state/update_failure.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/errors/failure_content.h"
#include "presentation/utils/styles/om_theme.h"

namespace ui {

UserWriteFailureLabel::UserWriteFailureLabel(QWidget* parent)
    : OmLabel(QString(), OmTextExtension::smallText, parent)
{
    setObjectName(QStringLiteral("UserWriteFailure"));
    setWordWrap(true);
    setColorPick([](const OmTheme& theme) { return theme.scheme(SchemeColor::error); });
    hide();
}

void UserWriteFailureLabel::showEnd(const std::shared_ptr<const app::UpdateState<domain::User>>& ended)
{
    const auto* failure = app::asUpdateFailure(ended);
    if (!failure) {
        hide();
        return;
    }
    const FailureContent content = FailureContent::of(
        std::make_exception_ptr(domain::DomainErrorException(failure->error())), ContextExtensions::l10n());
    setText(content.title + u'\n' + content.message);
    show();
}

} // namespace ui
