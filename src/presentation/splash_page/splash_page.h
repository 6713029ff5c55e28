#pragma once

#include "foundation/streams/stream_subscription.h"
#include "presentation/utils/routes/page_focus.h"

#include <QTimer>
#include <QWidget>

#include <optional>

namespace ui {

// The first page: starts the watching of the network connectivity and hands over to the connection page
// as soon as the connectivity is known, at the latest after 500 ms. Nothing talks to a controller here.
class SplashPage : public QWidget, public PageFocus
{
    Q_OBJECT

public:
    explicit SplashPage(QWidget* parent = nullptr);
    ~SplashPage() override;

    void pageFocusGained() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void start();
    void leave();

    QTimer m_timer;
    std::optional<foundation::StreamSubscription> m_connectivity;
    bool m_started = false;
    bool m_left = false;
};

} // namespace ui
