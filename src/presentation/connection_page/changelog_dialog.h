#pragma once

#include "application/changelog/changelog_state.h"
#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"

#include <QPointer>

#include <QCoro/QCoroTask>

#include <memory>

class QStackedWidget;
class QVBoxLayout;

namespace app {
class ChangelogCubit;
}

namespace domain {
class WebBrowserAdapter;
}

namespace ui {

// What's new: one page per version, newest first, turned with the arrow keys or a sideways swipe.
class ChangelogDialog : public OmBaseDialog
{
    Q_OBJECT

public:
    ChangelogDialog(std::shared_ptr<app::ChangelogCubit> cubit,
        std::shared_ptr<domain::WebBrowserAdapter> browser, QWidget* parent = nullptr);

    // Opens the dialog over the context's window and waits until it is closed.
    static QCoro::Task<> show(QPointer<QWidget> context, std::shared_ptr<domain::WebBrowserAdapter> browser);

    QStackedWidget* pages() const { return m_pages; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    static QWidget* body(QStackedWidget* pages);
    void render(const app::ChangelogState& state);
    void turn(int step);

    std::shared_ptr<app::ChangelogCubit> m_cubit;
    std::shared_ptr<domain::WebBrowserAdapter> m_browser;
    QStackedWidget* m_pages;
};

} // namespace ui
