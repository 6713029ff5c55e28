#include "domain/quorvane_system/network_settings/wifi_hotspot_mode.h"
#include "foundation/async/fire_and_forget.h"
#include "infrastructure/rest_api/rest_caller/i_rest_caller.h"
#include "presentation/administration/dashboard_tab.h"
#include "presentation/quorvane_session/root_page/quorvane_session_root_page.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_radio_button.h"
#include "presentation/utils/om_widgets/om_tab.h"
#include "support/ui/screen/screen_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <functional>

namespace {

using namespace std::chrono_literals;

// Ways a session ends while a dialog or notice of it is open, each ending on the connection page, which must
// then take the user's clicks, keys and paint as if no dialog had ever been there. Input goes where the
// window sends it: to the innermost widget the window finds at the point, an overlay above the page included.
class SessionEndTest : public test::ScreenFixture
{
public:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // A blinking text cursor would make the window's pixels differ from a fresh rendering by chance.
        QApplication::setCursorFlashTime(0);
    }

    // A click where the centre of `widget` lies on the screen.
    void click(QWidget* widget)
    {
        ASSERT_TRUE(widget);
        const QPoint point = widget->mapTo(&root(), widget->rect().center());
        QWidget* target = root().childAt(point);
        ASSERT_TRUE(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&root(), point));
        QTest::qWait(30);
    }
    void click(const QString& key) { click(find(key)); }
    // Keys go to the widget that holds the keyboard, or to the window when none does.
    static QWidget* keyboard(QWidget& window)
    {
        QWidget* focused = QApplication::focusWidget();
        return focused ? focused : &window;
    }
    void type(const QString& text) { QTest::keyClicks(keyboard(root()), text); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(keyboard(root()), key, modifiers);
        QTest::qWait(30);
    }

    // A request of the application's own transport, as any screen sends it.
    void send(const QString& path)
    {
        foundation::fireAndForget(
            registry.get<infra::IRestCaller>()->request(infra::RequestType::get, path, {}));
    }
    void waitForDialog(const QString& key)
    {
        ASSERT_TRUE(waitUntil([this, key] { return find(key) != nullptr; }, 10s)) << key.toStdString();
        settled();
    }
    // The session's shell with the dashboard read, so that its loading overlay has gone.
    void logIn()
    {
        logInToSessionRoot();
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("DashboardPage")) != nullptr; }, 20s));
        settled();
    }
    // Transitions ended and everything pending painted.
    void settled()
    {
        QTest::qWait(400);
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
        QTest::qWait(50);
    }

    // What the window has painted is what it shows when drawn afresh: no part of it keeps a closed dialog or
    // its backdrop.
    void expectNothingStale(const char* where)
    {
        settled();
        const QImage painted
            = root().screen()->grabWindow(root().winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage fresh = root().grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(painted.size(), fresh.size()) << where;
        int differing = 0;
        for (int y = 0; y < fresh.height(); ++y) {
            for (int x = 0; x < fresh.width(); ++x)
                differing += painted.pixel(x, y) != fresh.pixel(x, y) ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << where;
    }

    // The connection page as the user meets it after the session: the keyboard on a widget of it or free, and
    // the manual form, reached by mouse and keyboard, sends the login to the controller.
    void expectTheConnectionPageWorks()
    {
        ASSERT_TRUE(waitUntil(
            [this] { return rootStack() == QStringList({ QStringLiteral("ConnectionRoute") }); }, 10s));
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("ConnectionPageTabs")) != nullptr; }));
        settled();
        EXPECT_FALSE(ui::OmOverlayLayer::of(&root())->topRoute());
        QWidget* focused = QApplication::focusWidget();
        QWidget* page = find(QStringLiteral("ConnectionPage"));
        // Without a found controller nothing of the page claims it; then none may keep it.
        EXPECT_TRUE(!focused || (focused->isVisible() && page->isAncestorOf(focused)))
            << (focused ? focused->objectName().toStdString() : "nothing");
        expectNothingStale("the connection page");

        click(find<ui::OmTabBar>(QStringLiteral("ConnectionPageTabs"))->tab(1));
        const qsizetype mark = requestMark();
        click(find<ui::OmTextInputField>(QStringLiteral("InsertCredentialsIpAddressInputField"))->lineEdit());
        // The address history that opens under the field is closed first, as a user types past it.
        press(Qt::Key_Escape);
        press(Qt::Key_A, Qt::ControlModifier);
        type(controllerIp());
        click(find<ui::OmTextInputField>(QStringLiteral("InsertCredentialsPasswordInputField"))->lineEdit());
        type(persona.password);
        press(Qt::Key_Return);
        EXPECT_TRUE(waitUntil([this, mark] { return !requestsSince(mark).isEmpty(); }))
            << "the typed login reached no controller";
    }

    // The network settings: the Wi-Fi joins a network whose key the password dialog takes; Save, then the
    // restart notice's button logs out.
    void saveWifiClientUntilTheRestart()
    {
        ui::RouterView& tab = test::dashboardTab(*sessionRoot());
        tab.push(ui::PageRouteInfo(ui::routes::networkSettings));
        ASSERT_TRUE(waitUntil([this] { return find(hotspotClient()) != nullptr; }, 10s));
        settled();
        click(hotspotClient());
        ASSERT_TRUE(waitUntil([this] { return !networkItems().isEmpty(); }, 10s));
        click(networkItem(QStringLiteral("Workshop")));
        waitForDialog(QStringLiteral("WifiPasswordDialogPasswordInputField"));
        type(QStringLiteral("workshop-key"));
        click(QStringLiteral("ConfirmButton"));
        expectNothingStale("the network settings after the password dialog");
        click(QStringLiteral("NetworkSettingsSaveButton"));
        waitForDialog(QStringLiteral("NetworkSettingsRestartDialog"));
        click(find(QStringLiteral("NetworkSettingsRestartDialog"))
                  ->findChild<QWidget*>(QStringLiteral("OmHintDialogCloseButton")));
    }
    static QString hotspotClient()
    {
        return QStringLiteral("HotspotMode_") + domain::toText(domain::WifiHotspotMode::client);
    }
    QWidget* networkItem(const QString& name) const
    {
        for (QWidget* item : networkItems()) {
            if (item->findChild<ui::OmLabel*>(QStringLiteral("NetworkListItemName"))->text() == name)
                return item;
        }
        return nullptr;
    }
    QList<QWidget*> networkItems() const
    {
        QList<QWidget*> items;
        for (auto* item : root().findChildren<QWidget*>(QStringLiteral("NetworkListItem"))) {
            if (item->isVisible())
                items.append(item);
        }
        return items;
    }
    // A login the controller no longer accepts opens the session's error dialog.
    void failARequest()
    {
        controller->injectStatus(401);
        send(QStringLiteral("rest/system"));
        waitForDialog(QStringLiteral("OmErrorDialog"));
    }

    // The ways to end the session, each with a dialog or notice open.
    void errorDialogLogout()
    {
        failARequest();
        click(QStringLiteral("ErrorDialogLogoutButton"));
    }
    void networkLossThenLogout()
    {
        connectivity->report({ infra::ConnectivityKind::none });
        waitForDialog(QStringLiteral("ErrorDialogLogoutButton"));
        click(QStringLiteral("ErrorDialogLogoutButton"));
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("ConnectionPage")) != nullptr; }, 10s));
        connectivity->report({ infra::ConnectivityKind::ethernet });
    }
    // Reload builds a new shell; the back key on its dashboard logs out.
    void reloadThenBack()
    {
        const QPointer<ui::QuorvaneSessionRootPage> first = sessionRoot();
        failARequest();
        click(QStringLiteral("ErrorDialogReloadButton"));
        ASSERT_TRUE(
            waitUntil([this, &first] { return !first && find(QStringLiteral("DashboardPage")); }, 20s));
        settled();
        expectNothingStale("the new session");
        press(Qt::Key_Left, Qt::AltModifier);
    }
};

struct Ending
{
    const char* name;
    void (SessionEndTest::*run)();
};

class SessionEndRows : public SessionEndTest, public ::testing::WithParamInterface<Ending>
{
};

TEST_P(SessionEndRows, theConnectionPageTakesClicksAndKeysAndShowsNoTraceOfTheDialog)
{
    logIn();
    (this->*GetParam().run)();
    expectTheConnectionPageWorks();
}

INSTANTIATE_TEST_SUITE_P(Endings, SessionEndRows,
    ::testing::Values(Ending { "restartNotice", &SessionEndTest::saveWifiClientUntilTheRestart },
        Ending { "errorDialogLogout", &SessionEndTest::errorDialogLogout },
        Ending { "networkLossThenLogout", &SessionEndTest::networkLossThenLogout },
        Ending { "reloadThenBack", &SessionEndTest::reloadThenBack }),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

} // namespace
