#pragma once

#include "foundation/streams/stream_subscription.h"

#include <QMarginsF>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace domain {
class Group;
class SessionError;
} // namespace domain

namespace app {
template <typename T> class UpdateState;
class ConnectedQuorvaneInfoCubit;
class ConnectedQuorvaneInfoState;
class InputAssignmentCubit;
class QuorvaneConnectionCubit;
class SessionHealthCubit;
class SessionHealthState;
class WifiConnectionState;
} // namespace app

namespace ui {

class OmAppBar;
class OmConnectionErrorDialogs;
class OmFloatingActionButton;

// The frame of every page of a logged-in session: app bar, content with the page padding and floating
// action button; and where session problems reach the user. A change of the network connectivity opens
// the network error dialog, a critical session error the error dialog with logout and reload, a change
// made by someone else the error snack bar with reload; a request for the controller's information and the
// end of a push-button's plug-and-play function each show an information snack bar. What the frame handles
// is handled again whenever an enclosing state changes; the shared record of shown snack bars and the
// session's dialog service keep one bar of each kind and one dialog on screen.
class OmPageContainer : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        OmAppBar* appBar = nullptr;
        QWidget* body = nullptr;
        // The objectName of the frame, when the page has one.
        QString scaffoldKey;
        // Kept for platforms with an on-screen keyboard; the desktop has none.
        bool resizeToAvoidBottomInset = true;
        OmFloatingActionButton* floatingActionButton = nullptr;
        // No error dialog and no error snack bar on this page.
        bool ignoreCommunicationError = false;
        std::optional<QMarginsF> padding;
    };

    explicit OmPageContainer(Options options, QWidget* parent = nullptr);
    ~OmPageContainer() override;

    void setIgnoreCommunicationError(bool ignore) { m_options.ignoreCommunicationError = ignore; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void listen();
    void placeFloatingActionButton();

    void handleNetwork(const app::WifiConnectionState& state);
    void handleHealth(const app::SessionHealthState& state);
    void handleInfo(const app::ConnectedQuorvaneInfoState& state);
    void handlePlugAndPlay(const std::shared_ptr<const app::UpdateState<domain::Group>>& state);

    void showErrorDialog(const domain::SessionError& error, bool reloadAvailable);
    void openErrorDialog(const domain::SessionError& error, bool reloadAvailable);
    void showErrorSnackBar(const domain::SessionError& error);
    void openErrorSnackBar(const domain::SessionError& error);
    // Logout or reload from a dialog or the error snack bar: every snack bar goes first.
    static void leaveSession(
        QPointer<QWidget> window, std::shared_ptr<app::QuorvaneConnectionCubit> connection, bool reload);

    Options m_options;
    QWidget* m_content;
    bool m_listening = false;
    std::shared_ptr<app::QuorvaneConnectionCubit> m_connection;
    std::shared_ptr<app::SessionHealthCubit> m_health;
    std::shared_ptr<app::ConnectedQuorvaneInfoCubit> m_info;
    std::shared_ptr<app::InputAssignmentCubit> m_inputAssignment;
    std::shared_ptr<OmConnectionErrorDialogs> m_errorDialogs;
    foundation::StreamSubscription m_network;
    foundation::StreamSubscription m_healthStates;
    foundation::StreamSubscription m_infoStates;
    foundation::StreamSubscription m_inputStates;
};

} // namespace ui
