#pragma once

#include "application/quorvane_system/firmware_update/firmware_update_state.h"
#include "foundation/streams/stream_subscription.h"
#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"

#include <memory>

class QTimer;
class QVBoxLayout;

namespace app {
class FirmwareUpdateCubit;
class QuorvaneConnectionCubit;
} // namespace app

namespace ui {

// Offers the firmware update, runs it and shows how it goes. Every way out but "Skip" ends the session;
// "Skip" closes without a result.
class FirmwareUpdateDialog : public OmBaseDialog
{
    Q_OBJECT

public:
    FirmwareUpdateDialog(bool isMandatory, QString currentVersion, QString availableVersion,
        std::shared_ptr<app::FirmwareUpdateCubit> cubit,
        std::shared_ptr<app::QuorvaneConnectionCubit> connection, QWidget* parent = nullptr);

    double shownProgress() const { return m_steps * 0.03; }
    bool isProgressTimerRunning() const;

private:
    void render(const app::FirmwareUpdateState& state);
    void applySideEffects(const app::FirmwareUpdateState& state);
    void rebuild();
    void tick();
    void setHeader(const QString& title, const QString& subtitle);
    QWidget* versions();
    QWidget* progress();
    QWidget* rebooting();
    QWidget* finished(bool reboot);
    void leave();

    const bool m_isMandatory;
    const QString m_currentVersion;
    const QString m_availableVersion;
    std::shared_ptr<app::FirmwareUpdateCubit> m_cubit;
    std::shared_ptr<app::QuorvaneConnectionCubit> m_connection;
    app::FirmwareUpdateState m_state;
    // The shown progress in steps of 3 %, so that the percentage is exact.
    int m_steps = 0;
    double m_target = 0.1;
    bool m_stop = false;
    bool m_rebootOnFinish = false;
    QTimer* m_timer = nullptr;
    QVBoxLayout* m_column;
    QWidget* m_content = nullptr;
    foundation::StreamSubscription m_states;
};

} // namespace ui
