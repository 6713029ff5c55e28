#pragma once

#include "presentation/utils/routes/page_focus.h"

#include <QWidget>

#include <memory>

namespace app {
class IdentifyDevicesCubit;
}

namespace foundation {
class ServiceLocator;
}

namespace ui {

class InputOverviewBase;

// The first page of the inputs tab. It provides its own input and group selections and live input events,
// and lends its views the session's identify holder, whose identifications it stops when it goes. The views
// follow the page's first frame.
class InputOverviewPage : public QWidget, public PageFocus
{
    Q_OBJECT

public:
    explicit InputOverviewPage(foundation::ServiceLocator& registry, QWidget* parent = nullptr);
    ~InputOverviewPage() override;

    void pageFocusGained() override;
    void pageFocusLost() override;

    InputOverviewBase* base() const { return m_base; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The views read the session's holders, so they are built once the page stands in the session: after
    // its first show.
    void build();

    std::shared_ptr<app::IdentifyDevicesCubit> m_identify;
    InputOverviewBase* m_base = nullptr;
    bool m_focused = false;
    bool m_buildScheduled = false;
};

} // namespace ui
