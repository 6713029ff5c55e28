#pragma once

#include <QHashFunctions>
#include <QString>

namespace domain {

// What a schedule entry does when it fires; the one kind there is applies a single scene.
class ScheduleOutput
{
public:
    static ScheduleOutput singleScene(QString id, QString name);

    // The scene id.
    const QString& id() const { return m_id; }
    // The scene's name as the controller reports it.
    const QString& name() const { return m_name; }

    QString toString() const;

    friend bool operator==(const ScheduleOutput&, const ScheduleOutput&) = default;
    friend size_t qHash(const ScheduleOutput& output, size_t seed = 0)
    {
        return qHashMulti(seed, output.m_id, output.m_name);
    }

private:
    ScheduleOutput(QString id, QString name);

    QString m_id;
    QString m_name;
};

} // namespace domain
