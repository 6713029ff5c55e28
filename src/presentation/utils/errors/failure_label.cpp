#include "presentation/utils/errors/failure_label.h"

#include "presentation/utils/context_extensions.h"
#include "presentation/utils/errors/failure_content.h"
#include "presentation/utils/styles/theme_manager.h"

namespace ui {

FailureLabel::FailureLabel(const QString& key, QWidget* parent)
    : OmLabel(QString(), OmTextExtension::smallText, parent)
{
    setObjectName(key);
    setWordWrap(true);
    setColorPick([](const OmTheme& theme) { return theme.scheme(SchemeColor::error); });
    hide();
}

void FailureLabel::showFailure(const std::exception_ptr& failure)
{
    const FailureContent content = FailureContent::of(failure, ContextExtensions::l10n(this));
    setText(content.title + u'\n' + content.message);
    show();
}

} // namespace ui
