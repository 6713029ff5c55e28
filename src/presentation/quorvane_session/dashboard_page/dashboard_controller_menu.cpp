/*
 * Builds the dashboard's menu and carries out what its entries start.
 * DashboardControllerMenu::open waits one turn, checks the page, and hands the lists from
 * entryLists, a footer and an optional section to OmContextMenu. The administrator flag of the
 * Context decides which lists and sections exist. Entry actions are wrapped in closingMenuFirst
 * and run long after the functions that built them have returned, so they capture copies: the
 * guarded page pointer, the Context, or a shared holder. Tasks started by an entry are detached
 * through fireAndForget with a label naming them.
 */
#include "presentation/quorvane_session/dashboard_page/dashboard_controller_menu.h"

#include "application/light_management/utils/brightness_type/brightness_type_cubit.h"
#include "application/monitoring_cloud/monitoring_cloud_cubit.h"
#include "application/om_solo_connection/om_solo_connection_cubit.h"
#include "application/quorvane_system/configuration_reset/quorvane_configuration_reset_cubit.h"
#include "application/quorvane_system/firmware_update/firmware_download_cubit.h"
#include "application/quorvane_system/network_settings/network_settings_cubit.h"
#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "application/quorvane_system/session/get_quorvane_cubit.h"
#include "domain/platform/platform_info.h"
#include "domain/platform/web_browser_adapter.h"
#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/zero_pause.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/connection_page/om_solo_context_menu_section.h"
#include "presentation/quorvane_session/dashboard_page/dialogs/change_hostname_dialog.h"
#include "presentation/quorvane_session/dashboard_page/dialogs/quorvane_reset_dialog.h"
#include "presentation/quorvane_session/scene_management/schedule_tab/widgets/show_location_dialog.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/om_selection_dialog.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/om_context_menu.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/menu_actions.h"
#include "presentation/utils/routes/page_shown.h"

namespace ui {
namespace {

using Context = DashboardControllerMenu::Context;

// The page must still exist, because the guarded pointer is dereferenced here. On the direct paths
// chooseBrightnessType tests the pointer first, and open gets here only after isPageShown.
template <typename Holder> std::shared_ptr<Holder> holder(const QPointer<QWidget>& page)
{
    return HolderProvider::read<Holder>(*page);
}

// Collects all that the dialog needs while the page is at hand; the builder then works from its
// own copies and looks nothing up on the page.
void showRenameDialog(const Context& context)
{
    const QPointer<QWidget> page = context.page;
    ChangeHostnameDialog::Holders holders { holder<app::NetworkSettingsCubit>(page),
        holder<app::GetQuorvaneCubit>(page), holder<app::QuorvaneConnectionCubit>(page) };
    // The controller comes from the registry at the moment the entry is chosen, not from
    // context.quorvane, which was fixed when the menu was opened.
    std::function<QWidget*()> builder = [quorvane = context.registry->get<domain::Quorvane>(), holders] {
        return new ChangeHostnameDialog(quorvane, holders);
    };
    foundation::fireAndForget(showOmDialog<bool>(page, std::move(builder)), QStringLiteral("rename"));
}

// The reset cubit belongs to the registry, the connection to the page's providers. Both are looked
// up when the builder is made, since init-captures are evaluated there and not when the dialog is
// constructed.
void showResetDialog(const Context& context)
{
    std::function<QWidget*()> builder
        = [reset = context.registry->get<app::QuorvaneConfigurationResetCubit>(),
              connection = holder<app::QuorvaneConnectionCubit>(context.page)] {
              return new QuorvaneResetDialog(reset, connection);
          };
    foundation::fireAndForget(showOmDialog<bool>(context.page, std::move(builder)), QStringLiteral("reset"));
}

// Entries that push a route need only the page, while those that open a dialog copy the whole
// Context. The copy shares ownership of the controller but holds the registry as a plain pointer,
// so the registry must outlive the menu and its actions.
QList<OmContextMenuEntryInformation> administrationEntries(const Context& context)
{
    const auto& texts = ContextExtensions::l10n(context.page);
    const QPointer<QWidget> page = context.page;
    // Goes into the fifth field of the rename entry as its negation: false for a controller with
    // the apex feature, true for one without. The entry itself stays in the list either way, and
    // the other entries leave that field at its default.
    const bool apex = context.quorvane->features().contains(domain::QuorvaneFeature::apex);
    return {
        { QStringLiteral("UserManagementMenuButton"), texts.simple_text_constant_user_management(),
            AppIcons::userManagement,
            closingMenuFirst(page, [page] { pushOnPageRouter(page, routes::userManagementOverview); }) },
        { QStringLiteral("RenameHostnameMenuButton"), texts.dashboard_page_ctx_menu_rename_quorvane(),
            AppIcons::pencilWrite, closingMenuFirst(page, [context] { showRenameDialog(context); }), !apex },
        { QStringLiteral("AcceptanceProtocolMenuButton"), texts.simple_text_constant_acceptance_protocol(),
            AppIcons::protokollOutline,
            closingMenuFirst(page, [page] { pushOnPageRouter(page, routes::acceptanceProtocol); }) },
        { QStringLiteral("ResetMenuButton"), texts.dashboard_page_ctx_menu_reset(), AppIcons::reset,
            closingMenuFirst(page, [context] { showResetDialog(context); }) },
        { QStringLiteral("NetworkSettingsButton"), texts.simple_text_constant_network_settings(),
            AppIcons::networkSettings,
            closingMenuFirst(page, [page] { pushOnPageRouter(page, routes::networkSettings); }) },
        { QStringLiteral("Location"), texts.permission_location_rationale_location_services_title(),
            AppIcons::locationPin,
            closingMenuFirst(page,
                [page] {
                    foundation::fireAndForget(showLocationDialog(page), QStringLiteral("location"));
                }) },
        { QStringLiteral("CreateBackupButton"), texts.backups_title(), AppIcons::backupDownload,
            closingMenuFirst(page, [page] { pushOnPageRouter(page, routes::backups); }) },
    };
}

// The connection is read once while the menu is built and shared by both actions, so reload and
// logout do not depend on finding it through the page after the menu has closed.
QList<OmContextMenuEntryInformation> sessionEntries(const Context& context)
{
    const auto& texts = ContextExtensions::l10n(context.page);
    const QPointer<QWidget> page = context.page;
    const auto connection = holder<app::QuorvaneConnectionCubit>(page);
    return {
        { QStringLiteral("ReloadButton"), texts.simple_text_constant_reload(), AppIcons::refresh,
            closingMenuFirst(page,
                [connection] {
                    foundation::fireAndForget(connection->reconnect(), QStringLiteral("reload"));
                }) },
        { QStringLiteral("LogoutButton"), texts.simple_text_constant_logout(), AppIcons::logout,
            closingMenuFirst(page,
                [connection] {
                    foundation::fireAndForget(connection->disconnect(), QStringLiteral("logout"));
                }) },
    };
}

// An administrator gets two lists: seven administration entries plus reload and logout, nine in
// all, then a second list with the brightness entry. Everyone else gets one list with just reload
// and logout.
QList<OmContextMenuList> entryLists(const Context& context)
{
    const auto& texts = ContextExtensions::l10n(context.page);
    QList<OmContextMenuEntryInformation> controller;
    if (context.administrator)
        controller = administrationEntries(context);
    // Appended to whatever is there, so reload and logout stand last in the first list for both
    // kinds of user.
    controller.append(sessionEntries(context));
    QList<OmContextMenuList> lists { { texts.simple_text_constant_settings(), controller } };
    if (context.administrator) {
        const QPointer<QWidget> page = context.page;
        lists.append(OmContextMenuList { texts.simple_text_constant_app_settings(),
            { { QStringLiteral("AppSettingsButton"), texts.brightness_type_dialog_title(),
                AppIcons::toolWrench, closingMenuFirst(page, [page] {
                    foundation::fireAndForget(DashboardControllerMenu::chooseBrightnessType(page),
                        QStringLiteral("brightness type"));
                }) } } });
    }
    return lists;
}

// A free coroutine with parameters taken by value: they are moved into its frame and stay alive
// across the await. A coroutine lambda would keep its captures in the lambda object, which may be
// gone when it resumes. The variant holds the int that chooseBrightnessType put into the options.
QCoro::Task<> apply(std::shared_ptr<app::BrightnessTypeCubit> brightness, QVariant chosen)
{
    co_await brightness->setNewBrightnessType(static_cast<domain::BrightnessType>(chosen.toInt()));
}

} // namespace

// The Context is taken by value because it is used again after the pause, when the caller's
// temporary no longer exists.
QCoro::Task<> DashboardControllerMenu::open(Context context)
{
    const auto platform = context.registry->get<domain::PlatformInfo>();
    const auto browser = context.registry->get<domain::WebBrowserAdapter>();
    // The version is read after the current step, as a platform that asks its package manager would.
    co_await foundation::zeroPause();
    const QString version = platform->appVersion();
    const QString build = platform->appBuildnumber();
    // The page may have been closed or covered during the pause, and everything below reads
    // holders and texts from it; in that case no menu appears.
    if (!isPageShown(context.page))
        co_return;
    QList<QWidget*> sections;
    if (context.administrator) {
        sections.append(new OmSoloContextMenuSection(true,
            { holder<app::OmSoloConnectionCubit>(context.page),
                holder<app::MonitoringCloudCubit>(context.page),
                holder<app::FirmwareDownloadCubit>(context.page), browser }));
    }
    // The build number is the first argument and the version the second. Both are strings, so
    // swapping them would compile without complaint.
    const QString footer = ContextExtensions::l10n(context.page).app_version(build, version);
    auto opening = OmContextMenu::right(context.page, entryLists(context), footer, sections);
    co_await std::move(opening);
}

// Ends at once when the page is gone, since the texts and the brightness holder are both reached
// through it.
QCoro::Task<> DashboardControllerMenu::chooseBrightnessType(QPointer<QWidget> context)
{
    if (!context)
        co_return;
    const auto& texts = ContextExtensions::l10n(context);
    const auto brightness = holder<app::BrightnessTypeCubit>(context);
    // Each option carries its enum value as an int, the same form as `current` below, and apply
    // casts the chosen int back to the enum.
    const QList<OmSelectionOption> options {
        OmSelectionOption::of(texts.simple_text_constant_perceived_brightness(),
            static_cast<int>(domain::BrightnessType::perceivedBrightness)),
        OmSelectionOption::of(
            texts.simple_text_constant_dali_level(), static_cast<int>(domain::BrightnessType::dali)),
        OmSelectionOption::of(
            texts.simple_text_constant_light_output(), static_cast<int>(domain::BrightnessType::lightOutput)),
    };
    const int current = static_cast<int>(brightness->state().brightnessType);
    // Title, text, options and the present choice are copied into the builder, so it does not rely
    // on locals or on the page when it makes the dialog.
    std::function<QWidget*()> builder
        = [title = texts.brightness_type_dialog_title(), text = texts.brightness_type_dialog_sub_title(),
              options, current] {
              return new OmSelectionDialog(
                  title, text, options, OmButtonData<QVariant> { std::nullopt, QVariant(current) });
          };
    OmDialogCallbacks<QVariant> callbacks;
    // Returns the task of apply instead of detaching it, which leaves the dialog's code in charge
    // of the write. The lambda is no coroutine itself; it passes its captured holder on as an
    // argument.
    callbacks.onResult = [brightness](QVariant chosen) { return apply(brightness, chosen); };
    auto choosing = showOmDialog<QVariant>(context, std::move(builder), {}, std::move(callbacks));
    co_await std::move(choosing);
}

} // namespace ui
