#pragma once

#include "application/quorvane_system/quorvane_discovery_state.h"
#include "foundation/streams/stream_subscription.h"

#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace app {
class QuorvaneDiscoveryCubit;
}

namespace ui {

class OmLabel;

// The controllers found on the network: how many, one row per controller (Enter or Space on the focused
// row, or a click, picks it), or the hint that none was found.
class QuorvaneServiceDiscovery : public QWidget
{
    Q_OBJECT

public:
    using Pick = std::function<void(const domain::QuorvaneAdvertisement&)>;

    QuorvaneServiceDiscovery(
        std::shared_ptr<app::QuorvaneDiscoveryCubit> discovery, Pick pick, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    int focusedRowIndex() const;
    void render(const app::QuorvaneDiscoveryState& state);
    void append(QWidget* widget);
    QWidget* row(const domain::QuorvaneAdvertisement& advertisement);

    Pick m_pick;
    OmLabel* m_status;
    QWidget* m_rows;
    QVBoxLayout* m_rowsLayout;
    QWidget* m_hint;
    foundation::StreamSubscription m_states;
};

} // namespace ui
