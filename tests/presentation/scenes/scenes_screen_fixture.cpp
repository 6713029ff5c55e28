/*
 * Carries out the user's actions for the scenes and schedules tests and reads back the results.
 * SetUp fills the controller, openScenesTab logs in and waits until the lists are in, and tap,
 * longPress and typeInto send widget events to the part that takes them. writesSince and lastBody
 * read the controller's recorded requests from a mark onwards, so a test takes the mark before it
 * acts. The helpers that assert return void, as the ASSERT macros require.
 */
#include "scenes_screen_fixture.h"

#include "application/light_management/group_management/get_groups_cubit.h"
#include "application/light_management/scene_management/get_scenes_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "presentation/scenes/scene_tile.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"
#include "presentation/utils/om_widgets/om_ink_well.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_snack_bar_messenger.h"
#include "support/controller/realistic_installation.h"
#include "support/ui/press_and_hold.h"
#include "support/ui/screen/snack_bar_log.h"
#include "support/wait_until.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace test {

void ScenesScreenFixture::SetUp()
{
    ScreenFixture::SetUp();
    installRealisticScheduledInstallation(*controller);
}

void ScenesScreenFixture::openScenesTab()
{
    logInToSessionRoot();
    // The dashboard's loading overlay covers the pages until its preload has read the lists.
    ASSERT_TRUE(waitUntil(
        [this] { return find(QStringLiteral("DashboardPage")) != nullptr; }, std::chrono::seconds(20)));
    QTest::mouseClick(find(QStringLiteral("ScenePageIcon")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("SceneOverviewRoute")) != nullptr; }));
    // Index 2 is Morning, the last of the three scenes. Its label starts with '3' ("3 Groups:
    // ...") once both lists are in: without the scenes the tile is missing, without the groups the
    // text is "No group".
    ASSERT_TRUE(waitUntil([this] {
        const auto* last = find<ui::SceneTile>(QStringLiteral("SceneTile_2"));
        return last && last->groupLabel()->text().startsWith(u'3');
    }));
}

void ScenesScreenFixture::loadLists()
{
    foundation::fireAndForget(session<app::GetGroupsCubit>()->getAllGroups());
    foundation::fireAndForget(session<app::GetScenesCubit>()->getAllScenes());
}

void ScenesScreenFixture::tap(QWidget* widget)
{
    ASSERT_TRUE(widget);
    // findChild looks below the widget only, so one that is itself the ink well is clicked
    // directly.
    QWidget* target = widget;
    if (auto* well = widget->findChild<ui::OmInkWell*>())
        target = well;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
}

void ScenesScreenFixture::longPress(QWidget* widget)
{
    ASSERT_TRUE(widget);
    QWidget* target = widget;
    if (auto* well = widget->findChild<ui::OmInkWell*>())
        target = well;
    const QPoint centre = target->rect().center();
    // Turns null if the long press has the target deleted, and the release below is then left out.
    // The centre is taken beforehand for the same reason.
    const QPointer<QWidget> pressed(target);
    QTest::mousePress(target, Qt::LeftButton, {}, centre);
    test::waitPastPressAndHold();
    // What the long press started may have rebuilt the view under the finger.
    if (pressed)
        QTest::mouseRelease(pressed, Qt::LeftButton, {}, centre);
}

void ScenesScreenFixture::typeInto(QWidget* field, const QString& text)
{
    ASSERT_TRUE(field);
    QLineEdit* edit = qobject_cast<QLineEdit*>(field);
    if (!edit)
        edit = field->findChild<QLineEdit*>();
    ASSERT_TRUE(edit);
    edit->setFocus();
    // Clears the old text by key, as a user would, and then types character by character: the
    // field sees "-", "-3", "-30" and "-300" on the way to -300.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

void ScenesScreenFixture::settle(int ms)
{
    waitOwnTime(std::chrono::milliseconds(ms));
}

QStringList ScenesScreenFixture::writesSince(qsizetype mark, const QString& prefix) const
{
    QStringList writes;
    const auto& requests = controller->requests();
    for (qsizetype index = mark; index < requests.size(); ++index) {
        if (requests[index].method != "GET" && requests[index].path.startsWith(prefix))
            writes.append(QString::fromLatin1(requests[index].method) + u' ' + requests[index].path);
    }
    return writes;
}

QJsonDocument ScenesScreenFixture::lastBody(
    qsizetype mark, const QByteArray& method, const QString& path) const
{
    const auto& requests = controller->requests();
    // Goes backwards so the latest match wins. With no match the document is null, and looking up
    // a key in it gives an undefined value.
    for (qsizetype index = requests.size() - 1; index >= mark; --index) {
        if (requests[index].method == method && requests[index].path == path)
            return QJsonDocument::fromJson(requests[index].body);
    }
    return {};
}

QString ScenesScreenFixture::visibleText(const QString& objectName) const
{
    const auto* label = find<ui::OmLabel>(objectName);
    return label ? label->text() : QStringLiteral("<none>");
}

QString ScenesScreenFixture::snackBarText(const QString& part) const
{
    QWidget* bar = ui::OmOverlayLayer::of(&root())->messenger()->current();
    auto* label = bar ? bar->findChild<ui::OmLabel*>(part) : nullptr;
    return label ? label->text() : QString();
}

QStringList ScenesScreenFixture::snackBarsTakenIn()
{
    return SnackBarLog::of(root()).entries();
}

} // namespace test
