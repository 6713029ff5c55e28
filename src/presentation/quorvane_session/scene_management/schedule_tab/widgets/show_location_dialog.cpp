/*
 * Runs the location dialog from opening to answer. The dialog's content and the write share one
 * cubit, which is closed once the dialog is done, whether or not an exception came out of it. The
 * answer is then read from the location service's state and not from the dialog's result, so
 * closing the dialog without a write still answers true if a position was there before.
 */
#include "presentation/quorvane_session/scene_management/schedule_tab/widgets/show_location_dialog.h"

#include "application/quorvane_system/location/location_cubit.h"
#include "domain/light_management/location/location_service.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/scene_management/schedule_tab/widgets/location_dialog_content.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/errors/failure_content.h"
#include "presentation/utils/om_widgets/dialogs/om_value_dialog.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/provider/registry_provider.h"

#include <QPointer>

namespace ui {
namespace {

// Takes its arguments by value because a coroutine keeps copies of those in its frame: the cubit
// stays alive until the update has finished.
QCoro::Task<> write(std::shared_ptr<app::LocationCubit> cubit, QPointF value)
{
    co_await cubit->update(LocationDialogContent::fromValue(value));
}

// Both parts must differ from 0, so (0, 11.6) counts as no position, as it does in the dialog's
// own check of typed input.
bool isStored(const domain::LocationCoords& coords)
{
    return coords.latitude() != 0.0 && coords.longitude() != 0.0;
}

} // namespace

QCoro::Task<bool> showLocationDialog(QWidget* context)
{
    // The opener can be destroyed while the dialog is awaited; the pointer then turns null and the
    // snack bar is left out.
    const QPointer<QWidget> opener(context);
    auto& registry = RegistryProvider::of(*context);
    const auto service = registry.get<domain::LocationService>();
    const auto cubit = registry.get<app::LocationCubit>();
    const auto& texts = ContextExtensions::l10n();
    std::function<QWidget*()> builder = [cubit, title = texts.event_configuration_astro_positioning_title(),
                                            text = texts.event_configuration_astro_positioning_subtitle()] {
        return new OmValueDialog(
            title, text, [cubit](OmValueDialog* holder) { return new LocationDialogContent(holder, cubit); },
            OmButtonData<QVariant> {});
    };
    OmDialogCallbacks<QPointF> callbacks;
    callbacks.onResult = [cubit](QPointF value) { return write(cubit, value); };
    // Keeps the exception past the handler, so that closing the cubit and answering take one path
    // for success and failure.
    std::exception_ptr failure;
    try {
        co_await showOmDialog<QPointF>(context, std::move(builder), {}, std::move(callbacks));
    } catch (...) {
        // The overlay is hidden again; the controller keeps the position it had.
        failure = std::current_exception();
    }
    cubit->close();
    if (failure && opener)
        FailureContent::showSnackBar(opener, failure);
    co_return !failure && isStored(service->state().coords());
}

} // namespace ui
