#pragma once

#include "presentation/utils/styles/app_icons.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace ui {

class OmLabel;
class OmTextIconButton;

// The title block of the app bar: a title and an optional subtitle, larger on tablets.
class OmAppBarTitle : public QWidget
{
    Q_OBJECT
public:
    OmAppBarTitle(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    OmLabel* titleLabel() const { return m_title; }
    OmLabel* subtitleLabel() const { return m_subtitle; }
    // An empty subtitle hides the line.
    void setSubtitle(const QString& subtitle);

private:
    void addSubtitle(const QString& subtitle);

    OmLabel* m_title = nullptr;
    OmLabel* m_subtitle = nullptr;
};

// The usual app bar action: an icon with a label that phones leave out.
class OmAppBarActionButton : public QWidget
{
    Q_OBJECT
public:
    OmAppBarActionButton(
        const QString& label, AppIcons icon, std::function<void()> onPressed, QWidget* parent = nullptr);

    OmTextIconButton* button() const { return m_button; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();

    QString m_label;
    AppIcons m_icon;
    std::function<void()> m_onPressed;
    std::optional<bool> m_builtForPhone;
    OmTextIconButton* m_button = nullptr;
};

// The title bar of a page, 84 high: back button, title block, trailing text and keyed actions.
class OmAppBar : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        bool showBackButton = false;
        std::function<void()> onBack;
        QString title;
        QString subtitle;
        QString trailingText;
        OmAppBarTitle* titleWidget = nullptr;
        QList<QWidget*> actions;
    };

    explicit OmAppBar(Options options, QWidget* parent = nullptr);

    static constexpr int barHeight = 84;
    static QString actionKey(qsizetype index);

    QSize sizeHint() const override { return { QWidget::sizeHint().width(), barHeight }; }

Q_SIGNALS:
    // Sent by the back button when no `onBack` is given; the page's router pops.
    void backRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ui
