#pragma once

#include "platform/ui/DialogService.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

namespace vesko::test {

// Answers dialogs from a script, in order, and records everything shown. Without a scripted answer a
// message gets the button Enter would press (ui::defaultButtonOf), an input box or picker is
// cancelled and the desktop handler reports success. Installs itself for its lifetime.
class FakeDialogService final : public ui::DialogService {
public:
    struct Shown {
        ui::Message message;
        QString prompt; // input boxes and pickers: the prompt or caption
        QString what;   // "message", "input", "open", "save", "folder", "desktop", "font", "color"
    };

    FakeDialogService() { ui::setDialogs(this); }
    ~FakeDialogService() override { ui::setDialogs(nullptr); }

    void answer(ui::Button b) { m_buttons.push_back(b); }
    void answerText(std::optional<QString> text) { m_texts.push_back(std::move(text)); }
    // The font and colour pickers answer these in order; without one they are cancelled.
    void answerFont(std::optional<QFont> font) { m_fonts.push_back(std::move(font)); }
    void answerColor(std::optional<QColor> color) { m_colors.push_back(std::move(color)); }

    ui::Button show(const ui::Message &message) override {
        shown.append({message, {}, QStringLiteral("message")});
        if (!m_buttons.empty()) {
            const ui::Button b = m_buttons.front();
            m_buttons.pop_front();
            return b;
        }
        return ui::defaultButtonOf(message);
    }
    std::optional<QString> inputText(const QString &caption, const QString &prompt, const QString &,
                                     bool) override {
        return nextText(caption, prompt, QStringLiteral("input"));
    }
    std::optional<QString> openFileName(const ui::FileRequest &r) override {
        return nextText(r.caption, r.folder, QStringLiteral("open"));
    }
    std::optional<QString> saveFileName(const ui::FileRequest &r) override {
        return nextText(r.caption, r.folder, QStringLiteral("save"));
    }
    std::optional<QString> folderName(const QString &caption, const QString &folder) override {
        return nextText(caption, folder, QStringLiteral("folder"));
    }
    bool openWithDesktop(const QString &pathOrUrl) override {
        opened.append(pathOrUrl);
        shown.append({{}, pathOrUrl, QStringLiteral("desktop")});
        return desktopAnswers;
    }

    std::optional<QFont> fontChoice(const QFont &initial) override {
        shown.append({{}, initial.family(), QStringLiteral("font")});
        return next(m_fonts);
    }
    std::optional<QColor> colorChoice(const QColor &initial) override {
        shown.append({{}, initial.name(), QStringLiteral("color")});
        return next(m_colors);
    }

    // Texts of the messages shown, in order.
    QStringList texts() const {
        QStringList out;
        for (const auto &s : shown)
            if (s.what == QLatin1String("message"))
                out << s.message.text;
        return out;
    }

    QList<Shown> shown;
    QStringList opened;
    bool desktopAnswers = true;

private:
    std::optional<QString> nextText(const QString &caption, const QString &prompt, const QString &what) {
        ui::Message m;
        m.caption = caption;
        shown.append({m, prompt, what});
        if (m_texts.empty())
            return std::nullopt;
        auto t = m_texts.front();
        m_texts.pop_front();
        return t;
    }

    template <class T> static std::optional<T> next(std::deque<std::optional<T>> &queue) {
        if (queue.empty())
            return std::nullopt;
        auto v = queue.front();
        queue.pop_front();
        return v;
    }

    std::deque<ui::Button> m_buttons;
    std::deque<std::optional<QFont>> m_fonts;
    std::deque<std::optional<QColor>> m_colors;
    std::deque<std::optional<QString>> m_texts;
};

} // namespace vesko::test
