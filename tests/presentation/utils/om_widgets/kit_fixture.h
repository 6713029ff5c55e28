#pragma once

#include "presentation/utils/styles/theme_manager.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

// A shown window of a given size in the light theme, with a column to put the widgets under test in.
class KitFixture : public testing::Test
{
protected:
    void SetUp() override { openWindow({ 1280, 900 }); }

    void openWindow(QSize size)
    {
        ui::ThemeManager::instance().setThemeMode(ui::ThemeMode::light);
        ui::ThemeManager::instance().finishAnimation();
        window = std::make_unique<QWidget>();
        window->resize(size);
        column = new QVBoxLayout(window.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Keys reach the focused widget of the active window only.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    template <class W> W* add(W* widget)
    {
        column->addWidget(widget);
        // Nested layouts settle through posted events.
        QTest::qWait(1);
        return widget;
    }

    template <class W = QWidget> W* find(const char* objectName) const
    {
        return window->findChild<W*>(QString::fromLatin1(objectName));
    }

    std::unique_ptr<QWidget> window;
    QVBoxLayout* column = nullptr;
};
