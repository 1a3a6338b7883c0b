#include "reports_in46_in52/in52/evolution/TDM_EvoRec52.h"

#include "core/errors/TrataErros.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"
#include "reports_in46_in52/in46/TabelaEvolucao.h"
#include "reports_in46_in52/in52/evolution/ConverteCodReceita.h"
#include "reports_in46_in52/in52/writer/ArquivoIN52.h"
#include "reports_in46_in52/in52/writer/ValoresExigidosIN52.h"

#include <QFile>

#include <algorithm>

using evolucao::Lancamento;

namespace {

// The revenue natures that take an estimate and are in use, by the code of their allocations (the
// "9" allocations are the deductions', read below), and the natures that deductions are booked on.
const char *const kLinhasReceita =
    "SELECT T.CODRE, T.NOMRE FROM RECTAB T INNER JOIN RECDIS D ON D.CODRE = T.CODRE "
    "WHERE T.TIPO = 'A' AND T.VALIDO = 'S' AND D.CODRE NOT LIKE '9%'";
const char *const kLinhasDeducao =
    "SELECT T.CODRE, T.NOMRE FROM RECTAB T INNER JOIN RECORC_DEDUCOES C ON C.CODRE = T.CODRE";
// The natures in use that the rows above leave out because their type or validity was never given
// (a copy of a nature kept by another entity, a nature typed in without them): the table
// keeps only analytic, valid natures, but an unset one is the user's omission and is told.
const char *const kLinhasSemTipo =
    "SELECT DISTINCT TRIM(T.CODRE), TRIM(T.NOMRE) FROM RECTAB T INNER JOIN RECDIS D ON D.CODRE = T.CODRE "
    "WHERE D.CODRE NOT LIKE '9%' AND (COALESCE(TRIM(T.TIPO), '') = '' OR COALESCE(TRIM(T.VALIDO), '') = '') "
    "ORDER BY 1, 2";

// A year's revenue by the code of its allocation, and its deductions (the receipts that name the
// revenue allocation they reduce) by the code of the deduction. An allocation stored twice under
// its FICHA is read once (its first row); a deduction's code is read once per allocation, however
// many estimate rows carry it (each receipt counts once).
const char *const kValoresReceita =
    "SELECT D.CODRE, SUM(R.VAREC) FROM RECEIT R INNER JOIN RECDIS D ON D.PK_RECDIS = (SELECT MIN(D_1.PK_RECDIS) "
    "FROM RECDIS D_1 WHERE D_1.FICHA = R.FICHA) WHERE D.CODRE NOT LIKE '9%' GROUP BY D.CODRE";
const char *const kValoresDeducao =
    "SELECT C.CODRE, SUM(R.VAREC) FROM RECEIT R INNER JOIN RECDIS D ON D.PK_RECDIS = (SELECT MIN(D_1.PK_RECDIS) "
    "FROM RECDIS D_1 WHERE D_1.FICHA = R.FICHADEDUZ) INNER JOIN (SELECT DISTINCT FICHA, CODRE FROM RECORC_DEDUCOES) C "
    "ON C.FICHA = D.FICHA GROUP BY C.CODRE";
// The receipts of a year that reach no row whatever the table holds: without amount, on no revenue
// allocation, on an allocation whose nature was never given (its first row's), or a deduction whose
// allocation has no deduction estimate to give its code.
const char *const kReceitasSemLinha =
    "SELECT 'ficha ' || R.FICHA || ', lançamento ' || COALESCE(R.NLANC, R.PK_RECEIT) || ': valor não informado' "
    "FROM RECEIT R WHERE R.VAREC IS NULL "
    "UNION SELECT 'lançamento ' || COALESCE(R.NLANC, R.PK_RECEIT) || ': sem ficha de receita' FROM RECEIT R "
    "WHERE COALESCE(R.VAREC, 0) <> 0 AND R.FICHADEDUZ IS NULL AND NOT EXISTS(SELECT 1 FROM RECDIS D WHERE D.FICHA = R.FICHA) "
    "UNION SELECT 'ficha ' || R.FICHA || ', lançamento ' || COALESCE(R.NLANC, R.PK_RECEIT) || ': natureza da "
    "receita não informada' FROM RECEIT R INNER JOIN RECDIS D ON D.PK_RECDIS = (SELECT MIN(D_1.PK_RECDIS) FROM "
    "RECDIS D_1 WHERE D_1.FICHA = R.FICHA) WHERE COALESCE(R.VAREC, 0) <> 0 AND R.FICHADEDUZ IS NULL AND D.CODRE IS NULL "
    "UNION SELECT 'lançamento ' || COALESCE(R.NLANC, R.PK_RECEIT) || ': dedução da ficha ' || R.FICHADEDUZ || "
    "' sem natureza de dedução' FROM RECEIT R WHERE COALESCE(R.VAREC, 0) <> 0 AND R.FICHADEDUZ IS NOT NULL AND "
    "NOT EXISTS(SELECT 1 FROM RECORC_DEDUCOES C JOIN RECDIS D ON D.FICHA = C.FICHA WHERE D.FICHA = R.FICHADEDUZ "
    "AND C.CODRE IS NOT NULL)";

// The next year's budget by nature (the code without the detail past its 14th character).
const char *const kOrcamentoSeguinte =
    "SELECT SUBSTRING(R.CODRE FROM 1 FOR 14), SUM(R.TOTOR) FROM RECORC R GROUP BY 1 ORDER BY 1";

// The year whose revenue codes took the form of the national chart of 2023.
constexpr int kNovaCodificacao = 2023;

// The table in code order; a code that comes with two names keeps its rows in name order, so that
// "the first row of a code", which takes the code's amounts, stays the same row whatever is edited.
const QString kIndice = QStringLiteral("CODRE;NOMRE");

// The order of the file's amounts.
const char *const kValoresArquivo[] = {"ANOANT3", "ANOANT2", "ANOANT1", "ANO", "ANO1", "ANO2"};

// Shows the wait window while it lives, and frees it on every way out.
class Espera {
public:
    explicit Espera(const std::function<void(const QString &)> &aguarde) : m_aguarde(aguarde) {
        if (m_aguarde)
            m_aguarde(QStringLiteral("CRIAR"));
    }
    ~Espera() {
        if (m_aguarde)
            m_aguarde(QStringLiteral("DESTRUIR"));
    }

private:
    const std::function<void(const QString &)> &m_aguarde;
};

} // namespace

QString TTelaEvoRec52::GerenciaObjeto(const QString &TIPO, const QString &OP, const QString &) const {
    if (TIPO == QLatin1String("GRID") && OP == QLatin1String("PEGA_FIELD") && campoDaGrade)
        return campoDaGrade();
    return {};
}

TDM_EvoRec52::TDM_EvoRec52()
    : cdsDados(QStringLiteral("cdsDados"), &DM->Conexao), SqlAnt(QStringLiteral("SqlAnt"), &DM->ConexaoAnt),
      qrCliente(QStringLiteral("qrCliente"), &DM->Conexao) {
    qrCliente.setSQL(QStringLiteral("select * from cadcli"));
}

void TDM_EvoRec52::DataModuleCreate() {
    if (!QFile::exists(Arquivo()))
        return;
    try {
        Cds.LoadFromFile(Arquivo());
        Cds.Open();
        Cds.setIndexFieldNames(kIndice);
        ligaCampos();
    } catch (...) {
        Cds.Close();
        throw;
    }
}

QString TDM_EvoRec52::Arquivo() {
    return RetornaCaminho(QStringLiteral("D")) + evolucao::kArquivoReceita;
}

QString TDM_EvoRec52::FormaReceita(const QString &codigo, int ano) {
    const QString c = codigo.left(14);
    if (ano >= kNovaCodificacao) {
        if (c.startsWith(u'7'))
            return QLatin1Char('1') + c.mid(1);
        if (c.startsWith(u'8'))
            return QLatin1Char('2') + c.mid(1);
    }
    return c;
}

QString TDM_EvoRec52::FormaDeducao(const QString &codigo, int ano) {
    const QString c = codigo.left(14);
    return ano >= kNovaCodificacao ? c : QLatin1Char('9') + c.mid(1);
}

QString TDM_EvoRec52::CodigoNoArquivo(const QString &codre, int exercicio) {
    const QString c = QString(codre).remove(u'.');
    QString out;
    for (int i = 0; i < 4; ++i)
        out += c.mid(i, 1) + QLatin1Char('.');
    out += c.mid(4, 2) + QLatin1Char('.');
    if (exercicio < kNovaCodificacao)
        out += c.mid(6, 2);
    else
        out += c.mid(6, 1) + QLatin1Char('.') + c.mid(7, 1);
    return out;
}

void TDM_EvoRec52::criaTabela() {
    Cds.Close();
    evolucao::DefineCamposReceita(Cds);
    Cds.CreateDataSet();
    Cds.setIndexFieldNames(kIndice);
    ligaCampos();
}

void TDM_EvoRec52::ligaCampos() {
    evolucao::FormataCamposReceita(Cds);
    if (vesko::data::TField *perc = Cds.FindField(u"PERC"))
        perc->OnValidate = [this](vesko::data::TField &f) { CdsPERCValidate(f); };
}

QString MensagemForaDaTabelaCAM01(const QStringList &fora) {
    const QString texto =
        QStringLiteral("Os dados carregados ficam sem os valores abaixo, que não têm linha na tabela ou não "
                       "informam o que ela precisa (o arquivo CAM01 não os terá). Corrija-os no banco de "
                       "dados e carregue novamente.\r");
    return in52::ListaNaMensagem(texto, fora);
}

void TDM_EvoRec52::Carregar() {
    if (!evolucao::ConfirmaRecarga(Arquivo(),
                                   QStringLiteral("Deseja realmente carregar os dados?\rSe houverem dados "
                                                  "digitados, os mesmos serão perdidos!")))
        return;
    qrCliente.Close();
    qrCliente.Open();
    const int ano = qrCliente.FieldByName(u"MEXER")->AsString().trimmed().toInt();
    qrCliente.Close();
    m_fora.clear();
    {
        Espera espera(Aguarde);
        criaTabela();
        evolucao::SemControles sem(Cds);
        carregaLinhas(ano);
        carregaAno(cdsDados, ano, QStringLiteral("ANO"));
        evolucao::PercorreAnosAnteriores(
            ano, [this](int anoDoBanco, const QString &campo) { carregaAno(SqlAnt, anoDoBanco, campo); });
        carregaOrcamentoSeguinte(ano);
    }
    // What the years hold that no row of the table takes is told, not lost in silence.
    if (!m_fora.isEmpty())
        Mensagem(MensagemForaDaTabelaCAM01(m_fora), DialogType::Warning);
}

void TDM_EvoRec52::anotaFora(int ano, const QList<evolucao::Valor> &fora) {
    for (const evolucao::Valor &v : fora)
        if (!v.valor.isZero())
            m_fora << QStringLiteral("%1: código %2: %3")
                          .arg(ano)
                          .arg(v.codigo.trimmed().isEmpty() ? QStringLiteral("não informado") : v.codigo.trimmed())
                          .arg(FormataValor(v.valor, 2));
}

void TDM_EvoRec52::carregaLinhas(int ano) {
    // The union of both lists without repeated pairs; a code that comes with two names gives two rows.
    QList<QPair<QString, QString>> linhas;
    const auto le = [&](const char *sql, QString (*forma)(const QString &, int)) {
        cdsDados.Close();
        cdsDados.setSQL(QString::fromLatin1(sql));
        cdsDados.Open();
        for (cdsDados.First(); !cdsDados.Eof(); cdsDados.Next())
            linhas.append({forma(cdsDados.Fields(0)->AsString(), ano), cdsDados.Fields(1)->AsString()});
        cdsDados.Close();
    };
    le(kLinhasReceita, &FormaReceita);
    le(kLinhasDeducao, &FormaDeducao);
    cdsDados.Close();
    cdsDados.setSQL(QString::fromLatin1(kLinhasSemTipo));
    cdsDados.Open();
    for (cdsDados.First(); !cdsDados.Eof(); cdsDados.Next())
        m_fora << QStringLiteral("%1: código %2 (%3): natureza sem tipo ou validade informados")
                      .arg(ano)
                      .arg(cdsDados.Fields(0)->AsString(), cdsDados.Fields(1)->AsString());
    cdsDados.Close();
    std::sort(linhas.begin(), linhas.end());
    linhas.erase(std::unique(linhas.begin(), linhas.end()), linhas.end());
    for (const auto &l : linhas) {
        Cds.Append();
        Cds.FieldByName(u"CODRE")->setAsString(l.first);
        Cds.FieldByName(u"NOMRE")->setAsString(l.second);
        Cds.Post();
    }
}

void TDM_EvoRec52::carregaAno(vesko::data::TFDQuery &q, int ano, const QString &campo) {
    QList<evolucao::Valor> valores = evolucao::LeValores(
        q, QString::fromLatin1(kValoresReceita), [ano](const QString &c) { return FormaReceita(c, ano); });
    valores += evolucao::LeValores(
        q, QString::fromLatin1(kValoresDeducao), [ano](const QString &c) { return FormaDeducao(c, ano); },
        true);
    QList<evolucao::Valor> fora;
    evolucao::Lanca(Cds, valores, {campo}, Lancamento::Soma, {}, &fora);
    anotaFora(ano, fora);
    q.Close();
    q.setSQL(QString::fromUtf8(kReceitasSemLinha));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        m_fora << QStringLiteral("%1: %2").arg(ano).arg(q.Fields(0)->AsString());
    q.Close();
}

void TDM_EvoRec52::carregaOrcamentoSeguinte(int ano) {
    if (!evolucao::AbreAnoSeguinte(ano))
        return; // no budget of the next year: the forecast and the projection stay empty
    // A 2021 table meets the codes of 2022's budget: an old code is looked up again by its new one.
    evolucao::FormaCodigo convertido;
    if (ano == 2021)
        convertido = [](const QString &c) { return ConverteCodReceita(c); };
    QList<evolucao::Valor> fora;
    evolucao::Lanca(Cds, evolucao::LeValores(SqlAnt, QString::fromLatin1(kOrcamentoSeguinte)),
                    {QStringLiteral("ANO1"), QStringLiteral("ANO2")}, Lancamento::Atribui, convertido, &fora);
    anotaFora(ano + 1, fora);
    SqlAnt.Close();
    SqlAnt.setSQL(QStringLiteral("SELECT DISTINCT TRIM(R.CODRE) FROM RECORC R WHERE R.TOTOR IS NULL ORDER BY 1"));
    SqlAnt.Open();
    for (SqlAnt.First(); !SqlAnt.Eof(); SqlAnt.Next())
        m_fora << QStringLiteral("%1: código %2: valor do orçamento não informado").arg(ano + 1).arg(SqlAnt.Fields(0)->AsString());
    SqlAnt.Close();
}

void TDM_EvoRec52::AplicarPorcentagem(const QString &Porcentagem) {
    if (!Cds.Active() || Cds.RecordCount() == 0)
        return;
    evolucao::AplicaPercentual(Cds, evolucao::TextoMoeda(Porcentagem));
}

void TDM_EvoRec52::CdsPERCValidate(vesko::data::TField &) {
    if (Tela.GerenciaObjeto(QStringLiteral("GRID"), QStringLiteral("PEGA_FIELD"))
            .compare(QLatin1String("PERC"), Qt::CaseInsensitive) == 0)
        evolucao::ProjetaLinha(Cds);
}

void TDM_EvoRec52::Gravar() {
    evolucao::GravaTabela(Cds, Arquivo(), [this] { evolucao::DefineCamposReceita(Cds); });
    Mensagem(QStringLiteral("Dados Salvos !"), DialogType::Warning);
}

void TDM_EvoRec52::Imprimir() {
    // A table never loaded nor saved has no rows to give: nothing is written, not even the settings.
    if (!Cds.Active()) {
        Mensagem(QStringLiteral("Carregue novamente os dados!"), DialogType::Warning);
        return;
    }
    if (Cds.State() == vesko::data::DataSetState::Edit || Cds.State() == vesko::data::DataSetState::Insert)
        Cds.Post();
    const int exercicio = DM->CADCLI->Exercicio().trimmed().toInt();
    in52::GeracaoIN52 geracao(QStringLiteral("CAM01"));
    Cds.setIndexFieldNames(kIndice);
    evolucao::SemControles sem(Cds);
    for (Cds.First(); !Cds.Eof(); Cds.Next()) {
        QStringList campos{CodigoNoArquivo(Cds.FieldByName(u"CODRE")->AsString(), exercicio)};
        for (const char *c : kValoresArquivo)
            campos << in52::CampoValorCalculado(
                Cds.FieldByName(QString::fromLatin1(c))->AsCurrency()); // empty: 0,00
        geracao.arquivo().Registro(campos);
    }
    geracao.Conclui(true);
}
