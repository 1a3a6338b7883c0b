#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>

namespace vesko::test {

// Counts the paintings of the windows of one class (by its class name), wherever and whenever they
// are created, while it lives: what a user would see of a wait window during work that runs with no
// event loop turning.
class ContaPinturas final : public QObject {
public:
    explicit ContaPinturas(const char *classe) : m_classe(classe) { qApp->installEventFilter(this); }
    ~ContaPinturas() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Paint && o->inherits(m_classe))
            ++n;
        return false;
    }
    int n = 0;

private:
    const char *m_classe;
};

} // namespace vesko::test
