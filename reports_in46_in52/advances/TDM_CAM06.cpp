#include "reports_in46_in52/advances/TDM_CAM06.h"

#include "core/errors/TrataErros.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/funcoes.h"
#include "platform/data/TClientDataSet.h"
#include "platform/data/TFDConnection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "reports_in46_in52/in52/writer/ArquivoIN52.h"

#include <QFile>

using vesko::db::Statement;
using vesko::db::Transaction;

namespace {

using vesko::data::FieldType;

// The table's fields, as the statement's rows carry them.
void defineCampos(vesko::data::TClientDataSet &cds) {
    auto campo = [&](const char *nome, FieldType tipo, int tamanho = 0) {
        vesko::data::FieldDef def;
        def.name = QString::fromLatin1(nome);
        def.type = tipo;
        def.size = tamanho;
        if (tipo == FieldType::Currency) {
            def.precision = 18;
            def.scale = 4;
        }
        cds.FieldDefs().add(def);
    };
    campo("NUMERO", FieldType::String, 20);
    campo("CPF", FieldType::String, 20);
    campo("FINALIDADE", FieldType::String, 500);
    campo("DATA", FieldType::String, 10);
    campo("VALOR", FieldType::Currency);
    campo("PRAZO", FieldType::Integer);
    campo("PRESTACAO", FieldType::String, 10);
    campo("SITUACAO", FieldType::String, 20);
    campo("DEVOLVIDO", FieldType::Currency);
}

// The dates as the table keeps them: year-month-day text, empty when there is none.
QString textoData(const QDate &d) {
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// The advances with their supplier, allocation and entity; the first payment, the rendering of
// accounts and what the commitments pointing back at the advance returned.
const char *const kConsulta =
    "SELECT D.EMPRESA || '-' || P.NEMPG AS NUMERO, "
    "COALESCE(NULLIF(TRIM(F.INSMF), ''), '00000000000') AS CPF, "
    "SUBSTRING(P.PRODU FROM 1 FOR 500) AS FINALIDADE, "
    "(SELECT MIN(S.DTPAG) FROM DESSUB S WHERE S.PKEMP = P.PKEMP AND S.DTPAG IS NOT NULL) AS DATA, "
    "P.VADEM AS VALOR, "
    "(SELECT FIRST 1 A.DTPRESTACAO FROM DESPESAD A WHERE A.PKEMP = P.PKEMP ORDER BY A.PK_DESPESAD) AS PRESTACAO, "
    "-COALESCE((SELECT SUM(R.VAPAG) FROM DESPES R WHERE R.PKEMPA = P.PKEMP AND R.PKEMP <> P.PKEMP), 0) "
    "AS DEVOLVIDO "
    "FROM DESPES P JOIN DESFOR F ON F.CODIF = P.CODIF JOIN DESDIS D ON D.FICHA = P.FICHA "
    "JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
    "WHERE P.TPEM = 'AD' AND COALESCE(P.REFORCO, 'N') <> 'S' ORDER BY P.DATAE, P.PKEMP";

} // namespace

QString MensagemErroAberturaCAM06(const QString &caminho) {
    return QStringLiteral("Erro na Abertura do Arquivo: ") + caminho +
           QStringLiteral("\r\rExcluir o arquivo indicado e refazer o processo ! ");
}

QString TDM_CAM06::Caminho() {
    return RetornaCaminho(QStringLiteral("D")) + QStringLiteral("CAM06.XML");
}

TDM_CAM06::TDM_CAM06(vesko::data::TFDConnection &conexao) : cdsDados(QStringLiteral("cdsDados")), m_conexao(conexao) {
    const QString caminho = Caminho();
    if (QFile::exists(caminho)) {
        try {
            cdsDados.LoadFromFile(caminho);
            return;
        } catch (const vesko::Error &) {
            // The unreadable file stays for the user to remove; the generation refuses to save over it.
            m_tabelaIlegivel = true;
            Mensagem(MensagemErroAberturaCAM06(caminho), DialogType::Warning);
        }
    }
    defineCampos(cdsDados);
    cdsDados.CreateDataSet();
    if (!m_tabelaIlegivel)
        cdsDados.SaveToFile(caminho);
}

std::vector<Adiantamento> TDM_CAM06::Consulta() {
    std::vector<Adiantamento> linhas;
    m_conexao.run(Transaction::Mode::ReadOnly, [&](Transaction &tr) {
        Statement st(tr, QString::fromLatin1(kConsulta));
        st.execute();
        while (st.fetch()) {
            Adiantamento a;
            a.NUMERO = st.value(0).toString();
            a.CPF = st.value(1).toString();
            a.FINALIDADE = st.isNull(2) ? QString() : st.value(2).toString();
            a.DATA = st.isNull(3) ? QDate() : st.value(3).toDate();
            a.VALOR = st.isNull(4) ? vesko::Currency() : st.value(4).toCurrency();
            a.PRESTACAO = st.isNull(5) ? QDate() : st.value(5).toDate();
            a.DEVOLVIDO = st.value(6).toCurrency();
            linhas.push_back(std::move(a));
        }
    });
    return linhas;
}

void TDM_CAM06::GuardaNaTabela(const std::vector<Adiantamento> &linhas) {
    if (m_tabelaIlegivel)
        throw vesko::Error(MensagemErroAberturaCAM06(Caminho()));
    vesko::data::TClientDataSet &cds = cdsDados;
    cds.EmptyDataSet();
    for (const Adiantamento &a : linhas) {
        cds.Append();
        cds.FieldByName(u"NUMERO")->setAsString(a.NUMERO);
        cds.FieldByName(u"CPF")->setAsString(a.CPF);
        cds.FieldByName(u"FINALIDADE")->setAsString(a.FINALIDADE);
        cds.FieldByName(u"DATA")->setAsString(textoData(a.DATA));
        cds.FieldByName(u"VALOR")->setAsCurrency(a.VALOR);
        cds.FieldByName(u"PRAZO")->setAsInteger(a.PRAZO);
        cds.FieldByName(u"PRESTACAO")->setAsString(textoData(a.PRESTACAO));
        cds.FieldByName(u"DEVOLVIDO")->setAsCurrency(a.DEVOLVIDO);
        cds.Post();
    }
    cds.SaveToFile(Caminho());
}

void TDM_CAM06::Imprimir() {
    const QString caminho = ArquivoCSV;
    in52::GravaRegistroConfiguracao(caminho);
    const std::vector<Adiantamento> linhas = Consulta();
    GuardaNaTabela(linhas);

    in52::ArquivoIN52 arquivo(in52::CodePage::Ansi);
    vesko::Currency total;
    if (linhas.empty())
        arquivo.Placeholder(PlaceholderCAM06());
    for (const Adiantamento &a : linhas) {
        arquivo.Registro(CamposCAM06(a));
        total += a.VALOR;
    }
    in52::GravaArquivo(caminho, arquivo);
    Mensagem(MensagemTotalCAM06(total), DialogType::Information);
    in52::MostraSucesso(in52::Sucesso::Arquivo, caminho);
}
