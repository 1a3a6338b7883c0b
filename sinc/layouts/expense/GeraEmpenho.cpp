/*
 * Selects the commitments of a fiscal year's period and writes each one as an empenho record.
 * Seleciona runs first: it fixes the year, the element order and the cursor, then has the
 * numbering prepared for the whole selection. GravaRegistro then works on the cursor's current
 * row, taking the record's number from that numbering. Problems in the data go to the shell's
 * error list and do not keep the record from being written. The year decides the query, the group
 * key, the number format and the elements.
 */
#include "sinc/layouts/expense/GeraEmpenho.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincRegistro.h"
#include "sinc/writer/SincRun.h"
#include "sinc/writer/SincWriterShell.h"

using namespace sincdespesa;

namespace {

constexpr int kSeq = 11;
const QString kTipo = QStringLiteral("EMPENHOS");

// Element names in the order GravaElementos receives them. A name here must match the key
// GravaRegistro fills in v. From 2025 the order is alphabetical; the earlier years share a head
// and a tail and differ in the middle.
QStringList ordemElementos(int ano) {
    if (ano >= 2025)
        return {QStringLiteral("classe"),
                QStringLiteral("cnpj_ug"),
                QStringLiteral("cod_acao"),
                QStringLiteral("cod_acompanhamento"),
                QStringLiteral("cod_funcao"),
                QStringLiteral("cod_natureza_despesa"),
                QStringLiteral("cod_programa"),
                QStringLiteral("cod_subfuncao"),
                QStringLiteral("cod_uo"),
                QStringLiteral("cpf_ordenador"),
                QStringLiteral("credor"),
                QStringLiteral("data_empenho"),
                QStringLiteral("fonte_recurso"),
                QStringLiteral("historico"),
                QStringLiteral("id_contrato"),
                QStringLiteral("numero_empenho"),
                QStringLiteral("numero_empenho_original"),
                QStringLiteral("tipo_empenho"),
                QStringLiteral("valor")};
    QStringList ordem{QStringLiteral("cnpj_ug"),       QStringLiteral("cod_uo"),
                      QStringLiteral("classe"),        QStringLiteral("id_contrato"),
                      QStringLiteral("credor"),        QStringLiteral("cod_funcao"),
                      QStringLiteral("cod_subfuncao"), QStringLiteral("cod_programa"),
                      QStringLiteral("cod_acao"),      QStringLiteral("cod_natureza_despesa")};
    // 2023 has cod_elemento_despesa and no numero_empenho_original; the other years of this branch
    // have the reverse.
    if (ano == 2023)
        ordem << QStringLiteral("cod_elemento_despesa") << QStringLiteral("numero_empenho")
              << QStringLiteral("tipo_empenho") << QStringLiteral("data_empenho");
    else
        ordem << QStringLiteral("numero_empenho") << QStringLiteral("tipo_empenho")
              << QStringLiteral("data_empenho") << QStringLiteral("numero_empenho_original");
    ordem << QStringLiteral("historico") << QStringLiteral("cpf_ordenador") << QStringLiteral("fonte_recurso")
          << QStringLiteral("cod_acompanhamento") << QStringLiteral("valor");
    return ordem;
}

} // namespace

GeraEmpenho::GeraEmpenho(vesko::data::TFDConnection &conexao) : m_cds(conexao), m_conexao(conexao) {}

// Builds the year's query. A null amount passes the filter on purpose, so that VerificaValor can
// list it, while a zero amount is left out. The LEFT JOIN on O keeps a commitment whose original
// does not exist, with DATA_ORIGINAL null.
QString GeraEmpenho::SelecaoSql(int ano, const SincRun &run, SincParametros &p) {
    // The markers are filled in two passes: the first arg call takes the six lowest, %1 to %6, and
    // the second takes %7 to %9. A fragment inserted by the first call must therefore not contain
    // a percent sign followed by a digit, or the second call would fill it.
    QString sql =
        QStringLiteral("SELECT B.EMPRESA, %1 AS CNPJUG, E.TOKEN_TCE AS CNPJ_FOLHA, T.CODLO AS CODUO,"
                       " B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, B.PROJATIV, A.CATEGORIA, A.GRUPO, A.MODALIDADE,"
                       " A.ELEMENTO, A.PK_DESPES, A.NEMPG AS NEMPG_GRAVADO, A.DATAE, A.FK_DESPES,"
                       " O.DATAE AS DATA_ORIGINAL, O.VADEM AS VADEM_ORIGINAL, %8 AS ANULADO, B.FONTE_STN, B.FONINDUSO, B.FONGRUPO, C.INSMF, C.CODTIP,"
                       " C.CODIF, A.VADEM, A.TPEM, A.PRODU, K.GANTOR, A.CONTRATO_TCE,"
                       " A.COMPFR_STN AS COMPFR_EMPENHO, B.COMPFR_STN AS COMPFR_FICHA,"
                       " %7 AS ORDENADOR, A.REFORCO, IIF(G.PK_TABORGAO IS NULL, 1, 0) AS SEMORGAO,"
                       " %9 AS SEMCADASTRO, %2 AS CLASSE%3"
                       " FROM DESPES A%4"
                       " LEFT JOIN DESPES O ON O.PK_DESPES = A.FK_DESPES%5"
                       " WHERE B.EXTRA = 'N' AND A.DATAE BETWEEN :INICIO AND :FIM AND (A.VADEM <> 0 OR A.VADEM IS NULL)%6")
            .arg(CnpjUgSql(ano), ClasseEmpenhoSql(QStringLiteral("A")),
                 ano == 2023 ? QString() : QStringLiteral(", H.CGCN, H.TOKN"),
                 JuncoesEmpenho(ano, QStringLiteral("A")),
                 ano == 2023 ? QString() : QStringLiteral(" JOIN CH H ON H.EMPRESA = B.EMPRESA"),
                 p.condicaoEntidades(run, QStringLiteral("B.EMPRESA")))
            .arg(OrdenadorSql(), AnuladoSql(QStringLiteral("A")), CadastrosDoEmpenho(ano, QStringLiteral("A")));
    if (ano == 2023)
        return sql + QStringLiteral(" ORDER BY A.NEMPG, A.DATAE, A.PK_DESPES");
    // CHAVE_REF, which ChaveDaLinha reads in these years, is not in the select list above: it has
    // to come from this wrapping, whose outer alias is R.
    return ComChaveReferencia(ano, sql, QStringLiteral("R.DATAE, R.PK_DESPES"));
}

// Expects tpem trimmed and in upper case, as both callers pass it. In 2023 nothing refers to
// another commitment, so the original number falls back to the record's own.
bool GeraEmpenho::Refere(const QString &tpem, bool reforco) const {
    // 2025 refers annulments and reinforcements to their commitment, 2024 annulments alone.
    return m_ano >= 2025 ? (tpem == u"AN" || reforco) : (m_ano == 2024 && tpem == u"AN");
}

// Group in which a row is numbered. Seleciona registers the movements under this key and
// GravaRegistro looks them up by it, so both must take it from here.
QString GeraEmpenho::ChaveDaLinha() const {
    return m_ano == 2023 ? m_cds.texto(u"EMPRESA") : m_cds.texto(u"CHAVE_REF");
}

bool GeraEmpenho::Reforco() const {
    // The reinforcement type exists from 2024; 2023 does not read REFORCO.
    return m_ano >= 2024 && m_cds.texto(u"REFORCO").trimmed() == u"S";
}

// Opens the query, reads it once to collect the movements to number, and returns it rewound for
// the records. Clearing m_duplicados keeps numbers of an earlier run from being reported as
// duplicates in this one.
SincSelection &GeraEmpenho::Seleciona(SincWriterShell &shell) {
    m_ano = shell.year().year;
    m_ordem = ordemElementos(m_ano);
    m_duplicados.clear();
    const SincRun &run = shell.run();
    SincParametros p;
    p.periodo(run);
    m_cds.Abre(SelecaoSql(m_ano, run, p), p);
    // The period and amount conditions repeat those of SelecaoSql; a change to one has to be made
    // in the other.
    if (m_ano >= 2025)
        NomeiaSemFicha(shell, m_conexao,
                       {QStringLiteral("FROM DESPES A WHERE A.DATAE BETWEEN :INICIO AND :FIM AND (A.VADEM <> 0 OR A.VADEM"
                                       " IS NULL)"),
                        QStringLiteral("A.PK_DESPES"), QString(), QStringLiteral("P.PK_DESPES = A.PK_DESPES"), QString(),
                        QStringLiteral("A.FICHA")});
    NomeiaFichasSemTipo(shell, m_conexao, kSeq, kTipo, false, TemMovimentoNaFicha(m_ano, QStringLiteral("DESPES"), QStringLiteral("DATAE")));

    // Every row goes into proprios. A row that refers to another also puts its target into
    // referidos, under the row's own key and with the target's date: an annulment of 10 March
    // naming commitment 50 of 5 January adds commitment 50 with 5 January.
    QList<MovimentoNumerado> proprios, referidos;
    for (m_cds.First(); !m_cds.atEnd(); m_cds.next()) {
        const QString chave = ChaveDaLinha();
        proprios.append({chave, m_cds.data(u"DATAE"), m_cds.inteiro(u"PK_DESPES")});
        if (Refere(m_cds.texto(u"TPEM").trimmed().toUpper(), Reforco()) && !m_cds.nulo(u"FK_DESPES"))
            referidos.append({chave, m_cds.data(u"DATA_ORIGINAL"), m_cds.inteiro(u"FK_DESPES")});
    }
    // The loop leaves the cursor past the last row; without this the records would start at the
    // end.
    m_cds.First();
    // The numbering lives in the run's cache and only a pointer is kept, so the cache must last
    // until the last GravaRegistro.
    m_numeracao = &run.cache.get<SincNumeracao>();
    // The commitments of other days referred to: those the period's annulments and reinforcements name.
    m_numeracao->garante(m_conexao, nullptr, m_ano, Movimento::Empenho, proprios, referidos,
                         {QStringLiteral("SELECT Q.FK_DESPES FROM DESPES Q WHERE Q.DATAE BETWEEN :INICIO AND :FIM"),
                          run.periodo.inicio, run.periodo.fim});
    return m_cds;
}

// Returns the number and the day's sequence behind it. In 2023 a stored number of six characters
// or more takes its own format and returns sequence 0, which keeps it out of the limit test in
// GravaRegistro. A shorter one, such as 12345, is numbered by day like the other years.
std::pair<QString, qint64> GeraEmpenho::numero(const QString &chave, qint64 pk, const QDate &data,
                                               const QString &nempgGravado) const {
    // A movement whose entity has no CNPJ digits belongs to no group: nothing comes before it.
    const qint64 seq = m_numeracao->sequencia(Movimento::Empenho, chave, pk).value_or(1);
    if (m_ano == 2023) {
        if (nempgGravado.size() >= 6)
            return {NumeroEmpenho2023(nempgGravado, data, seq), 0};
    }
    return {NumeroDoDia(data, seq), seq};
}

// Turns the current row into one record: number and reference first, then the checks, then the
// elements. No check returns early, so a listed record is still written.
void GeraEmpenho::GravaRegistro(SincWriterShell &shell) {
    const SincConsulta &r = m_cds;
    const QString EMPRESA = r.texto(u"EMPRESA");
    const QString CLASSE = r.texto(u"CLASSE");
    const qint64 pk = r.inteiro(u"PK_DESPES");
    const QDate DATAE = r.data(u"DATAE");
    const QString chave = ChaveDaLinha();
    const auto [NEMPG, seq] = numero(chave, pk, DATAE, r.texto(u"NEMPG_GRAVADO"));
    const QString tpem = r.texto(u"TPEM").trimmed().toUpper();
    const bool reforco = Reforco();

    // "0" means no reference. It stays when the row refers to nothing or its original was not
    // found, and the record then gives its own number as the original.
    QString NEMPA = QStringLiteral("0");
    if (Refere(tpem, reforco) && !r.nulo(u"FK_DESPES") && !r.nulo(u"DATA_ORIGINAL")) {
        // The referenced commitment is numbered in the group this movement is numbered in, so the
        // reference is the number that commitment carries in its own file.
        NEMPA = numero(chave, r.inteiro(u"FK_DESPES"), r.data(u"DATA_ORIGINAL"), {}).first;
    }

    // 7.1 to 7.3
    const QString credor = SincFormato::credor(r.texto(u"INSMF"), r.texto(u"CODTIP"));
    // REFORCO wins over TPEM, so a reinforcement with an unknown TPEM is written as R and is not
    // listed as an unknown type.
    QString tipo = reforco ? QStringLiteral("R") : TipoEmpenho(tpem);
    // The cut comes last, so the 500 characters are counted on the cleaned text.
    QString descricao = NormalizaTexto(RetiraQuebraLinha(RetiraAcentos(r.texto(u"PRODU")))).left(500);
    if (descricao.isEmpty())
        descricao = QStringLiteral("NADA INFORMADO");

    // 2023 prefers CONTRATO_TCE and the other years GANTOR, each falling back to the other column
    // when its first choice is blank. Trimming serves the test only; the value is kept as stored.
    QString idContrato;
    const QString gantor = r.texto(u"GANTOR").trimmed();
    const QString contratoTce = r.texto(u"CONTRATO_TCE").trimmed();
    if (m_ano == 2023)
        idContrato = !contratoTce.isEmpty() ? r.texto(u"CONTRATO_TCE") : r.texto(u"GANTOR");
    else
        idContrato = !gantor.isEmpty() ? r.texto(u"GANTOR") : r.texto(u"CONTRATO_TCE");

    // 7.4 validations
    const QString idRegistro = QStringLiteral("Ent. %1 / %2").arg(EMPRESA, NEMPG);
    const QString ORDENADOR = r.texto(u"ORDENADOR");
    const QString CODUO = r.texto(u"CODUO");
    // A commitment without its amount is listed, not left out: its liquidations and payments refer
    // to it.
    VerificaValor(shell, kSeq, kTipo, idRegistro, r.nulo(u"VADEM"), dadosdespesa::Movimento::Empenho);
    // The flag separates an original that is absent or has no amount from one whose amount is
    // zero.
    VerificaSinalEmpenho(shell, kSeq, kTipo, idRegistro, tpem, r.valor(u"VADEM"), !r.nulo(u"VADEM_ORIGINAL"),
                         r.valor(u"VADEM_ORIGINAL"), r.valor(u"ANULADO"));
    VerificaOrgao(shell, kSeq, kTipo, idRegistro, r.inteiro(u"SEMORGAO") == 1, CODUO);
    VerificaFuncao(shell, kSeq, kTipo, idRegistro, r.texto(u"FUNCAO"));
    VerificaClassificacao(shell, kSeq, kTipo, idRegistro, r.texto(u"SUBFUNCAO"), r.texto(u"PROGRAMA"),
                          m_ano == 2023 ? SincFormato::codigoDePartes({r.texto(u"FONINDUSO"), r.texto(u"FONGRUPO")})
                                        : QString(r.texto(u"FONTE_STN")).remove(u'.'));
    VerificaDocumentoCredor(shell, kSeq, kTipo, idRegistro, r.texto(u"INSMF"), r.texto(u"CODTIP"), r.texto(u"CODIF"));
    if (ORDENADOR.trimmed().isEmpty())
        AdicionaOrdenadorAusente(shell, kSeq, kTipo, NEMPG, EMPRESA, CODUO);
    // Class 1 is exempt here; outside 2023 its record carries no credor element at all.
    if (CLASSE != u"1" && credor.isEmpty())
        AdicionaCredorSemDocumento(shell, kSeq, kTipo, idRegistro, r.texto(u"CODIF"));
    if (CLASSE == u"2" && idContrato.trimmed().isEmpty())
        shell.AdicionaErro(
            kSeq, kTipo, idRegistro, QStringLiteral("Código de identificação da contratação não informado"),
            QStringLiteral("Informe no módulo Zadiva: Cadastros Auxiliares, 11 - Contratos, 1 - "
                           "Cadastro"));
    // An unknown type is not taken from the previous record: an empty type shows in the error list.
    if (tipo.isEmpty())
        AdicionaTipoEmpenhoDesconhecido(shell, kSeq, kTipo, idRegistro, r.texto(u"TPEM"));
    // Sequence 999 passes and 1000 is listed.
    if (seq >= 1000)
        AdicionaSequenciaExcedida(shell, kSeq, kTipo, EMPRESA, DATAE, NEMPG,
                                  QStringLiteral("PK_DESPES %1").arg(pk), seq);

    // 7.5 reported CNPJ
    const QString cnpj =
        CnpjReportado(r.texto(u"CNPJUG"), r.texto(u"CNPJ_FOLHA"), m_ano >= 2025 && CLASSE == u"1");

    // 7.6 duplicate test
    if (m_ano >= 2025) {
        // The number is formatted as in numero_empenho, so the test compares what is written. The
        // first record with a given CNPJ and number passes; each later one is listed.
        const QString chaveDup = cnpj + u'|' + SincFormato::codigo(NEMPG, 11);
        if (m_duplicados.contains(chaveDup))
            shell.AdicionaErro(kSeq, kTipo, idRegistro,
                               QStringLiteral("Número de empenho duplicado: ") + NEMPG,
                               QStringLiteral("Verificar"));
        else
            m_duplicados.insert(chaveDup);
    }

    // The commitment's own code comes first, then the budget line's, then "0", which omits
    // cod_acompanhamento. A "0" stored on the commitment is not blank, so it ends the search and
    // the element is omitted even if the other column has a code.
    QString COMPFR = r.texto(u"COMPFR_EMPENHO").trimmed();
    if (COMPFR.isEmpty())
        COMPFR = r.texto(u"COMPFR_FICHA").trimmed();
    if (COMPFR.isEmpty())
        COMPFR = QStringLiteral("0");
    // Must stay the same expression as the one given to VerificaClassificacao, or the value
    // checked would not be the value written.
    const QString fonte = m_ano == 2023 ? SincFormato::codigoDePartes({r.texto(u"FONINDUSO"), r.texto(u"FONGRUPO")})
                                        : QString(r.texto(u"FONTE_STN")).remove(u'.');
    // 2023 leaves ELEMENTO out of the expense nature because it goes in cod_elemento_despesa; the
    // other years append it as the fourth part.
    const QString categoria =
        m_ano == 2023 ? SincFormato::codigoDePartes({r.texto(u"CATEGORIA"), r.texto(u"GRUPO"), r.texto(u"MODALIDADE")})
                      : SincFormato::codigoDePartes(
                            {r.texto(u"CATEGORIA"), r.texto(u"GRUPO"), r.texto(u"MODALIDADE"), r.texto(u"ELEMENTO")});

    ElementosRegistro v;
    v["classe"] = CLASSE;
    v["cnpj_ug"] = cnpj;
    v["cod_acao"] = SincFormato::codigo(r.texto(u"PROJATIV"), 4);
    if (COMPFR != u"0")
        v["cod_acompanhamento"] = SincFormato::codigo(COMPFR, 4);
    v["cod_funcao"] = SincFormato::codigo(r.texto(u"FUNCAO"), 2);
    v["cod_natureza_despesa"] = categoria;
    if (m_ano == 2023)
        v["cod_elemento_despesa"] = r.texto(u"ELEMENTO").trimmed();
    v["cod_programa"] = SincFormato::codigo(r.texto(u"PROGRAMA"), 4);
    v["cod_subfuncao"] = SincFormato::codigo(r.texto(u"SUBFUNCAO"), 3);
    v["cod_uo"] = SincFormato::codigo(CODUO, 6);
    v["cpf_ordenador"] = SincFormato::codigo(ORDENADOR, 11);
    if (m_ano == 2023 || CLASSE != u"1")
        v["credor"] = credor;
    v["data_empenho"] = SincFormato::data(DATAE);
    v["fonte_recurso"] = SincFormato::codigo(fonte, 4);
    v["historico"] = NormalizaTexto(descricao);
    if (CLASSE == u"2")
        v["id_contrato"] = idContrato;
    v["numero_empenho"] = SincFormato::codigo(NEMPG, 11);
    v["numero_empenho_original"] = SincFormato::codigo(NEMPA != u"0" ? NEMPA : NEMPG, 11);
    v["tipo_empenho"] = tipo;
    // The sign is dropped: an amount of -150 is written as 150, and tipo_empenho is left to tell
    // an annulment.
    v["valor"] = SincFormato::valorAbsoluto(r.valor(u"VADEM"));

    GravaElementos(shell, u"empenho", m_ordem, v);
}
