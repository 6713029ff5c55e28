/*
 * Carries the scene that a schedule entry applies, as an id and a name. The constructor is
 * private, so an output is made from its parts through singleScene, which moves both strings in.
 */
#include "domain/light_management/schedule/schedule_output.h"

#include "foundation/text/text_form.h"

namespace domain {

ScheduleOutput::ScheduleOutput(QString id, QString name)
    : m_id(std::move(id))
    , m_name(std::move(name))
{
}

ScheduleOutput ScheduleOutput::singleScene(QString id, QString name)
{
    return ScheduleOutput(std::move(id), std::move(name));
}

QString ScheduleOutput::toString() const
{
    return foundation::TextForm(QStringLiteral("ScheduleOutput.singleScene"))
        .field(QStringLiteral("id"), m_id)
        .field(QStringLiteral("name"), m_name)
        .toString();
}

} // namespace domain
