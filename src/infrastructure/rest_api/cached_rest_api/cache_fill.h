#pragma once

#include "foundation/async/time_slice.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <exception>
#include <functional>
#include <memory>

namespace infra {

// What a caching client read from the whole configuration, kept apart from its caches so that the reading
// can run in a worker: the steps that store it, in order, and what ended the reading early. Storing runs
// the steps on the caches' thread and then reports that failure, so a fill keeps what it read before a
// missing or malformed entry.
class CacheFill
{
public:
    using Step = std::function<void()>;
    using Reader = std::function<void(CacheFill&)>;

    // Runs `reader`, which adds the steps as it reads; what it throws ends the reading there.
    static CacheFill read(const Reader& reader);

    // The parts' steps in order, as if one reader had read them one after the other: the first part whose
    // reading ended early ends the joined fill, and the parts after it are left out.
    static CacheFill joined(const QList<CacheFill>& parts);

    void then(Step step) { m_steps.append(std::move(step)); }
    // Runs the steps in order, then rethrows what ended the reading.
    void store() const;
    // As store(), with a pause for the event loop whenever `slice` is used up: a large installation's fill
    // has thousands of steps. Fills stored one after another share the slice.
    static QCoro::Task<> storeInSlices(CacheFill fill, std::shared_ptr<foundation::TimeSlice> slice);

private:
    QList<Step> m_steps;
    std::exception_ptr m_failure;
};

} // namespace infra
