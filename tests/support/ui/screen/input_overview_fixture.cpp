#include "support/ui/screen/input_overview_fixture.h"

#include "presentation/inputs/input_overview_variables.h"
#include "presentation/quorvane_session/root_page/quorvane_session_root_page.h"
#include "presentation/setup/setup_view.h"
#include "presentation/utils/routes/app_router.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/routes/tabs_router_view.h"
#include "support/ui/press_and_hold.h"
#include "support/wait_until.h"

#include <QTest>

namespace test {

InputOverviewFixture::InputOverviewFixture(double timeScale)
    : ScreenFixture(timeScale)
{
}

void InputOverviewFixture::SetUp()
{
    ScreenFixture::SetUp();
    events = std::make_unique<SimulatedEventSocket>(
        QHostAddress(controllerIp()), TestCertificate::primary(), 1234);
}

void InputOverviewFixture::TearDown()
{
    settle(400);
    ScreenFixture::TearDown();
}

void InputOverviewFixture::openInputs()
{
    ASSERT_NO_FATAL_FAILURE(openInputsTab());
    ASSERT_TRUE(waitUntil([this] { return logical() != nullptr; }));
    settle(300);
}

void InputOverviewFixture::openInputsTab()
{
    logInToSessionRoot();
    ASSERT_TRUE(waitUntilQuiet());
    showInputsTab();
}

void InputOverviewFixture::showInputsTab()
{
    registry.get<ui::InputOverviewVariables>()->jumpToFirstTab = false;
    for (const QString& route :
        { ui::routes::inputDetails, ui::routes::groupDetails, ui::routes::floorPlanGroupDetails }) {
        root().router().setPageBuilder(route, [this](const ui::PageRouteInfo& info, const ui::RouteNode&) {
            opened.append(info);
            auto* page = new QWidget;
            page->setObjectName(info.name());
            return page;
        });
    }
    sessionRoot()->tabsRouter().showTab(ui::routes::inputsTab);
}

ui::InputOverviewLogical* InputOverviewFixture::logical() const
{
    return find<ui::InputOverviewLogical>(QStringLiteral("InputOverviewLogical"));
}

ui::RouterView* InputOverviewFixture::inputsRouter() const
{
    // The overview is hidden while a page covers it.
    auto* page = root().findChild<QWidget*>(ui::routes::inputOverview);
    return page ? ui::RouterView::around(*page) : nullptr;
}

QStringList InputOverviewFixture::inputsStack() const
{
    for (auto* router : root().findChildren<ui::RouterView*>()) {
        const QStringList names = router->stackNames();
        if (names.value(0) == ui::routes::inputOverview)
            return names;
    }
    return {};
}

void InputOverviewFixture::showTab(const QString& key)
{
    tap(find(key));
    settle();
}

void InputOverviewFixture::longPress(QWidget* widget) const
{
    ASSERT_TRUE(widget);
    const auto [target, position] = centreOf(widget);
    QTest::mousePress(target, Qt::LeftButton, {}, position);
    test::waitPastPressAndHold();
    QTest::mouseRelease(target, Qt::LeftButton, {}, position);
}

void InputOverviewFixture::settle(int ms) const
{
    waitOwnTime(std::chrono::milliseconds(ms));
}

qsizetype InputOverviewFixture::requestMark() const
{
    return controller->requests().size();
}

QStringList InputOverviewFixture::requestsSince(qsizetype mark, const QString& pathPart) const
{
    QStringList lines;
    const auto& log = controller->requests();
    for (qsizetype index = mark; index < log.size(); ++index) {
        if (pathPart.isEmpty() || log[index].path.contains(pathPart))
            lines.append(QString::fromLatin1(log[index].method) + u' ' + log[index].path);
    }
    return lines;
}

// The controller keeps an input's last state in its record, as it reports it with the next read.
void InputOverviewFixture::storeInputState(
    const QString& path, const char* key, const ResourceStore::Json& value)
{
    auto& store = controller->resources();
    if (auto record = store.get(path)) {
        (*record)[key] = value;
        store.set(path, *record);
    }
}

void InputOverviewFixture::pushMotion(const QString& sensorId, bool detected)
{
    storeInputState(QStringLiteral("rest/devices/controls/sensors/") + sensorId, "motionDetected", detected);
    events->pushText(QStringLiteral(R"({"url":"rest/devices/controls/sensors/%1","motionDetected":%2})")
                         .arg(sensorId, detected ? QStringLiteral("true") : QStringLiteral("false")));
}

void InputOverviewFixture::pushButtonState(const QString& switchId, const QString& state)
{
    storeInputState(
        QStringLiteral("rest/devices/controls/switches/") + switchId, "buttonState", state.toStdString());
    events->pushText(QStringLiteral(R"({"url":"rest/devices/controls/switches/%1","buttonState":"%2"})")
                         .arg(switchId, state));
}

} // namespace test
