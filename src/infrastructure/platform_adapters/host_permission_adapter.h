#pragma once

#include "domain/platform/permission_rationale_adapter.h"
#include "foundation/streams/stream_controller.h"

namespace infra {

class HostPermissionAdapter : public domain::PermissionRationaleAdapter
{
public:
    foundation::Stream<domain::PermissionRationale> rationales() const override;
    // Publishes the permission's rationale; a permission without one publishes nothing.
    void showRequest(domain::Permission permission) override;
    void dispose() override;

private:
    foundation::StreamController<domain::PermissionRationale> m_rationales;
};

} // namespace infra
