#pragma once

#include <QList>
#include <QWidget>

namespace ui {

class OmLabel;

// A collapsible block of the import status report: its title with an arrow; expanded, its children
// indented below. A click, Space or Enter on the title opens or closes it.
class DialogExpansionTile : public QWidget
{
    Q_OBJECT
public:
    DialogExpansionTile(const QString& title, const QList<QWidget*>& children, bool initiallyExpanded,
        QWidget* parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    QWidget* header() const { return m_header; }
    QWidget* body() const { return m_body; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_header;
    QWidget* m_arrow;
    QWidget* m_body;
    bool m_expanded;
};

} // namespace ui
