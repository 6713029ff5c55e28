/*
 * Chooses the menu entries for a user by passing a fixed table of pages and user types through one
 * filter: an administrator gets five pages, anyone else the dashboard alone.
 */
#include "presentation/quorvane_session/root_page/menubar_configuration.h"

#include <utility>

namespace ui {
namespace {

bool suitsUser(MenubarUserType type, bool isAdmin)
{
    switch (type) {
    case MenubarUserType::all:
        return true;
    case MenubarUserType::adminOnly:
        return isAdmin;
    case MenubarUserType::controllerOnly:
        return !isAdmin;
    }
    // Reached only by a value outside the enumeration, which then suits nobody.
    return false;
}

} // namespace

QList<MenubarPageId> MenubarConfiguration::getSuitablePages(bool isAdmin)
{
    static const std::pair<MenubarPageId, MenubarUserType> entries[] = {
        { MenubarPageId::dashboard, MenubarUserType::all },
        { MenubarPageId::structure, MenubarUserType::adminOnly },
        { MenubarPageId::devices, MenubarUserType::adminOnly },
        { MenubarPageId::inputs, MenubarUserType::adminOnly },
        { MenubarPageId::scenes, MenubarUserType::adminOnly },
    };
    QList<MenubarPageId> pages;
    // Keeps the table's order, whichever entries drop out.
    for (const auto& [page, users] : entries) {
        if (suitsUser(users, isAdmin))
            pages.append(page);
    }
    return pages;
}

} // namespace ui
