#pragma once

#include "presentation/utils/routes/page_focus.h"

#include <QWidget>

namespace foundation {
class ServiceLocator;
}

namespace ui {

class DashboardPageView;

// The first page of a session. Its state holders are made when something below first reads them, so the
// firmware check, the migration check and the backup exist only where the gates of an administrator ask.
class DashboardPage : public QWidget, public PageFocus
{
    Q_OBJECT

public:
    explicit DashboardPage(foundation::ServiceLocator& registry, QWidget* parent = nullptr);

    void pageFocusGained() override;
    void pageFocusLost() override;

private:
    DashboardPageView* m_view;
};

} // namespace ui
