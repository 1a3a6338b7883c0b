/*
 * Turns the liquidation movements of the run's period into XML records, one for each selected row.
 * Seleciona has to run first: it fixes the year, the element order and the payroll flag, opens the
 * query and has both the liquidations and their commitments numbered. GravaRegistro then reads the
 * cursor's current row, looks the two numbers up under the same row key, reports bad data to the
 * shell and hands over the elements. The year steers each step: the join to the commitment, the
 * row key, the numbering fallback and the elements written.
 */
#include "sinc/layouts/expense/GeraLiquidacao.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincRegistro.h"
#include "sinc/writer/SincRun.h"
#include "sinc/writer/SincWriterShell.h"

using namespace sincdespesa;

namespace {

constexpr int kSeq = 12;
const QString kTipo = QStringLiteral("LIQUIDACAO");

// Names here must match the keys that GravaRegistro sets, since the list and the values meet only
// in GravaElementos. id_folha is listed in each year but gets a value only for class 1.
QStringList ordemElementos(int ano) {
    if (ano >= 2025)
        return {QStringLiteral("classe"),
                QStringLiteral("cnpj_ug"),
                QStringLiteral("cod_natureza_despesa_completo"),
                QStringLiteral("cod_uo"),
                QStringLiteral("cpf_ordenador"),
                QStringLiteral("data_liquidacao"),
                QStringLiteral("id_folha"),
                QStringLiteral("numero_empenho_original"),
                QStringLiteral("numero_liquidacao"),
                QStringLiteral("tipo_despesa"),
                QStringLiteral("tipo_liquidacao"),
                QStringLiteral("valor")};
    // The same twelve elements as from 2025 on, in another sequence, so GravaRegistro fills both
    // years with the same code.
    if (ano == 2024)
        return {QStringLiteral("cnpj_ug"),
                QStringLiteral("cod_uo"),
                QStringLiteral("classe"),
                QStringLiteral("id_folha"),
                QStringLiteral("tipo_despesa"),
                QStringLiteral("numero_empenho_original"),
                QStringLiteral("numero_liquidacao"),
                QStringLiteral("tipo_liquidacao"),
                QStringLiteral("data_liquidacao"),
                QStringLiteral("cod_natureza_despesa_completo"),
                QStringLiteral("cpf_ordenador"),
                QStringLiteral("valor")};
    // Any year before 2024 ends here. This list alone has the commitment's type and date, and it
    // takes the two-digit sub-element where the later ones take the full nature code and the
    // expense type.
    return {QStringLiteral("cnpj_ug"),
            QStringLiteral("cod_uo"),
            QStringLiteral("classe"),
            QStringLiteral("id_folha"),
            QStringLiteral("numero_empenho"),
            QStringLiteral("tipo_empenho"),
            QStringLiteral("data_empenho"),
            QStringLiteral("numero_liquidacao"),
            QStringLiteral("tipo_liquidacao"),
            QStringLiteral("data_liquidacao"),
            QStringLiteral("cod_subelemento_despesa"),
            QStringLiteral("cpf_ordenador"),
            QStringLiteral("valor")};
}

} // namespace

// Compares an undotted code by its leading digits. The third test skips the first digit and looks
// at the next three, so "32910000" gives "10". No code can meet two of the tests, so their order
// is free; an empty or unlisted code such as "33903900" ends as "13".
QString TipoDespesa(const QString &natureza) {
    if (natureza.startsWith(u"31901302"))
        return QStringLiteral("7");
    if (natureza.startsWith(u"31911303"))
        return QStringLiteral("8");
    if (natureza.mid(1, 3) == u"291")
        return QStringLiteral("10");
    if (natureza.startsWith(u"33904703"))
        return QStringLiteral("3");
    return QStringLiteral("13");
}

// The selection runs on `conexao`; FDCnx is only kept to be passed to the numbering in Seleciona.
// Both connections must outlive the layout, which owns neither.
GeraLiquidacao::GeraLiquidacao(vesko::data::TFDConnection &conexao, vesko::data::TFDConnection *FDCnx)
    : m_cds(conexao), m_conexao(conexao), m_FDCnx(FDCnx) {}

// The entity condition goes into `p` while the text is built, so text and parameters belong
// together. The text also names :INICIO and :FIM, for which Seleciona calls p.periodo before
// coming here.
QString GeraLiquidacao::SelecaoSql(int ano, const SincRun &run, SincParametros &p) {
    // From 2025 the commitment is found by its primary key, before that by PKEMP. The query that
    // Seleciona gives the commitment numbering repeats this choice and has to follow it.
    const QString empenho =
        ano >= 2025 ? QStringLiteral("P.PK_DESPES = A.FK_DESPES") : QStringLiteral("P.PKEMP = A.PKEMP");
    // The first arg() fills %1 to %9 in one pass and the second fills %10, the lowest marker left,
    // so no inserted fragment may bring a marker of its own. Zero values are dropped, but NULL
    // ones are kept on purpose: VerificaValor in GravaRegistro can only report a row that was
    // selected.
    QString sql =
        QStringLiteral(
            "SELECT B.EMPRESA, %1 AS CNPJUG, E.TOKEN_TCE AS CNPJ_FOLHA, T.CODLO AS CODUO,"
            " %2 AS CLASSE, %3 AS NATUREZA,"
            " COALESCE(A.FOLHA_ID_UNIDADE, P.FOLHA_ID_UNIDADE) AS IDFOLHA, P.CATEC_STN AS DESDOBRO,"
            " P.PK_DESPES, P.NEMPG AS NEMPG_GRAVADO, P.DATAE AS DATA_EMPENHO, P.TPEM,"
            " A.PK_VIEWLIQ, A.DATAE, %4 AS ORDENADOR, A.VADEM, IIF(G.PK_TABORGAO IS NULL, 1, 0) AS SEMORGAO,"
            " %10 AS SEMCADASTRO%5"
            " FROM VIEWLIQ A JOIN DESPES P ON %6%7%8"
            " WHERE B.EXTRA = 'N' AND (A.VADEM <> 0 OR A.VADEM IS NULL) AND A.DATAE BETWEEN :INICIO AND :FIM%9")
            .arg(CnpjUgSql(ano), ClasseEmpenhoSql(QStringLiteral("P")), NaturezaSql(QStringLiteral("P")),
                 OrdenadorSql(), ano == 2023 ? QString() : QStringLiteral(", H.CGCN, H.TOKN"), empenho,
                 JuncoesEmpenho(ano, QStringLiteral("P")),
                 ano == 2023 ? QString() : QStringLiteral(" JOIN CH H ON H.EMPRESA = B.EMPRESA"),
                 p.condicaoEntidades(run, QStringLiteral("B.EMPRESA")))
            .arg(CadastrosDoEmpenho(ano, QStringLiteral("P")));
    // This text has no CHAVE_REF column, which is why ChaveDaLinha falls back on the entity in
    // 2023.
    if (ano == 2023)
        return sql + QStringLiteral(" ORDER BY B.EMPRESA, A.DATAE, A.PK_VIEWLIQ");
    return ComChaveReferencia(ano, sql, QStringLiteral("R.DATAE, R.PK_VIEWLIQ"));
}

// Seleciona registers the movements under this key and GravaRegistro asks for their sequences with
// it. If the two differed, the lookups would miss and the fallback numbers would be written.
QString GeraLiquidacao::ChaveDaLinha() const {
    return m_ano == 2023 ? m_cds.texto(u"EMPRESA") : m_cds.texto(u"CHAVE_REF");
}

SincSelection &GeraLiquidacao::Seleciona(SincWriterShell &shell) {
    m_ano = shell.year().year;
    m_ordem = ordemElementos(m_ano);
    m_dados = shell.run().dados;
    const SincRun &run = shell.run();
    SincParametros p;
    p.periodo(run);
    m_cds.Abre(SelecaoSql(m_ano, run, p), p);
    // The selection joins DESPES with an inner join, so a liquidation whose FK_DESPES matches no
    // commitment never becomes a row. This text reads VIEWLIQ alone with the same value and period
    // conditions; change them in both places.
    if (m_ano >= 2025)
        NomeiaSemFicha(shell, m_conexao,
                       {QStringLiteral("FROM VIEWLIQ A WHERE (A.VADEM <> 0 OR A.VADEM IS NULL) AND A.DATAE BETWEEN"
                                       " :INICIO AND :FIM"),
                        QStringLiteral("A.PK_VIEWLIQ"), QStringLiteral("da liquidação"),
                        QStringLiteral("P.PK_DESPES = A.FK_DESPES"), QString(), QStringLiteral("A.FICHA")});
    NomeiaFichasSemTipo(shell, m_conexao, kSeq, kTipo, false,
                        TemMovimentoNaFicha(m_ano, QStringLiteral("VIEWLIQ"), QStringLiteral("DATAE")));

    // The liquidations are numbered by their own days; their commitments, of any day, one by one.
    QList<MovimentoNumerado> liquidacoes, empenhos;
    // A full pass before the first record, because the numbering takes the whole set of movements
    // at once.
    for (m_cds.First(); !m_cds.atEnd(); m_cds.next()) {
        const QString chave = ChaveDaLinha();
        liquidacoes.append({chave, m_cds.data(u"DATAE"), m_cds.inteiro(u"PK_VIEWLIQ")});
        empenhos.append({chave, m_cds.data(u"DATA_EMPENHO"), m_cds.inteiro(u"PK_DESPES")});
    }
    // The pass above left the cursor at the end; without this the caller would find no row to
    // write.
    m_cds.First();
    // The cache keeps ownership; the pointer is null until this point, and GravaRegistro uses it
    // unchecked.
    m_numeracao = &run.cache.get<SincNumeracao>();
    m_numeracao->garante(m_conexao, m_FDCnx, m_ano, Movimento::Liquidacao, liquidacoes);
    // Their commitments, as the selection joins them.
    m_numeracao->garante(m_conexao, m_FDCnx, m_ano, Movimento::Empenho, {}, empenhos,
                         {QStringLiteral("SELECT Q.PK_DESPES FROM VIEWLIQ L JOIN DESPES Q ON %1 WHERE L.DATAE"
                                         " BETWEEN :INICIO AND :FIM")
                              .arg(m_ano >= 2025 ? QStringLiteral("Q.PK_DESPES = L.FK_DESPES")
                                                 : QStringLiteral("Q.PKEMP = L.PKEMP")),
                          run.periodo.inicio, run.periodo.fim});
    return m_cds;
}

void GeraLiquidacao::GravaRegistro(SincWriterShell &shell) {
    const SincConsulta &r = m_cds;
    const QString EMPRESA = r.texto(u"EMPRESA");
    const QString CLASSE = r.texto(u"CLASSE");
    const QString CODUO = r.texto(u"CODUO");
    const QDate DATAE = r.data(u"DATAE");
    const qint64 pkLiq = r.inteiro(u"PK_VIEWLIQ");
    const QString chave = ChaveDaLinha();

    QString NEMPG;
    const QDate dataEmpenho = r.data(u"DATA_EMPENHO");
    // A commitment without a sequence counts as the first of its day.
    const qint64 seqEmp = m_numeracao->sequencia(Movimento::Empenho, chave, r.inteiro(u"PK_DESPES")).value_or(1);
    if (m_ano == 2023)
        NEMPG = NumeroEmpenho2023(r.texto(u"NEMPG_GRAVADO"), dataEmpenho, seqEmp);
    else
        NEMPG = NumeroDoDia(dataEmpenho, seqEmp);

    QString NLIQG;
    qint64 seqLiq = 0;
    if (m_ano == 2023) {
        // Liquidations the numbering block did not return keep eleven zeros as their number.
        const std::optional<qint64> s = m_numeracao->sequencia(Movimento::Liquidacao, EMPRESA, pkLiq);
        // Zero keeps an unnumbered liquidation clear of the limit check further down.
        seqLiq = s.value_or(0);
        NLIQG = s ? NumeroDoDia(DATAE, *s) : QStringLiteral("00000000000");
    } else {
        seqLiq = m_numeracao->sequencia(Movimento::Liquidacao, chave, pkLiq).value_or(1);
        NLIQG = NumeroDoDia(DATAE, seqLiq);
    }

    const QString ORDENADOR = r.texto(u"ORDENADOR");
    const QString IDFOLHA = r.texto(u"IDFOLHA");
    VerificaValor(shell, kSeq, kTipo, QStringLiteral("Ent. %1 / %2").arg(EMPRESA, NLIQG), r.nulo(u"VADEM"),
                  dadosdespesa::Movimento::Liquidacao);
    VerificaOrgao(shell, kSeq, kTipo, QStringLiteral("Ent. %1 / %2").arg(EMPRESA, NLIQG), r.inteiro(u"SEMORGAO") == 1,
                  CODUO);
    if (ORDENADOR.trimmed().isEmpty())
        AdicionaOrdenadorAusente(shell, kSeq, kTipo, NEMPG, EMPRESA, CODUO);
    // Class 1 needs a payroll id, and blanks count as none. The file is rejected but the method
    // goes on, so later checks and rows still report their own errors.
    if (CLASSE == u"1" && IDFOLHA.trimmed().isEmpty()) {
        shell.AdicionaErro(
            kSeq, kTipo, NEMPG,
            QStringLiteral("Código ID da folha não informado: ") + EMPRESA + QStringLiteral(" / ") + CODUO,
            QStringLiteral("Configure nesse módulo: Cadastros, Referência Folha Emp. ou Referência "
                           "Folha Liq."));
        shell.RejeitaArquivo();
    }
    // 999 is the last sequence that passes; 1000 is reported, with the primary key to find the row
    // by.
    if (seqLiq >= 1000)
        AdicionaSequenciaExcedida(shell, kSeq, kTipo, EMPRESA, DATAE, NLIQG,
                                  QStringLiteral("PK_VIEWLIQ %1").arg(pkLiq), seqLiq);

    ElementosRegistro v;
    v["classe"] = CLASSE;
    // The payroll CNPJ comes into play only for class 1 and not in 2023.
    v["cnpj_ug"] = CnpjReportado(r.texto(u"CNPJUG"), r.texto(u"CNPJ_FOLHA"), m_ano != 2023 && CLASSE == u"1");
    v["cod_uo"] = SincFormato::codigo(CODUO, 6);
    v["cpf_ordenador"] = SincFormato::codigo(ORDENADOR, 11);
    v["data_liquidacao"] = SincFormato::data(DATAE);
    if (CLASSE == u"1")
        v["id_folha"] = m_ano == 2023 ? SincFormato::codigo(IDFOLHA, 6) : (m_dados ? SomenteNumeros(IDFOLHA) : IDFOLHA);
    v["numero_liquidacao"] = SincFormato::codigo(NLIQG, 11);
    // The sign moves into the type and the value is written without it: -150.00 becomes "X" with
    // 150.00, and 150.00 becomes "O".
    v["tipo_liquidacao"] = r.valor(u"VADEM") < vesko::Currency() ? QStringLiteral("X") : QStringLiteral("O");
    v["valor"] = SincFormato::valorAbsoluto(r.valor(u"VADEM"));
    if (m_ano == 2023) {
        const QString tipo = TipoEmpenho(r.texto(u"TPEM"));
        // An unknown type is reported, yet the element is still set, to an empty text.
        if (tipo.isEmpty())
            AdicionaTipoEmpenhoDesconhecido(shell, kSeq, kTipo, NEMPG, r.texto(u"TPEM"));
        v["numero_empenho"] = SincFormato::codigo(NEMPG, 11);
        v["tipo_empenho"] = tipo;
        v["data_empenho"] = SincFormato::data(dataEmpenho);
        // The last two characters of DESDOBRO, digits only: "3.3.90.39.05" gives "05", and an
        // empty field gives "99".
        QString sub = SomenteNumeros(r.texto(u"DESDOBRO").right(2));
        v["cod_subelemento_despesa"] = sub.isEmpty() ? QStringLiteral("99") : sub;
    } else {
        v["cod_natureza_despesa_completo"] = SomenteNumeros(r.texto(u"DESDOBRO"));
        v["numero_empenho_original"] = SincFormato::codigo(NEMPG, 11);
        v["tipo_despesa"] = TipoDespesa(r.texto(u"NATUREZA"));
    }

    GravaElementos(shell, u"liquidacao", m_ordem, v);
}
