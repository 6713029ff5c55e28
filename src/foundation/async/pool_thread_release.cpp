#include "foundation/async/pool_thread_release.h"

#include <QThread>
#include <QThreadPool>

namespace foundation {

PoolThreadRelease::PoolThreadRelease()
    : m_released(QThreadPool::globalInstance()->contains(QThread::currentThread()))
{
    if (m_released)
        QThreadPool::globalInstance()->releaseThread();
}

PoolThreadRelease::~PoolThreadRelease()
{
    if (m_released)
        QThreadPool::globalInstance()->reserveThread();
}

} // namespace foundation
