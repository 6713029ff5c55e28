#include "infrastructure/platform_adapters/dummy_storage_permission_invoker.h"
#include "infrastructure/platform_adapters/host_permission_adapter.h"
#include "infrastructure/platform_adapters/permission_invoker.h"
#include "support/log_capture.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <stdexcept>

using domain::Permission;
using domain::PermissionRationale;
using domain::PermissionStatus;
using domain::Rationales;
using infra::PermissionInvoker;

namespace {

struct ScriptedPlatform : infra::PermissionPlatform
{
    PermissionStatus status(Permission) override
    {
        if (statusFails)
            throw std::runtime_error("status broke");
        return current;
    }
    bool shouldShowRequestRationale(Permission) override
    {
        if (rationaleFails)
            throw std::runtime_error("rationale broke");
        return rationale;
    }
    bool isServiceEnabled(Permission) override
    {
        if (serviceFails)
            throw std::runtime_error("service broke");
        return serviceEnabled;
    }

    PermissionStatus current = PermissionStatus::granted;
    bool rationale = false;
    bool serviceEnabled = true;
    bool statusFails = false;
    bool rationaleFails = false;
    bool serviceFails = false;
};

class PermissionTest : public ::testing::Test
{
protected:
    PermissionTest()
    {
        m_subscription
            = adapter->rationales().listen([this](const PermissionRationale& r) { shown.push_back(r); });
    }

    // Which callbacks a request called, as text, and what it returned.
    std::pair<bool, QStringList> request(PermissionInvoker& invoker)
    {
        QStringList called;
        PermissionInvoker::Callbacks callbacks;
        callbacks.onGranted = [&called](bool service) {
            called.append(service ? QStringLiteral("granted(on)") : QStringLiteral("granted(off)"));
        };
        callbacks.onDenied = [&called] { called.append(QStringLiteral("denied")); };
        callbacks.onPermanentlyDenied = [&called] { called.append(QStringLiteral("permanentlyDenied")); };
        const bool usable = invoker.request(callbacks);
        return { usable, called };
    }

    std::vector<PermissionRationale> rationalesShown()
    {
        test::spinEventLoop();
        return std::exchange(shown, {});
    }

    std::shared_ptr<ScriptedPlatform> platform = std::make_shared<ScriptedPlatform>();
    std::shared_ptr<infra::HostPermissionAdapter> adapter = std::make_shared<infra::HostPermissionAdapter>();
    infra::LocationPermissionInvoker location { platform, adapter };
    std::vector<PermissionRationale> shown;

private:
    foundation::StreamSubscription m_subscription;
};

TEST_F(PermissionTest, StatusDecidesResultAndCallback)
{
    struct Row
    {
        PermissionStatus status;
        bool serviceEnabled;
        bool usable;
        QStringList called;
    };
    const std::vector<Row> rows {
        { PermissionStatus::granted, true, true, { "granted(on)" } },
        { PermissionStatus::granted, false, true, { "granted(off)" } },
        { PermissionStatus::limited, true, true, { "granted(on)" } },
        { PermissionStatus::denied, true, false, { "denied" } },
        { PermissionStatus::permanentlyDenied, true, false, { "permanentlyDenied" } },
        { PermissionStatus::restricted, true, false, {} },
        { PermissionStatus::provisional, true, false, {} },
    };
    for (const auto& row : rows) {
        platform->current = row.status;
        platform->serviceEnabled = row.serviceEnabled;
        const auto [usable, called] = request(location);
        EXPECT_EQ(usable, row.usable) << static_cast<int>(row.status);
        EXPECT_EQ(called, row.called) << static_cast<int>(row.status);
    }
    EXPECT_TRUE(rationalesShown().empty());
}

TEST_F(PermissionTest, RationaleIsShownOnceBeforeTheDenialIsReported)
{
    platform->current = PermissionStatus::denied;
    platform->rationale = true;
    EXPECT_EQ(request(location), std::make_pair(false, QStringList()));
    EXPECT_EQ(rationalesShown(), std::vector { PermissionRationale { Rationales::wifiName } });
    EXPECT_EQ(request(location), std::make_pair(false, QStringList { "denied" }));
    EXPECT_TRUE(rationalesShown().empty());

    // A new owner's invoker may show it again; the storage permission has its own rationale.
    infra::StoragePermissionInvoker storage(platform, adapter);
    EXPECT_FALSE(storage.request());
    EXPECT_EQ(rationalesShown(), std::vector { PermissionRationale { Rationales::storage } });
}

TEST_F(PermissionTest, PlatformFailuresAreLoggedAndGiveSafeDefaults)
{
    foundation::ZaVorovo::instance().setSectionActive(QStringLiteral("permissions"), true);
    test::LogCapture log;
    platform->statusFails = true;
    platform->rationaleFails = true;
    EXPECT_EQ(request(location), std::make_pair(false, QStringList { "denied" }));

    platform->statusFails = false;
    platform->serviceFails = true;
    EXPECT_EQ(request(location), std::make_pair(true, QStringList { "granted(off)" }));
    foundation::ZaVorovo::instance().setSectionActive(QStringLiteral("permissions"), false);

    EXPECT_EQ(log.lines,
        (QStringList { "getPermissionStatus threw: status broke",
            "shouldShowRequestRationale threw: rationale broke",
            "serviceStatus.isEnabled threw: service broke" }));
}

TEST_F(PermissionTest, StorageHasNoServiceToSwitchOff)
{
    platform->serviceEnabled = false;
    infra::StoragePermissionInvoker storage(platform, adapter);
    EXPECT_TRUE(storage.getServiceEnabled());
    EXPECT_FALSE(location.getServiceEnabled());
}

TEST_F(PermissionTest, DesktopStorageInvokerShowsTheRationaleAfterTheFirstDenialOnly)
{
    infra::DummyStoragePermissionInvoker invoker(adapter);
    invoker.onPermissionDenied();
    invoker.onPermissionDenied();
    EXPECT_EQ(rationalesShown(), std::vector { PermissionRationale { Rationales::storage } });
}

TEST_F(PermissionTest, DisposingTheAdapterEndsItsStream)
{
    bool ended = false;
    const auto subscription
        = adapter->rationales().listen([](const PermissionRationale&) {}, {}, [&ended] { ended = true; });
    adapter->dispose();
    test::spinEventLoop();
    EXPECT_TRUE(ended);
}

} // namespace
