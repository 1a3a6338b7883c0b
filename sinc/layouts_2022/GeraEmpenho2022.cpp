/*
 * Selects the year's commitments and writes them as one of three XML files, payroll, contract or
 * other, the choice being fixed at construction. Seleciona first names the rows that no file could
 * place, then opens the query built by SelecaoSql. GravaRegistro reads the current row of that
 * same CdsAux, runs the checks, fills a map of elements and writes it in the file's own order. The
 * two are tied by column names, so a column renamed or dropped in the SQL must change in
 * GravaRegistro too.
 */
#include "sinc/layouts_2022/GeraEmpenho2022.h"

#include "core/modules/funcoes.h"
#include "sinc/layouts/expense/SincDespesa.h"
#include "sinc/layouts_2022/SincDespesa2022.h"
#include "sinc/writer/SincFilhos.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincHelpers.h"
#include "sinc/writer/SincRegistro.h"
#include "sinc/writer/SincWriterShell.h"

using sincdespesa::AdicionaOrdenadorAusente;
using sincdespesa::AdicionaTipoEmpenhoDesconhecido;
using sincdespesa::JuncoesEmpenho;
using sincdespesa::NaturezaSql;
using sincdespesa::OrdenadorSql;
using sincdespesa::TipoEmpenho;
using sincdespesa2022::ClasseFolhaSql;
using sincdespesa2022::CnpjUgSql;

namespace {

// The treasury sources of the health and education minimums, whose commitments take goal type 0 or 1.
const QStringList kFontesSaude = {QStringLiteral("1.602"), QStringLiteral("1.603")};

// The texts are read with fromLatin1, so an accented letter saved here as UTF-8 would come out as
// two wrong characters. tipo and seq do not reach the XML: they identify the file in its error
// rows.
struct Layout {
    const char *arquivo, *status, *raiz, *registro, *tipo;
    int seq;
};
// Rows stand in the order of the enum Arquivo, which indexes them. seq is not the number shown in
// the status: the contract file shows 11 and reports its errors under 15.
const Layout kLayouts[] = {
    {"empenho_folha.xml", "10. EMPENHOS FOLHA", "empenhos_folha", "empenho_folha", "EMPENHOS FOLHA", 7},
    {"empenho_contrato.xml", "11. EMPENHOS CONTRATO", "empenhos_contrato", "empenho_contrato",
     "EMPENHOS CONTRATO", 15},
    {"empenho_outros.xml", "12. EMPENHO OUTROS", "empenhos_outros", "empenho_outros", "EMPENHOS OUTROS", 12},
};

// There is no bounds check: a new enumerator needs its row at the same position, or the index runs
// past the table.
const Layout &layout(GeraEmpenho2022::Arquivo a) {
    return kLayouts[int(a)];
}

const QStringList kComuns = {"cod_funcao",     "cod_subfuncao", "cod_programa", "cod_acao",
                             "cod_natureza_despesa", "numero_empenho", "tipo_empenho", "data_empenho",
                             "historico",      "tipo_meta",     "cpf_ordenador", "fonte_recurso",
                             "valor"};

// The file's own elements go between the two unit codes and the 13 common ones: payroll has 15
// elements, contract 2 + 3 + 13 = 18, and other 2 + 2 + 13 = 17.
QStringList montaOrdem(GeraEmpenho2022::Arquivo a) {
    QStringList o = {QStringLiteral("cnpj_ug"), QStringLiteral("cod_uo")};
    if (a == GeraEmpenho2022::Arquivo::Contrato)
        o << QStringLiteral("id_contratacao") << QStringLiteral("id_contrato") << QStringLiteral("credor");
    else if (a == GeraEmpenho2022::Arquivo::Outros)
        o << QStringLiteral("id_contratacao") << QStringLiteral("credor");
    return o + kComuns;
}

// Each file's element order, made once: every record of the file writes in it.
const QStringList &ordem(GeraEmpenho2022::Arquivo a) {
    using A = GeraEmpenho2022::Arquivo;
    // Built on the first call and in enum order, as the index below expects.
    static const QStringList ordens[] = {montaOrdem(A::Folha), montaOrdem(A::Contrato), montaOrdem(A::Outros)};
    return ordens[int(a)];
}

} // namespace

GeraEmpenho2022::GeraEmpenho2022(vesko::db::Attachment &db, Arquivo arquivo)
    : SincLayoutConsulta(db, 2022), m_arquivo(arquivo) {}

QString GeraEmpenho2022::NomeArquivo() const {
    return QString::fromLatin1(layout(m_arquivo).arquivo);
}

QString GeraEmpenho2022::TextoStatus() const {
    return QString::fromLatin1(layout(m_arquivo).status);
}

QString GeraEmpenho2022::Raiz() const {
    return QString::fromLatin1(layout(m_arquivo).raiz);
}

QString GeraEmpenho2022::TipoMeta(const QString &histotce, const QString &fonteStn, const QString &funcao,
                                  const QString &elemento, const QString &catec, const QString &tpem) {
    const QString digitado = histotce.trimmed();
    // "-1" counts as not typed and falls through to the classification. The blanks are trimmed for
    // the test alone: " 3 " is returned with its blanks.
    if (!digitado.isEmpty() && digitado != u"-1")
        return histotce;
    return ClassificaHistoricoEmpenho(fonteStn, funcao, elemento, catec, tpem, kFontesSaude);
}

// Only builds the text. The caller must bind :INICIO, :FIM and whatever filtroEntidades refers to.
QString GeraEmpenho2022::SelecaoSql(Arquivo arquivo, const QString &filtroEntidades) {
    QString colunas;
    QString condicao;
    switch (arquivo) {
    case Arquivo::Folha:
        // Payroll adds no columns, so the contract columns may not be read from its rows.
        condicao = QStringLiteral(" AND ") + ClasseFolhaSql(NaturezaSql(QStringLiteral("A")), true);
        break;
    case Arquivo::Contrato:
        // A contract code that names no contract of the contracts module is still selected, so
        // that it is listed rather than reaching none of the three files.
        colunas = QStringLiteral(", K.GANTOR AS ID_CONTRATO, K.CONTRATO_XML AS ID_CONTRATACAO,"
                                 " A.CONTRATO, K.CODIGO AS CONTRATO_CADASTRADO");
        condicao = QStringLiteral(" AND A.CONTRATO IS NOT NULL");
        break;
    case Arquivo::Outros:
        // Without a court contract number the element carries "0", not an empty text.
        colunas = QStringLiteral(", COALESCE(A.CONTRATO_TCE, '0') AS ID_CONTRATACAO");
        condicao = QStringLiteral(" AND A.CONTRATO IS NULL AND ") +
                   ClasseFolhaSql(NaturezaSql(QStringLiteral("A")), false);
        break;
    }
    // The first arg call fills %1 to %8, the second %9 to %11 and the last %12. Later calls also
    // scan text already inserted, so no fragment may itself hold a percent sign followed by a
    // digit. Zero amounts are left out, but a NULL amount is kept so that GravaRegistro can report
    // it. VADEM_ORIGINAL is the amount of the row that FK_DESPES points to, NULL when there is
    // none.
    return QStringLiteral(
               "SELECT B.EMPRESA, %7 AS CNPJUG, %9 AS CODUO, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, B.PROJATIV,"
               " %10 AS CATEGORIA, A.ELEMENTO,"
               " %1 AS CATEC, A.NEMPG, A.DATAE, A.VADEM, A.TPEM, A.PRODU, A.HISTOTCE, B.FONTE_STN,"
               " %11 AS FONTE, C.INSMF, C.CODTIP, C.CODIF, %2 AS ORDENADOR,"
               " (SELECT X.VADEM FROM DESPES X WHERE X.PK_DESPES = A.FK_DESPES) AS VADEM_ORIGINAL,"
               " %8 AS ANULADO, %12 AS SEMCADASTRO%3"
               " FROM DESPES A%4"
               " WHERE B.EXTRA = 'N' AND A.DATAE BETWEEN :INICIO AND :FIM AND (A.VADEM <> 0 OR A.VADEM IS NULL)%5%6"
               " ORDER BY A.NEMPG, A.DATAE, A.PK_DESPES")
        .arg(NaturezaSql(QStringLiteral("A")), OrdenadorSql(), colunas,
             JuncoesEmpenho(2022, QStringLiteral("A")), filtroEntidades, condicao, CnpjUgSql(),
             sincdespesa::AnuladoSql(QStringLiteral("A")))
        .arg(sincfilhos::CodigoDePartes(QStringLiteral("G.PODER || G.ORGAO")), sincfilhos::CodigoDePartes(QStringLiteral("A.CATEGORIA || A.GRUPO || A.MODALIDADE || A.ELEMENTO")), sincfilhos::CodigoDePartes(QStringLiteral("B.FONINDUSO || B.FONGRUPO")))
        .arg(sincdespesa::CadastrosDoEmpenho(2022, QStringLiteral("A"), {sincdespesa::OrgaoDaFicha()}));
}

SincSelection &GeraEmpenho2022::Seleciona(SincWriterShell &shell) {
    SincParametros p;
    p.periodo(shell.run());
    const QString filtro =
        p.condicaoEntidades(shell.run(), QStringLiteral("B.EMPRESA"));
    // A commitment whose nature code the suite lacks (its CATEC, or the court code of its nature,
    // NULL or blank) goes to the other files, which name it; it may be payroll, so this file names
    // it too and is refused, rather than go without it in silence.
    if (m_arquivo == Arquivo::Folha) {
        // The period, amount and EXTRA conditions repeat those of SelecaoSql and must change with
        // them. DISTINCT names a commitment number once even when several of its rows lack the
        // nature.
        sincdespesa::NomeiaMovimentos(
            shell, CdsAux(),
            QStringLiteral("SELECT DISTINCT CAST('natureza do empenho ' || A.NEMPG AS VARCHAR(200)) AS"
                           " SEMCADASTRO FROM DESPES A%1 WHERE B.EXTRA = 'N' AND A.DATAE BETWEEN :INICIO AND"
                           " :FIM AND (A.VADEM <> 0 OR A.VADEM IS NULL) AND A.CONTRATO IS NULL AND"
                           " COALESCE(TRIM(%2), '') = ''%3")
                .arg(JuncoesEmpenho(2022, QStringLiteral("A")), NaturezaSql(QStringLiteral("A")), filtro),
            p);
    }
    // A ficha without kind (EXTRA NULL or blank): its commitments are of no file.
    sincdespesa::NomeiaFichasSemTipo(shell, CdsAux(), layout(m_arquivo).seq, QString::fromLatin1(layout(m_arquivo).tipo),
                                     false, sincdespesa::TemMovimentoNaFicha(2022, QStringLiteral("DESPES"),
                                                                             QStringLiteral("DATAE")));
    // Must stay the last use of CdsAux here: the naming steps above are given the same query
    // object, and GravaRegistro reads its rows from whatever was opened last.
    CdsAux().Abre(SelecaoSql(m_arquivo, filtro), p);
    return CdsAux();
}

// No check returns early: a faulty row is still written, and all that is wrong with it is listed
// in one run. Refusing the file is a separate step from writing the record.
void GeraEmpenho2022::GravaRegistro(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    const Layout &l = layout(m_arquivo);
    const QString TIPO = QString::fromLatin1(l.tipo);
    const QString EMPRESA = q.texto(u"EMPRESA");
    const QString NEMPG = q.texto(u"NEMPG");
    const QString CODUO = q.texto(u"CODUO");
    const QString ORDENADOR = q.texto(u"ORDENADOR");
    const QString TPEM = q.texto(u"TPEM").trimmed().toUpper();
    const QString registro = QStringLiteral("Ent. ") + EMPRESA + QStringLiteral(" / ") + NEMPG;

    const QString tipo = TipoEmpenho(TPEM);
    // The cut to 500 comes after the cleaning, so the limit counts characters of the cleaned text.
    // The test for empty follows too, so a text that cleaning leaves with nothing also gets the
    // default.
    QString historico = NormalizaTexto(RetiraQuebraLinha(RetiraAcentos(q.texto(u"PRODU")))).left(500);
    if (historico.isEmpty())
        historico = QStringLiteral("NADA INFORMADO");
    // The contract and other files normalise once more, after the cut; payroll keeps the result of
    // the first pass.
    if (m_arquivo != Arquivo::Folha)
        historico = NormalizaTexto(historico);
    const QString credor = SincFormato::credor(q.texto(u"INSMF"), q.texto(u"CODTIP"));

    // A commitment without its amount is listed and refuses its file, never left out: its
    // liquidations and payments name it.
    sincdespesa::VerificaValor(shell, l.seq, TIPO, registro, q.nulo(u"VADEM"), dadosdespesa::Movimento::Empenho);
    // Needs the signed amount, which is lost when valor is written as an absolute value below. The
    // flag tells a missing original amount from one of zero.
    sincdespesa::VerificaSinalEmpenho(shell, l.seq, TIPO, registro, TPEM, q.valor(u"VADEM"),
                                      !q.nulo(u"VADEM_ORIGINAL"), q.valor(u"VADEM_ORIGINAL"), q.valor(u"ANULADO"));
    sincdespesa::VerificaFuncao(shell, l.seq, TIPO, registro, q.texto(u"FUNCAO"));
    sincdespesa::VerificaClassificacao(shell, l.seq, TIPO, registro, q.texto(u"SUBFUNCAO"), q.texto(u"PROGRAMA"),
                                       q.texto(u"FONTE"));
    // CONTRATO and CONTRATO_CADASTRADO are selected for the contract file alone, so this check
    // cannot run for the others. A NULL CONTRATO_CADASTRADO means that the code matched no
    // contract.
    if (m_arquivo == Arquivo::Contrato)
        sincdespesa::VerificaContrato(shell, l.seq, TIPO, registro, EMPRESA, q.texto(u"CONTRATO"),
                                      !q.nulo(u"CONTRATO_CADASTRADO"));
    // Payroll has no credor element, so its creditor's document is not checked, here or below.
    if (m_arquivo != Arquivo::Folha)
        sincdespesa::VerificaDocumentoCredor(shell, l.seq, TIPO, registro, q.texto(u"INSMF"), q.texto(u"CODTIP"),
                                             q.texto(u"CODIF"));
    if (ORDENADOR.trimmed().isEmpty())
        AdicionaOrdenadorAusente(shell, l.seq, TIPO, NEMPG, EMPRESA, CODUO);
    if (m_arquivo != Arquivo::Folha && credor.isEmpty()) {
        const QString ajuda =
            QStringLiteral("Informe no módulo Zadiva: Cadastros Auxiliares, 3 - Fornecedores, Fornecedores");
        // The contract file is refused for a missing document and lists it under the bare
        // commitment number. The other file gets an error row under "Ent. entity / number", with
        // no refusal in this branch.
        if (m_arquivo == Arquivo::Contrato) {
            shell.AdicionaErro(l.seq, TIPO, NEMPG,
                               QStringLiteral("CPF/CNPJ do credor/fornecedor não informado: ") + EMPRESA +
                                   QStringLiteral(" / ") + q.texto(u"CODIF"),
                               ajuda);
            shell.RejeitaArquivo();
        } else {
            shell.AdicionaErro(l.seq, TIPO, registro,
                               QStringLiteral("CPF/CNPJ do credor/fornecedor não informado: ") + q.texto(u"CODIF"),
                               ajuda);
        }
    }
    // A type the court does not know is written empty and shown, never carried over from the
    // previous record.
    if (tipo.isEmpty())
        AdicionaTipoEmpenhoDesconhecido(shell, l.seq, TIPO, registro, q.texto(u"TPEM"));

    // The keys must match the names in ordem, which decides what the record holds and in what
    // sequence; the order of the assignments below is free.
    ElementosRegistro v;
    // Punctuation is stripped first, so that the 14 places are filled by the CNPJ's digits alone.
    v["cnpj_ug"] = SincFormato::codigo(SomenteNumeros(q.texto(u"CNPJUG")), 14);
    v["cod_uo"] = SincFormato::codigo(CODUO, 4);
    if (m_arquivo == Arquivo::Contrato) {
        v["id_contratacao"] = SincFormato::codigo(q.texto(u"ID_CONTRATACAO"), 10);
        v["id_contrato"] = SincFormato::codigo(q.texto(u"ID_CONTRATO"), 10);
    } else if (m_arquivo == Arquivo::Outros) {
        // Written as selected, without the ten-place format of the contract file, so the "0" that
        // stands for no contract stays a single digit.
        v["id_contratacao"] = q.texto(u"ID_CONTRATACAO");
    }
    // Set for payroll as well, whose element order does not name it.
    v["credor"] = credor;
    v["cod_funcao"] = SincFormato::codigo(q.texto(u"FUNCAO"), 2);
    v["cod_subfuncao"] = SincFormato::codigo(q.texto(u"SUBFUNCAO"), 3);
    v["cod_programa"] = SincFormato::codigo(q.texto(u"PROGRAMA"), 4);
    v["cod_acao"] = SincFormato::codigo(q.texto(u"PROJATIV"), 4);
    // The SQL has already joined category, group, modality and element into one code, so no width
    // is applied here.
    v["cod_natureza_despesa"] = q.texto(u"CATEGORIA");
    v["numero_empenho"] = SincFormato::codigo(NEMPG, 11);
    v["tipo_empenho"] = tipo;
    v["data_empenho"] = SincFormato::data(q.data(u"DATAE"));
    v["historico"] = historico;
    // Gets the trimmed, upper-case TPEM, while HISTOTCE goes in as stored because TipoMeta does
    // its own trimming.
    v["tipo_meta"] = TipoMeta(q.texto(u"HISTOTCE"), q.texto(u"FONTE_STN"), q.texto(u"FUNCAO"),
                              q.texto(u"ELEMENTO"), q.texto(u"CATEC"), TPEM);
    v["cpf_ordenador"] = SincFormato::codigo(ORDENADOR, 11);
    v["fonte_recurso"] = SincFormato::codigo(q.texto(u"FONTE"), 4);
    v["valor"] = SincFormato::valorAbsoluto(q.valor(u"VADEM"));
    GravaElementos(shell, QString::fromLatin1(l.registro), ordem(m_arquivo), v);
}
