#pragma once

#include "domain/light_management/group/group.h"
#include "foundation/streams/stream_subscription.h"

#include <QWidget>

namespace ui {

class CollapsibleGroupDashboardItem;
class GroupList;

// The dashboard's groups as the structure filter lets them through, each with a switch, in a frame that
// collapses to a count of the groups that are on and a switch for all of them.
class GroupSection : public QWidget
{
    Q_OBJECT

public:
    // `parent` must stand below the widgets that provide the session's and the page's holders.
    explicit GroupSection(QWidget* parent);

    GroupList* groupList() const { return m_list; }

private:
    void render();
    void switchAll(bool on);

    CollapsibleGroupDashboardItem* m_frame;
    GroupList* m_list;
    QWidget* m_noGroups;
    QWidget* m_noFilteredGroups;
    QList<domain::Group> m_groups;
    foundation::StreamSubscription m_groupStates;
    foundation::StreamSubscription m_filterStates;
    foundation::StreamSubscription m_brightnessStates;
};

} // namespace ui
