#include "session_kit_fixture.h"

#include "domain/light_management/group/group_repository.h"
#include "domain/light_management/light_parameter/brightness.h"
#include "domain/light_management/light_scene/light_scene_repository.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "presentation/utils/styles/theme_manager.h"
#include "support/run_task.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>

namespace test::light_management {

SessionKitFixture::SessionKitFixture()
    : m_previousType(domain::Brightness::type())
{
}

SessionKitFixture::~SessionKitFixture()
{
    window.reset();
    domain::Brightness::setType(m_previousType);
}

void SessionKitFixture::SetUp()
{
    LoggedInFixture::SetUp();
    if (HasFatalFailure())
        return;
    // Groups take their features from the logical devices, which the first load after a login reads.
    ASSERT_FALSE(runTask(get<domain::LogicalDeviceRepository>()->findAll()).threw());
    ui::ThemeManager::instance().setThemeMode(ui::ThemeMode::light);
    ui::ThemeManager::instance().finishAnimation();
    window = std::make_unique<QWidget>();
    window->resize(1280, 900);
    column = new QVBoxLayout(window.get());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

void SessionKitFixture::installInstallation()
{
    LoggedInFixture::installInstallation();
    controller->resources().set("rest/devices/lights/groups/g1/levelcontrol", { { "level", 175 } });
}

domain::Group SessionKitFixture::group(const char* id)
{
    const auto groups = runTask(get<domain::GroupRepository>()->findAll());
    EXPECT_TRUE(groups.finished && !groups.threw());
    for (const domain::Group& group : groups.value.value_or(foundation::OrderedSet<domain::Group> {})) {
        if (group.id() == QLatin1String(id))
            return group;
    }
    ADD_FAILURE() << "no group " << id;
    return domain::Group::createNewWithoutValidation(QString());
}

domain::LightScene SessionKitFixture::scene(const char* id)
{
    const auto scenes = runTask(get<domain::LightSceneRepository>()->findAll());
    EXPECT_TRUE(scenes.finished && !scenes.threw());
    for (const domain::LightScene& scene :
        scenes.value.value_or(foundation::OrderedSet<domain::LightScene> {})) {
        if (scene.id() == QLatin1String(id))
            return scene;
    }
    ADD_FAILURE() << "no scene " << id;
    return domain::LightScene::createForLoading(QString());
}

void SessionKitFixture::settleLayout()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void SessionKitFixture::tap(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    settleLayout();
}

void SessionKitFixture::longPress(QWidget* widget)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, widget->rect().center());
    QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 100);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->rect().center());
    settleLayout();
}

} // namespace test::light_management
