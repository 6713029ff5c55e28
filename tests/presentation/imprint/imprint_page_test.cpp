/*
 * Opens the imprint page in a started application and checks the licence texts, the privacy link
 * and the saving of the firmware licences. Before the start, SetUp swaps in a counting wrapper
 * around the real licence adapter, a scripted file picker and a desktop that records addresses.
 * The fixture shares these objects with the registry, so a test can set an answer before a click
 * and afterwards read what the page asked for.
 */
#include "application/web_browser/web_browser_cubit.h"
#include "domain/platform/file_picker.h"
#include "domain/platform/license_texts_adapter.h"
#include "infrastructure/platform_adapters/connectivity/connectivity_kind.h"
#include "infrastructure/platform_adapters/data_asset_license_texts_adapter.h"
#include "infrastructure/platform_adapters/desktop_services.h"
#include "infrastructure/platform_adapters/resource_asset_bundle.h"
#include "presentation/utils/om_widgets/om_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_text_icon_button.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/router_view.h"
#include "support/scripted_file_picker.h"
#include "support/ui/screen/screen_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// The licence texts as the application reads them, counted.
class CountingLicenseTexts : public domain::LicenseTextsAdapter
{
public:
    explicit CountingLicenseTexts(std::shared_ptr<domain::LicenseTextsAdapter> real)
        : m_real(std::move(real))
    {
    }
    QCoro::Task<QList<domain::LicenseContent>> getLicenseTexts() override
    {
        // Counts the call itself, before the returned task has finished, so a read that fails
        // later is counted as well.
        ++reads;
        return m_real->getLicenseTexts();
    }
    QCoro::Task<QString> getFirmwareLicensesFile() override { return m_real->getFirmwareLicensesFile(); }

    int reads = 0;

private:
    std::shared_ptr<domain::LicenseTextsAdapter> m_real;
};

// The desktop's browser: records what it was asked to open and opens it or not, as the test says.
class StandInDesktop : public infra::DesktopServices
{
public:
    bool openUrl(const QUrl& url) override
    {
        // Recorded before answering, so a refused address is in the list too.
        opened.append(url);
        return opens;
    }

    QList<QUrl> opened;
    bool opens = true;
};

class ImprintPageTest : public test::ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        registry.unregister<domain::LicenseTextsAdapter>();
        // The lambda returns the object the fixture already holds, so the counter read by a test
        // is the one the page drives. All three swaps must precede startApplication(), or the
        // application could resolve the earlier registrations.
        registry.registerLazySingleton<domain::LicenseTextsAdapter>([texts = licenseTexts] { return texts; });
        registry.unregister<domain::FilePicker>();
        registry.registerFactory<domain::FilePicker>([picker = picker] { return picker; });
        registry.unregister<infra::DesktopServices>();
        registry.registerLazySingleton<infra::DesktopServices>([desktop = desktop] { return desktop; });
        startApplication();
        connectivity->report({ infra::ConnectivityKind::ethernet });
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("ConnectionPage")) != nullptr; }));
        root().rootRouter().push(ui::PageRouteInfo(ui::routes::imprint));
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("ImprintPageContent")) != nullptr; }));
        QTest::qWait(300);
    }

    // Leaves out hidden labels, so licence texts that are folded away do not count as shown.
    QStringList visibleTexts(const QString& name) const
    {
        QStringList found;
        for (const ui::OmLabel* label : root().findChildren<ui::OmLabel*>(name)) {
            if (label->isVisible())
                found.append(label->text());
        }
        return found;
    }
    void toggleLicenseTexts() { find<QAbstractButton>(QStringLiteral("LicenseTextsButton"))->click(); }
    // Looks the cubit up from the page's content, which gives the instance provided to the page,
    // so its states can be followed from outside.
    std::shared_ptr<app::WebBrowserCubit> browser() const
    {
        return ui::HolderProvider::read<app::WebBrowserCubit>(*find(QStringLiteral("ImprintPageContent")));
    }

    // Must stay declared above licenseTexts, whose initialiser calls copies.path(): members are
    // initialised in the order of their declaration.
    QTemporaryDir copies;
    std::shared_ptr<CountingLicenseTexts> licenseTexts
        = std::make_shared<CountingLicenseTexts>(std::make_shared<infra::DataAssetLicenseTextsAdapter>(
            std::make_shared<infra::ResourceAssetBundle>(), copies.path()));
    std::shared_ptr<test::ScriptedFilePicker> picker = std::make_shared<test::ScriptedFilePicker>();
    std::shared_ptr<StandInDesktop> desktop = std::make_shared<StandInDesktop>();
};

TEST_F(ImprintPageTest, ShowsTheMakerAndTheShippedLicenceTextsReadOncePerPage)
{
    EXPECT_EQ(find<ui::OmLabel>(QStringLiteral("ImprintCompanyName"))->text(),
        QStringLiteral("Quorvane Example Company"));
    shoot(QStringLiteral("legal_notice"));

    toggleLicenseTexts();
    ASSERT_TRUE(waitUntil([this] { return !visibleTexts(QStringLiteral("LicenseTitle")).isEmpty(); }));
    // Every licence text among the assets, as the adapter finds them.
    QStringList expected;
    QDirIterator assets(qEnvironmentVariable("QUORVANE_SOURCE_DIR") + QStringLiteral("/assets"), { "*.txt" },
        QDir::Files, QDirIterator::Subdirectories);
    while (assets.hasNext()) {
        const QString path = assets.next();
        // The title uses the file name up to its first dot, so a file named foo.bar.txt is
        // expected as "Licence: foo".
        if (path.contains(QStringLiteral("licenses")))
            expected.append(
                QStringLiteral("Licence: ") + QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0));
    }
    QStringList titles = visibleTexts(QStringLiteral("LicenseTitle"));
    // Both lists are sorted because QDirIterator promises no order; the order on the page is
    // therefore not tested.
    titles.sort();
    expected.sort();
    EXPECT_EQ(titles, expected);
    // No text shown may be empty, which would mean a title without its licence.
    EXPECT_FALSE(visibleTexts(QStringLiteral("LicenseText")).contains(QString()));
    shoot(QStringLiteral("legal_notice_licence_texts"));

    // The first click showed the texts, these two hide and show them again. The count must stay at
    // 1, so the page has to keep what it read.
    toggleLicenseTexts();
    toggleLicenseTexts();
    QTest::qWait(100);
    EXPECT_EQ(licenseTexts->reads, 1);
    EXPECT_EQ(visibleTexts(QStringLiteral("LicenseTitle")).size(), expected.size());
}

TEST_F(ImprintPageTest, PrivacyPolicyButtonIsBusyThenTellsWhetherThePageOpened)
{
    // Both outcomes run on the same page, so the second round also shows that the button works
    // again after the first.
    for (const bool opens : { true, false }) {
        SCOPED_TRACE(opens ? "opened" : "refused");
        desktop->opens = opens;
        QList<app::WebBrowserState> states;
        auto listening = browser()->stream().listen(
            [&states](const app::WebBrowserState& state) { states.append(state); });
        QList<bool> busy;
        auto* button = find<ui::OmButton>(QStringLiteral("PrivacyPolicyButton"));
        // Notes the button's state at each emission, which a look after the click would miss
        // because loading is soon over.
        auto watching = browser()->stream().listen(
            [&busy, button](const app::WebBrowserState&) { busy.append(button->isLoading()); });
        button->click();
        // A fixed wait rather than polling: the exact comparison below then also catches a surplus
        // state, where polling would stop at the first match.
        QTest::qWait(50);
        EXPECT_EQ(states,
            QList<app::WebBrowserState>({ app::WebBrowserState::loading,
                opens ? app::WebBrowserState::success : app::WebBrowserState::failure }));
        // The page follows each state before this test hears it: busy while loading, then not.
        EXPECT_EQ(busy, QList<bool>({ true, false }));
        EXPECT_FALSE(button->isLoading());
        // The list grows over both rounds, so the last entry belongs to this click, and a refused
        // opening must have asked for the same address.
        EXPECT_EQ(desktop->opened.last(), QUrl(QStringLiteral("https://www.quorvane.invalid/privacy")));
    }
}

TEST_F(ImprintPageTest, FirmwareLicencesReachTheSaveDialogAsTheyAreShipped)
{
    const QString target = dir.filePath(QStringLiteral("saved.zip"));
    // Set before the click, as the page takes the place to save from the picker's answer.
    picker->answer = target;
    find<QAbstractButton>(QStringLiteral("FirmwareLicensesButton"))->click();
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(target); }));
    // value() gives a default when there is no such entry, so a picker that was never asked fails
    // this check instead of reading out of range.
    EXPECT_EQ(picker->asked.value(1), QStringLiteral("Firmware_Licenses.zip"));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray shipped
        = infra::ResourceAssetBundle().load(QStringLiteral("assets/firmware_licenses/Firmware_Licenses.zip"));
    EXPECT_EQ(saved.readAll(), shipped);
    // Two empty arrays would compare equal above; the size check makes sure that real content was
    // compared.
    EXPECT_GT(shipped.size(), 1000);
    // The copy handed to the dialog lies in the page's own folder, not among the user's documents.
    EXPECT_EQ(QDir(copies.path()).entryList(QDir::Files), QStringList({ "Firmware_Licenses.zip" }));
}

} // namespace
