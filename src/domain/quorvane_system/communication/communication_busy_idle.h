#pragma once

namespace domain {

// Whether writes to the controller are under way (busy) or all have been answered (idle).
enum class CommunicationBusyIdle { busy, idle };

} // namespace domain
