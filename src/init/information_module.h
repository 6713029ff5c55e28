#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The state holders of the features that need no controller: what's new, the quick guide, the legal
// notice's licence texts and data-security page; each registered as a factory.
void registerInformationStateHolders(foundation::ServiceLocator& registry);

} // namespace init
