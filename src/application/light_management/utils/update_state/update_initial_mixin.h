#pragma once

namespace app {

// The fields of "nothing has happened yet": none. Other state unions mix it in to count as initial.
class UpdateInitialMixin
{
};

} // namespace app
