/*
 * Collects storing steps while a reader runs and replays them later, followed by the failure that
 * ended the reading, if any. A step that throws ends the storing at once, so the later steps do
 * not run and the reader's own failure goes unreported.
 */
#include "infrastructure/rest_api/cached_rest_api/cache_fill.h"

namespace infra {

CacheFill CacheFill::read(const Reader& reader)
{
    CacheFill fill;
    try {
        reader(fill);
    } catch (...) {
        fill.m_failure = std::current_exception();
    }
    return fill;
}

CacheFill CacheFill::joined(const QList<CacheFill>& parts)
{
    CacheFill fill;
    for (const CacheFill& part : parts) {
        fill.m_steps.append(part.m_steps);
        // Null when the part was read to its end, which lets the loop go on.
        fill.m_failure = part.m_failure;
        if (fill.m_failure)
            break;
    }
    return fill;
}

void CacheFill::store() const
{
    for (const Step& step : m_steps)
        step();
    if (m_failure)
        std::rethrow_exception(m_failure);
}

QCoro::Task<> CacheFill::storeInSlices(CacheFill fill, std::shared_ptr<foundation::TimeSlice> slice)
{
    for (const Step& step : fill.m_steps) {
        step();
        co_await slice->pause();
    }
    if (fill.m_failure)
        std::rethrow_exception(fill.m_failure);
}

} // namespace infra
