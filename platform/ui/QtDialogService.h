#pragma once

#include "platform/ui/DialogService.h"

namespace vesko::ui {

// Real dialogs: message boxes, input boxes, file, folder, font and colour pickers, the desktop's
// handlers.
class QtDialogService final : public DialogService {
public:
    Button show(const Message &message) override;
    std::optional<QString> inputText(const QString &caption, const QString &prompt, const QString &value,
                                     bool secret) override;
    std::optional<QString> openFileName(const FileRequest &request) override;
    std::optional<QString> saveFileName(const FileRequest &request) override;
    std::optional<QString> folderName(const QString &caption, const QString &folder) override;
    bool openWithDesktop(const QString &pathOrUrl) override;
    std::optional<QFont> fontChoice(const QFont &initial) override;
    std::optional<QColor> colorChoice(const QColor &initial) override;
};

} // namespace vesko::ui
