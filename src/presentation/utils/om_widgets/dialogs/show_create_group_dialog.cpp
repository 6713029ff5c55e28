/*
 * Asks for a group name, creates the group, then opens it or warns that the filter hides it.
 * showCreateGroupDialog gives the naming dialog a callback, and createNamedGroup runs from it once
 * the dialog has closed with a name. The context is held by a QPointer, because the widget may go
 * while the dialog or the creation is awaited.
 */
#include "presentation/utils/om_widgets/dialogs/show_create_group_dialog.h"

#include "application/light_management/group_management/group_management_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "domain/light_management/name_parameter/group_name.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/show_naming_dialog.h"
#include "presentation/utils/om_widgets/om_loading_overlay.h"
#include "presentation/utils/om_widgets/om_snack_bar.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/watching_subscription.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/floor_plan_group_details_route_args.h"
#include "presentation/utils/routes/opener_router.h"
#include "presentation/utils/routes/router_view.h"

#include <QPointer>

#include <chrono>

namespace ui {

namespace {

using namespace std::chrono_literals;

// The note goes as soon as the filter shows the group again.
void showHiddenByFilter(
    QWidget* context, std::shared_ptr<app::StructureFilterCubit> filter, const domain::Group& created)
{
    const auto& texts = ContextExtensions::l10n(context);
    OmSnackBar::Options options;
    options.showCloseButton = true;
    options.whileShown = [filter, created](OmSnackBarView& bar) {
        new detail::WatchingSubscription(bar,
            filter->stream().listen([filter, created, bar = QPointer<OmSnackBarView>(&bar)](const auto&) {
                // Each filter change is tested against the created group alone, so a non-empty
                // result means that it shows again. The QPointer makes an event that comes after
                // the bar has gone do nothing.
                if (bar && !filter->filterGroups(foundation::OrderedSet<domain::Group> { created }).isEmpty())
                    Q_EMIT bar->closeRequested();
            }));
    };
    OmSnackBar::showSnackBar(
        context, 60s, texts.group_create_filter_warning(), texts.simple_text_constant_caution(), options);
}

// The parameters are taken by value because the coroutine goes on using them after the caller's
// arguments may have gone.
QCoro::Task<> createNamedGroup(QPointer<QWidget> context,
    std::shared_ptr<app::GroupManagementCubit> management, bool openDetails, QString name)
{
    const std::optional<domain::Group> created = co_await management->createGroup(name);
    // Stops when no group was created, or when the context went during the await; the steps below
    // need both.
    if (!created || !context)
        co_return;
    if (openDetails) {
        // showOmDialog covers this callback with the loading overlay; it is hidden here, before
        // the details page is pushed, rather than when the callback ends.
        OmLoadingOverlay::hide(context);
        if (RouterView* router = OpenerRouter::of(*context)) {
            router->push(PageRouteInfo(routes::floorPlanGroupDetails,
                std::make_shared<const FloorPlanGroupDetailsRouteArgs>(*created)));
        }
        co_return;
    }
    const auto filter = HolderProvider::read<app::StructureFilterCubit>(*context);
    // Filtering a set of just the new group answers whether it is hidden: an empty result means
    // yes.
    if (filter->filterGroups(foundation::OrderedSet<domain::Group> { *created }).isEmpty())
        showHiddenByFilter(context, filter, *created);
}

} // namespace

QCoro::Task<> showCreateGroupDialog(QWidget* context, bool openDetails)
{
    const auto management = HolderProvider::read<app::GroupManagementCubit>(*context);
    const QPointer<QWidget> opener(context);
    std::function<QCoro::Task<>(QString)> onResult = [opener, management, openDetails](QString name) {
        return createNamedGroup(opener, management, openDetails, std::move(name));
    };
    const auto& texts = ContextExtensions::l10n(context);
    // The set of existing names is ignored, so this check does not refuse a name for being a
    // duplicate.
    NamingContent::Validate validate
        = [](const QString& name, const QSet<QString>&) { return domain::GroupName::validate(name); };
    auto dialog = showNamingDialog(texts.simple_text_constant_create(), context, std::move(onResult),
        texts.group_create_subtitle(), texts.group_create_title(), std::move(validate));
    // The returned name is dropped, since onResult has already handled it when this await ends.
    co_await std::move(dialog);
}

} // namespace ui
