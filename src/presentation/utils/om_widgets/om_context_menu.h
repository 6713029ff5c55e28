#pragma once

#include "presentation/utils/styles/app_icons.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ui {

class OmLabel;

struct OmContextMenuEntryInformation
{
    QString key;
    QString label;
    std::optional<AppIcons> icon;
    std::function<void()> onTap;
    bool isEnabled = true;
};

struct OmContextMenuList
{
    QString title;
    QList<OmContextMenuEntryInformation> entries;
};

class OmContextMenuListHeader : public QWidget
{
    Q_OBJECT
public:
    explicit OmContextMenuListHeader(const QString& title, QWidget* parent = nullptr);
};

// One entry: label and optional icon; a disabled entry is dimmed and ignores taps. Tapping runs the
// entry's action, which decides itself whether the menu closes.
class OmContextMenuEntry : public QWidget
{
    Q_OBJECT
public:
    explicit OmContextMenuEntry(OmContextMenuEntryInformation information, QWidget* parent = nullptr);

    const OmContextMenuEntryInformation& information() const { return m_information; }
    void tap();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    OmContextMenuEntryInformation m_information;
    bool m_hovered = false;
};

// A panel of titled lists of entries with extra components and a footer line; the lists scroll while
// the footer stays at the bottom.
class OmContextMenu : public QWidget
{
    Q_OBJECT
public:
    OmContextMenu(const QList<QWidget*>& children, const QString& footerText = {}, QWidget* parent = nullptr);

    static OmContextMenu* withMenuList(const QString& footerText, const QList<OmContextMenuList>& lists,
        const QList<QWidget*>& otherWidgets = {});

    // An entry's action that closes the menu first (the menu is the topmost route while its entry is
    // tapped), then acts, while `page` is still there.
    static std::function<void()> closingFirst(QPointer<QWidget> page, std::function<void()> action);

    // Opens the menu as a side sheet from the right edge; ends with the sheet's value.
    static QCoro::Task<std::optional<QVariant>> right(QWidget* context, QList<OmContextMenuList> lists,
        QString footerText = {}, QList<QWidget*> otherWidgets = {});
};

} // namespace ui
