#include "reports_in46_in52/in52/typed/TDM_IN52Digitado.h"

#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"
#include "platform/data/DataPacketXml.h"
#include "platform/data/TClientDataSet.h"
#include "platform/data/TFDQuery.h"
#include "platform/data/TField.h"
#include "reports_in09/typed/TTabelaDigitada.h"
#include "reports_in46_in52/in52/typed/RegistrosMembro.h"
#include "reports_in46_in52/in52/writer/ArquivoIN52.h"
#include "reports_in46_in52/in52/writer/ValoresExigidosIN52.h"

#include <cmath>

using vesko::data::DataSetState;
using vesko::data::TFDQuery;

namespace {

// CAM22: every patrimony item of the installation's entities, valued at the sum of its movements.
// Ordered by the item's code so that two imports of the same register give the same rows.
const char *const kSqlPatrimonio = R"(
SELECT P.DISCR_PAT AS IDENT, CAST('Discriminar' AS VARCHAR(4000)) AS CARAC,
       COALESCE((SELECT SUM(M.VALOR_MOV) FROM PT_MOVBEM M WHERE M.CODIGO_PAT_MOV = P.CODIGO_PAT), 0) AS VALOR,
       P.TIPO_L10406_ART99 AS USO, S.DESCRICAO_SIT AS SIT, P.DATAE_PAT AS DATA
  FROM PT_CADPAT P
  JOIN PT_CADSIT S ON S.CODIGO_SIT = P.CODIGO_SIT_PAT AND S.EMPRESA_SIT = P.EMPRESA_PAT
 WHERE P.EMPRESA_PAT IN (SELECT C.EMPRESA FROM CADCLI C)
 ORDER BY P.CODIGO_PAT)";

const char *const kSqlModoEstoque = "SELECT COALESCE(ESTOQUE_SETOR,'0') TIPO_ESTOQUE FROM CADCLI";

// The patrimony items the import leaves out: of no entity, or whose situation is not registered.
const char *const kSqlPatrimonioFora = R"(
SELECT 'bem ' || P.CODIGO_PAT || ': sem situação cadastrada'
  FROM PT_CADPAT P
 WHERE (P.EMPRESA_PAT IS NULL OR P.EMPRESA_PAT IN (SELECT C.EMPRESA FROM CADCLI C))
   AND NOT EXISTS (SELECT 1 FROM PT_CADSIT S WHERE S.CODIGO_SIT = P.CODIGO_SIT_PAT AND S.EMPRESA_SIT = P.EMPRESA_PAT)
 ORDER BY P.CODIGO_PAT)";

// Stock kept by sector: the balance of each product's requisitions per destination of the cost
// centres, valued at the product's average unit value. A destination is its code (two of one
// name stay two); rows come in the order of the destination's and the product's codes, whatever
// their names hold.
const char *const kSqlEstoqueSetor = R"(
SELECT CAST('    ' || CE.DISC1 AS VARCHAR(1024)) AS IDENT, D.DESTI AS DESTI,
       SUM(I.QUAN1) - SUM(I.QUAN2) AS QUANT,
       CASE WHEN SUM(I.QUAN1) > 0 THEN (SUM(I.QUAN1) - SUM(I.QUAN2)) * E.VATO4 ELSE 0 END AS VALOR
  FROM ICADREQ I
  JOIN CADEST CE ON CE.CADPRO = I.CADPRO
  JOIN CADGRUPO G ON G.GRUPO = CE.GRUPO
  JOIN CADSUBGR SG ON SG.GRUPO = CE.GRUPO AND SG.SUBGRUPO = CE.SUBGRUPO
  JOIN CENTROCUSTO CC ON CC.CODCCUSTO = I.CODCCUSTO
  JOIN REQUI R ON R.ID_REQUI = I.ID_REQUI
  JOIN ESTOQUE E ON E.EMPRESA = I.EMPRESA AND E.CADPRO = I.CADPRO
  JOIN DESTINO D ON D.COD = CC.DESTINO
 WHERE I.EMPRESA = :EMPRESA
   AND COALESCE(CE.TIPOPRO, '') <> 'S'
   AND COALESCE(NULLIF(TRIM(CE.USOPRO), ''), 'C') = 'C'
 GROUP BY D.COD, D.DESTI, CE.CADPRO, CE.GRUPO, G.NOME, CE.SUBGRUPO, SG.NOME, CE.DISC1, CE.UNID1, E.VAUN1, E.VATO4,
          CE.CODREDUZ, CE.LOCALFISICO
HAVING CAST(SUM(I.QUAN1) AS NUMERIC(18,5)) > 0
   AND CAST(SUM(I.QUAN1) - SUM(I.QUAN2) AS NUMERIC(18,5)) <> 0
 ORDER BY D.COD, CE.CADPRO)";

// The entity's requisition items the import leaves out: without quantity, or whose product, group,
// subgroup, cost centre, requisition, stock or destination is not registered (the rule's own
// filters, services and goods not of consumption, are no loss).
const char *const kSqlEstoqueSetorFora = R"(
SELECT DISTINCT 'requisição ' || COALESCE(I.ID_REQUI, '') || ', produto ' || COALESCE(I.CADPRO, '') ||
       CASE WHEN I.QUAN1 IS NULL OR I.QUAN2 IS NULL THEN ': quantidade não informada'
            ELSE ': produto, grupo, subgrupo, centro de custo, requisição, estoque ou destino não cadastrado' END
  FROM ICADREQ I
 WHERE (I.EMPRESA = :EMPRESA OR I.EMPRESA IS NULL)
   AND (I.QUAN1 IS NULL OR I.QUAN2 IS NULL OR I.EMPRESA IS NULL OR NOT EXISTS (
        SELECT 1 FROM CADEST CE
          JOIN CADGRUPO G ON G.GRUPO = CE.GRUPO
          JOIN CADSUBGR SG ON SG.GRUPO = CE.GRUPO AND SG.SUBGRUPO = CE.SUBGRUPO
          JOIN CENTROCUSTO CC ON CC.CODCCUSTO = I.CODCCUSTO
          JOIN REQUI R ON R.ID_REQUI = I.ID_REQUI
          JOIN ESTOQUE E ON E.EMPRESA = I.EMPRESA AND E.CADPRO = I.CADPRO
          JOIN DESTINO D ON D.COD = CC.DESTINO
         WHERE CE.CADPRO = I.CADPRO))
 ORDER BY 1)";

// One stock: what the entity holds of each consumption good at the year's end.
const char *const kSqlEstoqueUnico = R"(
SELECT CE.DISC1 AS IDENT, CAST('' AS VARCHAR(50)) AS DESTI, E.QUAN3 AS QUANT, E.VATO3 AS VALOR
  FROM ESTOQUE E
  JOIN CADEST CE ON CE.CADPRO = E.CADPRO
 WHERE E.EMPRESA = :EMPRESA
   AND CAST(E.QUAN3 AS NUMERIC(18,5)) <> 0
   AND COALESCE(CE.TIPOPRO, '') <> 'S'
   AND COALESCE(NULLIF(TRIM(CE.USOPRO), ''), 'C') = 'C'
 ORDER BY CE.CADPRO)";

// The entity's stock the import leaves out: of a product not registered.
const char *const kSqlEstoqueUnicoFora = R"(
SELECT DISTINCT 'produto ' || COALESCE(E.CADPRO, '') || ': não cadastrado'
  FROM ESTOQUE E
 WHERE E.EMPRESA = :EMPRESA AND CAST(E.QUAN3 AS NUMERIC(18,5)) <> 0
   AND NOT EXISTS (SELECT 1 FROM CADEST CE WHERE CE.CADPRO = E.CADPRO)
 ORDER BY 1)";

void aviso(const QString &texto) {
    Mensagem(texto, DialogType::Warning);
}

// A quantity to a whole number, a half to the even neighbour (2.5 is 2, 3.5 is 4).
qint64 quantidadeInteira(const vesko::data::Value &v) {
    if (v.kind() == vesko::data::Value::Kind::Currency)
        return v.currencyValue().rounded(0, vesko::Currency::Rounding::HalfEven).raw() / vesko::Currency::kScale;
    return qint64(std::nearbyint(v.toDouble())); // the default rounding mode is to nearest, ties to even
}

// An amount the registers do not give stays empty in the grid, for the user to type.
vesko::data::Value valorReal(const vesko::data::Value &v) {
    return v.isNull() ? v : vesko::data::Value(v.toDouble());
}

// What an import left out, named after the rows it brought (the user completes the grid).
void nomeiaFora(TFDQuery &q, const QString &empresa) {
    if (q.Params().FindParam(u"EMPRESA"))
        q.ParamByName(u"EMPRESA")->setAsString(empresa);
    q.Open();
    QStringList fora;
    for (q.First(); !q.Eof(); q.Next())
        fora << q.Fields(0)->AsString().trimmed(); // a CASE of texts comes padded to its longest
    q.Close();
    if (!fora.isEmpty())
        Mensagem(MensagemForaDaImportacao(fora), DialogType::Warning);
}

} // namespace

QString MensagemForaDaImportacao(const QStringList &fora) {
    const QString texto =
        QStringLiteral("Ficaram fora da importação os registros abaixo, como estão no banco de dados. "
                       "Corrija-os e importe novamente, ou digite-os na grade.\r");
    return in52::ListaNaMensagem(texto, fora);
}

TDM_IN52Digitado::TDM_IN52Digitado(const in52::MembroIN52 &membro)
    : m_membro(membro), m_tabela(std::make_unique<TTabelaDigitada>(membro.definicao())) {}

TDM_IN52Digitado::~TDM_IN52Digitado() = default;

vesko::data::TClientDataSet &TDM_IN52Digitado::cdsDados() {
    return m_tabela->cdsDados;
}

void TDM_IN52Digitado::DataModuleCreate() {
    m_salvo.clear();
    m_tabela->AbreOuCria();
    marcaSalva();
}

void TDM_IN52Digitado::marcaSalva() {
    m_salvo = m_tabela->ErroLeitura().isEmpty() ? m_tabela->Conteudo() : QByteArray();
}

void TDM_IN52Digitado::Gravar() {
    m_tabela->Gravar();
    marcaSalva();
}

void TDM_IN52Digitado::Imprimir() {
    // A table that could not be read is not written as if it were empty.
    if (!m_tabela->ErroLeitura().isEmpty())
        throw vesko::data::DataPacketFileError(m_tabela->ErroLeitura());
    in52::GeracaoIN52 geracao(m_membro.codigo);
    m_tabela->ConfirmaPendente();
    if (m_membro.salvaAntes) {
        m_tabela->Grava();
        marcaSalva();
    }
    in52::EscreveRegistros(m_membro, m_tabela->cdsDados, geracao.arquivo());
    m_tabela->cdsDados.First();
    geracao.Conclui();
}

void TDM_IN52Digitado::ConfigEntidade(const QString &codigo, const QString &nome) {
    const QString limpo = codigo.trimmed();
    // Built before anything changes: a code that cannot name a file leaves the current table.
    auto nova = std::make_unique<TTabelaDigitada>(m_membro.definicao(limpo));
    std::swap(m_tabela, nova);
    CODENT = limpo;
    NOMEENT = nome.trimmed();
    if (aoTrocarTabela)
        aoTrocarTabela();
    nova.reset();
    DataModuleCreate();
}

bool TDM_IN52Digitado::Alterada() {
    if (!m_tabela->ErroLeitura().isEmpty() || !m_tabela->cdsDados.Active())
        return false;
    m_tabela->ConfirmaPendente();
    return m_tabela->Conteudo() != m_salvo;
}

void TDM_IN52Digitado::Importar(const QString &codigoEntidade) {
    const DataSetState estado = m_tabela->cdsDados.State();
    if (estado == DataSetState::Edit)
        return aviso(QStringLiteral("Este Registro esta sendo alterado, salve ou cancele antes de tentar incluir outro!"));
    if (estado == DataSetState::Insert)
        return aviso(QStringLiteral("Confirme ou cancele antes de tentar inserir um novo registro!"));
    if (m_membro.porEntidade == in52::PorEntidade::CAM22)
        importaPatrimonio();
    else if (m_membro.porEntidade == in52::PorEntidade::CAM23)
        importaEstoque(codigoEntidade);
}

void TDM_IN52Digitado::importaPatrimonio() {
    TFDQuery sqlPat(QStringLiteral("sqlPat"), &DM->Conexao);
    sqlPat.setReadOnlyReads(true);
    sqlPat.setSQL(QString::fromLatin1(kSqlPatrimonio));
    sqlPat.Open();
    if (sqlPat.IsEmpty())
        return MensagemComBotoes(QStringLiteral("Nenhum dado a importar"), DialogType::Information,
                                 {vesko::ui::Button::Ok});
    auto &cds = m_tabela->cdsDados;
    for (sqlPat.First(); !sqlPat.Eof(); sqlPat.Next()) {
        cds.Insert();
        cds.FieldByName(u"IDENTIFICACAO")->setValue(sqlPat.FieldValues(u"IDENT"));
        cds.FieldByName(u"CARACTERISTICA")->setValue(sqlPat.FieldValues(u"CARAC"));
        cds.FieldByName(u"DESTINACAO")->setValue(sqlPat.FieldValues(u"USO"));
        cds.FieldByName(u"VALOR")->setValue(valorReal(sqlPat.FieldValues(u"VALOR")));
        cds.FieldByName(u"SITUACAO")->setValue(sqlPat.FieldByName(u"SIT")->AsString().left(50));
        const vesko::data::Value data = sqlPat.FieldValues(u"DATA");
        if (!data.isNull())
            cds.FieldByName(u"AQUISICAO")->setValue(data.kind() == vesko::data::Value::Kind::DateTime
                                                        ? data.dateTimeValue().date()
                                                        : data.dateValue());
        cds.Post();
    }
    TFDQuery fora(QStringLiteral("sqlPatFora"), &DM->Conexao);
    fora.setReadOnlyReads(true);
    fora.setSQL(QString::fromUtf8(kSqlPatrimonioFora));
    nomeiaFora(fora, {});
}

void TDM_IN52Digitado::importaEstoque(const QString &codigoEntidade) {
    QString empresa = codigoEntidade.trimmed();
    if (empresa.isEmpty())
        empresa = DM->CADCLI->Empresa();
    TFDQuery &aux = DM->CdsAux;
    aux.Close();
    aux.setSQL(QString::fromLatin1(kSqlModoEstoque));
    aux.Open();
    const bool porSetor = aux.FieldByName(u"TIPO_ESTOQUE")->AsString().trimmed() != u"0";
    aux.Close();

    TFDQuery sqlMat(QStringLiteral("sqlMat"), &DM->Conexao);
    sqlMat.setReadOnlyReads(true);
    sqlMat.setSQL(QString::fromLatin1(porSetor ? kSqlEstoqueSetor : kSqlEstoqueUnico));
    sqlMat.ParamByName(u"EMPRESA")->setAsString(empresa);
    sqlMat.Open();
    if (sqlMat.IsEmpty())
        return MensagemComBotoes(QStringLiteral("Nenhum dado a importar"), DialogType::Information,
                                 {vesko::ui::Button::Ok});
    auto &cds = m_tabela->cdsDados;
    for (sqlMat.First(); !sqlMat.Eof(); sqlMat.Next()) {
        cds.Insert();
        cds.FieldByName(u"IDENTIFICACAO")->setValue(sqlMat.FieldByName(u"IDENT")->AsString().left(500));
        const vesko::data::Value quantidade = sqlMat.FieldValues(u"QUANT");
        if (!quantidade.isNull())
            cds.FieldByName(u"QUANTIDADE")->setValue(quantidadeInteira(quantidade));
        cds.FieldByName(u"VALOR")->setValue(valorReal(sqlMat.FieldValues(u"VALOR")));
        cds.FieldByName(u"SETOR")->setValue(sqlMat.FieldValues(u"DESTI"));
        cds.Post();
    }
    TFDQuery fora(QStringLiteral("sqlMatFora"), &DM->Conexao);
    fora.setReadOnlyReads(true);
    fora.setSQL(QString::fromUtf8(porSetor ? kSqlEstoqueSetorFora : kSqlEstoqueUnicoFora));
    nomeiaFora(fora, empresa);
}
