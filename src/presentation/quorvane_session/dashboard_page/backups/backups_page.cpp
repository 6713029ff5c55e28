/*
 * Lays out the backup page: an app bar with a back button above two tiles, one that creates a
 * backup and one that imports a backup file. The constructor provides the export and import cubits
 * on the page first, then builds the body, whose two process widgets each look up their cubit. The
 * create button sends a notification up to the process around its tile. The import button asks the
 * import cubit for a file directly, and the process around it answers that cubit's states with
 * dialogs.
 */
#include "presentation/quorvane_session/dashboard_page/backups/backups_page.h"

#include "application/quorvane_system/backup/backup_export_cubit.h"
#include "application/quorvane_system/backup/backup_import_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/dashboard_page/backups/export_backup_notification.h"
#include "presentation/quorvane_session/dashboard_page/backups/export_backup_process.h"
#include "presentation/quorvane_session/dashboard_page/backups/import_backup_process.h"
#include "presentation/quorvane_session/root_page/om_page_container.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_filled_button.h"
#include "presentation/utils/om_widgets/om_info_tile.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/styles/insets.h"

#include <QVBoxLayout>

namespace ui {

BackupsPage::BackupsPage(foundation::ServiceLocator& registry, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BackupsRoute"));
    // Both cubits have to be provided before body() runs: the process constructors read them
    // through the widget they get as parent, which is a child of this page.
    HolderProvider::provide(*this, registry.get<app::BackupExportCubit>());
    HolderProvider::provide(*this, registry.get<app::BackupImportCubit>());
    OmAppBar::Options bar;
    bar.showBackButton = true;
    // The router is looked up at the tap, because during construction the page need not stand
    // inside a RouterView yet. If none is found, the tap does nothing.
    bar.onBack = [this] {
        if (RouterView* router = RouterView::around(*this))
            router->pop();
    };
    bar.title = ContextExtensions::l10n(this).backups_title();
    auto* appBar = new OmAppBar(bar);
    appBar->setObjectName(QStringLiteral("BackupsAppBar"));
    OmPageContainer::Options options;
    options.appBar = appBar;
    options.body = body();
    options.scaffoldKey = QStringLiteral("BackupsPageContainer");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new OmPageContainer(std::move(options)));
}

QWidget* BackupsPage::body()
{
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ExportBackupProcess([this](QWidget* parent) { return createTile(parent); }, body));
    column->addSpacing(qRound(Insets::xxxl()));
    column->addWidget(new ImportBackupProcess([this](QWidget* parent) { return importTile(parent); }, body));
    column->addStretch(1);
    return body;
}

QWidget* BackupsPage::createTile(QWidget* parent)
{
    const auto& texts = ContextExtensions::l10n(this);
    auto* button = new OmFilledButton(texts.simple_text_constant_create());
    button->setObjectName(QStringLiteral("CreateBackupButton"));
    auto* tile = new OmInfoTile(texts.backups_create_title(), texts.backups_create_text(),
        AppIcons::backupDownload, button, false, parent);
    // Set after construction because the handler needs the button itself: dispatch climbs from
    // there to the ExportBackupProcess around the tile.
    button->setOnPressed([button] { ExportBackupNotification::dispatch(button); });
    return tile;
}

QWidget* BackupsPage::importTile(QWidget* parent)
{
    const auto& texts = ContextExtensions::l10n(this);
    // The handler holds the cubit, so the tap needs no lookup. Choosing a file uploads nothing
    // yet: the upload starts once the user confirms the dialog that ImportBackupProcess shows for
    // BackupFileSelected.
    const auto importing = HolderProvider::read<app::BackupImportCubit>(*this);
    auto* button = new OmFilledButton(texts.simple_text_constant_import(), [importing] {
        foundation::fireAndForget(importing->selectBackupFile(), QStringLiteral("backup file choice"));
    });
    button->setObjectName(QStringLiteral("ImportBackupButton"));
    return new OmInfoTile(texts.backups_import_title(), texts.backups_import_tile_sub_title(),
        AppIcons::backupUpload, button, false, parent);
}

} // namespace ui
