#include "presentation/scenes/show_delete_scene_dialog.h"

#include "application/light_management/scene_management/scene_management_cubit.h"
#include "l10n/app_localizations.h"
#include "presentation/scenes/update_failure_of.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/errors/failure_content.h"
#include "presentation/utils/om_widgets/dialogs/om_confirmation_dialog.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/provider/holder_provider.h"

#include <QPointer>

namespace ui {

namespace {

QCoro::Task<> deleteAndReport(QPointer<QWidget> context,
    std::shared_ptr<app::SceneManagementCubit> management, QList<domain::LightScene> scenes)
{
    auto deleting = management->deleteScenes(std::move(scenes));
    co_await std::move(deleting);
    const std::exception_ptr failure = updateFailureOf(management->state());
    if (failure && context)
        FailureContent::showSnackBar(context, failure);
}

} // namespace

QCoro::Task<std::optional<bool>> showDeleteSceneDialog(QWidget* context, QList<domain::LightScene> scenes)
{
    const auto management = HolderProvider::read<app::SceneManagementCubit>(*context);
    const auto& texts = ContextExtensions::l10n(context);
    const auto count = static_cast<int>(scenes.size());
    const QString title = texts.delete_scene_dialog_title(count);
    const QString text = texts.delete_scene_dialog_text(count);
    const QPointer<QWidget> opener(context);
    OmDialogCallbacks<bool> callbacks;
    callbacks.onConfirm
        = [opener, management, scenes] { return deleteAndReport(opener, management, scenes); };
    std::function<QWidget*()> build = [title, text] { return new OmConfirmationDialog(title, text); };
    OmDialogOptions options;
    options.logLabel = QStringLiteral("delete scenes");
    auto dialog = showOmDialog<bool>(context, std::move(build), std::move(options), std::move(callbacks));
    co_return co_await std::move(dialog);
}

} // namespace ui
