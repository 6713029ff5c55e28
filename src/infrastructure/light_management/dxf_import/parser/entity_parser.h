#pragma once

#include "infrastructure/light_management/dxf_import/parser/ac_db_entity.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_value_pool.h"

#include <string>
#include <string_view>
#include <vector>

namespace infra {

// Cuts the ENTITIES section into entities as its pairs stream by and builds one record per entity, in file
// order, so that the pairs of the bulk of a plan are never stored. Only the texts a record keeps go into the
// plan's value pool. An entity is the run of pairs from its start pair up to the next start pair.
class EntityParser
{
public:
    // A pair with group code 0 whose value has no lower-case letter starts an entity.
    static bool isEntityStart(int code, std::string_view value);

    // Reserves room for as many records as a plan of this size can hold, so that the list never moves while
    // it grows; the pages that no record reaches are never touched and cost no memory.
    void expectBytes(std::size_t bytes);
    // A new ENTITIES section begins: the records of an earlier one are dropped.
    void restart();
    // The next pair of the section after its opening and name pairs; only the group codes that a record
    // reads need to be handed on.
    void read(int code, std::string_view value, DxfValuePool& pool);
    // The records of the section. The run still open at its end, which starts at the closing pair, is
    // dropped.
    AcDbEntities takeEntities() &&;

private:
    void finish(DxfValuePool& pool);
    void addVertex(DxfPoint2D vertex);
    void readFirst(int code, std::string_view value, DxfValuePool& pool);

    AcDbEntities m_entities;
    bool m_open = false; // a run has begun
    AcDbEntity m_entity; // the record of the open run
    // The group codes whose first pair the open run has had: 1, 2, 5, 8, 10, 20, 30 and 330, in this order.
    std::uint8_t m_seen = 0;
    double m_vertexX = 0; // each 20 of a polyline closes a vertex with the latest 10 (0 before the first)
    std::string m_value; // the first value of code 1, kept until the tag tells whether the record needs it
};

} // namespace infra
