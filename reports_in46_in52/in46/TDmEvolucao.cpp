/*
 * Builds and prints tables with one row per key and one column per year. Constroi lists the rows
 * from the fiscal year's database, then LeAno runs the member's one amount statement on that
 * database and on each earlier year's, filling one column per run. Everything meets in Cds, which
 * the constructor may instead load from the saved file and which the report reads through the
 * pipeline. The derived classes supply the statements, the field definitions and the layout, and
 * nº 1 adds two columns for the years ahead. Printing is refused while Cds has no rows.
 */
#include "reports_in46_in52/in46/TDmEvolucao.h"

#include "reports_in46_in52/in46/TabelaEvolucao.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "core/errors/TrataErros.h"
#include "core/modules/funcoes.h"
#include "platform/sys/Errors.h"
#include "platform/sys/FileErrors.h"

#include <QFile>

using namespace vesko::report;
using vesko::data::FieldType;
using evolucao::Lancamento;
using evolucao::SemControles;

namespace {

const QString kValor = QStringLiteral("#,0.00;-#,0.00");

// The report: the heading, the key or name column and one column per year field.
ReportLayout layoutEvolucao(int numero, const QString &tit1, const QString &titulo, const QString &campo,
                            const QStringList &anos, const QStringList &rotulos, const QStringList &legendas) {
    ReportLayout l = LayoutIN46(QStringLiteral("46_%1").arg(numero, 2, 10, QLatin1Char('0')), numero, tit1,
                                Orientation::Landscape);
    l.pipeline = QStringLiteral("ppDBDados");
    // On landscape A4 w is 277, so six year columns of 32 leave 85 for the first column and four
    // leave 149.
    const double w = l.page.printableWidth();
    const double largura = 32;
    const double primeira = w - largura * anos.size();
    const double y = l.pageHeader.height;
    l.pageHeader.height = y + 6;
    l.pageHeader.add(label(QStringLiteral("lbColuna"), {0, y, primeira - 1, 5}, titulo, font(8, true)));
    l.detail.height = 5;
    // The reference d is finished with before the next field is added to the band.
    Component &d = l.detail.add(dataField(QStringLiteral("db") + campo, {0, 0, primeira - 1, 5}, campo, {},
                                          Align::Left, font(8)));
    d.wordWrap = d.stretch = true;
    // The lists anos, rotulos and legendas are read with the same index, so they need equal
    // lengths and the same order.
    for (int i = 0; i < anos.size(); ++i) {
        const double x = primeira + i * largura;
        // The caption, such as "ANO X - 3", is only a starting text: RotulosAnos finds the label
        // by name and puts the real year in.
        l.pageHeader.add(label(rotulos[i], {x, y, largura - 1, 5}, legendas[i], font(8, true), Align::Right));
        l.detail.add(dataField(QStringLiteral("db") + anos[i], {x, 0, largura - 1, 5}, anos[i], kValor, Align::Right,
                               font(8)));
    }
    l.pageHeader.add(line(QStringLiteral("lnColunas"), {0, y + 5.5, w, 1}));
    return l;
}

} // namespace

// m_membro is a reference, so the Membro passed in must outlive the module; the derived classes
// pass a function-local static. The two queries sit on separate connections, which lets SqlAnt
// read other years while cdsDados stays on the fiscal year.
TDmEvolucao::TDmEvolucao(const Membro &membro)
    : TDmIN46(ModeloDoNumero(membro.numero)), cdsDados(QStringLiteral("cdsDados"), &DM->Conexao),
      SqlAnt(QStringLiteral("SqlAnt"), &DM->ConexaoAnt), m_membro(membro),
      m_pipeline(QStringLiteral("ppDBDados"), &Cds) {
    relatorio.setDataSource(QStringLiteral("ppDBDados"), &m_pipeline);
    // Without a saved file Cds stays closed, and TemLinhas answers false until Constroi has run.
    if (QFile::exists(Arquivo())) {
        Cds.LoadFromFile(Arquivo());
        Cds.Open();
        Cds.setIndexFieldNames(membro.chave);
    }
}

QString TDmEvolucao::Arquivo() const {
    return RetornaCaminho(QStringLiteral("D")) + m_membro.arquivo;
}

bool TDmEvolucao::TemLinhas() const {
    // The row count is asked for only once the table is known to be open.
    return Cds.Active() && Cds.RecordCount() > 0;
}

void TDmEvolucao::Salva() {
    // The field definitions go along as a callback because they differ between the members; the
    // call reaches the derived class's defineCampos.
    evolucao::GravaTabela(Cds, Arquivo(), [this] { defineCampos(); });
}

void TDmEvolucao::Constroi() {
    if (!DM->qrCliente.Active())
        DM->qrCliente.Open();
    // Rows held so far are discarded here. The fields must be defined before CreateDataSet, and
    // the rows must exist before the first LeAno, which places amounts by key.
    Cds.Close();
    defineCampos();
    Cds.CreateDataSet();
    Cds.setIndexFieldNames(m_membro.chave);
    // Lives to the end of the method, so it covers the appending and the reading of all the years.
    SemControles sem(Cds);

    cdsDados.Close();
    cdsDados.setSQL(m_membro.sqlLinhas);
    cdsDados.Open();
    for (cdsDados.First(); !cdsDados.Eof(); cdsDados.Next()) {
        Cds.Append();
        // Columns are taken by position: sqlLinhas must select the key first and the name second,
        // whatever they are called.
        Cds.FieldByName(m_membro.chave)->setAsString(cdsDados.Fields(0)->AsString());
        Cds.FieldByName(m_membro.nome)->setAsString(cdsDados.Fields(1)->AsString());
        Cds.Post();
    }
    // The same query object is used again for the fiscal year's amounts.
    cdsDados.Close();
    LeAno(cdsDados, QStringLiteral("ANO"));
    // For each earlier year the callback receives the field to fill; the year number itself is not
    // needed, since SqlAnt reads from the connection that is then open.
    evolucao::PercorreAnosAnteriores(AnoExercicio.toInt(),
                                     [this](int, const QString &campo) { LeAno(SqlAnt, campo); });
}

void TDmEvolucao::LeAno(vesko::data::TFDQuery &q, const QString &campo, const QString &sql) {
    // An empty sql means the member's own statement. The braces make a list of one field, because
    // Lanca can write the same amount to several.
    evolucao::Lanca(Cds, evolucao::LeValores(q, sql.isEmpty() ? m_membro.sqlAno : sql), {campo},
                    Lancamento::Atribui);
}

void TDmEvolucao::RotulosAnos(int ultimoDeslocamento) {
    // With MEXER at 2017 the fixed labels read 2014 to 2017, and an offset of 2 adds 2018 and
    // 2019. The offset must not exceed the lblAno labels in the layout: nº 1 has two, nº 7 none.
    const int m = Cliente(QStringLiteral("MEXER")).toInt();
    relatorio.setText(QStringLiteral("lblAnoAnt3"), QString::number(m - 3));
    relatorio.setText(QStringLiteral("lblAnoAnt2"), QString::number(m - 2));
    relatorio.setText(QStringLiteral("lblAnoAnt1"), QString::number(m - 1));
    relatorio.setText(QStringLiteral("lblAnoAtual"), QString::number(m));
    for (int k = 1; k <= ultimoDeslocamento; ++k)
        relatorio.setText(QStringLiteral("lblAno%1").arg(k), QString::number(m + k));
}

// --- nº 1 ----------------------------------------------------------------------------------------

const TDmEvolucao::Membro &TDm_EvoRec::membro() {
    // Filled by position, in the member order of Membro. Constroi fills the years up to ANO; ANO1
    // and ANO2 are left to CarregarDados.
    static const Membro m{
        1,
        evolucao::kArquivoReceita,
        QStringLiteral("CODRE"),
        QStringLiteral("NOMRE"),
        QStringLiteral("SELECT r.codre AS codre, r.nomre FROM rectab r WHERE r.tipo = 'A' and r.valido = 'S' and "
                       "(r.codre not like ('9999%')) ORDER BY r.codre "),
        QStringLiteral("SELECT B.CODRE, SUM(R.VAREC) AS VAREC FROM RECEIT R INNER JOIN RECDIS B ON B.FICHA = R.FICHA "
                       "GROUP BY 1 ORDER BY B.CODRE "),
        {QStringLiteral("ANOANT3"), QStringLiteral("ANOANT2"), QStringLiteral("ANOANT1"), QStringLiteral("ANO"),
         QStringLiteral("ANO1"), QStringLiteral("ANO2")},
    };
    return m;
}

TDm_EvoRec::TDm_EvoRec() : TDmEvolucao(membro()) {
    relatorio.layout = layoutEvolucao(
        1, QStringLiteral("DEMONSTRATIVO Nº 1: EVOLUÇÃO E PROJEÇÃO DAS RECEITAS PÚBLICAS"),
        QStringLiteral("Natureza da Receita"), QStringLiteral("CODRE"), membro().anos,
        {QStringLiteral("lblAnoAnt3"), QStringLiteral("lblAnoAnt2"), QStringLiteral("lblAnoAnt1"),
         QStringLiteral("lblAnoAtual"), QStringLiteral("lblAno1"), QStringLiteral("lblAno2")},
        {QStringLiteral("ANO X - 3"), QStringLiteral("ANO X - 2"), QStringLiteral("ANO X - 1"), QStringLiteral("ANO X"),
         QStringLiteral("ANO X + 1"), QStringLiteral("ANO X + 2")});
}

void TDm_EvoRec::defineCampos() {
    evolucao::DefineCamposReceita(Cds);
}

void TDm_EvoRec::CarregarDados() {
    // Asked before anything is touched: a refusal leaves the table as it was.
    if (!evolucao::ConfirmaRecarga(Arquivo(), QStringLiteral("Deseja realmente carregar os dados? Se houver dados "
                                                             "digitados, os mesmos serão perdidos!")))
        return;
    // Must precede the next year's figures, since it recreates the table and moves the
    // previous-year connection. The budget then goes to both ANO1 and ANO2, so a budget of 1000
    // starts the projection at 1000, and 10 percent later makes ANO2 1100.
    Constroi();
    // The next year's budget, when its database is there: the forecast and the projection's start.
    if (evolucao::AbreAnoSeguinte(AnoExercicio.toInt()))
        evolucao::Lanca(Cds,
                        evolucao::LeValores(SqlAnt, QStringLiteral("SELECT R.CODRE, SUM(R.TOTOR) AS TOTOR FROM RECORC R "
                                                                   "GROUP BY 1 ORDER BY R.CODRE ")),
                        {QStringLiteral("ANO1"), QStringLiteral("ANO2")}, Lancamento::Atribui);
}

void TDm_EvoRec::AlterarPercentual(const QString &texto) {
    // With no rows the text is not even parsed, so a mistyped percentage raises nothing here.
    if (!TemLinhas())
        return;
    evolucao::AplicaPercentual(Cds, evolucao::TextoMoeda(texto));
}

void TDm_EvoRec::Imprime() {
    if (!TemLinhas()) {
        Mensagem(QStringLiteral("Carregue novamente os dados!"), DialogType::Warning);
        return;
    }
    relatorio.setText(QStringLiteral("cli"), !NomeEmpresa.isEmpty() ? NomeEmpresa : Cliente(QStringLiteral("CLNT1")));
    // Puts the rows back in code order for printing, whatever index was in use.
    Cds.setIndexFieldNames(QStringLiteral("CODRE"));
    RotulosAnos(2);
    SemControles sem(Cds);
    Visualiza();
}

// --- nº 7 ----------------------------------------------------------------------------------------

const TDmEvolucao::Membro &TDm_EvoDesp::membro() {
    // The amounts reach the function by way of two joins, PKEMP to the commitment table and FICHA
    // to the budget line, and are summed per function to match the key of the row list.
    static const Membro m{
        7,
        QStringLiteral("VESKOEVOLUCAODESPESA.XML"),
        QStringLiteral("FUNCAO"),
        QStringLiteral("NOME"),
        QStringLiteral("SELECT A.FUNCAO, A.NOME FROM TABFUNCAO A ORDER BY 1 "),
        QStringLiteral("SELECT C.FUNCAO, SUM(A.VADEM) AS VADEM FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                       "INNER JOIN DESDIS C ON C.FICHA = B.FICHA GROUP BY 1 ORDER BY C.FUNCAO "),
        {QStringLiteral("ANOANT3"), QStringLiteral("ANOANT2"), QStringLiteral("ANOANT1"), QStringLiteral("ANO")},
    };
    return m;
}

TDm_EvoDesp::TDm_EvoDesp() : TDmEvolucao(membro()) {
    // Prints NOME, not the key FUNCAO, in the first column; the key still orders the rows and
    // places the amounts.
    relatorio.layout = layoutEvolucao(
        7, QStringLiteral("DEMONSTRATIVO Nº 7: EVOLUÇÃO ORÇAMENTÁRIA DO EXERCÍCIO POR FUNÇÃO"),
        QStringLiteral("FUNÇÕES"), QStringLiteral("NOME"), membro().anos,
        {QStringLiteral("lblAnoAnt3"), QStringLiteral("lblAnoAnt2"), QStringLiteral("lblAnoAnt1"),
         QStringLiteral("lblAnoAtual")},
        {QStringLiteral("ANO X - 3"), QStringLiteral("ANO X - 2"), QStringLiteral("ANO X - 1"), QStringLiteral("ANO X")});
}

void TDm_EvoDesp::defineCampos() {
    auto &d = Cds.FieldDefs();
    // Clearing first lets the definitions be made again at each rebuild without doubling the
    // fields.
    d.Clear();
    d.Add(QStringLiteral("FUNCAO"), FieldType::String, 25);
    d.Add(QStringLiteral("NOME"), FieldType::String, 60);
    for (const char *c : {"ANOANT3", "ANOANT2", "ANOANT1", "ANO"})
        d.Add(QString::fromLatin1(c), FieldType::Currency);
}

void TDm_EvoDesp::Carregar() {
    // Rebuilds at once, without the confirmation nº 1 asks for.
    Constroi();
}

void TDm_EvoDesp::Imprime() {
    if (!TemLinhas()) {
        vesko::ui::showPlainMessage(QStringLiteral("Carregue novamente os dados!"));
        return;
    }
    // Offset 0 skips the loop over later years, for which this layout has no labels.
    RotulosAnos(0);
    Visualiza();
}
