#pragma once

#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "domain/platform/position_source.h"
#include "domain/quorvane_system/firmware_update/firmware_download/quorvane_firmware_download_service.h"
#include "domain/quorvane_system/firmware_update/firmware_download/remote_firmware_adapter.h"
#include "foundation/async/fire_and_forget.h"
#include "infrastructure/firmware_update/documents_firmware_files_helper.h"
#include "infrastructure/firmware_update/local_firmware_storage.h"
#include "infrastructure/platform_adapters/dummy_storage_permission_invoker.h"
#include "infrastructure/platform_adapters/host_file_picker.h"
#include "init/firmware_module.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_context_menu.h"
#include "presentation/utils/provider/holder_provider.h"
#include "support/scripted_file_dialogs.h"
#include "support/ui/screen/screen_fixture.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>

namespace test {

// The position this computer's platform would give, and how often it was asked.
class StandInPositionSource : public domain::PositionSource
{
public:
    std::optional<domain::LocationCoords> lastKnownPosition() override
    {
        ++asked;
        return position;
    }
    QCoro::Task<std::optional<domain::LocationCoords>> currentPosition() override
    {
        ++asked;
        co_return position;
    }

    std::optional<domain::LocationCoords> position;
    int asked = 0;
};

// The answer of a flow the test started and goes on to drive through the screen; none until it ended.
template <typename T> class Answer
{
public:
    explicit Answer(QCoro::Task<T> task) { m_drive = drive(std::move(task), m_value); }
    const std::optional<T>& value() const { return *m_value; }

private:
    static QCoro::Task<> drive(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> value)
    {
        *value = co_await std::move(task);
    }

    std::shared_ptr<std::optional<T>> m_value = std::make_shared<std::optional<T>>();
    QCoro::Task<> m_drive;
};

// The dashboard tab and the controller's administration as an administrator meets them, with the
// computer's position in the test's hand.
class DashboardFixture : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        registry.unregister<domain::PositionSource>();
        registry.registerLazySingleton<domain::PositionSource>([positions = positions] { return positions; });
        auto* locator = &registry;
        registry.unregister<domain::FilePicker>();
        registry.registerFactory<domain::FilePicker>([locator, dialogs = fileDialogs] {
            return std::make_shared<infra::HostFilePicker>(
                dialogs, locator->get<infra::DummyStoragePermissionInvoker>());
        });
        keepFirmwareInTheTestsFolder();
    }

    // The firmware folders lie in the test's folder. The stored firmware and its download service were
    // built with the registrations, over the user's own documents folder: they are built again.
    void keepFirmwareInTheTestsFolder()
    {
        auto* locator = &registry;
        registry.unregister<infra::DocumentsFirmwareFilesHelper>();
        registry.registerFactory<infra::DocumentsFirmwareFilesHelper>([folder = documentsFolder()] {
            return std::make_shared<infra::DocumentsFirmwareFilesHelper>(folder);
        });
        registry.unregister<domain::QuorvaneFirmwareDownloadService>();
        registry.unregister<domain::LocalFirmwareStorage>();
        registry.unregister<infra::LocalFirmwareStorage>();
        init::registerFirmwareStorage(registry);
        registry.registerSingleton<domain::QuorvaneFirmwareDownloadService>([locator] {
            return std::make_shared<domain::QuorvaneFirmwareDownloadService>(
                locator->get<domain::LocalFirmwareStorage>(), locator->get<domain::RemoteFirmwareAdapter>());
        });
    }
    QString documentsFolder() const { return dir.filePath(QStringLiteral("documents")); }

    // The controller's system record names `version` as its firmware.
    void runFirmware(const QString& version)
    {
        ResourceStore::Json system = controller->resources().get(QStringLiteral("rest/system")).value();
        system["OperatingSystem"]["version"] = version.toStdString();
        controller->resources().set(QStringLiteral("rest/system"), system);
    }
    // Logs in and waits until the dashboard's frame stands (all gates open).
    void logInToDashboard()
    {
        logInToSessionRoot();
        ASSERT_TRUE(waitUntil(
            [this] { return find(QStringLiteral("DashboardPage")) != nullptr; }, std::chrono::seconds(20)));
    }
    // Logs out, closes the application, starts it again and logs in to the dashboard.
    void logOutAndRestart()
    {
        auto login = ui::HolderProvider::read<app::QuorvaneConnectionCubit>(root());
        foundation::fireAndForget(login->disconnect());
        ASSERT_TRUE(
            waitUntil([this] { return rootStack() == QStringList({ QStringLiteral("ConnectionRoute") }); }));
        restartApplication();
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("ConnectionPage")) != nullptr; }));
        login = ui::HolderProvider::read<app::QuorvaneConnectionCubit>(root());
        foundation::fireAndForget(login->connectManually(controllerIp(), persona.user, persona.password));
        ASSERT_TRUE(waitUntil(
            [this] { return find(QStringLiteral("DashboardPage")) != nullptr; }, std::chrono::seconds(20)));
    }
    // Opens the dashboard's menu and waits for its entries.
    void openMenu()
    {
        tap(find<QWidget>(ui::OmAppBar::actionKey(0))->findChild<QAbstractButton*>());
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("ReloadButton")) != nullptr; }));
    }
    // The keys of the open menu's entries, top to bottom, and whether each takes taps.
    QList<std::pair<QString, bool>> menuEntries() const
    {
        QList<ui::OmContextMenuEntry*> entries;
        for (auto* entry : root().findChildren<ui::OmContextMenuEntry*>()) {
            if (entry->isVisible())
                entries.append(entry);
        }
        std::sort(entries.begin(), entries.end(), [](const QWidget* a, const QWidget* b) {
            return a->mapTo(a->window(), QPoint()).y() < b->mapTo(b->window(), QPoint()).y();
        });
        QList<std::pair<QString, bool>> keys;
        for (const auto* entry : entries)
            keys.append({ entry->objectName(), entry->information().isEnabled });
        return keys;
    }

    void tap(QWidget* widget) const { QTest::mouseClick(widget, Qt::LeftButton); }
    // Replaces the text of a field as typing does.
    static void type(QWidget* editor, const QString& text)
    {
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Backspace);
        else
            QTest::keyClicks(editor, text);
    }
    // The requests the controller received since the last call, as "METHOD path body".
    QStringList takeRequests()
    {
        QStringList lines;
        const auto& all = controller->requests();
        for (qsizetype i = m_seenRequests; i < all.size(); ++i)
            lines.append(requestLine(all[i]));
        m_seenRequests = all.size();
        return lines;
    }

    std::shared_ptr<StandInPositionSource> positions = std::make_shared<StandInPositionSource>();
    std::shared_ptr<ScriptedFileDialogs> fileDialogs = std::make_shared<ScriptedFileDialogs>();

private:
    qsizetype m_seenRequests = 0;
};

} // namespace test
