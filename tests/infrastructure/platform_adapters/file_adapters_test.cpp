#include "browser_catcher.h"
#include "infrastructure/platform_adapters/file_share.h"
#include "infrastructure/platform_adapters/host_file_picker.h"
#include "infrastructure/platform_adapters/host_permission_adapter.h"
#include "infrastructure/platform_adapters/platform_error.h"
#include "infrastructure/platform_adapters/url_web_browser_adapter.h"
#include "support/log_capture.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using infra::PlatformError;
using infra::ShareSheet;

namespace {

struct ScriptedDialogs : infra::FileDialogs
{
    QCoro::Task<std::optional<QStringList>> openFile() override
    {
        if (failure)
            throw *failure;
        const std::optional<QStringList> paths = opened;
        co_return paths;
    }
    QCoro::Task<std::optional<QString>> saveFile(QString title, QString proposedName) override
    {
        asked = { title, proposedName };
        const std::optional<QString> path = saved;
        co_return path;
    }

    std::optional<QStringList> opened;
    std::optional<QString> saved;
    std::optional<PlatformError> failure;
    QStringList asked;
};

class FilePickerTest : public ::testing::Test
{
protected:
    FilePickerTest()
    {
        m_subscription
            = rationales->rationales().listen([this](const domain::PermissionRationale&) { ++shown; });
        foundation::ZaVorovo::instance().setSectionActive(QStringLiteral("permissions"), true);
    }
    ~FilePickerTest() override
    {
        foundation::ZaVorovo::instance().setSectionActive(QStringLiteral("permissions"), false);
    }

    test::TaskOutcome<QStringList> open() { return test::runTask(picker.openFiles()); }

    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    std::shared_ptr<infra::HostPermissionAdapter> rationales
        = std::make_shared<infra::HostPermissionAdapter>();
    infra::HostFilePicker picker { dialogs,
        std::make_shared<infra::DummyStoragePermissionInvoker>(rationales) };
    int shown = 0;

private:
    foundation::StreamSubscription m_subscription;
};

TEST_F(FilePickerTest, OpenGivesThePathsOrNothingWhenCancelled)
{
    EXPECT_EQ(open().value, QStringList());
    dialogs->opened = QStringList { "/a/plan.dxf", "", "/b/c.zip" };
    EXPECT_EQ(open().value, (QStringList { "/a/plan.dxf", "/b/c.zip" }));
}

TEST_F(FilePickerTest, RefusedStorageGivesNothingAndTheRationaleOnce)
{
    test::LogCapture log;
    dialogs->failure
        = PlatformError(QStringLiteral("read_external_storage_denied"), QStringLiteral("denied"));
    EXPECT_EQ(open().value, QStringList());
    EXPECT_EQ(open().value, QStringList());
    test::spinEventLoop();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(log.lines, (QStringList { "Storage permission denied", "Storage permission denied" }));
}

TEST_F(FilePickerTest, OtherPlatformFailuresAreLoggedAndPassedOn)
{
    test::LogCapture log;
    dialogs->failure = PlatformError(QStringLiteral("busy"), QStringLiteral("dialog busy"));
    EXPECT_THROW(open().rethrow(), PlatformError);
    EXPECT_EQ(log.lines, QStringList { "Unknown error: dialog busy" });
}

TEST_F(FilePickerTest, SaveDialogGivesThePathWithoutWriting)
{
    EXPECT_EQ(test::runTask(picker.pickFile(QStringLiteral("Save backup"), QStringLiteral("b.zip"))).value,
        std::optional<std::optional<QString>>(std::optional<QString>()));
    EXPECT_EQ(dialogs->asked, (QStringList { "Save backup", "b.zip" }));
    EXPECT_EQ(test::runTask(picker.pickAndSaveFile(QStringLiteral("t"), QStringLiteral("n"))).value, false);
    dialogs->saved = QStringLiteral("/tmp/out.zip");
    EXPECT_EQ(test::runTask(picker.pickAndSaveFile(QStringLiteral("t"), QStringLiteral("n"))).value, true);
}

struct ScriptedSheet : ShareSheet
{
    QCoro::Task<Result> share(QList<SharedFile> files, QRect origin) override
    {
        shared = files;
        at = origin;
        if (failure)
            throw *failure;
        const Result answer = result;
        co_return answer;
    }
    Result result = Result::success;
    std::optional<PlatformError> failure;
    QList<SharedFile> shared;
    QRect at;
};

TEST(FileShareTest, TellsTheMimeTypeByTheLastFourCharacters)
{
    auto sheet = std::make_shared<ScriptedSheet>();
    infra::FileShare share(sheet);
    const QRect origin(1, 2, 3, 4);
    EXPECT_EQ(
        test::runTask(share.shareFiles({ "/r/report.pdf", "/r/l.zip", "/r/L.ZIP", "/r/x.pdfx" }, origin))
            .value,
        true);
    ASSERT_EQ(sheet->shared.size(), 4);
    EXPECT_EQ(sheet->shared[0].mimeType, QStringLiteral("application/pdf"));
    EXPECT_EQ(sheet->shared[1].mimeType, QStringLiteral("application/zip"));
    EXPECT_EQ(sheet->shared[2].mimeType, std::nullopt);
    EXPECT_EQ(sheet->shared[3].mimeType, std::nullopt);
    EXPECT_EQ(sheet->at, origin);
}

TEST(FileShareTest, OnlySuccessCountsAndAPlatformFailureIsOneWarning)
{
    auto sheet = std::make_shared<ScriptedSheet>();
    infra::FileShare share(sheet);
    sheet->result = ShareSheet::Result::dismissed;
    EXPECT_EQ(test::runTask(share.shareFiles({ "/r/a.pdf" }, {})).value, false);
    sheet->result = ShareSheet::Result::unavailable;
    EXPECT_EQ(test::runTask(share.shareFiles({ "/r/a.pdf" }, {})).value, false);

    test::LogCapture log;
    sheet->failure = PlatformError(QStringLiteral("x"), QStringLiteral("no sheet"));
    EXPECT_EQ(test::runTask(share.shareFiles({ "/r/a.pdf" }, {})).value, false);
    EXPECT_EQ(log.lines, QStringList { "PlatformException: no sheet" });
}

TEST(WebBrowserTest, OpensOnlyHttpsAddresses)
{
    const auto catcher = std::make_shared<test::BrowserCatcher>();
    infra::UrlWebBrowserAdapter browser(catcher);
    EXPECT_TRUE(browser.openWebPage(QStringLiteral("https://example.com/guide?x=1")));
    for (const char* refused :
        { "http://example.com", "file:///etc/passwd", "ftp://example.com/f", "not a url", "https://", "" })
        EXPECT_FALSE(browser.openWebPage(QString::fromLatin1(refused))) << refused;
    EXPECT_EQ(catcher->opened, QList<QUrl> { QUrl(QStringLiteral("https://example.com/guide?x=1")) });
}

} // namespace
