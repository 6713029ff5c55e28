/*
 * Splits a segmented control into a widget that knows only indexes and a typed template on top of
 * it. The template turns its segments and initial values into labels and indexes for the base, and
 * after a choice turns the selected indexes back into values for the callback. Labels and
 * m_segments keep the same order, so an index means the same segment in both.
 */
#pragma once

#include <QList>
#include <QSet>
#include <QWidget>
#include <functional>
#include <utility>

namespace ui {

// The untyped part of the segmented control: segments by index, one selected at a time, kept locally.
class OmSegmentedButtonBase : public QWidget
{
    Q_OBJECT
public:
    QStringList labels() const { return m_labels; }
    QSet<int> selectedIndexes() const { return m_selected; }
    // Chooses a segment as a tap would.
    void choose(int index);
    QRect segmentRect(int index) const;

    QSize sizeHint() const override;

protected:
    OmSegmentedButtonBase(QStringList labels, QSet<int> selected, QWidget* parent);
    // Called by choose() once the new selection is stored, so an override may read
    // selectedIndexes().
    virtual void selectionChanged(const QSet<int>& selected) = 0;

    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int segmentWidth(int index) const;

    QStringList m_labels;
    // May hold none or several at the start; a choice leaves exactly one.
    QSet<int> m_selected;
    // The segment that Space, Return or Enter chooses; choose() moves it along.
    int m_focusIndex = 0;
};

template <class T> class OmSegmentedButton : public OmSegmentedButtonBase
{
public:
    using Segments = QList<std::pair<QString, T>>;

    // The base is built before the members, so labels and indexes are read from `segments` before
    // it is moved away.
    OmSegmentedButton(Segments segments, const QList<T>& initialSelection,
        std::function<void(QList<T>)> onSelectionChanged, QWidget* parent = nullptr)
        : OmSegmentedButtonBase(labelsOf(segments), indexesOf(segments, initialSelection), parent)
        , m_segments(std::move(segments))
        , m_onSelectionChanged(std::move(onSelectionChanged))
    {
    }

    QList<T> selection() const
    {
        QList<T> values;
        // Walks the segments, not the set, so the values come in segment order.
        for (qsizetype i = 0; i < m_segments.size(); ++i)
            if (selectedIndexes().contains(static_cast<int>(i)))
                values << m_segments[i].second;
        return values;
    }

protected:
    void selectionChanged(const QSet<int>&) override
    {
        if (m_onSelectionChanged)
            m_onSelectionChanged(selection());
    }

private:
    static QStringList labelsOf(const Segments& segments)
    {
        QStringList labels;
        for (const auto& segment : segments)
            labels << segment.first;
        return labels;
    }

    // Values that match no segment are dropped, and a value held by two segments selects both. T
    // needs operator==.
    static QSet<int> indexesOf(const Segments& segments, const QList<T>& values)
    {
        QSet<int> indexes;
        for (qsizetype i = 0; i < segments.size(); ++i)
            if (values.contains(segments[i].second))
                indexes.insert(static_cast<int>(i));
        return indexes;
    }

    Segments m_segments;
    std::function<void(QList<T>)> m_onSelectionChanged;
};

} // namespace ui
