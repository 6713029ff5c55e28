#pragma once

#include "foundation/containers/ordered_set.h"

#include <QList>
#include <QMultiHash>
#include <QString>

#include <algorithm>
#include <vector>

namespace infra {

// Where each record of a list from a client's cache sits, by id. Kept while the cache hands out the same list
// (copies share it until it is read anew), so that picking the records of a few ids does not walk the
// thousands of records of a large installation each time.
template <typename Record> class RecordPositions
{
public:
    // The records of `list` whose id is in `ids`, in the order of the list.
    QList<Record> pick(const QList<Record>& list, const foundation::OrderedSet<QString>& ids)
    {
        if (!m_list.isSharedWith(list))
            index(list);
        std::vector<qsizetype> positions;
        for (const QString& id : ids) {
            for (auto at = m_positions.constFind(id); at != m_positions.cend() && at.key() == id; ++at)
                positions.push_back(at.value());
        }
        std::ranges::sort(positions);
        QList<Record> picked;
        picked.reserve(qsizetype(positions.size()));
        for (const qsizetype position : positions)
            picked.append(list.at(position));
        return picked;
    }

private:
    void index(const QList<Record>& list)
    {
        m_list = list;
        m_positions.clear();
        m_positions.reserve(list.size());
        for (qsizetype position = 0; position < list.size(); ++position)
            m_positions.insert(list.at(position).id, position);
    }

    QList<Record> m_list;
    QMultiHash<QString, qsizetype> m_positions;
};

} // namespace infra
