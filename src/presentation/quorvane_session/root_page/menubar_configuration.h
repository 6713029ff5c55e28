#pragma once

#include <QList>
#include <QString>

namespace ui {

// The pages of the session's tab router, in tab order (the index is the tab's).
enum class MenubarPageId { dashboard, structure, devices, inputs, scenes, more };

enum class MenubarOrientation { left, bottom };

// Which users an entry of the menu bar suits.
enum class MenubarUserType { all, adminOnly, controllerOnly };

// The entries of the menu bar.
class MenubarConfiguration
{
public:
    static int indexOf(MenubarPageId page) { return static_cast<int>(page); }
    static MenubarPageId pageAt(int index) { return static_cast<MenubarPageId>(index); }
    // The page ids of the entries that suit the user, in entry order; the more page has no entry.
    static QList<MenubarPageId> getSuitablePages(bool isAdmin);
};

} // namespace ui
