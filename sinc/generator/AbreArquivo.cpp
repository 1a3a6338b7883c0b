/*
 * Opens the file of the selected status row in the configured text editor, after checking in turn
 * the row, the file and the editor.
 */
#include "sinc/generator/AbreArquivo.h"

#include "core/modules/funcoes.h"
#include "platform/sys/IniFile.h"
#include "sinc/generator/ScreenControl.h"
#include "sinc/generator/SincParameters.h"
#include "sinc/writer/SincWriterShell.h"

#include <QFileInfo>

void AbreArquivoDaLista(vesko::sinc::ScreenStatusList *list,
                        const std::function<bool(const QString &, const QStringList &)> &executaPrograma) {
    if (!list || list->rowCount() == 0)
        return;
    const int row = list->selectedRow();
    // The row's range is tested before rowStatus(), which needs an existing row.
    if (row < 0 || row >= list->rowCount() || list->rowStatus(row) == int(StatusArquivo::SemDados))
        return;
    const QStringList sub = list->rowSubItems(row);
    // The path is the fourth sub-item. The list may be shorter, because StatusList::rowSubItems
    // drops empty texts at the end.
    const QString arquivo = sub.size() >= 4 ? sub.at(3) : QString();
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return;
    // Trimming makes a setting of blanks count as not set.
    const QString editor = vesko::IniFile(SincParameters::mirvoParamPath())
                               .readString(QStringLiteral("GALDE"), QStringLiteral("BLOCO_NOTAS"), QString())
                               .trimmed();
    if (editor.isEmpty()) {
        Mensagem(QStringLiteral("Aplicativo para abrir o Arquivo ainda não foi definido.\r\rObs.: Para "
                                "Defini-lo entre no menu \"Utilitários\" e escolha a opção \r\"Caminho do "
                                "Editor de Textos\"."),
                 DialogType::Warning);
        return;
    }
    // Calling an empty std::function would throw, hence the second test.
    if (QFileInfo(editor).isFile() && executaPrograma)
        executaPrograma(editor, {arquivo});
}
