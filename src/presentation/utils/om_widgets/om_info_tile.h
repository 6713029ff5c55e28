#pragma once

#include "presentation/utils/styles/app_icons.h"

#include <QWidget>
#include <optional>

namespace ui {

class OmLabel;

// The information tile that stands in for empty or filtered-out content: title, text, optional icon and
// action, in a column or (without icon) in a row with the action at the right end.
class OmInfoTile : public QWidget
{
    Q_OBJECT
public:
    OmInfoTile(const QString& title, const QString& text, std::optional<AppIcons> icon = std::nullopt,
        QWidget* action = nullptr, bool rowLayout = false, QWidget* parent = nullptr);

    OmLabel* titleLabel() const { return m_title; }
    OmLabel* textLabel() const { return m_text; }
    bool showsIcon() const { return m_showsIcon; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildColumn(std::optional<AppIcons> icon, QWidget* action);
    void buildRow(QWidget* action);

    OmLabel* m_title;
    OmLabel* m_text;
    bool m_showsIcon = false;
};

} // namespace ui
