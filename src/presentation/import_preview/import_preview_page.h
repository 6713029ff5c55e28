#pragma once

#include "application/import_preview/import_preview_state.h"

#include <QWidget>

#include <memory>

class QStackedWidget;
class QVBoxLayout;

namespace foundation {
class ServiceLocator;
}

namespace app {
class ImportPreviewCubit;
}

namespace ui {

class OmAppBar;

// A light plan looked at before any login: the user picks a file, and its rooms and device positions are
// drawn on the floor plan. Nothing goes to a controller.
class ImportPreviewPage : public QWidget
{
    Q_OBJECT

public:
    explicit ImportPreviewPage(foundation::ServiceLocator& registry, QWidget* parent = nullptr);

private:
    QWidget* view();
    void render(const app::ImportPreviewState& state);
    OmAppBar* appBar(const app::ImportPreviewState& state);
    QWidget* selectFileTile();
    void selectFile();

    std::shared_ptr<app::ImportPreviewCubit> m_cubit;
    QWidget* m_view = nullptr;
    QVBoxLayout* m_viewLayout = nullptr;
    OmAppBar* m_appBar = nullptr;
    QStackedWidget* m_content = nullptr;
};

} // namespace ui
