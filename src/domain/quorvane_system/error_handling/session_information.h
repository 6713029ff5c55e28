#pragma once

namespace domain {

// Per session-health state holder: whether the user dismissed the hint that another client changed the
// controller's configuration. While set, such warnings are not shown again.
class SessionInformation
{
public:
    bool foreignConfigurationDismissed() const { return m_foreignConfigurationDismissed; }
    void setForeignConfigurationDismissed(bool dismissed) { m_foreignConfigurationDismissed = dismissed; }

private:
    bool m_foreignConfigurationDismissed = false;
};

} // namespace domain
