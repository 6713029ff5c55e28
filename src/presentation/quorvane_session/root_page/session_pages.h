#pragma once

namespace foundation {
class ServiceLocator;
}

namespace ui {

class AppRouter;

// The pages of a logged-in session: the shell of the session root, the more page and, for every page of
// the tabs whose screen is not built, an empty page in the session's page frame, named after its route.
void registerSessionPages(AppRouter& router, foundation::ServiceLocator& registry);

} // namespace ui
