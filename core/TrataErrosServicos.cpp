#include "core/TrataErrosServicos.h"

#include "core/TFrmFundo.h"
#include "platform/ui/DialogService.h"

#include <QCoreApplication>
#include <QProcess>

#include <memory>

namespace {

void showBox(const ErrorBox &box) {
    // Pending window messages first, so the screen behind the box is painted.
    QCoreApplication::processEvents();
    vesko::ui::Message m;
    m.kind = vesko::ui::MessageKind::MessageBox;
    m.caption = box.caption;
    m.text = box.text;
    m.icon = box.icon;
    m.buttons = {vesko::ui::Button::Ok};
    vesko::ui::dialogs().show(m);
}

} // namespace

bool TrataErro(const QString &mensagem, ErrorRules::TrataErroConsultas &consultas) {
    for (const ErrorBox &box : ErrorRules::trataErroBoxes(mensagem, consultas))
        showBox(box);
    return true;
}

int MostraModalComFundo(QDialog *form) {
    for (int level = 1; level <= 5; ++level) {
        QPointer<TFrmFundo> &slot = FrmFundoDoNivel(level);
        if (slot)
            continue;
        std::unique_ptr<TFrmFundo> backdrop(CriaFrmFundo(level));
        slot = backdrop.get();
        backdrop->X = form;
        const int result = backdrop->exec();
        const std::exception_ptr error = backdrop->takeError();
        backdrop.reset(); // clears the level's variable
        if (error)
            std::rethrow_exception(error);
        return result;
    }
    return 0;
}

bool ExecutaPrograma(const QString &programa, const QStringList &argumentos) {
    if (programa.trimmed().isEmpty())
        return false;
    QProcess process;
    process.setProgram(programa);
    process.setArguments(argumentos);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

bool ExecutaPrograma(const QString &linhaComando) {
    QStringList words = QProcess::splitCommand(linhaComando);
    if (words.isEmpty())
        return false;
    const QString programa = words.takeFirst();
    return ExecutaPrograma(programa, words);
}
