#include "reports_in09/common/DadosNaoInformados.h"

#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"

namespace {

constexpr int kLinhas = 30;

} // namespace

QString SqlEmpenhoNaoInformado(const QString &despes) {
    return QStringLiteral("'Empenho ' || COALESCE(CAST(%1.NEMPG AS VARCHAR(20)), '') || ' (ficha ' || "
                          "COALESCE(CAST(%1.FICHA AS VARCHAR(20)), '') || '): '")
        .arg(despes);
}

QString TextoNaoInformados(const QStringList &linhas) {
    if (linhas.isEmpty())
        return {};
    QString texto = QStringLiteral("Dados não informados no sistema, que o relatório não pode mostrar como deveria:");
    for (int i = 0; i < linhas.size() && i < kLinhas; ++i)
        texto += u'\r' + linhas[i];
    if (linhas.size() > kLinhas)
        texto += QStringLiteral("\r... e mais %1.").arg(linhas.size() - kLinhas);
    return texto;
}

void AvisaNaoInformados(const QStringList &consultas, const std::function<void(vesko::data::TFDQuery &)> &vincula) {
    QStringList linhas;
    vesko::data::TFDQuery q(QStringLiteral("qrNaoInformados"), &DM->Conexao);
    for (const QString &sql : consultas) {
        q.Close();
        q.setSQL(sql);
        if (vincula)
            vincula(q);
        for (q.Open(); !q.Eof(); q.Next()) {
            const QString linha = q.Fields(0)->AsString().trimmed();
            if (!linha.isEmpty() && !linhas.contains(linha))
                linhas << linha;
        }
        q.Close();
    }
    if (!linhas.isEmpty())
        Mensagem(TextoNaoInformados(linhas), DialogType::Warning);
}
