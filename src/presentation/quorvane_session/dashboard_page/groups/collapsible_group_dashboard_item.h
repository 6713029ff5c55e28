#pragma once

#include "domain/light_management/group/group.h"
#include "presentation/utils/styles/app_icons.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace ui {

class OmLabel;
class OmToggleSwitch;

// The group section's frame: expanded, its caption and the groups; collapsed, the counted caption, how many
// of its groups are on and a switch for all of them.
class CollapsibleGroupDashboardItem : public QWidget
{
    Q_OBJECT

public:
    struct Callbacks
    {
        // The all-groups switch was flipped.
        std::function<void(bool on)> onSwitchAll;
        // The frame was collapsed.
        std::function<void()> onCollapsed;
    };

    CollapsibleGroupDashboardItem(AppIcons icon, Callbacks callbacks, QWidget* parent = nullptr);

    // The titles and the groups the header counts.
    void setGroups(const QString& countedTitle, const QString& title, QList<domain::Group> groups);
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

private:
    void showHeader();

    AppIcons m_icon;
    Callbacks m_callbacks;
    QString m_countedTitle;
    QString m_title;
    QList<domain::Group> m_groups;
    bool m_expanded = true;
    QWidget* m_headerBox;
    QWidget* m_header = nullptr;
    QWidget* m_contentBox;
    QWidget* m_content = nullptr;
};

} // namespace ui
