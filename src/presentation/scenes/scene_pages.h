#pragma once

namespace ui {

class AppRouter;

// The pages of the scenes tab, one builder per route.
void registerScenePages(AppRouter& router);

} // namespace ui
