#include "platform/ui/ColumnWidths.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QIcon>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTableView>
#include <QToolTip>
#include <QTreeView>

#include <algorithm>

namespace vesko::ui {

namespace {

const char *const kFitterName = "ajusteDasColunas";
// Rows measured when a whole list is (re)loaded: enough to see the widths a list's values take
// without reading a large dataset through.
constexpr int kRowsMeasured = 500;
// The narrowest a column sized to its contents becomes.
constexpr int kMinColumnWidth = 24;

QHeaderView *headerOf(QAbstractItemView *view) {
    if (auto *t = qobject_cast<QTableView *>(view))
        return t->horizontalHeader();
    if (auto *t = qobject_cast<QTreeView *>(view))
        return t->header();
    return nullptr;
}

class ColumnFitter final : public QObject {
public:
    // A child of the header: it goes with the header, before the view's other parts.
    ColumnFitter(QAbstractItemView *view, QHeaderView *header) : QObject(header), m_view(view), m_header(header) {
        setObjectName(QLatin1String(kFitterName));
        m_stretchWanted = m_header->stretchLastSection();
        m_header->installEventFilter(this);
        m_header->viewport()->installEventFilter(this);
        m_view->viewport()->installEventFilter(this);
        connect(m_header, &QHeaderView::sectionResized, this, [this](int logical, int, int) {
            if (m_userDragging)
                m_byUser.insert(logical);
        });
    }

    int widthNeeded() const {
        int sum = 0;
        for (int c = 0; c < m_header->count(); ++c)
            if (!hidden(c))
                sum += m_byUser.contains(c) ? m_header->sectionSize(c) : m_need.value(c, m_header->sectionSize(c));
        return sum;
    }

    // The columns share the view's width rather than run past it (see shareViewWidth).
    void shareView() {
        m_share = true;
        fitAll();
        m_stretchWanted = true;
        if (auto *t = qobject_cast<QTableView *>(m_view)) {
            t->setWordWrap(true);
            t->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        } else if (auto *t = qobject_cast<QTreeView *>(m_view)) {
            t->setWordWrap(true);
        }
        settleLast();
    }

    // Binds to the view's model (a form may give its view a new one) and fits every column.
    void follow() {
        QAbstractItemModel *model = m_view->model();
        if (model != m_model) {
            if (m_model)
                disconnect(m_model, nullptr, this, nullptr);
            m_model = model;
            m_byUser.clear();
            if (model) {
                connect(model, &QAbstractItemModel::modelReset, this, [this] { fitAll(); });
                connect(model, &QAbstractItemModel::layoutChanged, this, [this] { fitAll(); });
                connect(model, &QAbstractItemModel::headerDataChanged, this, [this] { fitAll(); });
                connect(model, &QAbstractItemModel::rowsInserted, this,
                        [this](const QModelIndex &parent, int first, int last) {
                            if (!parent.isValid())
                                grow(first, last);
                        });
                connect(model, &QAbstractItemModel::dataChanged, this,
                        [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                            if (!topLeft.parent().isValid())
                                grow(topLeft.row(), bottomRight.row());
                        });
            }
        }
        fitAll();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == m_header->viewport() || watched == m_header) {
            if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
                m_userDragging = true;
            else if (event->type() == QEvent::MouseButtonRelease)
                m_userDragging = false;
            return false;
        }
        if (watched == m_view->viewport() && event->type() == QEvent::ToolTip)
            return showCutValue(static_cast<QHelpEvent *>(event));
        if (watched == m_view->viewport() && event->type() == QEvent::Resize)
            settleLast();
        return false;
    }

private:
    bool hidden(int column) const { return m_header->isSectionHidden(column); }
    bool lastStretched(int column) const {
        return m_stretchWanted && m_header->logicalIndex(m_header->count() - 1) == column;
    }

    int titleWidth(int column) const {
        const QString title = m_model->headerData(column, Qt::Horizontal).toString();
        if (title.isEmpty())
            return 0;
        int width = m_header->fontMetrics().horizontalAdvance(title) +
                    2 * m_header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, m_header);
        if (m_header->isSortIndicatorShown())
            width += m_header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, m_header);
        return width;
    }

    int valueWidth(const QModelIndex &index) const {
        const QString text = index.data(Qt::DisplayRole).toString();
        int width = text.isEmpty() ? 0 : m_view->fontMetrics().horizontalAdvance(text) + kCellPadding;
        if (!index.data(Qt::DecorationRole).isNull())
            width += m_view->iconSize().isValid() ? m_view->iconSize().width() + 4
                                                   : m_view->style()->pixelMetric(QStyle::PM_SmallIconSize) + 4;
        return width;
    }

    int widestValue(int column, int first, int last) const {
        int widest = 0;
        for (int row = first; row <= last; ++row)
            widest = std::max(widest, valueWidth(m_model->index(row, column)));
        return widest;
    }

    // The longest word of the column's values: what a wrapped value cannot break.
    int widestWord(int column, int first, int last) const {
        int widest = 0;
        for (int row = first; row <= last; ++row)
            for (const QString &word : m_model->index(row, column).data(Qt::DisplayRole).toString().split(
                     QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                widest = std::max(widest, m_view->fontMetrics().horizontalAdvance(word) + kCellPadding);
        return widest;
    }

    void setWidth(int column, int width) {
        if (m_header->sectionSize(column) == width)
            return;
        m_header->resizeSection(column, width);
    }

    // A column the form gave a width keeps it as its least; the others fit their contents.
    void fitAll() {
        if (!m_model)
            return;
        const int columns = m_model->columnCount();
        const int rows = std::min(m_model->rowCount(), kRowsMeasured);
        const int standard = m_header->defaultSectionSize();
        for (int column = 0; column < columns; ++column) {
            if (hidden(column) || m_byUser.contains(column))
                continue;
            const int current = m_header->sectionSize(column);
            const int given = current != standard && !m_fitted.contains(column) ? current : 0;
            if (given > 0)
                m_given.insert(column, given);
            const int least = m_given.value(column, 0);
            const int needs = std::max(titleWidth(column), rows > 0 ? widestValue(column, 0, rows - 1) : 0);
            const int width = std::max({least, std::min(needs, kMaxColumnWidth), kMinColumnWidth});
            m_need.insert(column, width);
            if (m_share)
                m_word.insert(column, rows > 0 ? widestWord(column, 0, rows - 1) : 0);
            if (!lastStretched(column))
                setWidth(column, width);
            m_fitted.insert(column);
        }
        settleLast();
    }

    // The last column of a form that stretches it takes the room left, but no less than its contents
    // need: short of that it keeps their width and the grid scrolls sideways.
    void settleLast() {
        if (m_share) {
            share();
            return;
        }
        if (!m_stretchWanted || !m_model || m_header->count() == 0)
            return;
        int last = -1;
        for (int visual = m_header->count() - 1; visual >= 0 && last < 0; --visual)
            if (!m_header->isSectionHidden(m_header->logicalIndex(visual)))
                last = m_header->logicalIndex(visual);
        if (last < 0 || m_byUser.contains(last))
            return;
        const int others = m_header->length() - m_header->sectionSize(last);
        const int room = m_view->viewport()->width() - others;
        const int needs = m_need.value(last, 0);
        if (room >= needs) {
            m_header->setStretchLastSection(true);
        } else {
            m_header->setStretchLastSection(false);
            setWidth(last, needs);
        }
    }

    // Each column takes what its contents need, the widest ones no more than a common cap, the cap
    // as high as lets every column into the view; the last column takes what is left.
    void share() {
        if (!m_model || m_header->count() == 0 || m_sharing)
            return;
        m_sharing = true;
        QList<int> columns;
        for (int visual = 0; visual < m_header->count(); ++visual)
            if (const int c = m_header->logicalIndex(visual); !hidden(c))
                columns << c;
        // The rows grow as their values wrap: room is kept for the scroll bar they may bring.
        const int room = m_view->viewport()->width() - m_header->offset() - 4 -
                         (m_view->verticalScrollBar()->isVisible() ? 0 : m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        // No column below its title or the longest word of its values.
        const auto least = [&](int c) {
            return std::min(std::max({titleWidth(c), kMinColumnWidth, m_word.value(c, 0)}), m_need.value(c, kMinColumnWidth));
        };
        const auto width = [&](int c, int cap) { return std::max(least(c), std::min(m_need.value(c, kMinColumnWidth), cap)); };
        const auto total = [&](int cap) {
            int sum = 0;
            for (int c : columns)
                sum += width(c, cap);
            return sum;
        };
        int cap = kMaxColumnWidth;
        if (total(cap) > room) {
            int low = kMinColumnWidth, high = kMaxColumnWidth;
            while (low < high) {
                const int middle = (low + high + 1) / 2;
                if (total(middle) <= room)
                    low = middle;
                else
                    high = middle - 1;
            }
            cap = low;
        }
        // The last column takes the room left; the header's own stretching would keep a width it had
        // before the others gave way.
        m_header->setStretchLastSection(false);
        int others = 0;
        for (int i = 0; i + 1 < columns.size(); ++i) {
            const int c = columns[i];
            if (!m_byUser.contains(c))
                setWidth(c, width(c, cap));
            others += m_header->sectionSize(c);
        }
        if (const int last = columns.last(); !m_byUser.contains(last))
            setWidth(last, std::max(width(last, cap), room - others));
        if (auto *t = qobject_cast<QTableView *>(m_view))
            t->resizeRowsToContents();
        m_sharing = false;
    }

    // New or changed rows widen a column that is narrower than its values, never narrow one.
    void grow(int first, int last) {
        if (!m_model || first < 0)
            return;
        last = std::min(last, first + kRowsMeasured - 1);
        for (int column = 0; column < m_model->columnCount(); ++column) {
            if (hidden(column) || m_byUser.contains(column))
                continue;
            const int current = m_header->sectionSize(column);
            // A stretched last column may be wide with room to spare: what its values need counts.
            if ((lastStretched(column) ? m_need.value(column, 0) : current) >= kMaxColumnWidth)
                continue;
            if (m_share)
                m_word.insert(column, std::max(m_word.value(column, 0), widestWord(column, first, last)));
            const int needs = std::min(widestValue(column, first, last), kMaxColumnWidth);
            if (needs <= m_need.value(column, 0))
                continue;
            m_need.insert(column, needs);
            if (!lastStretched(column) && needs > current)
                setWidth(column, needs);
        }
        settleLast();
    }

    // The whole value over a cell that cuts it, where the model has no tooltip of its own.
    bool showCutValue(QHelpEvent *event) {
        const QModelIndex index = m_view->indexAt(event->pos());
        if (!index.isValid() || !index.data(Qt::ToolTipRole).isNull())
            return false;
        const QRect cell = m_view->visualRect(index);
        if (valueWidth(index) <= cell.width()) {
            QToolTip::hideText();
            return true;
        }
        QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), m_view->viewport(), cell);
        return true;
    }

    QAbstractItemView *m_view;
    QHeaderView *m_header;
    QPointer<QAbstractItemModel> m_model;
    QSet<int> m_byUser;
    QSet<int> m_fitted;
    QHash<int, int> m_given;
    QHash<int, int> m_need; // what each column's title and values take, up to the widest allowed
    QHash<int, int> m_word; // the longest word of each column's values, where the columns share the view
    bool m_stretchWanted = false;
    bool m_userDragging = false;
    bool m_share = false;
    bool m_sharing = false;
};

} // namespace

void fitColumnsToContents(QAbstractItemView *view) {
    QHeaderView *header = headerOf(view);
    // A view without titles lays out cells of its own (a calendar's days): it is left as it is.
    if (!header || header->orientation() != Qt::Horizontal || header->isHidden())
        return;
    auto *fitter = header->findChild<ColumnFitter *>(QLatin1String(kFitterName), Qt::FindDirectChildrenOnly);
    if (!fitter)
        fitter = new ColumnFitter(view, header);
    fitter->follow();
}

void refitColumns(QAbstractItemView *view) {
    if (QHeaderView *header = headerOf(view))
        if (auto *fitter = header->findChild<ColumnFitter *>(QLatin1String(kFitterName), Qt::FindDirectChildrenOnly))
            fitter->follow();
}

void shareViewWidth(QAbstractItemView *view) {
    fitColumnsToContents(view);
    if (QHeaderView *header = headerOf(view))
        if (auto *fitter = header->findChild<ColumnFitter *>(QLatin1String(kFitterName), Qt::FindDirectChildrenOnly))
            fitter->shareView();
}

int columnsWidthNeeded(QAbstractItemView *view) {
    QHeaderView *header = headerOf(view);
    if (!header)
        return 0;
    if (auto *fitter = header->findChild<ColumnFitter *>(QLatin1String(kFitterName), Qt::FindDirectChildrenOnly))
        return fitter->widthNeeded();
    return header->length();
}

void keepRowsInSight(QAbstractItemView *view, int rows) {
    const int row = view->fontMetrics().height() + 6;
    int titles = 0;
    if (auto *t = qobject_cast<QTableView *>(view)) {
        t->verticalHeader()->setMinimumSectionSize(row);
        t->verticalHeader()->setDefaultSectionSize(row);
        if (!t->horizontalHeader()->isHidden())
            titles = t->horizontalHeader()->sizeHint().height();
    } else if (auto *t = qobject_cast<QTreeView *>(view); t && !t->header()->isHidden()) {
        titles = t->header()->sizeHint().height();
    }
    view->setMinimumHeight(titles + rows * row + 2 * view->frameWidth());
}

void fitAllColumnsToContents(QWidget *form) {
    for (QAbstractItemView *view : form->findChildren<QAbstractItemView *>())
        fitColumnsToContents(view);
}

} // namespace vesko::ui
