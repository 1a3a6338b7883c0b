// Bad rows of the record file are flagged as in the SINC files of every year: a commitment,
// liquidation or payment stored without amount is written with its row in the log and the run keeps
// the previous file (the court must not receive it as it stands), and so is a code a line names
// someone by (a creditor, a nature, a unit, the entity's court code) or a reversal's date; a ficha without function and a
// creditor document that is no CPF or CNPJ are logged and the file is written. Whole runs of the
// demonstration's movements, one change each.
#include "record_files/RegistraArquivosRegistro.h"
#include "record_files/RecordFilesTestSupport.h"
#include "record_files/generator/FontesRegistros.h"
#include "record_files/generator/TDmGeraArquivos.h"
#include "support/FakeDialogService.h"

#include "platform/sys/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char *nome;
    const char *sql;    // the change, {ANO} the year
    const char *log;    // the log row the change adds, "ARQUIVO / DETALHE", {YY} the year's two digits
    bool rejeita;       // the previous file stays and the user is told
    const char *linha;  // the start of the line of the faulty record, {YY} as above
    int desde = 2018;   // the first year whose file has the record
};

const Caso kCasos[] = {
    {"empenho sem valor", "UPDATE DESPES SET VADEM = NULL WHERE PKEMP = 90050;",
     "Empenho: NE{YY}00000901 / Valor do empenho (VADEM) não informado. Informe o valor do empenho no módulo "
     "Zadiva: Despesa, Empenhos",
     true, "1|NE{YY}00000901|"},
    {"liquidação sem valor", "UPDATE VIEWLIQ SET VADEM = NULL WHERE PKEMP = 90051;",
     "Valor da liquidação (VADEM) não informado. Informe o valor da liquidação no módulo Zadiva: Despesa, "
     "Liquidações",
     true, "5|"},
    {"pagamento sem valor", "UPDATE ORDPAG SET VALOR = NULL WHERE ORDPG = 90501;",
     "Valor do pagamento (VALOR) não informado. Informe o valor do pagamento no módulo Zadiva: Conta Corrente, "
     "6-Ordem de pagamento",
     true, "10|"},
    {"função nula", "UPDATE DESDIS SET FUNCAO = NULL WHERE FICHA = 1;",
     "Empenho: NE{YY}00000901 / Função da ficha da despesa não informada. Informe a função na ficha da despesa no "
     "módulo Zadiva: Despesa, 5 - Fichas da Despesa",
     false, "1|NE{YY}00000901|"},
    {"documento com letras", "UPDATE DESFOR SET INSMF = '12.345.678/0001-9X<&' WHERE CODIF = 90008;",
     "Empenho: NE{YY}00000901 / CPF/CNPJ do credor/fornecedor inválido: 12.345.678/0001-9X<& (90008). Corrija no "
     "módulo Zadiva: Cadastros Auxiliares, 3 - Fornecedores, Fornecedores",
     false, "1|NE{YY}00000901|"},
    // The record sends the digits whatever the kind says: a valid CNPJ under kind "02" passes (the
    // demonstration's bank), a wrong check digit does not.
    {"CNPJ com dígito errado", "UPDATE DESFOR SET INSMF = '11.222.333/0001-80' WHERE CODIF = 90007;",
     "Empenho: NE{YY}00000902 / CPF/CNPJ do credor/fornecedor inválido: 11.222.333/0001-80 (90007). Corrija no "
     "módulo Zadiva: Cadastros Auxiliares, 3 - Fornecedores, Fornecedores",
     false, "1|NE{YY}00000902|"},
    // The codes a line names someone by: a revenue item's creditor (registered, with what its kind
    // sends) and nature, the withheld commitment's unit of a consignment's payment, the paid
    // allocation's unit of a reversal.
    {"receita de credor sem documento", "UPDATE RECEIT SET CODIF = 90012 WHERE NLANC = 90100;",
     "Arrecadação: ARREC{YY}00090100 / Documento do credor da receita (INSMF) não informado. Complete o credor do "
     "lançamento no módulo Zadiva: Cadastros Auxiliares, 3 - Fornecedores, Fornecedores",
     true, "13|ARREC{YY}00090100|"},
    {"receita de credor não cadastrado", "UPDATE RECEIT SET CODIF = 99999 WHERE NLANC = 90100;",
     "Arrecadação: ARREC{YY}00090100 / Credor da receita (CODIF) não informado. Complete o credor do lançamento no "
     "módulo Zadiva: Cadastros Auxiliares, 3 - Fornecedores, Fornecedores",
     true, "13|ARREC{YY}00090100|"},
    {"receita de unidade gestora sem código SAE", "UPDATE RECEIT SET CODIF = 90010 WHERE NLANC = 90100;",
     "Arrecadação: ARREC{YY}00090100 / Código SAE do município da entidade (COD_SAE_MUN) não informado. Informe o "
     "código SAE do município no Q.Murvel MA: Cadastro, Entidade",
     true, "13|ARREC{YY}00090100|"},
    {"receita em ficha sem natureza", "UPDATE RECDIS SET CODRE = '  ' WHERE FICHA = 90303;",
     "Arrecadação: ARREC{YY}00090102 / Código da receita da ficha (CODRE) ou o seu código do TCE (COD_TCE) não "
     "informado. Informe o código do TCE do código da receita da ficha no módulo Zadiva: Receita, Tabela de Receitas, e o "
     "código da receita na ficha em Receita, Fichas da Receita",
     true, "13|ARREC{YY}00090102|"},
    {"retenção de resto sem unidade anterior",
     "UPDATE RECEIT SET PKEMP = 90062 WHERE NLANC = 90700; UPDATE DESPES SET CODLO_ANT = '   ' WHERE PKEMP = 90062;",
     "Pagamento extra: PAGEXT{YY}000601090900 (OP 90601) / Unidade orçamentária anterior do empenho retido (CODLO_ANT) "
     "não informado. Informe a unidade orçamentária e o seu código do TCE no módulo Zadiva: Orçamento, Dotações",
     true, "11|PAGEXT{YY}000601090900||"},
    {"empenho sem tipo", "UPDATE DESPES SET TPEM = '  ' WHERE PKEMP = 90050;",
     "Empenho: NE{YY}00000901 / Tipo do empenho (TPEM) não informado. Informe o tipo do empenho no módulo Zadiva: "
     "Despesa, Empenhos",
     true, "1|NE{YY}00000901|"},
    // An annulment and a restitution of revenue go with the court's kind of annulment and the
    // allocation's nature.
    {"anulação da receita sem tipo", "UPDATE RECEIT_ESTORNO SET TIPOANULACAO = NULL WHERE NLANC = 90901;",
     "Estorno da arrecadação: ARREC{YY}00090100 / Tipo da anulação (TIPOANULACAO) não informado. Complete o estorno da "
     "receita no módulo Zadiva: Receita, Lançamentos",
     true, "24|ARREC{YY}00090100|"},
    {"anulação da receita em ficha sem natureza", "UPDATE RECDIS SET CODRE = '   ' WHERE FICHA = 90301;",
     "Estorno da arrecadação: ARREC{YY}00090100 / Código da receita da ficha (CODRE) ou o seu código do TCE (COD_TCE) "
     "não informado. Informe o código do TCE do código da receita da ficha no módulo Zadiva: Receita, Tabela de "
     "Receitas, e o código da receita na ficha em Receita, Fichas da Receita",
     true, "24|ARREC{YY}00090100|"},
    // A withholding the order paid, stored without the code of its payment: the consignment's id.
    {"retenção paga sem código do pagamento", "UPDATE DESSUB_RETENCAO SET CODRETPAGO = NULL WHERE PK_DESSUB_RETENCAO = 90001;",
     "Pagamento extra: PAGEXT{YY}000601000000 (OP 90601) / Código do pagamento da retenção (CODRETPAGO) não informado. "
     "Informe o pagamento da retenção no módulo Zadiva: Despesa, Liquidações, Retenções",
     true, "11|PAGEXT{YY}000601000000|"},
    {"pagamento extra sem data do pagamento", "UPDATE ORDPAG SET DTPAG = NULL WHERE ORDPG = 90601;",
     "Pagamento extra: PAGEXT{YY}000601090900 (OP 90601) / Data do pagamento da ordem (DTPAG) não informado. Informe a "
     "ordem de pagamento no módulo Zadiva: Conta Corrente, 6-Ordem de pagamento",
     true, "11|PAGEXT{YY}000601090900|"},
    {"estorno de ordem de dotação sem unidade", "UPDATE DESDIS SET CODLO = NULL WHERE FICHA = 97100;",
     "Estorno: 90601 / Unidade orçamentária da dotação paga pela ordem (CODLO) não informado. Informe a unidade "
     "orçamentária e o seu código do TCE no módulo Zadiva: Orçamento, Dotações",
     true, "22|PAGEXT{YY}000601090900||"},
    // The codes a commitment's records name it and its creditor by: the expense nature (the
    // commitment, the reversal of its liquidation) and an extraordinary creditor's court code (the
    // commitment, the withholding's detail).
    {"empenho sem natureza", "UPDATE DESPES SET CATEC = '  ' WHERE PKEMP = 90050;",
     "Empenho: NE{YY}00000901 / Natureza da despesa do empenho (CATEC) não informado. Informe a natureza da despesa do "
     "empenho no módulo Zadiva: Despesa, Empenhos",
     true, "1|NE{YY}00000901|"},
    {"estorno da liquidação de empenho sem natureza", "UPDATE DESPES SET CATEC = NULL WHERE PKEMP = 90050;",
     "Estorno da liquidação: LQ{YY}90050001 / Natureza da despesa do empenho (CATEC) não informado. Informe a natureza "
     "da despesa do empenho no módulo Zadiva: Despesa, Empenhos",
     true, "17|LQ{YY}90050001|"},
    {"empenho de credor extraordinário sem código",
     "UPDATE DESPES SET CODIF = 90009 WHERE PKEMP = 90051; UPDATE DESFOR SET CODIGO_SAE = '   ' WHERE CODIF = 90009;",
     "Empenho: NE{YY}00000902 / Código do credor extraordinário (CODIGO_SAE) não informado. Complete o credor no módulo "
     "Zadiva: Cadastros Auxiliares, 3 - Fornecedores, Fornecedores",
     true, "1|NE{YY}00000902|"},
    {"retenção de credor extraordinário sem código", "UPDATE DESFOR SET CODIGO_SAE = NULL WHERE CODIF = 90009;",
     "Código do credor extraordinário (CODIGO_SAE) não informado. Complete o credor no módulo Zadiva: Cadastros "
     "Auxiliares, 3 - Fornecedores, Fornecedores",
     true, "8|"},
    // A budget line or revenue allocation whose extra-budget mark is NULL or blank: its movements
    // are the budget's until the mark says otherwise, and named.
    {"dotação sem indicação de extraorçamentária", "UPDATE DESDIS SET EXTRA = NULL WHERE FICHA = 2;",
     "Empenho: NE{YY}00000902 / Indicação de ficha extraorçamentária da dotação (EXTRA) não informado. Informe se a "
     "ficha é extraorçamentária no módulo Zadiva: Despesa, 5 - Fichas da Despesa",
     true, "1|NE{YY}00000902|"},
    {"receita sem indicação de extraorçamentária", "UPDATE RECDIS SET EXTRA = '  ' WHERE FICHA = 90302;",
     "Arrecadação: ARREC{YY}00090101 / Indicação de ficha extraorçamentária da receita (EXTRA) não informado. Informe "
     "se a ficha é extraorçamentária no módulo Zadiva: Receita, Fichas da Receita",
     true, "12|ARREC{YY}00090101|"},
    // The entity's court code is the unit of its revenue records: named once, in the words of its
    // registration.
    {"entidade sem código do TCE", "UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = 1;",
     "Código da Entidade TCE (CODAUDESP) da entidade 1 não informado. Completar o campo Código da Entidade TCE no "
     "Zadiva > Cad.Auxiliares > Entidades Contábeis.",
     true, "12|"},
    // The reversed entry's amount tells a full reversal from an annulment: one of its rows without
    // amount is named, not sent as an annulment of what the other rows lack.
    {"estorno de lançamento sem valor", "UPDATE RECEIT SET VAREC = NULL WHERE NLANC = 90102;",
     "Estorno da arrecadação: lançamento 90900 / Valor do lançamento de receita estornado (VAREC) não informado. "
     "Informe o valor do lançamento no módulo Zadiva: Receita, Lançamentos",
     true, "23|"},
    // A movement a link, a date or a number of which is missing is named, never left out of the
    // file: the order reaches its liquidation through the sub-commitment it paid, the liquidation
    // is known by its number, the entry belongs to its receipt's year, its posting's period and its
    // allocation's entity, and is known by its number.
    {"ordem sem subempenho", "UPDATE SUBORD SET NUMSUB = NULL WHERE PK_SUBORD = 90001;",
     "Pagamento: OP 90501 / Liquidação paga pela ordem não encontrada (SUBORD.NUMSUB, DESSUB.NUMSUB, DESSUB.NUMLIQ). "
     "Informe o subempenho pago e a sua liquidação na ordem de pagamento no módulo Zadiva: Conta Corrente, 6-Ordem de "
     "pagamento",
     true, "10|"},
    {"subempenho pago sem liquidação", "UPDATE DESSUB SET NUMLIQ = NULL WHERE PKEMP = 90051 AND NUMSUB = 11;",
     "Pagamento: OP 90502 / Liquidação paga pela ordem não encontrada (SUBORD.NUMSUB, DESSUB.NUMSUB, DESSUB.NUMLIQ). "
     "Informe o subempenho pago e a sua liquidação na ordem de pagamento no módulo Zadiva: Conta Corrente, 6-Ordem de "
     "pagamento",
     true, "10|"},
    {"liquidação sem número", "UPDATE VIEWLIQ SET NUMSUB = NULL WHERE PKEMP = 90052;",
     "Número da liquidação (NUMSUB) não informado. Informe o número da liquidação no módulo Zadiva: Despesa, "
     "Liquidações",
     true, "5|"},
    {"lançamento sem data da receita", "UPDATE RECEIT SET DTREC = NULL WHERE NLANC = 90101;",
     "Arrecadação: lançamento 90101 / Data da receita do lançamento (DTREC) não informada. Complete o lançamento no "
     "módulo Zadiva: Receita, Lançamentos",
     true, "12|"},
    {"lançamento sem data", "UPDATE RECEIT SET DTLAN = NULL WHERE NLANC = 90102;",
     "Arrecadação: lançamento 90102 / Data do lançamento da receita (DTLAN) não informada. Complete o lançamento no "
     "módulo Zadiva: Receita, Lançamentos",
     true, "12|"},
    {"lançamento sem ficha", "UPDATE RECEIT SET FICHA = NULL WHERE NLANC = 90100;",
     "Arrecadação: lançamento 90100 / Ficha da receita do lançamento (FICHA) não informada, não cadastrada ou sem "
     "entidade. Informe a ficha da receita do lançamento no módulo Zadiva: Receita, Lançamentos, e a entidade da ficha "
     "em Receita, Fichas da Receita",
     true, "12|"},
    {"ficha da receita sem entidade", "UPDATE RECDIS SET EMPRESA = NULL WHERE FICHA = 90302;",
     "Arrecadação: lançamento 90101 / Ficha da receita do lançamento (FICHA) não informada, não cadastrada ou sem "
     "entidade. Informe a ficha da receita do lançamento no módulo Zadiva: Receita, Lançamentos, e a entidade da ficha "
     "em Receita, Fichas da Receita",
     true, "12|"},
    {"lançamento sem número", "UPDATE RECEIT SET NLANC = NULL WHERE NLANC = 90102;",
     "Número do lançamento da receita (NLANC) não informado. Complete o lançamento no módulo Zadiva: Receita, "
     "Lançamentos",
     true, "12|"},
    // A reinforcement or an annulment points at its commitment, a revenue reversal belongs to its
    // allocation's entity and a transfer to its origin account's: NULL or of nothing, named.
    {"reforço sem empenho", "UPDATE DESPES SET PKEMPA = NULL WHERE PKEMP = 90070;",
     "Reforço do empenho: PKEMP 90070 / Empenho do lançamento (PKEMPA) não informado ou não cadastrado. Complete o "
     "empenho no módulo Zadiva: Despesa, Empenhos",
     true, "15|"},
    {"anulação de empenho não cadastrado", "UPDATE DESPES SET PKEMPA = 99999 WHERE PKEMP = 90071;",
     "Anulação do empenho: PKEMP 90071 / Empenho do lançamento (PKEMPA) não informado ou não cadastrado. Complete o "
     "empenho no módulo Zadiva: Despesa, Empenhos",
     true, "16|"},
    {"estorno de receita sem ficha", "UPDATE RECEIT_ESTORNO SET FICHA = NULL WHERE NLANC = 90900;",
     "Estorno da arrecadação: lançamento 90900 / Ficha da receita do estorno (FICHA) não informada, não cadastrada ou "
     "sem entidade. Complete o estorno da receita no módulo Zadiva: Receita, Lançamentos",
     true, "23|"},
    {"transferência de conta sem entidade", "UPDATE DESCON SET EMPRESA = NULL WHERE CONTA = 90020;",
     "Transferência: 90002 / Conta bancária de origem da transferência (CONTAORIGEM) não informada, não cadastrada ou "
     "sem entidade. Informe a conta de origem da transferência no módulo Zadiva: Conta Corrente, Transferências, e a "
     "entidade da conta no cadastro da conta bancária",
     true, "14|"},
    // The records that name a revenue entry by its id or date it by it (a reversal, a
    // restitution, the consignment of a withholding the entry booked) name an entry without date.
    {"lançamento estornado sem data", "UPDATE RECEIT SET DTLAN = NULL WHERE NLANC = 90102;",
     "Estorno da arrecadação: lançamento 90900 / Data do lançamento de receita estornado ou restituído (DTLAN) não "
     "informado. Informe a data do lançamento de receita no módulo Zadiva: Receita, Lançamentos",
     true, "23|"},
    {"lançamento restituído sem data", "UPDATE RECEIT SET DTLAN = NULL WHERE NLANC = 90100;",
     "Restituição da arrecadação: lançamento 90100 / Data do lançamento de receita estornado ou restituído (DTLAN) não "
     "informado. Informe a data do lançamento de receita no módulo Zadiva: Receita, Lançamentos",
     true, "25|", 2019},
    {"retenção de lançamento sem data", "UPDATE RECEIT SET DTLAN = NULL WHERE PK_RECEIT = 90001;",
     "Consignação: retenção 90900 / Data do lançamento de receita da retenção (DTLAN) não informado. Informe a data do "
     "lançamento de receita que contabilizou a retenção no módulo Zadiva: Receita, Lançamentos",
     true, "7|"},
    // A commitment's contract of no registered contract is named for its liquidation too.
    {"liquidação de contrato não cadastrado", "UPDATE CONTRATOS SET CODIGO = '  ' WHERE CODIGO = 'CT-90';",
     "Liquidação: LQ{YY}90052001 / Contrato do empenho (CONTRATO) não cadastrado: CT-90. Cadastre o contrato ou "
     "corrija o contrato do empenho no módulo Zadiva: Despesa, Empenhos",
     true, "5|"},
    // The reversal of an extra-budget payment of an allocation without court account, named.
    {"estorno de pagamento de ficha sem conta do TCE", "UPDATE DESDIS SET BALCO_TCE = NULL WHERE FICHA = 97200;",
     "Estorno: 90602 / Conta contábil do TCE da ficha extraorçamentária paga (BALCO_TCE) não informada. Informe a conta "
     "contábil do TCE na ficha da despesa no módulo Zadiva: Despesa, 5 - Fichas da Despesa",
     true, "22|"},
    // An order names the sub-commitment it paid: without its number, named for the extra-budget
    // payment and its reversal.
    {"pagamento extra sem subempenho", "UPDATE SUBORD SET NUMSUB = NULL WHERE PK_SUBORD = 90004;",
     "Pagamento extra: OP 90601 / Subempenho pago pela ordem (SUBORD.NUMSUB) não informado. Informe o subempenho pago "
     "na ordem de pagamento no módulo Zadiva: Conta Corrente, 6-Ordem de pagamento",
     true, "11|"},
    {"estorno de pagamento extra sem subempenho", "UPDATE SUBORD SET NUMSUB = NULL WHERE PK_SUBORD = 90004;",
     "Estorno: 90601 / Subempenho pago pela ordem (SUBORD.NUMSUB) não informado. Informe o subempenho pago na ordem de "
     "pagamento no módulo Zadiva: Conta Corrente, 6-Ordem de pagamento",
     true, "22|"},
    // The court reads a revenue code by its own code, a liquidation's invoice by its number and a
    // commitment of a contract by the contract: a revenue code without the court's code (the
    // suite's own numbering is another nature to the court), an invoice without number and a
    // contract of no registered contract are named, never sent as another nature, document or kind.
    {"código da receita sem código do TCE", "UPDATE RECTAB SET COD_TCE = '  ' WHERE CODRE = '9112.50.0.1';",
     "Arrecadação: ARREC{YY}00090100 / Código da receita da ficha (CODRE) ou o seu código do TCE (COD_TCE) não "
     "informado. Informe o código do TCE do código da receita da ficha no módulo Zadiva: Receita, Tabela de Receitas, e o "
     "código da receita na ficha em Receita, Fichas da Receita",
     true, "13|"},
    {"código da receita não cadastrado", "UPDATE RECTAB SET CODRE = NULL WHERE CODRE = '9321.00.1.1';",
     "Arrecadação: ARREC{YY}00090102 / Código da receita da ficha (CODRE) ou o seu código do TCE (COD_TCE) não "
     "informado. Informe o código do TCE do código da receita da ficha no módulo Zadiva: Receita, Tabela de Receitas, e o "
     "código da receita na ficha em Receita, Fichas da Receita",
     true, "13|"},
    {"nota fiscal sem número", "UPDATE NOTA SET NOTA = '   ' WHERE PKEMP = 90050;",
     "Liquidação: LQ{YY}90050001 / Número da nota fiscal da liquidação (NOTA) não informado. Informe o número da nota "
     "fiscal da liquidação no módulo Zadiva: Despesa, Liquidações",
     true, "5|"},
    {"empenho de contrato não cadastrado", "UPDATE CONTRATOS SET CODIGO = '  ' WHERE CODIGO = 'CT-90';",
     "Empenho: NE{YY}00000908 / Contrato do empenho (CONTRATO) não cadastrado: CT-90. Cadastre o contrato ou corrija o "
     "contrato do empenho no módulo Zadiva: Despesa, Empenhos",
     true, "1|"},
    // The court ledger account of an extra-budget allocation says which of its payments record 11
    // sends: without it, named.
    {"ficha extraorçamentária sem conta do TCE", "UPDATE DESDIS SET BALCO_TCE = ' ' WHERE FICHA = 97100;",
     "Pagamento extra: OP 90601 / Conta contábil do TCE da ficha extraorçamentária paga (BALCO_TCE) não informada. "
     "Informe a conta contábil do TCE na ficha da despesa no módulo Zadiva: Despesa, 5 - Fichas da Despesa",
     true, "11|"},
    // A reversal stored without date belongs to the period of the payment it reverses.
    {"estorno de pagamento sem data", "UPDATE ORDPAG_ESTORNO SET DATAE = NULL WHERE ORDPG = 90502;",
     "Estorno: PAG{YY}00000502 / Data do estorno do pagamento (DATAE) não informado. Informe a ordem de pagamento no "
     "módulo Zadiva: Conta Corrente, 6-Ordem de pagamento",
     true, "18|PAG{YY}00000502|1002|\r\n"},
};

QString doAno(const char *texto, int ano) {
    return QString::fromUtf8(texto)
        .replace(QStringLiteral("{ANO}"), QString::number(ano))
        .replace(QStringLiteral("{YY}"), QString::number(ano % 100));
}

TEST(DadosRuinsRegistros, EachBadRowIsLoggedAndAMissingAmountKeepsThePreviousFile) {
    RegistraArquivosRegistro();
    removeFontesRegistros();
    RegistraFontesArquivosRegistro();
    for (int ano : {2018, 2019, 2020}) {
        for (const Caso &c : kCasos) {
            if (ano < c.desde)
                continue;
            SCOPED_TRACE(testing::Message() << ano << " " << c.nome);
            recordtest::Base base(recordtest::movimentos(ano) + doAno(c.sql, ano));
            vesko::test::FakeDialogService dialogs;
            QTemporaryDir tmp;
            const QString saida = tmp.filePath(QStringLiteral("r.csv"));
            {
                QFile anterior(saida);
                ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
                anterior.write("ARQUIVO ANTERIOR\r\n");
            }
            auto dm = TGeracaoFactory::GetInstanciaDmGeracao(ano, base.conexao);
            auto &g = static_cast<TDmGeraArquivos &>(*dm);
            for (int i = 1; i <= 7; ++i)
                g.OpcoesForcadas[i] = false;
            const bool gerou = dm->GeraCSVporEntidade(QDate(ano, 1, 1), QDate(ano, 12, 31), QStringLiteral("1"), saida, 1);
            const QStringList log = recordtest::linhasLog(g);
            const QString esperado = doAno(c.log, ano);
            bool achou = false;
            for (const QString &l : log)
                achou |= l == esperado || (l.endsWith(esperado) && !esperado.contains(u" / "));
            EXPECT_TRUE(achou) << log.join(u'\n').toStdString();
            const QByteArray conteudo = recordtest::conteudo(saida);
            EXPECT_EQ(gerou, !c.rejeita);
            if (c.rejeita) {
                EXPECT_EQ(conteudo, QByteArray("ARQUIVO ANTERIOR\r\n"));
                EXPECT_TRUE(dialogs.texts().join(u'\n').contains(u"O arquivo não foi gerado")) <<
                    dialogs.texts().join(u'\n').toStdString();
                EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{QStringLiteral("r.csv")});
                continue;
            }
            // The record is written: nothing vanishes.
            const QString texto = ano == 2018 ? vesko::text::fromWin1252(conteudo) : QString::fromUtf8(conteudo);
            EXPECT_TRUE(texto.contains(QStringLiteral("\r\n") + doAno(c.linha, ano)) ||
                        texto.startsWith(doAno(c.linha, ano)))
                << texto.left(400).toStdString();
        }
    }
}

// A whole run of entity 1 over the year, every option off.
struct Execucao {
    bool gerou = false;
    QStringList log;
    QString texto;
};
Execucao gera(const QString &seed, int ano) {
    recordtest::Base base(seed);
    vesko::test::FakeDialogService dialogs;
    QTemporaryDir tmp;
    const QString saida = tmp.filePath(QStringLiteral("r.csv"));
    auto dm = TGeracaoFactory::GetInstanciaDmGeracao(ano, base.conexao);
    auto &g = static_cast<TDmGeraArquivos &>(*dm);
    for (int i = 1; i <= 7; ++i)
        g.OpcoesForcadas[i] = false;
    Execucao e;
    e.gerou = dm->GeraCSVporEntidade(QDate(ano, 1, 1), QDate(ano, 12, 31), QStringLiteral("1"), saida, 1);
    e.log = recordtest::linhasLog(g);
    const QByteArray conteudo = recordtest::conteudo(saida);
    e.texto = ano == 2018 ? vesko::text::fromWin1252(conteudo) : QString::fromUtf8(conteudo);
    return e;
}

// A reversed order is a return of part of its money only when the suite marks it 'S' (record 19);
// the mark left NULL or blank, as most reversals have it, the payment was undone (record 18): the
// file is written, nothing is asked of the user.
TEST(DadosRuinsRegistros, AReversalWithoutTheReturnMarkUndidThePayment) {
    RegistraArquivosRegistro();
    removeFontesRegistros();
    RegistraFontesArquivosRegistro();
    for (int ano : {2018, 2019, 2020})
        for (const char *marca : {"NULL", "' '", "'N'"}) {
            SCOPED_TRACE(testing::Message() << ano << " " << marca);
            const Execucao e = gera(recordtest::movimentos(ano) +
                                        QStringLiteral("UPDATE ORDPAG_ESTORNO SET DEVOLUCAO = %1 WHERE ORDPG = 90503;")
                                            .arg(QLatin1String(marca)),
                                    ano);
            EXPECT_TRUE(e.gerou) << e.log.join(u'\n').toStdString();
            EXPECT_TRUE(e.log.filter(QStringLiteral("DEVOLUCAO")).isEmpty());
            EXPECT_TRUE(e.texto.contains(QStringLiteral("\r\n18|PAG") + QString::number(ano % 100) + QStringLiteral("00000503|")))
                << e.texto.left(400).toStdString();
        }
}

// The account a payment was made from or an entry collected on is found by the court by its bank,
// branch and number: any of them NULL, empty or blank is named for each record that sends the
// account (the budget payment, the extra-budget payment, the revenue entry; 2018 sends the
// extra-budget payment's account from the cheque's own columns) and the previous file stays. The
// branch and number are written trimmed, without their check digits when the account has none.
TEST(DadosRuinsRegistros, AnAccountWithoutBankBranchOrNumberIsNamedWhereverItIsSent) {
    RegistraArquivosRegistro();
    removeFontesRegistros();
    RegistraFontesArquivosRegistro();
    const struct {
        const char *sql;
        const char *parte; // "Banco da conta bancária (BANCO)", ...
        const char *coluna;
    } casos[] = {
        {"UPDATE DESCON SET BANCO = NULL WHERE CONTA = 90010;", "Banco", "BANCO"},
        {"UPDATE DESCON SET AGENCIA_XML = '' WHERE CONTA = 90010;", "Agência", "AGENCIA_XML"},
        {"UPDATE DESCON SET CONTA_XML = '   ', DV_CONTA_XML = '7' WHERE CONTA = 90010;", "Número", "CONTA_XML"},
    };
    for (int ano : {2019, 2018}) {
        const QString yy = QString::number(ano % 100);
        for (const auto &c : casos) {
            SCOPED_TRACE(testing::Message() << ano << " " << c.sql);
            const QString parte = QString::fromUtf8(c.parte), coluna = QLatin1String(c.coluna);
            const QString falta = QStringLiteral(" / %1 da conta bancária (%2) não informado. Informe o banco, a agência e o "
                                                 "número no cadastro da conta bancária, no módulo Zadiva")
                                      .arg(parte, coluna);
            QStringList esperados = {QStringLiteral("Pagamento: PAG") + yy + QStringLiteral("00000501") + falta,
                                     QStringLiteral("Arrecadação: ARREC") + yy + QStringLiteral("00090100") + falta};
            // 2018 sends the extra-budget payment's account from the cheque's own columns, and a
            // transfer's branch as typed.
            if (ano != 2018)
                esperados << QStringLiteral("Pagamento extra: PAGEXT") + yy + QStringLiteral("000601090900 (OP 90601)") + falta
                          << QStringLiteral("Transferência: 90001 / %1 da conta bancária de origem da transferência (%2) "
                                            "não informado. Informe o banco, a agência e o número no cadastro da conta "
                                            "bancária de origem, no módulo Zadiva")
                                 .arg(parte, coluna);
            const auto d = gera(recordtest::movimentos(ano) + QString::fromUtf8(c.sql), ano);
            for (const QString &e : esperados)
                EXPECT_TRUE(d.log.contains(e)) << e.toStdString() << "\n" << d.log.join(u'\n').toStdString();
            EXPECT_FALSE(d.gerou);
        }
        // The creditor's default account is sent whole too (record 10 from 2019).
        if (ano != 2018) {
            const auto credor = gera(recordtest::movimentos(ano) +
                                         QStringLiteral("UPDATE DESFOR_BANCO SET AGENCIA = '  ' WHERE PK_DESFOR_BANCO = 90001;"),
                                     ano);
            EXPECT_TRUE(credor.log.contains(
                QStringLiteral("Pagamento: PAG") + yy +
                QStringLiteral("00000501 / Agência da conta bancária do credor (AGENCIA) não informado. Informe o banco, a "
                               "agência e o número da conta bancária padrão no cadastro do credor no módulo Zadiva: "
                               "Cadastros Auxiliares, 3 - Fornecedores, Fornecedores")))
                << credor.log.join(u'\n').toStdString();
            EXPECT_FALSE(credor.gerou);
        }
        // Padded with blanks, the branch and number are sent as the court reads them; the cash
        // (bank "000") is sent without them.
        const auto d = gera(recordtest::movimentos(ano) +
                                QStringLiteral("UPDATE DESCON SET AGENCIA_XML = ' 0010  ', CONTA_XML = '1000 ' "
                                               "WHERE CONTA = 90010; UPDATE DESCON SET AGENCIA_XML = NULL, CONTA_XML = "
                                               "'' WHERE CONTA = 90011;"),
                            ano);
        EXPECT_TRUE(d.gerou) << d.log.join(u'\n').toStdString();
        EXPECT_TRUE(d.texto.contains(QStringLiteral("|001|00101|10000|"))) << d.texto.left(600).toStdString();
    }
}

// A source of funds is four parts (use, group, code, detail): one of them NULL, empty or blank
// would reach the court as 0, another source. Given in part, it is named for each record that sends
// it (the revenue item and the transfer from the account detail, the annulment and the restitution
// from the revenue allocation) and the previous file stays; padded with blanks, it is sent trimmed.
TEST(DadosRuinsRegistros, ASourceOfFundsGivenInPartIsNamedWhereverItIsSent) {
    RegistraArquivosRegistro();
    removeFontesRegistros();
    RegistraFontesArquivosRegistro();
    const QString conta = QStringLiteral(" / Fonte de recursos do detalhe da conta bancária incompleta (FONINDUSO, "
                                         "FONGRUPO, FONCODIGO, FONRO). Informe as quatro partes da fonte de recursos no "
                                         "detalhe da conta bancária, no módulo Zadiva");
    const QString ficha = QStringLiteral(" / Fonte de recursos da ficha da receita incompleta (FONINDUSO, FONGRUPO, "
                                         "FONCODIGO, FONRO). Informe as quatro partes da fonte de recursos na ficha da "
                                         "receita no módulo Zadiva: Receita, Fichas da Receita");
    const struct {
        const char *sql;
        QStringList registros; // {YY} the year's digits
        QString detalhe;
    } casos[] = {
        {"UPDATE DESCON_DETALHE SET FONGRUPO = NULL WHERE CONTA = 90010;",
         {QStringLiteral("Arrecadação: ARREC{YY}00090100"), QStringLiteral("Transferência: TRANSF{YY}20090002")}, conta},
        {"UPDATE DESCON_DETALHE SET FONINDUSO = '' WHERE CONTA = 90010;",
         {QStringLiteral("Arrecadação: ARREC{YY}00090100"), QStringLiteral("Transferência: TRANSF{YY}20090002")}, conta},
        {"UPDATE RECDIS SET FONRO = '   ' WHERE FICHA = 90301;",
         {QStringLiteral("Estorno da arrecadação: ARREC{YY}00090100"),
          QStringLiteral("Restituição da arrecadação: ARREC{YY}00090100")},
         ficha},
    };
    for (int ano : {2019, 2020}) {
        for (const auto &c : casos) {
            SCOPED_TRACE(testing::Message() << ano << " " << c.sql);
            const auto d = gera(recordtest::movimentos(ano) + QString::fromUtf8(c.sql), ano);
            for (const QString &r : c.registros)
                EXPECT_TRUE(d.log.contains(doAno(r.toUtf8().constData(), ano) + c.detalhe))
                    << r.toStdString() << "\n" << d.log.join(u'\n').toStdString();
            EXPECT_FALSE(d.gerou);
        }
        const auto d = gera(recordtest::movimentos(ano) +
                                QStringLiteral("UPDATE RECDIS SET FONGRUPO = ' 1', FONCODIGO = '1 ' WHERE FICHA = 90301;"),
                            ano);
        EXPECT_TRUE(d.gerou) << d.log.join(u'\n').toStdString();
        EXPECT_TRUE(d.texto.contains(QStringLiteral("|ANULAÇÃO PARCIAL|1.1.01.000001\r\n"))) << d.texto.toStdString();
    }
}

// The rejected run still writes and logs every other record, so one run lists all there is to mend.
TEST(DadosRuinsRegistros, ARejectedRunStillLogsEveryOtherRecord) {
    RegistraArquivosRegistro();
    removeFontesRegistros();
    RegistraFontesArquivosRegistro();
    recordtest::Base base(recordtest::movimentos(2019) +
                          QStringLiteral("UPDATE DESPES SET VADEM = NULL WHERE PKEMP IN (90050, 90051);"
                                         "UPDATE ORDPAG SET VALOR = NULL WHERE ORDPG = 90501;"));
    vesko::test::FakeDialogService dialogs;
    QTemporaryDir tmp;
    auto dm = TGeracaoFactory::GetInstanciaDmGeracao(2019, base.conexao);
    auto &g = static_cast<TDmGeraArquivos &>(*dm);
    for (int i = 1; i <= 7; ++i)
        g.OpcoesForcadas[i] = false;
    EXPECT_FALSE(dm->GeraCSVporEntidade(QDate(2019, 1, 1), QDate(2019, 12, 31), QStringLiteral("1"),
                                        tmp.filePath(QStringLiteral("r.csv")), 1));
    int semValor = 0;
    for (const QString &l : recordtest::linhasLog(g))
        semValor += l.contains(u"não informado. Informe o valor");
    EXPECT_EQ(semValor, 3);
    EXPECT_FALSE(QFile::exists(tmp.filePath(QStringLiteral("r.csv"))));
    EXPECT_EQ(dialogs.texts().size(), 1) << dialogs.texts().join(u'\n').toStdString();
}

} // namespace
