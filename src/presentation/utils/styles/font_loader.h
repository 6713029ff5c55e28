#pragma once

namespace ui {

// Loads the weights 400, 500 and 600 of "Inter" from the system's font package and makes it the
// application font. Returns false when the family is not available (the platform's font is used then).
bool loadInterFont();

} // namespace ui
