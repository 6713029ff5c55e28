#pragma once

#include <QStringList>

namespace foundation {
class ServiceLocator;
}

namespace init {

// Called first thing by main: when another instance runs, the links among `arguments` go to it and the
// result is true (this process should end); otherwise this process becomes the one that receives links.
bool handOverToRunningInstance(const QStringList& arguments);

// The root-scope registrations of discovery, connectivity, permissions, files, links, the browser and
// the changelog and licence texts.
void registerPlatformAdapters(foundation::ServiceLocator& registry);

} // namespace init
