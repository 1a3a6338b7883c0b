#include "sinc/layouts/expense/SincDespesa.h"

#include "core/modules/funcoes.h"
#include "platform/data/TFDConnection.h"
#include "platform/data/TField.h"
#include "sinc/writer/SincHelpers.h"
#include "sinc/writer/SincRun.h"
#include "sinc/writer/SincWriterShell.h"

using vesko::Currency;
using vesko::data::TFDQuery;

namespace sincdespesa {

const QStringList &PrefixosFolha() {
    static const QStringList prefixos{
        QStringLiteral("31909204"), QStringLiteral("31909211"), QStringLiteral("319004"),
        QStringLiteral("319504"),   QStringLiteral("319511"),   QStringLiteral("319604"),
        QStringLiteral("319613"),   QStringLiteral("318004"),   QStringLiteral("31900401"),
        QStringLiteral("31900499"), QStringLiteral("319016"),   QStringLiteral("319011"),
        QStringLiteral("319001"),   QStringLiteral("319003")};
    return prefixos;
}

int Classe(const QString &natureza, const QString &contrato, bool comContrato) {
    for (const QString &p : PrefixosFolha())
        if (natureza.startsWith(p))
            return 1;
    if (comContrato && !QString(contrato).remove(u'/').isEmpty())
        return 2;
    return 0;
}

QString ClasseSql(const QString &natureza, const QString &contrato, bool comContrato) {
    QStringList folha;
    for (const QString &p : PrefixosFolha())
        folha << QStringLiteral("%1 LIKE '%2%'").arg(natureza, p);
    QString sql = QStringLiteral("CASE WHEN %1 THEN 1").arg(folha.join(QStringLiteral(" OR ")));
    if (comContrato)
        sql += QStringLiteral(" WHEN REPLACE(COALESCE(%1, ''), '/', '') <> '' THEN 2").arg(contrato);
    return sql + QStringLiteral(" ELSE 0 END");
}

QString NumeroDoDia(const QDate &data, qint64 sequencia) {
    return data.toString(QStringLiteral("yyyyMMdd")) +
           (QStringLiteral("000") + QString::number(sequencia)).right(3);
}

QString Codigo(const QString &texto, int tamanho) {
    return FormataCodigo(texto, tamanho);
}

QString Valor(Currency valor) {
    return TrocaVirgulaPorPonto(FormataValor(valor.abs(), 2));
}

QString ValorComSinal(Currency valor) {
    return TrocaVirgulaPorPonto(FormataValor(valor, 2));
}

// The commitment type of the court from the suite's TPEM; empty when the code is unknown.
QString TipoEmpenho(const QString &tpem) {
    const QString t = tpem.trimmed().toUpper();
    if (t == u"OR" || t == u"AD")
        return QStringLiteral("O");
    if (t == u"ES" || t == u"RD")
        return QStringLiteral("E");
    if (t == u"GL")
        return QStringLiteral("G");
    if (t == u"AN")
        return QStringLiteral("A");
    return {};
}

// The creditor's document for the court: CNPJ (kind "01") to 14 digits, anything else to 11.
QString DocumentoCredor(const QString &insmf, const QString &codtip) {
    if (insmf.trimmed().isEmpty())
        return {};
    return Codigo(RetiraAcentos(NormalizaTexto(insmf)), codtip.trimmed() == u"01" ? 14 : 11);
}

QString DataIso(const QDate &data) {
    return data.toString(QStringLiteral("yyyy-MM-dd"));
}

QString FiltroEntidades(const SincRun &run, const QString &coluna) {
    if (run.consolidado)
        return {};
    if (run.entidades.isEmpty())
        return QStringLiteral(" AND 1 = 0");
    QStringList marcas;
    for (int i = 0; i < run.entidades.size(); ++i)
        marcas << QStringLiteral(":E%1").arg(i);
    return QStringLiteral(" AND %1 IN (%2)").arg(coluna, marcas.join(QStringLiteral(", ")));
}

void BindEntidades(const SincRun &run, TFDQuery &query) {
    for (int i = 0; i < run.entidades.size(); ++i) {
        vesko::data::TParam *p = query.Params().FindParam(QStringLiteral("E%1").arg(i));
        if (!p)
            continue;
        bool ok = false;
        const qint64 codigo = run.entidades.at(i).EMPRESA.trimmed().toLongLong(&ok);
        if (ok)
            p->setAsLargeInt(codigo);
        else
            p->setAsString(run.entidades.at(i).EMPRESA);
    }
}

void BindPeriodo(const SincRun &run, TFDQuery &query) {
    if (vesko::data::TParam *p = query.Params().FindParam(u"INICIO"))
        p->setAsDate(run.periodo.inicio);
    if (vesko::data::TParam *p = query.Params().FindParam(u"FIM"))
        p->setAsDate(run.periodo.fim);
    BindEntidades(run, query);
}

void AdicionaSequenciaExcedida(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &EMPRESA,
                               const QDate &data, const QString &numero, const QString &registro,
                               qint64 sequencia) {
    shell.AdicionaErro(
        SEQ, TIPO, QStringLiteral("Ent. %1 / %2 / %3").arg(EMPRESA, numero, registro),
        QStringLiteral("Mais de 999 movimentos no dia %1 (este é o %2º): o número %3 repete um número "
                       "anterior. Entidade: %4, registro: %5")
            .arg(data.toString(QStringLiteral("dd/MM/yyyy")), QString::number(sequencia), numero, EMPRESA,
                 registro),
        QStringLiteral("O leiaute do tribunal comporta 999 movimentos por dia e grupo de CNPJ: consulte o "
                       "tribunal antes de enviar o arquivo"));
}

void AdicionaOrdenadorAusente(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                              const QString &EMPRESA, const QString &CODUO) {
    shell.AdicionaErro(
        SEQ, TIPO, registro,
        QStringLiteral("CPF do Liquidante Não Configurado para Entidade/Unidade: ") + EMPRESA +
            QStringLiteral(" / ") + CODUO,
        QStringLiteral("Configure nesse módulo: Relacionamento Unidade Orçamentária, campo Cpf "
                       "Liquidante"));
    shell.RejeitaArquivo();
}

void AdicionaTipoEmpenhoDesconhecido(SincWriterShell &shell, int SEQ, const QString &TIPO,
                                     const QString &registro, const QString &tpem) {
    shell.AdicionaErro(SEQ, TIPO, registro + QStringLiteral(" / TPEM"),
                       QStringLiteral("Tipo de empenho desconhecido: \"%1\"").arg(tpem),
                       QStringLiteral("Informe no módulo Zadiva o tipo do empenho (Ordinário, Estimativo, "
                                      "Global ou Anulação)"));
}

QString CnpjReportado(const QString &cnpjUg, const QString &cnpjFolha, bool folha) {
    const QString folhaNumeros = SomenteNumeros(cnpjFolha);
    return Codigo(folha && !folhaNumeros.isEmpty() ? folhaNumeros : SomenteNumeros(cnpjUg), 14);
}

void SincSequencias::carrega(TFDQuery &query) {
    query.Open();
    const vesko::data::TField *chave = query.FieldByName(u"CHAVE");
    const vesko::data::TField *pk = query.FieldByName(u"PK");
    const vesko::data::TField *seq = query.FieldByName(u"SEQ");
    for (query.First(); !query.Eof(); query.Next())
        m_seq.insert({chave->AsString().trimmed(), pk->AsLargeInt()}, seq->AsLargeInt());
    query.Close();
}

std::optional<qint64> SincSequencias::sequencia(const QString &chave, qint64 pk) const {
    const auto it = m_seq.constFind({chave.trimmed(), pk});
    if (it == m_seq.constEnd())
        return std::nullopt;
    return *it;
}

QString ChavesGrupoSql(int ano) {
    QString sql =
        QStringLiteral("CH AS (SELECT E.EMPRESA,"
                       " (SELECT FIRST 1 P.NUMERO FROM PEGA_CNPJ(E.CGC) P) AS CGCN,"
                       " (SELECT FIRST 1 P.NUMERO FROM PEGA_CNPJ(E.TOKEN_TCE) P) AS TOKN"
                       " FROM TABEMPRESA E), "
                       "GK AS (SELECT DISTINCT EMPRESA, CGCN AS CHAVE FROM CH WHERE CGCN IS NOT NULL");
    if (ano >= 2025)
        sql += QStringLiteral(" UNION SELECT EMPRESA, TOKN FROM CH WHERE TOKN IS NOT NULL");
    return sql + u')';
}

QString ChaveReferenciaSql(int ano, const QString &classe, const QString &cgcn, const QString &tokn) {
    if (ano >= 2025)
        return QStringLiteral("IIF(%1 = 1, COALESCE(%3, %2), %2)").arg(classe, cgcn, tokn);
    return cgcn;
}

QString ComChaveReferencia(int ano, const QString &selecao, const QString &ordem) {
    return QStringLiteral("WITH %1 SELECT R.*, %2 AS CHAVE_REF FROM (%3) R ORDER BY %4")
        .arg(ChavesGrupoSql(ano),
             ChaveReferenciaSql(ano, QStringLiteral("R.CLASSE"), QStringLiteral("R.CGCN"),
                                QStringLiteral("R.TOKN")),
             selecao, ordem);
}

namespace {

// Joins of a commitment's ficha and of a liquidation's commitment: surrogate keys from 2025, the
// natural keys before.
QString FichaDoEmpenho(int ano, const QString &b, const QString &a) {
    return ano >= 2025 ? QStringLiteral("%1.PK_DESDIS = %2.FK_DESDIS").arg(b, a)
                       : QStringLiteral("%1.FICHA = %2.FICHA").arg(b, a);
}

QString Sequencia(int ano, const QString &origem) {
    return QStringLiteral(
               "WITH %1 "
               "SELECT X.CHAVE, X.PK, SUM(X.CONTA) OVER (PARTITION BY X.CHAVE, X.DATA ORDER BY X.PK)"
               " + 1 - X.CONTA AS SEQ FROM (%2) X")
        .arg(ChavesGrupoSql(ano), origem);
}

} // namespace

QString SequenciaEmpenhosSql(int ano) {
    return Sequencia(ano, QStringLiteral("SELECT G.CHAVE, A.PK_DESPES AS PK, A.DATAE AS DATA,"
                                         " IIF(A.VADEM <> 0, 1, 0) AS CONTA"
                                         " FROM DESPES A JOIN DESDIS B ON %1"
                                         " JOIN GK G ON G.EMPRESA = B.EMPRESA"
                                         " WHERE B.EXTRA = 'N' AND A.DATAE <= :FIM")
                              .arg(FichaDoEmpenho(ano, QStringLiteral("B"), QStringLiteral("A"))));
}

QString SequenciaLiquidacoesSql(int ano) {
    const QString empenho =
        ano >= 2025 ? QStringLiteral("P.PK_DESPES = L.FK_DESPES") : QStringLiteral("P.PKEMP = L.PKEMP");
    return Sequencia(ano, QStringLiteral("SELECT G.CHAVE, L.PK_VIEWLIQ AS PK, L.DATAE AS DATA,"
                                         " IIF(L.VADEM <> 0, 1, 0) AS CONTA"
                                         " FROM VIEWLIQ L JOIN DESPES P ON %1 JOIN DESDIS B ON %2"
                                         " JOIN GK G ON G.EMPRESA = B.EMPRESA"
                                         " WHERE B.EXTRA = 'N' AND L.DATAE <= :FIM")
                              .arg(empenho, FichaDoEmpenho(ano, QStringLiteral("B"), QStringLiteral("P"))));
}

QString SequenciaPagamentosSql(int ano) {
    // Rows of VALOR 0 are never written but count, as they always have.
    return Sequencia(ano, QStringLiteral("SELECT G.CHAVE, R.PK_RATEIO_PAGAMENTO AS PK, R.DTLAN AS DATA,"
                                         " 1 AS CONTA"
                                         " FROM RATEIO_PAGAMENTO R JOIN DESPES P ON P.PKEMP = R.PKEMP"
                                         " JOIN DESDIS B ON %1 JOIN GK G ON G.EMPRESA = B.EMPRESA"
                                         " WHERE B.EXTRA = 'N' AND R.CHEQN <> 'DESCONTO' AND R.DTLAN <= :FIM")
                              .arg(FichaDoEmpenho(ano, QStringLiteral("B"), QStringLiteral("P"))));
}

QString SequenciaEmpenhos2023Sql() {
    // RANK: one more than the commitments with a smaller stored number.
    return QStringLiteral("SELECT '' AS CHAVE, A.PK_DESPES AS PK,"
                          " RANK() OVER (PARTITION BY B.EMPRESA, A.DATAE ORDER BY A.NEMPG) AS SEQ"
                          " FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA"
                          " WHERE B.EXTRA = 'N' AND A.DATAE <= :FIM");
}

QString NumeroEmpenho2023(const QString &nempgGravado, const QDate &data, qint64 sequencia) {
    if (nempgGravado.size() < 6)
        return NumeroDoDia(data, sequencia);
    return QString::number(data.year()) + (u'0' + nempgGravado).right(7);
}

void GravaElementos(SincWriterShell &shell, const QStringList &ordem,
                    const QHash<QString, QString> &valores) {
    for (const QString &elemento : ordem) {
        const auto it = valores.constFind(elemento);
        if (it != valores.constEnd())
            shell.Elemento(elemento, *it);
    }
}

QString JuncoesEmpenho(int ano, const QString &a, bool orgao, bool contrato) {
    QString sql;
    if (ano >= 2025) {
        sql = QStringLiteral(" JOIN DESDIS B ON B.PK_DESDIS = %1.FK_DESDIS"
                             " JOIN DESFOR C ON C.PK_DESFOR = %1.FK_DESFOR"
                             " JOIN TABCATEC Y ON Y.DB IS NOT DISTINCT FROM %1.DB AND Y.CATEC = %1.CATEC"
                             " JOIN TABUNIDADE T ON T.PK_TABUNIDADE = B.FK_TABUNIDADE");
        if (orgao)
            sql += QStringLiteral(" JOIN TABORGAO G ON G.PK_TABORGAO = T.FK_TABORGAO");
        sql += QStringLiteral(" JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA");
        if (contrato)
            sql += QStringLiteral(" LEFT JOIN CONTRATOS K ON K.PK_CONTRATOS = %1.FK_CONTRATOS");
        sql += QStringLiteral(" LEFT JOIN TABUNIDADE_LIQUIDANTE L ON L.FK_TABUNIDADE = T.PK_TABUNIDADE"
                              " AND %1.DATAE BETWEEN L.DT_INICIO AND L.DT_FIM");
    } else {
        sql = QStringLiteral(" JOIN DESDIS B ON B.FICHA = %1.FICHA"
                             " JOIN DESFOR C ON C.CODIF = %1.CODIF"
                             " JOIN TABCATEC Y ON Y.CATEC = %1.CATEC"
                             " JOIN TABUNIDADE T ON T.PODER = B.PODER AND T.ORGAO = B.ORGAO"
                             " AND T.UNIDADE = B.UNIDADE");
        if (orgao)
            sql += QStringLiteral(" JOIN TABORGAO G ON G.PODER = B.PODER AND G.ORGAO = B.ORGAO");
        sql += QStringLiteral(" JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA");
        if (contrato)
            sql += QStringLiteral(" LEFT JOIN CONTRATOS K ON K.CODIGO = %1.CONTRATO");
        sql += QStringLiteral(" LEFT JOIN TABUNIDADE_LIQUIDANTE L ON L.PODER = T.PODER AND L.ORGAO = T.ORGAO"
                              " AND L.UNIDADE = T.UNIDADE AND %1.DATAE BETWEEN L.DT_INICIO AND L.DT_FIM");
    }
    return sql.arg(a);
}

QString NaturezaSql(const QString &a) {
    return QStringLiteral("REPLACE(COALESCE(Y.COD_TCE, %1.CATEC), '.', '')").arg(a);
}

QString ClasseEmpenhoSql(const QString &a) {
    return ClasseSql(NaturezaSql(a), a + QStringLiteral(".CONTRATO"));
}

QString CnpjUgSql(int ano) {
    // 2023 reports the installation's CNPJ for every entity but the ones of kind 2.
    return ano == 2023 ? QStringLiteral("IIF(E.TIPO = 2, E.CGC, (SELECT FIRST 1 X.CGC FROM CADCLI X))")
                       : QStringLiteral("E.CGC");
}

QString OrdenadorSql() {
    return QStringLiteral("COALESCE(L.LIQUIDANTE_CPF, T.LIQUIDANTE_CPF)");
}

SincConsulta::SincConsulta(vesko::data::TFDConnection &conexao, const QString &nome)
    : SincDataSetSelection(std::make_unique<TFDQuery>(nome, &conexao)) {}

void SincConsulta::abre(const QString &sql, const std::function<void(TFDQuery &)> &bind) {
    query().Close();
    query().setSQL(sql);
    if (bind)
        bind(query());
    query().Open();
    query().First();
}

QString SincConsulta::texto(QStringView campo) const {
    return query().FieldByName(campo)->AsString();
}

qint64 SincConsulta::inteiro(QStringView campo) const {
    const vesko::data::TField *f = query().FieldByName(campo);
    return f->IsNull() ? 0 : f->AsLargeInt();
}

} // namespace sincdespesa
