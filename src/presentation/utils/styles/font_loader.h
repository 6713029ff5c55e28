#pragma once

#include <QString>

namespace ui {

// Adds the faces of "Inter" compiled into the resources (weights 400, 500 and 600) to the font database, once
// per process. Returns their family, or an empty text when a face cannot be loaded.
QString addInterFaces();

// Adds the faces of "Inter" and makes it the application font. Returns false when the family is not
// available (the platform's font is used then).
bool loadInterFont();

} // namespace ui
