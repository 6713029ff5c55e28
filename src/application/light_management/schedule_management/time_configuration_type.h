#pragma once

#include <QString>

namespace app {

// Which time of the event editor a time or switch belongs to: the window's earliest or latest time, or the
// fixed time of an absolute-time entry. The order is the order of the editor's fields.
enum class TimeConfigurationType {
    notEarlierThen,
    notLaterThen,
    absTime,
};

QString toText(TimeConfigurationType type);

} // namespace app
