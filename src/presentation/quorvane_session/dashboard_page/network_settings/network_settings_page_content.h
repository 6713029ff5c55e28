#pragma once

#include "application/quorvane_system/network_settings/network_settings_state.h"
#include "foundation/streams/stream_subscription.h"

#include <QPointer>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <memory>

namespace app {
class NetworkSettingsCubit;
class QuorvaneConnectionCubit;
} // namespace app

namespace ui {

class EthernetSettings;
class OmButton;
class WifiSettings;

// The network settings page's frame, sections and dialogs over the session's network settings holder.
// Save asks for a network or its password first where the edit needs one; while the holder saves, one
// saving notice stands; when the save ends, a written save tells that the controller restarts and logs
// out, refused values show the invalid-configuration notice and leave the page without the edits, and any
// other failure keeps the edits and shows why.
class NetworkSettingsPageContent : public QWidget
{
    Q_OBJECT
public:
    NetworkSettingsPageContent(std::shared_ptr<app::NetworkSettingsCubit> cubit,
        std::shared_ptr<app::QuorvaneConnectionCubit> connection, QWidget* parent = nullptr);

    // Asks for the settings unless they are loaded or loading.
    void loadWhenMissing();

private:
    QWidget* appBar();
    void render(const app::NetworkSettingsState& state);
    void followSaving(const app::NetworkSettingsState& state);
    void saveEnded(const app::NetworkSettingsState& state);
    void back();
    void leave();
    static QCoro::Task<> saveConfiguration(
        QPointer<NetworkSettingsPageContent> page, app::NetworkSettingsState state);
    static QCoro::Task<> showSavingDialog(QPointer<NetworkSettingsPageContent> page);
    static QCoro::Task<> showRestartDialog(QPointer<NetworkSettingsPageContent> page);
    static QCoro::Task<> showInvalidConfigurationDialog(QPointer<NetworkSettingsPageContent> page);
    static QCoro::Task<> showSaveReminder(
        QPointer<NetworkSettingsPageContent> page, app::NetworkSettingsState state);

    std::shared_ptr<app::NetworkSettingsCubit> m_cubit;
    std::shared_ptr<app::QuorvaneConnectionCubit> m_connection;
    OmButton* m_save = nullptr;
    WifiSettings* m_wifi = nullptr;
    EthernetSettings* m_ethernet = nullptr;
    // The page's saving notice is open.
    bool m_savingDialog = false;
    QPointer<QWidget> m_savingNotice;
    bool m_wasLoading = false;
    foundation::StreamSubscription m_states;
};

} // namespace ui
