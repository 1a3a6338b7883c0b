#include "core/StartupSequence.h"

#include "platform/ui/Application.h"

void StartupSequence::add(StartupSlot slot, std::function<void()> create) { m_steps[slot] = std::move(create); }

void StartupSequence::run() const {
    for (const auto &[slot, create] : m_steps) {
        try {
            create();
        } catch (...) {
            vesko::ui::handleException(nullptr, std::current_exception());
        }
    }
}
