#include "sinc/layouts/revenue/GeraReceitaExtraorcamentaria.h"
#include "sinc/layouts/revenue/GeraReceitaOrcamentaria.h"

#include "core/components/DadosDespesa.h"
#include "core/modules/funcoes.h"
#include "sinc/layouts/expense/SincDespesa.h"
#include "sinc/writer/SincFilhos.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/layouts/revenue/SincCodigosExtra.h"
#include "sinc/writer/SincHelpers.h"
#include "sinc/writer/SincRegistro.h"
#include "platform/db/SqlPeriod.h"

namespace {

const QStringList kOrdem[3] = {
    {"cnpj_ug", "cod_conta_contabil", "id_receita_extra", "tipo_lancamento_extra", "data_lancamento_extra",
     "credor", "tipo_receita_extra", "historico", "fonte_recurso", "valor"},
    {"cnpj_ug", "id_receita_extra", "tipo_lancamento_extra", "cod_conta_contabil", "tipo_receita_extra",
     "id_folha", "credor", "data_lancamento_extra", "historico", "fonte_recurso", "valor"},
    {"cnpj_ug", "cod_conta_contabil", "credor", "data_lancamento_extra", "fonte_recurso", "historico",
     "id_folha", "id_receita_extra", "tipo_lancamento_extra", "tipo_receita_extra", "valor"},
};

} // namespace

GeraReceitaExtraorcamentaria::GeraReceitaExtraorcamentaria(vesko::data::TFDConnection &conexao, int ano)
    : m_sel(conexao), m_conexao(conexao), m_ano(ano) {
    IndiceAnoSinc(ano);
}

QString GeraReceitaExtraorcamentaria::Raiz() const {
    return m_ano == 2023 ? QStringLiteral("receitas_extraorcamentarias")
                         : QStringLiteral("receita_extraorcamentarias");
}

QString GeraReceitaExtraorcamentaria::Sql(int ano, const QString &ent) {
    // The court reads id_receita_extra (the entry's number) as unique: an entry held on several rows
    // (a withholding of two natures) is one record, its first row's with the sum of all (VALOR_GRUPO).
    // The court imposes no order: receipts come by number, then date.
    const auto umPorLancamento = [](const QString &selecao) {
        return sincfilhos::UmaLinhaPorGrupo(selecao, QStringLiteral("EMPRESA_LINHA, NLANC"),
                                            QStringLiteral(" ORDER BY L.NLANC, L.DATALANCAMENTOEXTRA"));
    };
    const QString comum = QStringLiteral(
        "A.PK_RECEIT AS PK_LINHA, B.EMPRESA AS EMPRESA_LINHA, "
        "C.BALCO_TCE AS CODCONTACONTABIL, A.NLANC, "
        "A.DTLAN AS DATALANCAMENTOEXTRA, FF.CODTIP, FF.CODIF, A.HISTO AS HISTORICO, A.VAREC AS VALOR, "
        "B.BALCO, C.BALCO AS BALCO_EXTRA, ");
    // The registers a receipt reads that the suite may lack: its creditor, its allocation's
    // extra-budget account and (2025) that account's creditor. A receipt whose creditor or account is
    // missing, or whose allocation names none, is written, named and its file refused, never left
    // out.
    QList<sincfilhos::Cadastro> cadastros{
        {QStringLiteral("FF.PK_DESFOR"), QStringLiteral("'credor do lançamento ' || A.NLANC")},
        {QStringLiteral("C.PK_EXTRA"), QStringLiteral("'conta extraorçamentária da ficha ' || B.FICHA")}};
    if (ano >= 2025)
        cadastros.append({QStringLiteral("IIF(FE.PK_DESFOR IS NULL AND C.FK_DESFOR IS NOT NULL, NULL, 0)"),
                          QStringLiteral("'credor da conta extraorçamentária ' || C.EXTRA")});
    const QString semCadastro = sincfilhos::SemCadastro(cadastros) + QStringLiteral(" AS SEMCADASTRO, ");
    // An allocation of 3237 is left out, as the court's condition on the account does; one without
    // account is read, to be named. Receipts keep their time of day: the period takes its last day
    // whole.
    const QString filtro = QStringLiteral("WHERE B.EXTRA = 'S'%1 AND COALESCE(B.BALCO, '') NOT LIKE '3237%' AND ") +
                           vesko::db::wholeDays(QStringLiteral("A.DTLAN"), QStringLiteral("INICIO"), QStringLiteral("FIM"));
    if (ano >= 2025)
        return umPorLancamento(QStringLiteral("SELECT E.CGC AS CNPJUG, E.TOKEN_TCE AS CNPJ_FOLHA, ") + comum +
               semCadastro + QStringLiteral(
                   "COALESCE(V.FOLHA_ID_UNIDADE, D.FOLHA_ID_UNIDADE, '') AS IDFOLHA, "
                   "COALESCE(FE.INSMF, FF.INSMF) AS INSMF, REPLACE(B.FONTE_STN, '.', '') AS FONTE_RECURSO "
                   "FROM RECEIT A JOIN RECDIS B ON B.PK_RECDIS = A.FK_FICHA "
                   "LEFT JOIN EXTRA C ON C.PK_EXTRA = B.FK_EXTRA LEFT JOIN DESFOR FF ON FF.PK_DESFOR = A.FK_DESFOR "
                   "LEFT JOIN DESFOR FE ON FE.PK_DESFOR = C.FK_DESFOR JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA "
                   "LEFT JOIN DESPES D ON D.DB = A.DB AND D.PKEMP = A.PKEMP "
                   "LEFT JOIN DESSUB S ON S.PK_DESSUB = A.FK_DESSUB_RET "
                   "LEFT JOIN VIEWLIQ V ON V.PK_VIEWLIQ = S.FK_VIEWLIQ ") +
               filtro.arg(QStringLiteral(" AND (A.VAREC <> 0 OR A.VAREC IS NULL)")) + ent);
    const QString juncoes =
        QStringLiteral("FROM RECEIT A") + sincfilhos::FichaDaReceita(QStringLiteral("B"), QStringLiteral("A.FICHA")) +
        sincfilhos::ContaExtraDaFicha(QStringLiteral("C"), QStringLiteral("B"), true) +
        sincfilhos::CredorPorCodigo(QStringLiteral("FF"), QStringLiteral("A.CODIF"), true) +
        QStringLiteral(" JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA ");
    if (ano == 2024)
        return umPorLancamento(QStringLiteral("SELECT E.CGC AS CNPJUG, E.TOKEN_TCE AS CNPJ_FOLHA, ") + comum +
               semCadastro +
               QStringLiteral("COALESCE(V.FOLHA_ID_UNIDADE, D.FOLHA_ID_UNIDADE, '') AS IDFOLHA, FF.INSMF, "
                              "REPLACE(B.FONTE_STN, '.', '') AS FONTE_RECURSO ") +
               juncoes +
               QStringLiteral("LEFT JOIN DESPES D ON D.PKEMP = A.PKEMP "
                              "LEFT JOIN VIEWLIQ V ON V.PKEMP = A.PKEMP AND V.NUMSUB = A.NUMSUB ") +
               filtro.arg(QString()) + ent);
    return umPorLancamento(QStringLiteral("SELECT ") +
                           sincfilhos::CnpjPeloTipo(QStringLiteral("E"), QStringLiteral("(SELECT FIRST 1 CGC FROM CADCLI)")) +
                           QStringLiteral(" AS CNPJUG, ") +
           comum + semCadastro + QStringLiteral("FF.INSMF, ") + sincfilhos::CodigoDePartes(QStringLiteral("B.FONINDUSO || B.FONGRUPO")) +
           QStringLiteral(" AS FONTE_RECURSO ") + juncoes +
           filtro.arg(QString()) + ent);
}

SincSelection &GeraReceitaExtraorcamentaria::Seleciona(SincWriterShell &shell) {
    const SincRun &run = shell.run();
    SincParametros valores;
    valores.periodo(run);
    const QString ent = valores.condicaoEntidades(run, QStringLiteral("B.EMPRESA"));
    m_sel.Abre(Sql(m_ano, ent), valores);
    // The receipts of a ficha without kind go to the budget revenue file, which names it; they may
    // be extra-budget, so this file is refused too.
    sincdespesa::NomeiaFichasSemTipo(shell, m_conexao, 14, QStringLiteral("RECEITA EXTRA"), true,
                                     sincdespesa::TemReceitaNaFicha(m_ano));
    GeraReceitaOrcamentaria::NomeiaReceitasSemCadastro(shell, m_conexao, m_ano, true);
    return m_sel;
}

void GeraReceitaExtraorcamentaria::GravaRegistro(SincWriterShell &shell) {
    const SincRun &run = shell.run();
    const QString nlanc = m_sel.texto(u"NLANC");
    // A line of the entry without amount: the sum would state the entry short, or as 0.00.
    sincdespesa::VerificaValor(shell, 14, QStringLiteral("RECEITA EXTRA"),
                               QStringLiteral("Ent. %1 / %2").arg(m_sel.texto(u"EMPRESA_LINHA"), nlanc),
                               !m_sel.nulo(u"SEMVALOR"), dadosdespesa::Movimento::ReceitaExtra);
    const vesko::Currency valor = m_sel.valor(u"VALOR_GRUPO");
    SincRegistro r;

    // Worked out afresh for every record: an empty document leaves the creditor empty, named when the
    // creditor is a company or a person.
    const QString credor = SincFormato::credor(m_sel.texto(u"INSMF"), m_sel.texto(u"CODTIP"));
    sincdespesa::VerificaCredorSemDocumento(shell, 14, QStringLiteral("RECEITA EXTRA"), m_sel.texto(u"INSMF"),
                                            m_sel.texto(u"CODTIP"), m_sel.texto(u"CODIF"));

    // The allocation's account decides the movement's type: without it, another type.
    if (m_sel.texto(u"BALCO").trimmed().isEmpty()) {
        shell.AdicionaErro(14, QStringLiteral("RECEITA EXTRA"),
                           QStringLiteral("Ent. %1 / %2 / BALCO").arg(m_sel.texto(u"EMPRESA_LINHA"), nlanc),
                           QStringLiteral("Conta contábil da ficha de receita extraorçamentária não informada (BALCO): "
                                          "lançamento ") + nlanc,
                           QStringLiteral("Informe no módulo Zadiva a conta contábil da ficha de receita extraorçamentária"));
        shell.RejeitaArquivo();
    }

    QString cnpj = m_sel.texto(u"CNPJUG");
    QString tipo;
    if (m_ano == 2023) {
        tipo = CodigoExtra2023(false, m_sel.texto(u"BALCO"), QString());
        const QString numero = SincFormato::comExercicio(nlanc, 5, run.exercicio);
        r.define("id_receita_extra", numero.isEmpty() ? QString() : tipo + numero);
    } else {
        const QString idFolha = m_sel.texto(u"IDFOLHA");
        if (!idFolha.isEmpty()) {
            r.define("id_folha", run.dados ? SomenteNumeros(idFolha) : idFolha);
            if (!SomenteNumeros(m_sel.texto(u"CNPJ_FOLHA")).isEmpty())
                cnpj = m_sel.texto(u"CNPJ_FOLHA");
        }
        tipo = CodigoExtra(m_ano == 2024 ? TabelaExtra::Receita2024 : TabelaExtra::Completa2025,
                           m_sel.texto(u"CODCONTACONTABIL"), m_sel.texto(u"BALCO"));
        r.define("id_receita_extra", SincFormato::comExercicio(nlanc, 7, run.exercicio));
    }

    r.define("cnpj_ug", SincFormato::codigo(SomenteNumeros(cnpj), 14));
    r.define("cod_conta_contabil", SincFormato::completa(m_sel.texto(u"CODCONTACONTABIL"), 9));
    r.define("credor", credor);
    r.define("data_lancamento_extra", SincFormato::data(m_sel.data(u"DATALANCAMENTOEXTRA")));
    // The court's four-digit source is the head of the treasury's longer code: cutting it is the
    // conversion itself, not a loss.
    r.define("fonte_recurso",
             ZerosEsquerda(4, SincFormato::codigo(m_sel.texto(u"FONTE_RECURSO"), 4)));
    r.define("historico", NormalizaTexto(m_sel.texto(u"HISTORICO")));
    r.define("tipo_lancamento_extra", valor < vesko::Currency() ? QStringLiteral("X") : QStringLiteral("A"));
    r.define("tipo_receita_extra", tipo);
    r.define("valor", SincFormato::valorAbsoluto(valor));
    r.grava(shell, u"receita_extraorcamentaria", kOrdem[IndiceAnoSinc(m_ano)]);
}
