#include "presentation/utils/extensions/dali_line_extensions.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"

namespace ui {

QString DaliLineExtensions::daliLaneToString(domain::DaliLane lane)
{
    const auto& texts = ContextExtensions::l10n();
    const QString line = lane == domain::DaliLane::lane2 ? texts.device_interface_management_dali_lane_2()
                                                         : texts.device_interface_management_dali_lane_1();
    return line + QStringLiteral(" (") + texts.simple_text_constant_dali() + QLatin1Char(')');
}

} // namespace ui
