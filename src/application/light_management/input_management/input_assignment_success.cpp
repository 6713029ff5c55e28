/*
 * Builds, prints, compares and hashes the state of a device whose inputs are loaded. The
 * constructor derives the updated data from the groups and keeps it beside the fields, and the
 * other methods only read the two.
 */
#include "application/light_management/input_management/input_assignment_success.h"

#include "domain/value_hash.h"
#include "foundation/text/text_form.h"

namespace app {

// m_updatedData is declared before m_fields and so is initialised first: it reads the groups
// before the move takes them out of the parameter.
InputAssignmentSuccess::InputAssignmentSuccess(Fields fields)
    : m_updatedData(fields.groups)
    , m_fields(std::move(fields))
{
}

std::shared_ptr<const InputAssignmentSuccess> InputAssignmentSuccess::emptyDevice()
{
    return std::make_shared<const InputAssignmentSuccess>(Fields {});
}

QString InputAssignmentSuccess::toString() const
{
    return foundation::TextForm(QStringLiteral("InputAssignmentSuccess"))
        .field(QStringLiteral("updatedData"), m_updatedData)
        .field(QStringLiteral("devices"), m_fields.devices)
        .field(QStringLiteral("selectedDevice"), m_fields.selectedDevice)
        .field(QStringLiteral("groups"), m_fields.groups)
        .field(QStringLiteral("scenes"), m_fields.scenes)
        .field(QStringLiteral("switchFunction"), m_fields.switchFunction)
        .field(QStringLiteral("possibleGroups"), m_fields.possibleGroups)
        .toString();
}

bool InputAssignmentSuccess::sameFields(const UpdateState<domain::Group>& other) const
{
    // The cast is unchecked, so the caller must already know that the other state has this type.
    const auto& success = static_cast<const InputAssignmentSuccess&>(other);
    return m_updatedData == success.m_updatedData && m_fields == success.m_fields;
}

size_t InputAssignmentSuccess::fieldHash(size_t seed) const
{
    // Only the group set is hashed, regardless of order. States that differ just in devices or
    // scenes share a hash and are told apart by sameFields.
    return domain::qHashUnordered(m_updatedData, seed);
}

} // namespace app
