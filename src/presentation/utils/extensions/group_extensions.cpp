#include "presentation/utils/extensions/group_extensions.h"

#include "domain/light_management/group/group.h"
#include "domain/light_management/group/group_color.h"
#include "presentation/utils/styles/om_group_colors.h"

namespace ui {

QColor GroupExtensions::paletteColor(const domain::Group& group)
{
    return OmGroupColors::paletteColor(group.id(), domain::argbOfGroupColor(group.color()));
}

} // namespace ui
