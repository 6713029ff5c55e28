#pragma once

#include "domain/light_management/building_structure/building_structures/structure_type.h"
#include "domain/light_management/entity/i_entity.h"

#include <vector>

namespace domain {

// A node of the building structure: a building, floor, room or device position.
class IStructureEntity : public IEntity
{
public:
    virtual StructureType type() const = 0;
    // The direct children; they live as long as this node.
    virtual std::vector<const IStructureEntity*> children() const = 0;
};

// Pointers to the nodes of a container, in its order, as children() hands them out.
template <typename Nodes> std::vector<const IStructureEntity*> nodePointers(const Nodes& nodes)
{
    std::vector<const IStructureEntity*> pointers;
    for (const auto& node : nodes)
        pointers.push_back(&node);
    return pointers;
}

} // namespace domain
