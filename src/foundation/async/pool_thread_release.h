#pragma once

namespace foundation {

// While it lives, a thread of the global pool that waits for work it queued on that same pool gives its
// place to that work. Parallel work started from within parallel work (the whole configuration's clients,
// each reading its parts side by side) would otherwise wait for threads that are all waiting too: on a
// machine with one or two cores the pool has no more. Outside the pool it does nothing.
class PoolThreadRelease
{
public:
    PoolThreadRelease();
    ~PoolThreadRelease();
    PoolThreadRelease(const PoolThreadRelease&) = delete;
    PoolThreadRelease& operator=(const PoolThreadRelease&) = delete;

private:
    bool m_released = false;
};

} // namespace foundation
