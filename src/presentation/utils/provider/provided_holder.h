#pragma once

#include <QObject>
#include <QWidget>

#include <memory>

namespace ui::detail {

// Carries a provided state holder as a child object of the widget that provides it, so the holder's place
// in the widget tree is the widget's, and a holder made for the widget is closed with it.
template <typename Holder> class ProvidedHolder final : public QObject
{
public:
    ProvidedHolder(QWidget& widget, std::shared_ptr<Holder> holder, bool closeWithWidget)
        : QObject(&widget)
        , m_holder(std::move(holder))
        , m_closeWithWidget(closeWithWidget)
    {
    }
    ~ProvidedHolder() override
    {
        if (m_closeWithWidget)
            m_holder->close();
    }

    const std::shared_ptr<Holder>& holder() const { return m_holder; }

private:
    std::shared_ptr<Holder> m_holder;
    bool m_closeWithWidget;
};

} // namespace ui::detail
