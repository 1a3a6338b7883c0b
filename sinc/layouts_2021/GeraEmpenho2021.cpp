#include "sinc/layouts_2021/GeraEmpenho2021.h"
#include "sinc/writer/SincFilhos.h"

#include "core/modules/funcoes.h"
#include "sinc/layouts/expense/SincDespesa.h"
#include "sinc/layouts_2021/Sinc2021.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincRegistro.h"
#include "sinc/writer/SincWriterShell.h"

using A = GeraEmpenho2021::Arquivo;

namespace {

struct Layout {
    Nomes2021 nomes;
    int seq;
};
const Layout kLayouts[] = {
    {"empenho_folha.xml", "7. EMPENHOS FOLHA ", "empenhos", "empenho", 7},
    {"empenho_contrato.xml", "8. EMPENHOS CONTRATO ", "empenhos", "empenho", 15},
    {"empenho_outros.xml", "9. EMPENHO OUTROS", "empenhos", "empenho", 15},
    {"estorno_empenho.xml", " 10. ESTORNO DE EMPENHO ", "estorno_empenhos", "estorno_empenho", 10},
};

const Layout &layout(A a) {
    return kLayouts[int(a)];
}

const QStringList kComuns = {"codFuncao",          "codSubfuncao", "codPrograma", "codAcao",
                             "codNaturezaDespesa", "numEmpenho",   "tipoEmpenho", "dataEmpenho"};

QStringList montaOrdem(A a) {
    QStringList o = {QStringLiteral("codUG"), QStringLiteral("codUO")};
    switch (a) {
    case A::Folha:
        o << QStringLiteral("anoFolha") << kComuns;
        break;
    case A::Contrato:
        o << QStringLiteral("numeroContrato") << QStringLiteral("dataAssinatura") << QStringLiteral("credor")
          << kComuns;
        break;
    case A::Outros:
        o << kComuns << QStringLiteral("credor");
        break;
    case A::Estorno:
        return o << QStringLiteral("numEmpenho") << QStringLiteral("tipoEmpenho")
                 << QStringLiteral("numEstornoEmp") << QStringLiteral("dataEstornoEmp")
                 << QStringLiteral("motivoEstornoEmp") << QStringLiteral("tipoFonteRecurso")
                 << QStringLiteral("valor");
    }
    return o << QStringLiteral("tipoFonteRecurso") << QStringLiteral("valor") << QStringLiteral("historico")
             << QStringLiteral("tipoMeta") << QStringLiteral("cpfOrdenador");
}

// Each file's element order, made once: every record of the file writes in it.
const QStringList &ordem(A a) {
    static const QStringList ordens[] = {montaOrdem(A::Folha), montaOrdem(A::Contrato), montaOrdem(A::Outros),
                                         montaOrdem(A::Estorno)};
    return ordens[int(a)];
}

// The commitment's ficha, creditor, unit and organ: a ficha, creditor, unit or organ stored twice
// under its code is read once. A commitment whose creditor, unit or organ is not registered still
// reaches its file, its codes empty and named (the unit's and the organ's codes, the creditor's
// document, SEMCADASTRO), never left out of it.
QString juncoesFicha() {
    return sincfilhos::FichaDaDespesa(QStringLiteral("B"), QStringLiteral("A.FICHA")) +
           sincfilhos::CredorPorCodigo(QStringLiteral("C"), QStringLiteral("A.CODIF"), true);
}
QString juncoesUnidade() {
    return sincfilhos::UnidadeDe(QStringLiteral("T"), QStringLiteral("B"), true) +
           sincfilhos::OrgaoPorCodigo(QStringLiteral("G"), QStringLiteral("B.PODER"), QStringLiteral("B.ORGAO"), true);
}

// The registers a commitment reads by its own codes: its creditor, its nature and its resource link.
QString semCadastro() {
    return sincfilhos::SemCadastro(
        {{QStringLiteral("C.PK_DESFOR"), QStringLiteral("'credor ' || A.CODIF")},
         {QStringLiteral("Y.PK_TABCATEC"), QStringLiteral("'natureza ' || NULLIF(TRIM(A.CATEC), '')")},
         {QStringLiteral("V.VINCODIGO"),
          QStringLiteral("'vínculo ' || NULLIF(TRIM(A.VINGRUPO), '') || '/' || NULLIF(TRIM(A.VINCODIGO), '')")}});
}

QString historico(const QString &produ) {
    QString h = NormalizaTexto(RetiraQuebraLinha(RetiraAcentos(produ))).left(500);
    if (h.isEmpty())
        h = QStringLiteral("NADA INFORMADO");
    return NormalizaTexto(h);
}

} // namespace

GeraEmpenho2021::GeraEmpenho2021(vesko::db::Attachment &db, Arquivo arquivo)
    : SincLayout2021(db, layout(arquivo).nomes), m_arquivo(arquivo) {}

QString GeraEmpenho2021::Motivo(const QString &produ) {
    if (produ.isEmpty())
        return QStringLiteral("NAO INFORMADO");
    return NormalizaTexto(RetiraQuebraLinha(RetiraAcentos(produ))).left(200);
}

QString GeraEmpenho2021::SelecaoSql(Arquivo arquivo, const QString &filtroEntidades) {
    // A reversal names its commitment by PKEMPA, or (an annulment typed in the commitment's own
    // screen) by FK_DESPES. One whose commitment is not found stays in the file, listed, never left
    // out unseen; the reversals of one commitment taken together are checked against it. Their sum
    // tests "PKEMPA + 0 IS NULL": on the column itself the test would read every index entry of a
    // commitment without PKEMPA, nearly the whole year, for each reversal.
    if (arquivo == A::Estorno)
        return QStringLiteral(
                   "SELECT B.EMPRESA, G.CODAUDESP AS CODUG, T.CODAUDESP AS CODUO, D.NEMPG AS NUMEST, D.TPEM,"
                   " A.DATAE, A.NEMPG, A.VADEM, A.PRODU, B.FONRO AS FONTE, A.PKEMPA, D.PK_DESPES AS ESTORNADO,"
                   " D.VADEM AS VADEM_ORIGINAL,"
                   " (SELECT -SUM(X.VADEM) FROM DESPES X WHERE X.VADEM < 0 AND (X.PKEMPA = D.PKEMP OR"
                   "  (X.PKEMPA + 0 IS NULL AND X.FK_DESPES = D.PK_DESPES))) AS ANULADO"
                   " FROM DESPES A%1"
                   " LEFT JOIN DESPES D ON D.PK_DESPES = (SELECT FIRST 1 O.PK_DESPES FROM DESPES O WHERE"
                   "  O.PKEMP = A.PKEMPA OR (A.PKEMPA IS NULL AND O.PK_DESPES = A.FK_DESPES) ORDER BY O.PK_DESPES + 0)"
                   "%2"
                   " WHERE A.VADEM < 0 AND B.EXTRA = 'N'%3 AND A.DATAE BETWEEN :INICIO AND :FIM"
                   " ORDER BY A.NEMPG, A.PK_DESPES")
            .arg(juncoesFicha(), juncoesUnidade(), filtroEntidades);
    QString colunas;
    QString juncoes;
    QString condicao;
    switch (arquivo) {
    case A::Folha:
        condicao = QStringLiteral(" AND ") + sinc2021::ClasseFolhaSql(QStringLiteral("A.CATEC"), true);
        break;
    case A::Contrato:
        // A contract code that names no contract is still selected, to be listed rather than
        // reach none of the three files.
        colunas =
            QStringLiteral(", O.CONTRATONUM, O.DTASSI, C.INSMF, A.CONTRATO, O.CODIGO AS CONTRATO_CADASTRADO");
        // The contract is the entity's own: another entity may hold the same code.
        juncoes = QStringLiteral(" JOIN TABEMPRESA W ON W.EMPRESA = B.EMPRESA") +
                  sincfilhos::PrimeiraDaEntidade(QStringLiteral("CONTRATOS"), QStringLiteral("O"),
                                                 QStringLiteral("PK_CONTRATOS"), QStringLiteral("%1.CODIGO = A.CONTRATO"),
                                                 QStringLiteral("B.EMPRESA"), true);
        condicao = QStringLiteral(" AND A.CONTRATO IS NOT NULL");
        break;
    case A::Outros:
        colunas = QStringLiteral(", C.INSMF");
        juncoes = QStringLiteral(" JOIN TABEMPRESA W ON W.EMPRESA = B.EMPRESA");
        condicao = QStringLiteral(" AND A.CONTRATO IS NULL AND ") +
                   sinc2021::ClasseFolhaSql(QStringLiteral("A.CATEC"), false, 11);
        break;
    case A::Estorno:
        break;
    }
    return (QStringLiteral("SELECT B.EMPRESA, G.CODAUDESP AS CODUG, T.CODAUDESP AS CODUO,"
                           " SUBSTRING(A.REFFOLHA FROM 4 FOR 4) AS ANOFOLHA, B.FUNCAO, B.SUBFUNCAO, "
                           "B.PROGRAMA, B.PROJATIV,"
                           " %7 AS CATEGORIA, A.ELEMENTO, "
                           "A.CATEC, A.HISTOTCE,"
                           " A.NEMPG, A.DATAE, B.FONRO AS FONTE, B.FONTE_STN, A.VADEM, A.TPEM, A.PRODU,"
                           " T.LIQUIDANTE_CPF AS ORDENADOR, C.CODTIP, A.CODIF, %8 AS SEMCADASTRO%1"
                           " FROM DESPES A%6"
                           " LEFT JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO") +
            sincfilhos::PrimeiraQue(QStringLiteral("TABCATEC"), QStringLiteral("Y"), QStringLiteral("PK_TABCATEC"),
                                    QStringLiteral("%1.CATEC = A.CATEC"), true) +
            QStringLiteral("%2%3"
                           " WHERE (A.VADEM > 0 OR A.VADEM IS NULL) AND B.EXTRA = 'N'%4%5 AND A.DATAE "
                           "BETWEEN :INICIO AND :FIM"
                           " ORDER BY A.NEMPG, A.PK_DESPES"))
        .arg(colunas, juncoesUnidade(), juncoes, condicao, filtroEntidades, juncoesFicha(),
             sincfilhos::CodigoDePartes(
                 QStringLiteral("A.CATEGORIA || A.GRUPO || A.MODALIDADE || A.ELEMENTO")),
             semCadastro());
}

SincSelection &GeraEmpenho2021::Seleciona(SincWriterShell &shell) {
    SincParametros p;
    p.periodo(shell.run());
    const QString filtro = p.condicaoEntidades(shell.run(), QStringLiteral("B.EMPRESA"));
    // A commitment without nature (CATEC NULL or blank) goes to the other commitment file, which names
    // it; it may be payroll, so this file names it too and is refused, never delivered without it.
    if (m_arquivo == A::Folha) {
        sincdespesa::NomeiaMovimentos(
            shell, CdsAux(),
            QStringLiteral("SELECT DISTINCT CAST('natureza do empenho ' || A.NEMPG AS VARCHAR(200)) AS"
                           " SEMCADASTRO FROM DESPES A%1 WHERE (A.VADEM > 0 OR A.VADEM IS NULL) AND"
                           " B.EXTRA = 'N' AND A.DATAE BETWEEN :INICIO AND :FIM AND A.CONTRATO IS NULL AND"
                           " COALESCE(TRIM(A.CATEC), '') = ''%2")
                .arg(juncoesFicha(), filtro),
            p);
    }
    // A ficha without kind (EXTRA NULL or blank): its commitments are of no file.
    sincdespesa::NomeiaFichasSemTipo(shell, CdsAux(), layout(m_arquivo).seq, QStringLiteral("EMPENHOS"), false,
                                     sincdespesa::TemMovimentoNaFicha(2021, QStringLiteral("DESPES"),
                                                                      QStringLiteral("DATAE")));
    CdsAux().Abre(SelecaoSql(m_arquivo, filtro), p);
    return CdsAux();
}

void GeraEmpenho2021::GravaRegistro(SincWriterShell &shell) {
    if (m_arquivo == A::Estorno)
        return GravaEstorno(shell);
    const SincConsulta &q = CdsAux();
    const Layout &l = layout(m_arquivo);
    const QString NEMPG = q.texto(u"NEMPG");
    const QString ORDENADOR = q.texto(u"ORDENADOR");
    const QString TPEM = q.texto(u"TPEM").trimmed().toUpper();
    const QString TIPO = QStringLiteral("EMPENHOS");
    const QString registro = QStringLiteral("Ent. %1 / %2").arg(q.texto(u"EMPRESA"), NEMPG);
    // A commitment without its amount is listed and refuses its file, never left out: its
    // liquidations and payments name it.
    sincdespesa::VerificaValor(shell, l.seq, TIPO, registro, q.nulo(u"VADEM"), dadosdespesa::Movimento::Empenho);
    sincdespesa::VerificaFuncao(shell, l.seq, TIPO, registro, q.texto(u"FUNCAO"));
    sincdespesa::VerificaClassificacao(shell, l.seq, TIPO, registro, q.texto(u"SUBFUNCAO"), q.texto(u"PROGRAMA"),
                                       q.texto(u"FONTE"));
    if (m_arquivo == A::Contrato)
        sincdespesa::VerificaContrato(shell, l.seq, TIPO, registro, q.texto(u"EMPRESA"), q.texto(u"CONTRATO"),
                                      !q.nulo(u"CONTRATO_CADASTRADO"));
    if (m_arquivo != A::Folha)
        sincdespesa::VerificaDocumentoCredor(shell, l.seq, TIPO, registro, q.texto(u"INSMF"), q.texto(u"CODTIP"),
                                             q.texto(u"CODIF"));
    if (ORDENADOR.trimmed().isEmpty())
        sincdespesa::AdicionaOrdenadorAusente(shell, l.seq, TIPO, NEMPG, q.texto(u"EMPRESA"), q.texto(u"CODUO"));
    // An annulment goes with the type empty, the 2021 layout having none for it; a type the court
    // does not know (or none) would be read as another commitment's: named, and the file refused.
    const QString tipoEmpenho = sinc2021::TipoEmpenho(TPEM);
    if (tipoEmpenho.isEmpty() && TPEM != u"AN") {
        sincdespesa::AdicionaTipoEmpenhoDesconhecido(shell, l.seq, TIPO, registro, q.texto(u"TPEM"));
        shell.RejeitaArquivo();
    }

    ElementosRegistro v;
    sinc2021::CodigosUnidade(shell, l.seq, TIPO, registro, q, v);
    v["anoFolha"] = SincFormato::codigo(q.texto(u"ANOFOLHA"), 4);
    if (m_arquivo == A::Contrato) {
        v["numeroContrato"] = SincFormato::codigo(q.texto(u"CONTRATONUM"), 20);
        v["dataAssinatura"] = sinc2021::Data(q.data(u"DTASSI"));
    }
    // The court takes the creditor's document at 14 digits whatever the person type.
    if (m_arquivo != A::Folha)
        v["credor"] = SincFormato::codigo(RetiraAcentos(NormalizaTexto(q.texto(u"INSMF"))), 14);
    v["codFuncao"] = SincFormato::codigo(q.texto(u"FUNCAO"), 2);
    v["codSubfuncao"] = SincFormato::codigo(q.texto(u"SUBFUNCAO"), 3);
    v["codPrograma"] = SincFormato::codigo(q.texto(u"PROGRAMA"), 4);
    v["codAcao"] = SincFormato::codigo(q.texto(u"PROJATIV"), 4);
    v["codNaturezaDespesa"] = q.texto(u"CATEGORIA");
    v["numEmpenho"] = SincFormato::codigo(NEMPG, 8);
    v["tipoEmpenho"] = tipoEmpenho;
    v["dataEmpenho"] = sinc2021::Data(q.data(u"DATAE"));
    v["tipoFonteRecurso"] = SincFormato::codigo(q.texto(u"FONTE"), 4);
    v["valor"] = SincFormato::valor(q.valor(u"VADEM"));
    v["historico"] = historico(q.texto(u"PRODU"));
    v["tipoMeta"] = sinc2021::TipoMeta(q.texto(u"HISTOTCE"), q.texto(u"FONTE_STN"), q.texto(u"FUNCAO"),
                                       q.texto(u"ELEMENTO"), q.texto(u"CATEC"), TPEM);
    v["cpfOrdenador"] = SincFormato::codigo(ORDENADOR, 11);
    GravaElementos(shell, Registro(), ordem(m_arquivo), v);
}

void GeraEmpenho2021::GravaEstorno(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    const QString NEMPG = q.texto(u"NEMPG");
    const QString registro = QStringLiteral("Ent. %1 / %2").arg(q.texto(u"EMPRESA"), NEMPG);
    if (q.nulo(u"ESTORNADO")) {
        shell.AdicionaErro(10, QStringLiteral("ESTORNO EMPENHO"), registro,
                           QStringLiteral("Empenho estornado não encontrado: PKEMPA %1")
                               .arg(q.nulo(u"PKEMPA") ? QStringLiteral("vazio") : q.texto(u"PKEMPA")),
                           QStringLiteral("Informe o empenho estornado no módulo Zadiva: Despesa, Empenhos"));
        shell.RejeitaArquivo();
    } else {
        // Every row of this file reverses its commitment, whatever its stored type.
        sincdespesa::VerificaSinalEmpenho(shell, 10, QStringLiteral("ESTORNO EMPENHO"), registro, QStringLiteral("AN"),
                                          q.valor(u"VADEM"), !q.nulo(u"VADEM_ORIGINAL"), q.valor(u"VADEM_ORIGINAL"),
                                          q.valor(u"ANULADO"));
    }
    ElementosRegistro v;
    sinc2021::CodigosUnidade(shell, 10, QStringLiteral("ESTORNO EMPENHO"), registro, q, v);
    // The court's eight characters cut a longer reversed number: the user is told which reversal.
    v["numEmpenho"] = ZerosEsquerdaVerificado(shell, 8, q.texto(u"NUMEST"), 10,
                                              QStringLiteral("ESTORNO EMPENHO"), QStringLiteral("numEmpenho"),
                                              registro);
    v["tipoEmpenho"] = sinc2021::TipoEmpenho(q.texto(u"TPEM"));
    v["numEstornoEmp"] = SincFormato::codigo(NEMPG, 8);
    v["dataEstornoEmp"] = sinc2021::Data(q.data(u"DATAE"));
    v["motivoEstornoEmp"] = Motivo(q.texto(u"PRODU"));
    v["tipoFonteRecurso"] = SincFormato::codigo(q.texto(u"FONTE"), 4);
    v["valor"] = SincFormato::valor(-q.valor(u"VADEM"));
    GravaElementos(shell, u"estorno_empenho", ordem(A::Estorno), v);
}
