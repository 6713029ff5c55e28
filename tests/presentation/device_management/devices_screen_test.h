#pragma once

#include "presentation/quorvane_session/device_management/widgets/wrapped_tiles.h"
#include "presentation/utils/om_widgets/om_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_snack_bar_messenger.h"
#include "support/controller/demo_installation.h"
#include "support/controller/transport_fixture.h"
#include "support/ui/press_and_hold.h"
#include "support/ui/screen/screen_fixture.h"
#include "support/ui/screen/snack_bar_log.h"
#include "support/wait_until.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <utility>

namespace test {

// A logged-in session on the devices tab of the demo installation, and what the user does there.
class DevicesScreenTest : public ScreenFixture
{
protected:
    // The demo installation as `who` presents it, on a controller of its own.
    void presentAs(const Persona& who)
    {
        persona = who;
        controller = std::make_unique<SimulatedController>(
            TransportFixture::nextProcessLoopbackAddress(), TestCertificate::primary(), 8443);
        installDemoInstallation(*controller, persona);
    }
    // Logs in and opens the devices tab; returns once its first page shows.
    void openDevicesTab()
    {
        logInToSessionRoot();
        tap(find(QStringLiteral("DevicesPageIcon")));
        ASSERT_TRUE(waitUntil([this] {
            return find(QStringLiteral("DeviceInterfaceDetails"))
                || find(QStringLiteral("DeviceInterfaceOverview"));
        }));
    }

    // A click at the middle of `widget`, given to what lies there, as a user's click is.
    static void tap(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        const auto [target, point] = under(widget);
        QTest::mouseClick(target, Qt::LeftButton, {}, point);
    }
    void tapButton(const QString& name) const { tap(find<ui::OmButton>(name)); }
    // A tap on the widget of that name once it shows: on a busy machine a page may still be reading.
    void tapWhenShown(const QString& name)
    {
        ASSERT_TRUE(waitUntil([&] { return find(name) != nullptr; })) << name.toStdString();
        tap(find(name));
    }
    QString labelText(const QString& name) const
    {
        auto* label = find<ui::OmLabel>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    bool isPressable(const QString& name) const
    {
        auto* button = find<ui::OmButton>(name);
        return button && button->isPressable();
    }
    // "METHOD path body" of the requests since `mark` whose line starts with `prefix`.
    QStringList requestsLike(qsizetype mark, const QString& prefix) const
    {
        return requestsSince(mark).filter(
            QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(prefix)));
    }
    ui::OmOverlayLayer* layer() const { return ui::OmOverlayLayer::of(&root()); }
    QWidget* topPanel() const { return layer()->topRoute() ? layer()->topRoute()->panel() : nullptr; }
    // "title: message" of every snack bar the window took in since the first call, also of one that came
    // and went before the test looked (a bar stays for a few scaled seconds of wall time).
    QStringList snackBarsTakenIn() const { return SnackBarLog::of(root()).entries(); }
    // Lets overlay transitions end.
    static void settle(int ms = 400) { waitOwnTime(std::chrono::milliseconds(ms)); }
    // A press held past the platform's press-and-hold time.
    static void longPress(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        const auto [target, point] = under(widget);
        const QPointer<QWidget> pressed(target);
        QTest::mousePress(target, Qt::LeftButton, {}, point);
        test::waitPastPressAndHold();
        // A tile that shows its new selection is a new tile: the old one is gone by the release.
        if (pressed)
            QTest::mouseRelease(pressed, Qt::LeftButton, {}, point);
    }
    // The innermost widget at the middle of `widget`, and that point in its own coordinates.
    static std::pair<QWidget*, QPoint> under(QWidget* widget)
    {
        const QPoint middle = widget->rect().center();
        QWidget* inner = widget->childAt(middle);
        return inner ? std::pair { inner, inner->mapFrom(widget, middle) } : std::pair { widget, middle };
    }
    // The object names of the tiles a tile row shows, in order.
    QStringList tileNames(const QString& row) const
    {
        QStringList names;
        if (auto* tiles = find<ui::WrappedTiles>(row)) {
            for (const QWidget* tile : tiles->tiles())
                names.append(tile->objectName());
        }
        return names;
    }
};

} // namespace test
