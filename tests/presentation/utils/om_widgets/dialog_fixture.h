/*
 * Opens dialogs for tests as coroutines and records how they end. A test calls open, which starts
 * run and returns a shared outcome, then closes the dialog and calls finish, which keeps the event
 * loop going until the outcome is filled.
 */
#pragma once

#include "kit_fixture.h"

#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"

#include <QApplication>
#include <memory>
#include <vector>

// What one opened dialog ended with: its result, or that a callback threw.
template <class T> struct DialogOutcome
{
    // The outer optional is empty until the dialog has ended; the inner one is empty when it ended
    // without a value.
    std::optional<std::optional<T>> result;
    bool threw = false;
    bool done() const { return result.has_value() || threw; }
};

// A kit window on which dialogs are opened and awaited the way callers do.
class DialogFixture : public KitFixture
{
protected:
    ui::OmOverlayLayer* layer() const { return ui::OmOverlayLayer::of(window.get()); }
    QWidget* dialog() const { return layer()->topRoute() ? layer()->topRoute()->panel() : nullptr; }
    bool focusInDialog() const
    {
        QWidget* focused = QApplication::focusWidget();
        return focused && dialog() && dialog()->isAncestorOf(focused);
    }

    template <class T>
    std::shared_ptr<DialogOutcome<T>> open(QWidget* context, std::function<QWidget*()> builder,
        ui::OmDialogOptions options = {}, ui::OmDialogCallbacks<T> callbacks = {})
    {
        auto outcome = std::make_shared<DialogOutcome<T>>();
        tasks.push_back(
            run<T>(context, std::move(builder), std::move(options), std::move(callbacks), outcome));
        return outcome;
    }

    template <class T> static bool finish(const std::shared_ptr<DialogOutcome<T>>& outcome)
    {
        // Gives up after three seconds and returns false, so a dialog that stays open fails the
        // test instead of hanging it.
        return QTest::qWaitFor([outcome] { return outcome->done(); }, 3000);
    }

    std::vector<QCoro::Task<>> tasks;

private:
    // Takes its arguments by value, so the coroutine keeps its own copies after open has returned.
    template <class T>
    static QCoro::Task<> run(QWidget* context, std::function<QWidget*()> builder, ui::OmDialogOptions options,
        ui::OmDialogCallbacks<T> callbacks, std::shared_ptr<DialogOutcome<T>> outcome)
    {
        try {
            outcome->result = co_await ui::showOmDialog<T>(context, std::move(builder), options, callbacks);
        } catch (...) {
            outcome->threw = true;
        }
    }
};
