#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QToolButton;
class QVBoxLayout;

namespace vesko::ui {

// The main window's navigation bar: groups of buttons stacked from top to bottom, of which one is open
// at a time (opening a group closes the one that was open). A group's header opens it; its buttons run
// their action. Buttons can be hidden, disabled or renamed afterwards as any other button; a group
// sizes itself to the buttons that show.
class GroupBar : public QWidget {
    Q_OBJECT

public:
    explicit GroupBar(QWidget *parent = nullptr);

    // Answers the group's index. The header's object name is the given name.
    int addGroup(const QString &caption, const QString &objectName = QString());
    // Adds a button at the bottom of a group; its click runs the action.
    QToolButton *addItem(int group, const QString &caption, const QString &objectName,
                         std::function<void()> action = {});

    int groupCount() const { return int(m_groups.size()); }
    QString groupCaption(int group) const;
    QToolButton *groupHeader(int group) const;
    QList<QToolButton *> items(int group) const;
    // The group of this caption; -1 when none.
    int indexOfGroup(const QString &caption) const;

    // Opens the group and closes the others; an index out of range closes all.
    void openGroup(int group);
    // The open group; -1 when none.
    int openedGroup() const { return m_opened; }
    bool isGroupOpen(int group) const { return group == m_opened && group >= 0; }

signals:
    void groupOpened(int group);

private:
    struct Group {
        QToolButton *header = nullptr;
        QWidget *body = nullptr;
        QVBoxLayout *layout = nullptr;
        QList<QToolButton *> items;
    };
    QList<Group> m_groups;
    QVBoxLayout *m_layout = nullptr;
    int m_opened = -1;
};

} // namespace vesko::ui
