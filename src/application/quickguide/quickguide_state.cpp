#include "application/quickguide/quickguide_state.h"

#include <array>

namespace app {

QString toText(QuickguideState state)
{
    static constexpr std::array<QStringView, 4> names { u"QuickguideStateInit", u"QuickguideStateLoading",
        u"QuickguideStateSuccess", u"QuickguideStateFailure" };
    return names.at(static_cast<std::size_t>(state)).toString();
}

} // namespace app
