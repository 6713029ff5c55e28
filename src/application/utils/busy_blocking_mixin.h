#pragma once

namespace app {

// For state holders that change data: while their own state is an update in progress, mutating commands
// are ignored. What counts as "in progress" is told by an isUpdateInProgress(state) function found next to
// the state type.
template <typename Holder> class BusyBlockingMixin : public Holder
{
public:
    using Holder::Holder;

    bool isCurrentlyBusy() const { return isUpdateInProgress(this->state()); }
};

} // namespace app
