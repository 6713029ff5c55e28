/*
 * Wraps a NamingContent in a value dialog and returns the name it was closed with.
 */
#include "presentation/utils/om_widgets/dialogs/show_naming_dialog.h"

#include "presentation/utils/om_widgets/dialogs/om_value_dialog.h"

namespace ui {

QCoro::Task<std::optional<QString>> showNamingDialog(const QString& confirmLabel, QWidget* context,
    std::function<QCoro::Task<>(QString)> onResult, const QString& text, const QString& title,
    NamingContent::Validate validate, std::optional<QString> currentName, QSet<QString> existingNames)
{
    // Captures copies, so the builder does not depend on the caller's references.
    std::function<QWidget*()> builder = [=] {
        return new OmValueDialog(
            title, text,
            [=](OmValueDialog* holder) {
                return new NamingContent(currentName, existingNames, holder, validate);
            },
            OmButtonData<QVariant> { confirmLabel, std::nullopt });
    };
    OmDialogCallbacks<QString> callbacks;
    callbacks.onResult = std::move(onResult);
    return showOmDialog<QString>(context, std::move(builder), {}, std::move(callbacks));
}

} // namespace ui
