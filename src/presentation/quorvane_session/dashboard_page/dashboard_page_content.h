#pragma once

#include "foundation/streams/stream_subscription.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace foundation {
class ServiceLocator;
}

namespace ui {

class DeviceSection;

// The dashboard's body: the device counts, the groups and the scenes; or, while the structure filter shows
// a floor plan of a selected structure, that plan with the scenes below it. A switch or a scene call that
// failed is told in a snack bar.
class DashboardPageContent : public QWidget
{
    Q_OBJECT

public:
    // `parent` must stand below the widgets that provide the session's and the page's holders.
    DashboardPageContent(foundation::ServiceLocator& registry, QWidget* parent);

    void pageFocusGained();
    void pageFocusLost();

private:
    void follow(bool canDrawFloorPlan);
    void replaceForm(QWidget* form);
    void retire(QWidget* form);
    QWidget* listSections();
    QWidget* listForm(QWidget* sections);
    QWidget* floorPlanForm();
    static QWidget* scrolling(QWidget* inner, const QString& name);
    void listenForFailures();

    foundation::ServiceLocator& m_registry;
    std::optional<bool> m_floorPlanShown;
    QWidget* m_form = nullptr;
    // The first part of a list form while its second waits for its turn.
    QPointer<QWidget> m_pendingList;
    QPointer<DeviceSection> m_devices;
    foundation::StreamSubscription m_filterStates;
    foundation::StreamSubscription m_groupWrites;
    foundation::StreamSubscription m_sceneCalls;
};

} // namespace ui
