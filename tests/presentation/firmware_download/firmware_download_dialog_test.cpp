#include "presentation/firmware_download/firmware_download_dialog.h"

#include "application/quorvane_system/firmware_update/firmware_download_cubit.h"
#include "domain/quorvane_system/firmware_update/firmware_download/quorvane_firmware_download_service.h"
#include "domain/quorvane_system/firmware_update/firmware_download/remote_firmware_adapter.h"
#include "domain/quorvane_system/firmware_update/firmware_error_exception.h"
#include "domain/quorvane_system/firmware_update/local_firmware_storage.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/streams/stream_controller.h"
#include "infrastructure/firmware_update/documents_firmware_files_helper.h"
#include "infrastructure/platform_adapters/connectivity/connectivity_kind.h"
#include "presentation/utils/om_widgets/om_button.h"
#include "presentation/utils/om_widgets/om_icon_button.h"
#include "presentation/utils/om_widgets/om_info_bubble.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_loading_indicator.h"
#include "presentation/utils/provider/holder_provider.h"
#include "support/ui/screen/screen_fixture.h"

#include <QTest>

namespace {

using domain::FirmwareEdition;
using domain::FirmwareVersion;

// The portal as the test plays it: it offers a newer Wi-Fi firmware and no Apex firmware, and the test
// reports each download's progress or failure.
class StandInPortal : public domain::RemoteFirmwareAdapter
{
public:
    // Starts nothing and returns at once, whatever the edition. The request is counted and its
    // error callback kept, so a download stays open until the test reports on it.
    QCoro::Task<> downloadLatestFirmware(
        FirmwareEdition, std::function<void(std::exception_ptr)> onError) override
    {
        // Nothing suspends between the count and the callback, so a test that has seen the count
        // rise can rely on `fail` reaching this download.
        ++downloads;
        m_onError = std::move(onError);
        co_return;
    }
    foundation::Stream<int> progress() const override { return m_progress.stream(); }
    // The dialog shows the Wi-Fi version as `1.16.0-rc4`, the text the tests wait for. Any other
    // edition gets an invalid version, meaning that nothing is on offer.
    QCoro::Task<FirmwareVersion> getRemoteVersion(FirmwareEdition edition) override
    {
        co_return edition == FirmwareEdition::wifi
            ? FirmwareVersion({ FirmwareEdition::wifi, 1, 16, 0, 4, std::nullopt, QStringLiteral("release") })
            : FirmwareVersion::invalid();
    }
    QCoro::Task<> cancelDownload() override { co_return; }

    void report(int percent) { m_progress.add(percent); }
    // Needs a download to have been requested before, since calling an empty `std::function`
    // throws. The error travels as an exception pointer handed to the callback; nothing is thrown
    // here.
    void fail()
    {
        m_onError(
            std::make_exception_ptr(domain::FirmwareErrorException(domain::FirmwareError::downloadError)));
    }

    int downloads = 0;

private:
    foundation::StreamController<int> m_progress;
    // Overwritten by each request, so a failure goes to the latest download.
    std::function<void(std::exception_ptr)> m_onError;
};

// The dialog over the application's own download holder, its registrations and an empty documents folder.
class FirmwareDownloadDialogTest : public test::ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        registry.unregister<domain::RemoteFirmwareAdapter>();
        // The capture copies the shared pointer, so the registry hands out the very object the
        // tests hold and outlives no reference to the fixture.
        registry.registerLazySingleton<domain::RemoteFirmwareAdapter>([portal = portal] { return portal; });
        registry.unregister<infra::DocumentsFirmwareFilesHelper>();
        // The folder's path is worked out now and stored in the factory; every helper made later
        // points to the same folder.
        registry.registerFactory<infra::DocumentsFirmwareFilesHelper>(
            [folder = dir.filePath(QStringLiteral("documents"))] {
                return std::make_shared<infra::DocumentsFirmwareFilesHelper>(folder);
            });
        // The download service is made at start-up; it is made again over the stand-in portal.
        auto* locator = &registry;
        registry.unregister<domain::QuorvaneFirmwareDownloadService>();
        // Registered after the portal, because the service is given its adapters on construction
        // and an instance made earlier would go on using the former one. The lambda reads the
        // registry through a pointer, so the registry has to outlive it.
        registry.registerSingleton<domain::QuorvaneFirmwareDownloadService>([locator] {
            return std::make_shared<domain::QuorvaneFirmwareDownloadService>(
                locator->get<domain::LocalFirmwareStorage>(), locator->get<domain::RemoteFirmwareAdapter>());
        });
        startApplication();
        connectivity->report({ infra::ConnectivityKind::ethernet });
        // The dialog is opened from this page later on. A fatal failure here keeps the test body
        // from running.
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("ConnectionPage")) != nullptr; }));
    }

    // As the firmware entry of the menu does it.
    void openDialog()
    {
        // Neither task is awaited, so the dialog can be up before the versions are known. That is
        // why the tests wait for the version text after calling this.
        QWidget* page = find(QStringLiteral("ConnectionPage"));
        auto cubit = ui::HolderProvider::read<app::FirmwareDownloadCubit>(*page);
        cubit->reset();
        foundation::fireAndForget(cubit->getAllAvailableVersions());
        foundation::fireAndForget(ui::FirmwareDownloadDialog::open(page));
        ASSERT_TRUE(waitUntil(
            [this] { return find<ui::FirmwareDownloadDialog>(QStringLiteral("OmDialog")) != nullptr; }));
    }
    // Null while no dialog is open, which the first test uses to see that it has closed.
    ui::FirmwareDownloadDialog* dialog() const
    {
        return find<ui::FirmwareDownloadDialog>(QStringLiteral("OmDialog"));
    }
    // Hidden widgets are left out, so a part of the dialog that exists but is not displayed does
    // not count as shown. Without a dialog the list is empty, which lets callers poll this while
    // one is opening or closing.
    template <typename T = QWidget> QList<T*> visibleInDialog(const QString& name) const
    {
        QList<T*> found;
        if (dialog()) {
            for (T* widget : dialog()->findChildren<T*>(name)) {
                if (widget->isVisible())
                    found.append(widget);
            }
        }
        return found;
    }
    QStringList labels() const
    {
        QStringList texts;
        // A null name matches children of any name, so this gathers each visible label in the
        // dialog.
        for (const ui::OmLabel* label : visibleInDialog<ui::OmLabel>(QString()))
            texts.append(label->text());
        return texts;
    }
    bool shows(const QString& name) const { return !visibleInDialog(name).isEmpty(); }
    // Insists on exactly one visible match. The download buttons share a name across the two rows
    // of the table, so tests pick those from the list themselves.
    void click(const QString& name)
    {
        const auto buttons = visibleInDialog<QAbstractButton>(name);
        ASSERT_EQ(buttons.size(), 1) << name;
        QTest::mouseClick(buttons.first(), Qt::LeftButton);
    }
    // Only valid while the dialog is open, as the pointer is not checked.
    QString title() const { return dialog()->titleLabel()->text(); }

    // Created together with the fixture, so it exists when SetUp copies it into the registry.
    std::shared_ptr<StandInPortal> portal = std::make_shared<StandInPortal>();
};

TEST_F(FirmwareDownloadDialogTest, BothLinesInTheTableOnLargeAndOnPhoneWindows)
{
    openDialog();
    ASSERT_TRUE(waitUntil([this] { return labels().contains(QStringLiteral("1.16.0-rc4")); }))
        << labels().join(u'|').toStdString();
    EXPECT_EQ(title(), QStringLiteral("Firmware versions"));
    EXPECT_TRUE(shows(QStringLiteral("DownloadFirmwareTableLandscape")));
    const QStringList shown = labels();
    for (const char* text : { "WiFi", "Apex", "Locally", "Available", "-" })
        EXPECT_TRUE(shown.contains(QString::fromLatin1(text))) << text;
    // Only the Wi-Fi line has a newer version on offer, so one mark is expected although the table
    // has two lines.
    const auto marks = visibleInDialog<ui::OmInfoBubble>(QStringLiteral("NewFirmwareMark"));
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks.first()->label()->text(), QStringLiteral("NEW"));
    const auto buttons = visibleInDialog<ui::OmIconButton>(QStringLiteral("FirmwareDownloadButton"));
    ASSERT_EQ(buttons.size(), 2);
    // The first button offers the Wi-Fi download; the second shows a check mark, since the portal
    // has nothing for Apex.
    EXPECT_EQ(buttons.at(0)->icon(), ui::AppIcons::download);
    EXPECT_EQ(buttons.at(1)->icon(), ui::AppIcons::checkCircle);
    shoot(QStringLiteral("firmware_download_table"));

    // The narrow window switches the table to its portrait form. Going back to the large size
    // afterwards checks the switch in the other direction too.
    root().resize(420, 860);
    ASSERT_TRUE(waitUntil([this] { return shows(QStringLiteral("DownloadFirmwareTablePortrait")); }));
    EXPECT_FALSE(shows(QStringLiteral("DownloadFirmwareTableLandscape")));
    shoot(QStringLiteral("firmware_download_table_phone"));
    root().resize(1280, 900);
    ASSERT_TRUE(waitUntil([this] { return shows(QStringLiteral("DownloadFirmwareTableLandscape")); }));

    click(QStringLiteral("BackButton"));
    ASSERT_TRUE(waitUntil([this] { return dialog() == nullptr; }));
}

TEST_F(FirmwareDownloadDialogTest, ProgressFinishAndFailureOfADownload)
{
    openDialog();
    ASSERT_TRUE(waitUntil([this] { return labels().contains(QStringLiteral("1.16.0-rc4")); }));
    QTest::mouseClick(
        visibleInDialog<ui::OmIconButton>(QStringLiteral("FirmwareDownloadButton")).first(), Qt::LeftButton);
    // Progress is reported only after the request has reached the portal, so that it belongs to a
    // download under way.
    ASSERT_TRUE(waitUntil([this] { return portal->downloads == 1; }));

    // 0 checks that the first report alone brings up the progress view, 42 that later ones move
    // it. The label shows the percentage and the bar a fraction: 42 becomes `42 %` and 0.42.
    for (const int percent : { 0, 42 }) {
        portal->report(percent);
        const QString text = QString::number(percent) + QStringLiteral(" %");
        ASSERT_TRUE(waitUntil([&] { return labels().contains(text); })) << percent;
        EXPECT_EQ(title(), QStringLiteral("Download update"));
        EXPECT_DOUBLE_EQ(visibleInDialog<ui::OmLinearProgressIndicator>(QStringLiteral("UpdateProgressBar"))
                             .first()
                             ->progress(),
            percent / 100.0);
    }
    shoot(QStringLiteral("firmware_download_progress"));

    // 100 is itself the sign that the download is complete; the portal sends no separate one.
    portal->report(100);
    ASSERT_TRUE(waitUntil([this] { return labels().contains(QStringLiteral("Download successful")); }));
    EXPECT_EQ(title(), QString());
    shoot(QStringLiteral("firmware_download_finished"));
    click(QStringLiteral("CloseButton"));
    // Closing the result leads back to the table within the same dialog.
    ASSERT_TRUE(waitUntil([this] { return labels().contains(QStringLiteral("1.16.0-rc4")); }));

    QTest::mouseClick(
        visibleInDialog<ui::OmIconButton>(QStringLiteral("FirmwareDownloadButton")).first(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return portal->downloads == 2; }));
    // No progress has been reported for this download, so the dialog goes to the failure without
    // passing through the progress view.
    portal->fail();
    ASSERT_TRUE(waitUntil([this] { return labels().contains(QStringLiteral("Download failed")); }));
    shoot(QStringLiteral("firmware_download_failed"));
    // Repeating asks the portal again without a return to the table, which the third request
    // shows.
    click(QStringLiteral("RepeatButton"));
    ASSERT_TRUE(waitUntil([this] { return portal->downloads == 3; }));
    EXPECT_TRUE(labels().contains(QStringLiteral("Download failed")))
        << "the failure stays until progress comes";
    click(QStringLiteral("CloseButton"));
    ASSERT_TRUE(waitUntil([this] { return labels().contains(QStringLiteral("1.16.0-rc4")); }));
}

} // namespace
