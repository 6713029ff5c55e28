#pragma once

#include "presentation/quorvane_session/root_page/menubar_configuration.h"

#include <QList>
#include <QWidget>

namespace ui {

class MenubarTile;
class OmAppIcon;
class StatusIndicator;
class TabsRouterView;

// The navigation bar of a logged-in session in one of three forms: a rail at the left edge, a bar along the
// bottom or the phone bar. It switches the session's tab router, follows it when a tab changes otherwise,
// shows an administrator's entries or only the overview, marks the devices tile with a badge when lights
// fail or a gateway update is available, and carries the status indicator (not on phones).
class Menubar : public QWidget
{
    Q_OBJECT
public:
    Menubar(TabsRouterView& tabs, bool isAdmin, QWidget* parent = nullptr);

    // Reads the holders it watches; the bar must stand below the session root.
    void watch();
    void setForm(MenubarOrientation orientation, bool isPhone);
    void setAdmin(bool isAdmin);

    MenubarPageId currentPage() const { return m_currentPage; }
    QList<MenubarTile*> visibleTiles() const;
    MenubarTile* selectedTile() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void select(MenubarPageId page);
    void markSelected();
    void follow(int index);
    void updateBadge();
    void relayout();
    void placeBottom(const QList<MenubarTile*>& tiles);
    void placeLeft(const QList<MenubarTile*>& tiles);
    void placePhone(const QList<MenubarTile*>& tiles);

    TabsRouterView& m_tabs;
    bool m_isAdmin;
    MenubarOrientation m_orientation = MenubarOrientation::bottom;
    bool m_isPhone = false;
    MenubarPageId m_currentPage = MenubarPageId::dashboard;
    int m_badgeNumber = -1;
    bool m_updateAvailable = false;
    QList<MenubarTile*> m_tiles;
    OmAppIcon* m_logo;
    StatusIndicator* m_indicator;
};

} // namespace ui
