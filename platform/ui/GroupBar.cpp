#include "platform/ui/GroupBar.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace vesko::ui {

GroupBar::GroupBar(QWidget *parent) : QWidget(parent) {
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(1);
    m_layout->addStretch(1);
}

int GroupBar::addGroup(const QString &caption, const QString &objectName) {
    Group g;
    g.header = new QToolButton(this);
    g.header->setText(caption);
    g.header->setObjectName(objectName);
    g.header->setCheckable(true);
    g.header->setToolButtonStyle(Qt::ToolButtonTextOnly);
    g.header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont bold = g.header->font();
    bold.setBold(true);
    g.header->setFont(bold);

    g.body = new QWidget(this);
    g.layout = new QVBoxLayout(g.body);
    g.layout->setContentsMargins(4, 2, 4, 2);
    g.layout->setSpacing(0);
    g.body->setVisible(false);

    const int index = int(m_groups.size());
    // Before the closing stretch, which keeps the groups at the top.
    m_layout->insertWidget(m_layout->count() - 1, g.header);
    m_layout->insertWidget(m_layout->count() - 1, g.body);
    connect(g.header, &QToolButton::clicked, this, [this, index] { openGroup(index); });
    m_groups.append(g);
    return index;
}

QToolButton *GroupBar::addItem(int group, const QString &caption, const QString &objectName,
                               std::function<void()> action) {
    Group &g = m_groups[group];
    auto *button = new QToolButton(g.body);
    button->setText(caption);
    button->setObjectName(objectName);
    button->setAutoRaise(true); // a flat speed button
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (action)
        connect(button, &QToolButton::clicked, this, [action = std::move(action)] { action(); });
    g.layout->addWidget(button);
    g.items.append(button);
    return button;
}

QString GroupBar::groupCaption(int group) const {
    return group >= 0 && group < m_groups.size() ? m_groups[group].header->text() : QString();
}

QToolButton *GroupBar::groupHeader(int group) const {
    return group >= 0 && group < m_groups.size() ? m_groups[group].header : nullptr;
}

QList<QToolButton *> GroupBar::items(int group) const {
    return group >= 0 && group < m_groups.size() ? m_groups[group].items : QList<QToolButton *>{};
}

int GroupBar::indexOfGroup(const QString &caption) const {
    for (int i = 0; i < m_groups.size(); ++i)
        if (m_groups[i].header->text() == caption)
            return i;
    return -1;
}

void GroupBar::openGroup(int group) {
    if (group < 0 || group >= m_groups.size())
        group = -1;
    for (int i = 0; i < m_groups.size(); ++i) {
        m_groups[i].body->setVisible(i == group);
        m_groups[i].header->setChecked(i == group);
    }
    const bool changed = m_opened != group;
    m_opened = group;
    if (changed)
        emit groupOpened(group);
}

} // namespace vesko::ui
