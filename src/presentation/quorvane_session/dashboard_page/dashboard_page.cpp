/*
 * Hosts the dashboard view and makes the page the place where widgets below find four of their
 * state holders. The constructor registers the providers first and then creates the view, which
 * fills the page without margins. Focus changes are handed straight on to the view.
 */
#include "presentation/quorvane_session/dashboard_page/dashboard_page.h"

#include "application/light_management/selection_cubits/selected_groups_cubit.h"
#include "application/quorvane_system/backup/backup_export_cubit.h"
#include "application/quorvane_system/configuration_migration/configuration_migration_cubit.h"
#include "application/quorvane_system/firmware_update/firmware_update_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/registry/service_locator.h"
#include "presentation/quorvane_session/dashboard_page/dashboard_page_view.h"
#include "presentation/utils/provider/holder_provider.h"

#include <QVBoxLayout>

namespace ui {
namespace {

// The factory keeps only a pointer to the registry, which must therefore still exist when the
// holder is first read.
template <typename Holder> void provideOnFirstRead(QWidget& page, foundation::ServiceLocator* registry)
{
    HolderProvider::provideLazily<Holder>(page, [registry] { return registry->get<Holder>(); });
}

} // namespace

DashboardPage::DashboardPage(foundation::ServiceLocator& registry, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DashboardRoute"));
    auto* locator = &registry;
    provideOnFirstRead<app::SelectedGroupsCubit>(*this, locator);
    // Written out because the first read has to start the check as well; the holder is returned
    // without waiting for the answer.
    HolderProvider::provideLazily<app::FirmwareUpdateCubit>(*this, [locator] {
        auto firmware = locator->get<app::FirmwareUpdateCubit>();
        foundation::fireAndForget(firmware->checkForUpdate(), QStringLiteral("firmware check"));
        return firmware;
    });
    provideOnFirstRead<app::ConfigurationMigrationCubit>(*this, locator);
    provideOnFirstRead<app::BackupExportCubit>(*this, locator);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Created after the providers, so that widgets below can already read them while being built.
    m_view = new DashboardPageView(registry, this);
    layout->addWidget(m_view);
}

void DashboardPage::pageFocusGained()
{
    m_view->pageFocusGained();
}

void DashboardPage::pageFocusLost()
{
    m_view->pageFocusLost();
}

} // namespace ui
