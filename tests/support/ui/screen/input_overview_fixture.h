#pragma once

#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/input_overview_logical.h"
#include "presentation/utils/routes/page_route_info.h"
#include "support/controller/simulated_event_socket.h"
#include "support/ui/screen/screen_fixture.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <utility>

class QWidget;

namespace ui {
class RouterView;
}

namespace test {

// The inputs tab of a logged-in session over the demo controller, with the controller's event socket. The
// pages the overview opens are stand-ins that record the route they were pushed with.
class InputOverviewFixture : public ScreenFixture
{
protected:
    explicit InputOverviewFixture(double timeScale = 0.05);

    void SetUp() override;
    // Lets the subscriptions still on their way end before the registry goes: the event manager would
    // resume them on a registry that no longer exists.
    void TearDown() override;
    // Logs in and switches the session to the inputs tab, which shows its logical view.
    void openInputs();
    // Logs in and switches the session to the inputs tab, whichever view it shows.
    void openInputsTab();
    // Switches the logged-in session to the inputs tab.
    void showInputsTab();
    ui::InputOverviewLogical* logical() const;
    ui::RouterView* inputsRouter() const;
    QStringList inputsStack() const;
    // Taps the tab with that key.
    void showTab(const QString& key);
    void longPress(QWidget* widget) const;
    // Lets posted work, layouts and paints run.
    void settle(int ms = 100) const;

    // The requests received since `mark` (an index into the request log), as "METHOD path".
    QStringList requestsSince(qsizetype mark, const QString& pathPart = {}) const;
    qsizetype requestMark() const;
    // A frame of the controller's event socket for one input.
    void pushMotion(const QString& sensorId, bool detected);
    void pushButtonState(const QString& switchId, const QString& state);

    void storeInputState(const QString& path, const char* key, const ResourceStore::Json& value);

    std::unique_ptr<SimulatedEventSocket> events;
    // The routes pushed for the pages the overview opens, in order.
    QList<ui::PageRouteInfo> opened;
};

} // namespace test
