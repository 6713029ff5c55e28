#pragma once

#include <QString>

namespace app {

// Where the opening of the quick guide in the external browser stands.
enum class QuickguideState {
    init,
    loading,
    success,
    failure,
};

// "QuickguideStateInit", "QuickguideStateLoading", and so on.
QString toText(QuickguideState state);

} // namespace app
