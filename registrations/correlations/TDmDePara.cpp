/*
 * Correlates the suite's expense and revenue codes with the court's, and loads the lists of
 * transfers, payment orders and remainders with their court numbers. The lists are Cadeia members
 * opened with SQL built here; QUVA holds the own codes, PCASP the court's, read over a second
 * connection. For natures, CarregaCodigosQUVA comes first and records the type in m_tipo; codes
 * are then matched or cleared in the dataset, and AplicaQUVA writes the change log. The conference
 * list joins both sides in memory in cdsConfere and prints from there.
 */
#include "registrations/correlations/TDmDePara.h"

#include "core/errors/ConexaoPerdida.h"
#include "core/errors/DatabaseCauses.h"
#include "core/errors/TrataErrosServicos.h"
#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRunner.h"
#include "shell/reports/RelatorioPagamentos.h"

using namespace vesko::data;
using namespace vesko::report;

namespace {

// The remainder loses the leading zero of years such as 2007 (2007 % 100 is 7), so it is padded
// back to 07.
QString anoDoisDigitos(const QDate &data) {
    return CompletaZeros(QString::number(data.year() % 100), 2);
}

// `expr` left-padded with zeros to `n` characters, never cut when longer.
QString zerosSql(const QString &expr, int n) {
    // The expression goes into the SQL as text and is repeated in each branch of the iif, so
    // callers pass plain column names, not user input.
    const QString texto = QStringLiteral("cast(%1 as varchar(18))").arg(expr);
    // The length test is needed because lpad also cuts: with n = 5, 123 becomes 00123, but 123456
    // sent through lpad would come out as 12345.
    return QStringLiteral("iif(char_length(%1) >= %2, %1, lpad(%1, %2, '0'))").arg(texto).arg(n);
}

// SQL counterpart of anoDoisDigitos: a date in 2024 gives '2024' and then '24'. The two must
// agree, because CarregaEmpLiq builds in SQL the same numbers that the functions below build in
// C++.
QString anoSql(const QString &data) {
    return QStringLiteral("right(cast(extract(year from %1) as char(4)), 2)").arg(data);
}

// Transfers between a bank account (detail of class 3112 on an account of a bank) and the cash
// account (detail of class 3111 on the account of bank '000'), in either direction.
QString selectTransferencias(const QString &tabela, const QString &numero, const QString &origem,
                             const QString &destino) {
    // The key column is selected under its own name, since the Cadeia that runs the query uses it
    // as key. All joins are inner, so a transfer whose account or detail row is absent on either
    // side does not appear. The four texts are put in by one arg call, which replaces every use of
    // %2 at once.
    return QStringLiteral(
               "select T.%2, cast(T.DTLAN as date) as DTTRANSF, %3 as ENTIDADEORIGEM, T.CONTAORIGEM, "
               "DOR.CONTADNUM as DET_ORIGEM, %4 as ENTIDADEDESTINO, T.CONTADESTINO, DDE.CONTADNUM as DET_DESTINO, "
               "T.EMP_TCE, T.LIQ_TCE from %1 T "
               "join DESCON CO on CO.CONTA = T.CONTAORIGEM "
               "join DESCON_DETALHE DOR on DOR.CONTA = T.CONTAORIGEM and DOR.CONTAD = T.CONTADORIGEM "
               "join DESCON CD on CD.CONTA = T.CONTADESTINO "
               "join DESCON_DETALHE DDE on DDE.CONTA = T.CONTADESTINO and DDE.CONTAD = T.CONTADDESTINO "
               "where (DOR.BALCO_QUVA starting with '3112' and CO.BANCO <> '000' "
               "       and DDE.BALCO_QUVA starting with '3111' and CD.BANCO = '000') "
               "   or (DOR.BALCO_QUVA starting with '3111' and CO.BANCO = '000' "
               "       and DDE.BALCO_QUVA starting with '3112' and CD.BANCO <> '000') "
               "order by T.%2")
        .arg(tabela, numero, origem, destino);
}

} // namespace

// A commitment 123 dated in 2024 gives NE2400000123: prefix, two-digit year, eight digits.
// CarregaEmpLiq repeats this layout in SQL, so a change of width here has to be made there too.
QString NumeroEmpenhoSAE(const QDate &data, const QString &nempg) {
    return QStringLiteral("NE") + anoDoisDigitos(data) + CompletaZeros(nempg.trimmed(), 8);
}

// Built on the commitment's key PKEMP, not on its number NEMPG: key 45 with sub-number 1 in 2024
// gives LQ2400045001. The widths 5 and 3 are repeated in CarregaEmpLiq.
QString NumeroLiquidacaoSAE(const QDate &data, const QString &pkemp, const QString &numsub) {
    return QStringLiteral("LQ") + anoDoisDigitos(data) + CompletaZeros(pkemp.trimmed(), 5) +
           CompletaZeros(numsub.trimmed(), 3);
}

// Splits a mask of 9s (number) and As (year) into the parts that numero() puts together again.
// "99999/AAAA" gives the format "00000/", the year last and in four digits, so number 123 of 2023
// becomes NE00123/2023; "AA9999" puts the year first and gives NE230123. A blank prefix falls back
// to NE.
MascaraRP MascaraRP::De(const QString &mascara, const QString &prefixo) {
    MascaraRP m;
    m.prefixo = prefixo.trimmed().isEmpty() ? QStringLiteral("NE") : prefixo.trimmed();
    m.anoPrimeiro = mascara.startsWith(u'A');
    const qsizetype nove = mascara.indexOf(u'9'); // 0-based
    QString digitos;
    // Without a 9 in the mask the format stays empty, and numero() then uses the number as it
    // comes, trimmed but not padded.
    if (nove >= 0) {
        if (m.anoPrimeiro) {
            digitos = mascara.mid(nove);
        } else {
            const qsizetype a = mascara.indexOf(u'A');
            // With the year last, the number part runs from the first 9 up to the first A, so
            // separators between them are kept. A mask with no A at all leaves the format empty,
            // even if it has 9s.
            digitos = a < 0 ? QString() : mascara.mid(nove, a - nove);
        }
    }
    m.formatoNumero = digitos.replace(u'9', u'0');
    // Three or more As ask for the full year; two, one or none give two digits.
    m.anoQuatroDigitos = mascara.count(u'A') >= 3;
    return m;
}

// The number as the zero-padded format gives it: the zeros before a "." are the integer digits, a
// "." shows the decimal comma and the zeros after it (the number is whole); other characters stand.
QString MascaraRP::numero(const QDate &data, const QString &nempg) const {
    // With the format "000.00", number 45 becomes 045,00 before the prefix and year are joined to
    // it.
    const QString ano = anoTexto(data);
    QString numero;
    if (formatoNumero.isEmpty()) {
        numero = nempg.trimmed();
    } else {
        const qsizetype ponto = formatoNumero.indexOf(u'.');
        const QString inteira = ponto < 0 ? formatoNumero : formatoNumero.left(ponto);
        const QString decimal = ponto < 0 ? QString() : formatoNumero.mid(ponto + 1);
        numero = CompletaZeros(nempg.trimmed(), int(inteira.count(u'0')));
        // Characters other than zeros are gathered behind the digits, wherever they stood in the
        // mask: "00/00" with number 7 gives 0007/, not 00/07.
        QString resto = inteira;
        resto.remove(u'0');
        numero += resto;
        if (ponto >= 0) {
            numero += u',' + QString(decimal.count(u'0'), u'0');
            QString outros = decimal;
            numero += outros.remove(u'0');
        }
    }
    return anoPrimeiro ? prefixo + ano + numero : prefixo + numero + ano;
}

QString MascaraRP::anoTexto(const QDate &data) const {
    return anoQuatroDigitos ? QString::number(data.year()) : anoDoisDigitos(data);
}

// DM has to exist already, since the addresses of its connections are passed here. QUVA gets no
// table name because CarregaCodigosQUVA supplies it by type; its key lists both CATEC and CODRE,
// of which each of the two queries returns one.
TDmDePara::TDmDePara(int AExercicio)
    : _ExercAtual(AExercicio),
      QUVA(QStringLiteral("QUVA"), &DM->Conexao, UpdateMode::WhereKeyOnly, QString(), QStringLiteral("CATEC;CODRE"),
           QStringLiteral("COD_TCE")),
      PCASP(QStringLiteral("PCASP"), &DM->ConexaoPCASP, UpdateMode::WhereKeyOnly, QString(), QString()),
      Extra(QStringLiteral("Extra"), &DM->Conexao, UpdateMode::WhereKeyOnly, QStringLiteral("ORDPAG"),
            QStringLiteral("ORDPG"), QStringLiteral("CODIGO_VESKO")),
      Busca(QStringLiteral("Busca"), &DM->Conexao, UpdateMode::WhereKeyOnly, QString(), QString()),
      EmpLiq(QStringLiteral("EmpLiq"), &DM->Conexao, UpdateMode::WhereKeyOnly, QString(), QString()),
      Transf(QStringLiteral("Transf"), &DM->Conexao, UpdateMode::WhereKeyOnly, QStringLiteral("TRANSFERENCIA"),
             QStringLiteral("NTRANSF"), QStringLiteral("EMP_TCE;LIQ_TCE")),
      Transfentidade(QStringLiteral("Transfentidade"), &DM->Conexao, UpdateMode::WhereKeyOnly,
                     QStringLiteral("TRANSFENTIDADE"), QStringLiteral("TRANSFENTIDADE"),
                     QStringLiteral("EMP_TCE;LIQ_TCE")),
      RP(QStringLiteral("RP"), &DM->Conexao, UpdateMode::WhereKeyOnly, QStringLiteral("DESPES"),
         QStringLiteral("PKEMP"), QStringLiteral("COD_TCE")) {
    // EMPRESA and BALCO_TCE come from the joined DESDIS, not from ORDPAG, the table this list
    // writes to. CODIGO_VESKO stays out of the list so that it can be edited.
    Extra.somenteLeitura({QStringLiteral("EMPRESA"), QStringLiteral("ORDPGSEQ"), QStringLiteral("DTPAG"),
                          QStringLiteral("BALCO_TCE")});
    // The transfer's number is the suite's key of its transfer: this screen only adds the SAE numbers,
    // and a number typed over it would renumber the transfer in the accounting database.
    const QStringList transferencia{QStringLiteral("DTTRANSF"),        QStringLiteral("ENTIDADEORIGEM"),
                                    QStringLiteral("CONTAORIGEM"),     QStringLiteral("DET_ORIGEM"),
                                    QStringLiteral("ENTIDADEDESTINO"), QStringLiteral("CONTADESTINO"),
                                    QStringLiteral("DET_DESTINO")};
    // Both transfer lists share these seven columns because selectTransferencias builds both
    // queries; they differ in the key name. EMP_TCE and LIQ_TCE are left open for editing.
    Transf.somenteLeitura(QStringList(transferencia) << QStringLiteral("NTRANSF"));
    Transfentidade.somenteLeitura(QStringList(transferencia) << QStringLiteral("TRANSFENTIDADE"));
    RP.somenteLeitura({QStringLiteral("PKEMP"), QStringLiteral("NEMPG"), QStringLiteral("DATAE"),
                       QStringLiteral("VADEM"), QStringLiteral("FORNECEDOR")});
    // Starts the conference rows at their minimum widths; PreparaConferencia defines them again
    // once the sizes of the loaded columns are known.
    defineConferencia(12, 12);
}

// The conference rows hold each code whole, as wide as the column it comes from (the suite's own
// revenue codes run past twelve characters: 1.3.2.1.00.1.1), so the list prints and sorts on the
// codes the user knows.
void TDmDePara::defineConferencia(int codigoQuva, int codigoTce) {
    // The old rows are dropped and the dataset is left closed, so the caller has to run
    // CreateDataSet before adding rows. A size of 0, for a column that is not loaded, falls back
    // to 12.
    cdsConfere.Close();
    cdsConfere.FieldDefs().Clear();
    cdsConfere.FieldDefs().Add(QStringLiteral("CODIGO_QUVA"), FieldType::String, std::max(12, codigoQuva));
    cdsConfere.FieldDefs().Add(QStringLiteral("DESCRICAO_QUVA"), FieldType::String, 255);
    cdsConfere.FieldDefs().Add(QStringLiteral("CODIGO_TCE"), FieldType::String, std::max(12, codigoTce));
    cdsConfere.FieldDefs().Add(QStringLiteral("DESCRICAO_TCE"), FieldType::String, 255);
}

TDmDePara::~TDmDePara() = default;

// ---- natures --------------------------------------------------------------------------------------

// One row per own code, whose court code is written to every row of that code: a nature stored twice
// (the suite copies its tables per entity) takes its court code as one, where writing one row of the
// two would be refused for ever and leave the nature out of every file that needs it.
void TDmDePara::CarregaCodigosQUVA(TTipoDePara Tipo) {
    // The type is remembered because AplicaQUVA takes its key field from it and ValidaCodigoTCM
    // its table.
    m_tipo = Tipo;
    const QString tabela = Tipo == pDespesa ? QStringLiteral("TABCATEC") : QStringLiteral("RECTAB");
    // The handler holds its own copy of the table name, as it has to work later, when AplicaQUVA
    // writes the changes and this call has long returned.
    QUVA.dsp.OnGetTableName = [tabela](TDataSetProvider &, QString &t) { t = tabela; };
    QUVA.dsp.setSeveralRowsPerKey(true);
    // Among rows with the same code the one with the lowest primary key is listed, and it must be
    // in use in at least one of the tables tested. For revenue, CONDIA_TCE is compared with the
    // first ten characters without dots: 1.3.2.1.00.1.1 is looked up as 13210011.
    if (Tipo == pDespesa)
        QUVA.abre(QStringLiteral(
            "select T.CATEC, T.NOME, T.COD_TCE from TABCATEC T "
            "where not exists(select 1 from TABCATEC X where X.CATEC = T.CATEC and X.PK_TABCATEC < T.PK_TABCATEC) "
            "and (exists(select 1 from DESDIS S where S.EXTRA = 'N' and S.CATEGORIA = T.CATEGORIA "
            "             and S.GRUPO = T.GRUPO and S.MODALIDADE = T.MODALIDADE and S.ELEMENTO = T.ELEMENTO "
            "             and S.DESDOBRO = T.DESDOBRO) "
            "   or exists(select 1 from DESPES D where coalesce(D.CATEC_ANT, D.CATEC) = T.CATEC) "
            "   or exists(select 1 from CONDIA_TCE C where C.CDCATEC = T.CATEC)) "
            "order by T.CATEC"));
    else
        QUVA.abre(QStringLiteral(
            "select R.CODRE, R.NOMRE, R.COD_TCE from RECTAB R "
            "where not exists(select 1 from RECTAB X where X.CODRE = R.CODRE and X.PK_RECTAB < R.PK_RECTAB) "
            "and (exists(select 1 from RECDIS D where D.CODRE = R.CODRE and D.EXTRA = 'N') "
            "   or exists(select 1 from CONDIA_TCE C where C.CODRE is not null and C.CODRE not starting with '9999' "
            "             and C.CODRE = left(replace(R.CODRE, '.', ''), 10))) "
            "order by R.CODRE"));
}

// Loads the court's codes for one year. The filter by the current own code applies to expenses;
// revenue returns before reaching it.
void TDmDePara::CarregaCodigosPCASP(TTipoDePara Tipo, const QString &Ano) {
    if (Tipo == pReceita) {
        PCASP.abre(QStringLiteral("select CODRE, DESCRICAO, TIPO from TABRECEITA_DEPARA "
                                  "where ANO = :ANO and UF = 'MA' order by CODRE"),
                   {{QStringLiteral("ANO"), Ano}});
        return;
    }
    // This TABCATEC is read over ConexaoPCASP and is not the suite's table of the same name that
    // CarregaCodigosQUVA reads. The code cut to eight characters keeps the name CATEC, so one
    // field name serves both lists.
    QString sql = QStringLiteral("select left(CATEC, 8) as CATEC, DESCRICAO, TIPO from TABCATEC "
                                 "where UF = 'ZZ' and ANO = :ANO");
    Cadeia::Parametros p{{QStringLiteral("ANO"), Ano}};
    // The filter depends on the row QUVA stands on, and that list must hold expenses, as CATEC is
    // read from it. With 3.1.90.11.01 current, the prefix is 319011 and the court codes beginning
    // with it are listed.
    if (_filtra && QUVA.cds.Active() && !QUVA.cds.IsEmpty()) {
        sql += QStringLiteral(" and CATEC starting with :PREFIXO");
        p.push_back({QStringLiteral("PREFIXO"), RetiraPontos(QUVA.cds.FieldByName(u"CATEC")->AsString()).left(6)});
    }
    PCASP.abre(sql + QStringLiteral(" order by CATEC"), p);
}

// Compares each own code with the court's list, first whole and then one character shorter at a
// time, and takes the first prefix that fits exactly one court code. The results are then saved
// through AplicaQUVA.
void TDmDePara::CorrelacionamentoAutomatico(TTipoDePara Tipo) {
    try {
        // A list loaded for the other type would have neither the right key field nor the right
        // table, so it is loaded again.
        if (!QUVA.cds.Active() || m_tipo != Tipo)
            CarregaCodigosQUVA(Tipo);
        CarregaCodigosPCASP(Tipo, QString::number(_ExercAtual));
        struct Tribunal {
            QString codigo, tipo;
        };
        // The court's codes are copied out once, so that the search for each own row runs in
        // memory and does not move the PCASP cursor.
        std::vector<Tribunal> lista;
        const QString campo = campoCodigo(Tipo);
        for (PCASP.cds.First(); !PCASP.cds.Eof(); PCASP.cds.Next())
            lista.push_back({PCASP.cds.FieldByName(campo)->AsString().trimmed(),
                             PCASP.cds.FieldByName(u"TIPO")->AsString().trimmed()});
        TClientDataSet &own = QUVA.cds;
        own.DisableControls();
        for (own.First(); !own.Eof(); own.Next()) {
            const QString codigo = own.FieldByName(campo)->AsString().trimmed();
            QString chave = RetiraPontos(codigo);
            if (Tipo == pReceita)
                chave = chave.left(8);
            // Own codes that begin with 00 take the first court code found even when several fit;
            // for other codes more than one match counts as no match.
            const bool zeros = codigo.startsWith(QStringLiteral("00"));
            // For 33903099 with 33903000 the sole court code under 339030, i = 0 and i = 1 find
            // nothing and i = 2 finds the match. If two court codes begin with 339030 the row
            // stays unmatched, since a shorter prefix can add matches but not remove any.
            for (int i = 0; i <= 8; ++i) {
                const QString prefixo = chave.left(std::max<qsizetype>(0, chave.size() - i));
                const Tribunal *primeiro = nullptr;
                int achados = 0;
                for (const Tribunal &t : lista)
                    if (t.codigo.startsWith(prefixo)) {
                        if (!primeiro)
                            primeiro = &t;
                        // Two matches already settle that the prefix is ambiguous, so counting
                        // further would change nothing.
                        if (++achados > 1 && !zeros)
                            break;
                    }
                if (achados == 1 || (achados > 1 && zeros)) {
                    // The court's revenue codes that take no postings are never an own code's match.
                    if (Tipo == pDespesa || primeiro->tipo == u"A") {
                        // A match replaces a court code the row already had.
                        own.Edit();
                        own.FieldByName(u"COD_TCE")->setAsString(primeiro->codigo);
                        own.Post();
                    }
                }
                // Ends the search at the longest prefix that matched. A row that came in with a
                // court code also stops here after the first pass, so shorter prefixes are tried
                // just for rows still empty.
                if (!own.FieldByName(u"COD_TCE")->AsString().trimmed().isEmpty())
                    break;
            }
        }
        own.First();
        own.EnableControls();
        PCASP.cds.First();
        // Rows the database refuses are reported one by one inside AplicaQUVA, so its count is not
        // needed here.
        AplicaQUVA();
    } catch (const vesko::Error &e) {
        QUVA.cds.EnableControls();
        // Unwrapped: the error handler says so and reopens the connection.
        if (ConexaoPerdida(e))
            throw;
        // Other errors are wrapped with their cause, so that the user learns which operation
        // failed.
        throw vesko::Error(QStringLiteral("Erro ao efetuar o correlacionamento automático. \r") +
                           userCause(e));
    }
}

bool TDmDePara::ValidaCodigoTCM(const QString &codigo) {
    const QString c = codigo.trimmed();
    // An empty code is accepted, because it means that the own code has no correlation.
    if (c.isEmpty())
        return true;
    const auto achado = m_validos.constFind(c);
    if (achado != m_validos.constEnd())
        return *achado;
    // A separate query leaves the PCASP list, with its filter and position, as the user sees it.
    // The table follows m_tipo, so the own codes must have been loaded before.
    TFDQuery aux(QStringLiteral("sqlAuxPCASP"), &DM->ConexaoPCASP);
    aux.setSQL(m_tipo == pDespesa ? QStringLiteral("select 1 from TABCATEC_DEPARA where CATEC = :CODIGO")
                                  : QStringLiteral("select 1 from TABRECEITA_DEPARA where CODRE = :CODIGO"));
    aux.ParamByName(u"CODIGO")->setAsString(c);
    aux.Open();
    const bool existe = !aux.IsEmpty();
    aux.Close();
    m_validos.insert(c, existe);
    return existe;
}

// Saves the pending court codes and returns how many rows were refused, 0 when there was nothing
// to save.
int TDmDePara::AplicaQUVA() {
    TClientDataSet &cds = QUVA.cds;
    // A row still being edited is not yet in the change log, so without this Post the count below
    // would miss the last value typed.
    if (cds.State() == DataSetState::Edit || cds.State() == DataSetState::Insert)
        cds.Post();
    if (cds.ChangeCount() <= 0)
        return 0;
    const QString campo = campoCodigo(m_tipo);
    // Called for each row the database refuses. The field name is captured by value, and the
    // handler is set for this one save and removed after it.
    cds.OnReconcileError = [campo](TClientDataSet &ds, const vesko::Error &e, UpdateKind, ReconcileAction &acao) {
        // A lost connection goes, once, to the error handler, which says so and reopens it; the other
        // rows would only fail the same way. What was not saved stays in the list, to be saved again.
        if (EncaminhaConexaoPerdida(e)) {
            acao = ReconcileAction::Abort;
            return;
        }
        TrataErro(QStringLiteral("Erro ao salvar o correlacionamento da despesa.\r") +
                  ds.FieldByName(campo)->AsString().trimmed() + QStringLiteral(": ") + userCause(e));
        // Skip passes over the refused row and keeps its change in the log, so a later save tries
        // it again.
        acao = ReconcileAction::Skip;
    };
    int recusados = 0;
    try {
        // -1 sets no limit on errors: one refused row does not keep the others from being saved.
        recusados = cds.ApplyUpdates(-1);
    } catch (...) {
        // The dataset outlives this call, so the handler is taken off on the way out by exception
        // as well.
        cds.OnReconcileError = {};
        throw;
    }
    cds.OnReconcileError = {};
    return recusados;
}

// Fills cdsConfere with one row per own code, beside its court code and both descriptions. QUVA
// must already be loaded with the same type, because it is read here but not opened.
void TDmDePara::PreparaConferencia(TTipoDePara Tipo) {
    const bool filtra = _filtra;
    // The list is loaded without the filter; otherwise the court codes outside the current row's
    // prefix would have no description and print as unmatched.
    _filtra = false;
    CarregaCodigosPCASP(Tipo, QString::number(_ExercAtual));
    _filtra = filtra;
    QHash<QString, QString> descricoes;
    const QString campo = campoCodigo(Tipo);
    for (PCASP.cds.First(); !PCASP.cds.Eof(); PCASP.cds.Next()) {
        const QString c = PCASP.cds.FieldByName(campo)->AsString().trimmed();
        // Expense codes are cut to eight characters, so two court rows can share one code; the
        // first description is the one kept.
        if (!descricoes.contains(c))
            descricoes.insert(c, PCASP.cds.FieldByName(u"DESCRICAO")->AsString());
    }
    TClientDataSet &own = QUVA.cds;
    // Gives 0 for a closed dataset or an absent field, which defineConferencia raises to its
    // minimum.
    const auto largura = [](TDataSet &ds, const QString &nome) {
        const TField *f = ds.Active() ? ds.FindField(nome) : nullptr;
        return f ? f->Size() : 0;
    };
    defineConferencia(largura(own, campo),
                      std::max(largura(own, QStringLiteral("COD_TCE")), largura(PCASP.cds, campo)));
    // The fields must be defined before this, and the index is set on the empty dataset so that
    // rows fall into code order as they are posted.
    cdsConfere.CreateDataSet();
    cdsConfere.setIndexFieldNames(QStringLiteral("CODIGO_QUVA"));
    const QString nome = Tipo == pDespesa ? QStringLiteral("NOME") : QStringLiteral("NOMRE");
    // The loop below walks the same dataset the user is on, so the position is kept here and
    // restored at the end.
    const TDataSet::Bookmark marca = own.GetBookmark();
    own.DisableControls();
    for (own.First(); !own.Eof(); own.Next()) {
        cdsConfere.Append();
        cdsConfere.FieldByName(u"CODIGO_QUVA")->setAsString(own.FieldByName(campo)->AsString());
        cdsConfere.FieldByName(u"DESCRICAO_QUVA")->setAsString(own.FieldByName(nome)->AsString());
        const QString tce = own.FieldByName(u"COD_TCE")->AsString().trimmed();
        const auto d = descricoes.constFind(tce);
        // A court code that is not in the year's list is left blank in the row along with its
        // description, so it prints like a code with no correlation.
        if (!tce.isEmpty() && d != descricoes.constEnd()) {
            cdsConfere.FieldByName(u"CODIGO_TCE")->setAsString(tce);
            cdsConfere.FieldByName(u"DESCRICAO_TCE")->setAsString(*d);
        }
        cdsConfere.Post();
    }
    // There is no row to return to when the list was empty.
    if (own.BookmarkValid(marca))
        own.GotoBookmark(marca);
    own.EnableControls();
    cdsConfere.First();
}

// The report holds a plain pointer to m_pipeline, so it must not outlive this object or the next
// call, which replaces the pipeline. PreparaConferencia has to run first, and cdsConfere must stay
// open while the report prints.
std::unique_ptr<Report> TDmDePara::RelatorioConferencia() {
    m_pipeline = std::make_unique<DataSetPipeline>(QStringLiteral("ppDBPipeline1"), &cdsConfere);
    ReportLayout l;
    l.name = QStringLiteral("Relatorio");
    l.pipeline = QStringLiteral("ppDBPipeline1");
    const double w = l.page.printableWidth();
    TClientDataSet &cli = DM->cdscliente;
    if (!cli.Active())
        cli.Open();
    // A field missing from the client table yields an empty text instead of an error, so the
    // heading still prints.
    auto texto = [&cli](const char *campo) {
        TField *f = cli.FindField(QString::fromLatin1(campo));
        return f ? f->AsString() : QString();
    };
    TextFont negrito;
    negrito.bold = true;
    negrito.pointSize = 11;
    TextFont normal;
    normal.pointSize = 9;
    // The entity and the title head every page, the column titles under them: the title band would
    // print after the page header, so below the column titles.
    Band &topo = l.pageHeader;
    const QByteArray logo = LogoRelatorio(DM->Conexao);
    const double x = logo.isEmpty() ? 0 : 30; // the entity's lines start right of its logo
    if (!logo.isEmpty())
        topo.add(image(QStringLiteral("imgLogo"), {0, 0, 26, 18}, logo));
    Component &entidade =
        topo.add(label(QStringLiteral("lblEntidade"), {x, 0, w - x, 6}, texto("CLNT1"), negrito));
    entidade.keepWhole = true;
    topo.add(label(QStringLiteral("lblEndereco"), {x, 6, w - x, 5}, texto("ENDERE"), normal));
    topo.add(label(QStringLiteral("lblExercicio"), {x, 11, 60, 5},
                      QStringLiteral("Exercício: ") + texto("MEXER"), normal));
    topo.add(label(QStringLiteral("lblCNPJ"), {x + 60, 11, 80, 5}, QStringLiteral("CNPJ: ") + texto("CGC"), normal));
    topo.add(label(QStringLiteral("lblTitulo"), {0, 20, w, 6},
                      QStringLiteral("Conferência do correlacionamento das tabelas"), negrito, Align::Center));
    // Leaves room for the column titles, which start at 31 and are 5 high.
    topo.height = 37;
    TextFont cabeca = normal;
    cabeca.bold = true;
    // Positions and widths repeat those of the detail fields below (0, 25, 97 and 122); move a
    // column in both places, or titles and data no longer line up.
    topo.add(label(QStringLiteral("lblCodigoQUVA"), {0, 31, 25, 5}, QStringLiteral("Código QUVA"), cabeca));
    topo.add(label(QStringLiteral("lblDescricaoQUVA"), {25, 31, 70, 5}, QStringLiteral("Descrição QUVA"), cabeca));
    topo.add(label(QStringLiteral("lblCodigoTCE"), {97, 31, 25, 5}, QStringLiteral("Código TCE"), cabeca));
    topo.add(label(QStringLiteral("lblDescricaoTCE"), {122, 31, w - 122, 5}, QStringLiteral("Descrição TCE"), cabeca));
    l.detail.height = 5;
    l.detail.add(dataField(QStringLiteral("dbCodigoQUVA"), {0, 0, 25, 5}, QStringLiteral("CODIGO_QUVA"), {}, Align::Left, normal));
    l.detail.add(dataField(QStringLiteral("dbDescricaoQUVA"), {25, 0, 70, 5}, QStringLiteral("DESCRICAO_QUVA"), {},
                           Align::Left, normal));
    l.detail.add(dataField(QStringLiteral("dbCodigoTCE"), {97, 0, 25, 5}, QStringLiteral("CODIGO_TCE"), {}, Align::Left, normal));
    l.detail.add(dataField(QStringLiteral("dbDescricaoTCE"), {122, 0, w - 122, 5}, QStringLiteral("DESCRICAO_TCE"), {},
                           Align::Left, normal));
    l.pageFooter.height = 6;
    l.pageFooter.add(systemField(QStringLiteral("sysPagina"), {w - 40, 1, 40, 5}, SystemField::PageNofM, {},
                                 Align::Right, normal));
    auto relatorio = std::make_unique<Report>(std::move(l));
    // The name ties the data to the layout and has to equal the one in l.pipeline.
    relatorio->setDataSource(QStringLiteral("ppDBPipeline1"), m_pipeline.get());
    // Saved from the preview, the list is named for what it checks, not as any other report.
    relatorio->output.fileName = QStringLiteral("Conferência do correlacionamento.pdf");
    return relatorio;
}

// Builds, prints and discards the conference rows. They are closed after printing and also on an
// error, so no half-filled list is left behind.
void TDmDePara::ImprimeConferencia(TTipoDePara Tipo) {
    try {
        PreparaConferencia(Tipo);
        std::unique_ptr<Report> r = RelatorioConferencia();
        printReport(*r);
        cdsConfere.Close();
    } catch (const vesko::Error &e) {
        cdsConfere.Close();
        if (ConexaoPerdida(e))
            throw;
        throw vesko::Error(QStringLiteral("Erro ao imprimir os dados para conferência do correlacionamento."));
    }
}

// Clears the court code of the current expense row and leaves the change in the log; unlike
// LimparTodos, it does not save. Revenue, or an empty list, is ignored.
void TDmDePara::LimparRegistro(TTipoDePara Tipo) {
    if (Tipo != pDespesa || !QUVA.cds.Active() || QUVA.cds.IsEmpty())
        return;
    QUVA.cds.Edit();
    QUVA.cds.FieldByName(u"COD_TCE")->Clear();
    QUVA.cds.Post();
}

void TDmDePara::LimparTodos(TTipoDePara Tipo) {
    if (Tipo != pDespesa || !QUVA.cds.Active())
        return;
    TClientDataSet &cds = QUVA.cds;
    cds.DisableControls();
    for (cds.First(); !cds.Eof(); cds.Next())
        if (!cds.FieldByName(u"COD_TCE")->IsNull()) {
            // Rows that are already null are passed over, which keeps them out of the change log
            // and spares needless updates.
            cds.Edit();
            cds.FieldByName(u"COD_TCE")->Clear();
            cds.Post();
        }
    cds.First();
    cds.EnableControls();
    AplicaQUVA();
}

// ---- transfers, payment orders, remainders --------------------------------------------------------

void TDmDePara::CarregaTransferencias() {
    // TRANSFERENCIA rows take their entities from the two accounts, while CarregaTransfentidade
    // reads them from columns of the transfer itself.
    Transf.abre(selectTransferencias(QStringLiteral("TRANSFERENCIA"), QStringLiteral("NTRANSF"),
                                     QStringLiteral("CO.EMPRESA"), QStringLiteral("CD.EMPRESA")));
}

void TDmDePara::CarregaTransfentidade() {
    Transfentidade.abre(selectTransferencias(QStringLiteral("TRANSFENTIDADE"), QStringLiteral("TRANSFENTIDADE"),
                                             QStringLiteral("T.ENTIDADEORIGEM"), QStringLiteral("T.ENTIDADEDESTINO")));
}

// Lists commitments with the court numbers they carry or would get, and beside them the year's
// liquidations. The numbers are put together in SQL and must match NumeroEmpenhoSAE and
// NumeroLiquidacaoSAE.
void TDmDePara::CarregaEmpLiq() {
    const QString empenho = QStringLiteral("'NE' || %1 || %2").arg(anoSql(QStringLiteral("D.DATAE")),
                                                                     zerosSql(QStringLiteral("D.NEMPG"), 8));
    const QString liquidacao = QStringLiteral("'LQ' || %1 || %2 || %3")
                                   .arg(anoSql(QStringLiteral("L.DATAE")), zerosSql(QStringLiteral("L.PKEMP"), 5),
                                        zerosSql(QStringLiteral("L.NUMSUB"), 3));
    // The first half holds commitments without a liquidation in any year, the second the
    // liquidations dated within the exercise. A blank COD_TCE becomes null in the first half, so
    // the computed number steps in. The casts give both halves the same column types, and the
    // order goes by position: commitment date, liquidation date, commitment number, sub-number.
    EmpLiq.abre(
        QStringLiteral(
            "select D.NEMPG, cast('' as varchar(11)) as NUMLIQ, D.DATAE as DTEMP, cast(null as date) as DTLIQ, "
            "cast(coalesce(D.CATEC_ANT, D.CATEC) as varchar(12)) as CATEC, D.VADEM, "
            "cast(substring(F.NOME from 1 for 50) as varchar(50)) as FORNECEDOR, "
            "cast(coalesce(nullif(trim(D.COD_TCE), ''), %1) as varchar(27)) as EMP_SAE, "
            "cast('' as varchar(38)) as LIQ_SAE "
            "from DESPES D left join DESFOR F on F.CODIF = D.CODIF "
            "where D.VADEM > 0 and not exists(select 1 from VIEWLIQ L where L.PKEMP = D.PKEMP) "
            "union all "
            "select D.NEMPG, cast(L.NUMSUB as varchar(11)), D.DATAE, L.DATAE, "
            "cast(coalesce(D.CATEC_ANT, D.CATEC) as varchar(12)), D.VADEM, "
            "cast(substring(F.NOME from 1 for 50) as varchar(50)), "
            "cast(%1 as varchar(27)), cast(%2 as varchar(38)) "
            "from VIEWLIQ L join DESPES D on D.PKEMP = L.PKEMP left join DESFOR F on F.CODIF = D.CODIF "
            "where L.VADEM > 0 and D.VADEM > 0 and L.DATAE between :INICIO and :FIM "
            "order by 3, 4, 1, 2")
            .arg(empenho, liquidacao),
        {{QStringLiteral("INICIO"), QDate(_ExercAtual, 1, 1)}, {QStringLiteral("FIM"), QDate(_ExercAtual, 12, 31)}});
}

// The condition on BALCO_TCE drops orders that reach no DESDIS row, in spite of the left joins. It
// is in brackets because the company test is appended with "and", which would otherwise bind to
// the second prefix alone.
void TDmDePara::CarregaCodigosExtra(const QString &Empresa) {
    QString sql = QStringLiteral(
        "select S.EMPRESA, O.ORDPG, O.ORDPGSEQ, O.DTPAG, cast(S.BALCO_TCE as varchar(21)) as BALCO_TCE, "
        "O.CODIGO_VESKO from ORDPAG O left join SUBORD B on B.ORDPG = O.ORDPG "
        "left join DESPES D on D.PKEMP = B.PKEMP left join DESDIS S on S.FICHA = D.FICHA "
        "where (S.BALCO_TCE starting with '1138108' or S.BALCO_TCE starting with '1138109')");
    Cadeia::Parametros p;
    if (!Empresa.trimmed().isEmpty()) {
        sql += QStringLiteral(" and S.EMPRESA = :EMPRESA");
        p.push_back({QStringLiteral("EMPRESA"), Empresa.trimmed()});
    }
    Extra.abre(sql + QStringLiteral(" order by S.EMPRESA, O.ORDPGSEQ"), p);
}

// Both queries return the same columns, so either result fits the one Busca list. Commitments have
// no sub-number and get the constant '0'; the other query reads liquidations outside the 8000 to
// 8999 range with a category under 3.1.
void TDmDePara::CarregaBusca(bool empenho, const QString &Empresa, const QString &nempg) {
    QString sql =
        empenho ? QStringLiteral("select S.EMPRESA, D.PKEMP, D.NEMPG, D.DATAE, cast('0' as varchar(3)) as NUMSUB, "
                                 "D.VADEM, F.NOME from DESPES D join DESDIS S on S.FICHA = D.FICHA "
                                 "left join DESFOR F on F.CODIF = D.CODIF where D.FICHA between 8000 and 8999")
                : QStringLiteral("select S.EMPRESA, D.PKEMP, D.NEMPG, L.DATAE, cast(L.NUMSUB as varchar(3)) as NUMSUB, "
                                 "L.VADEM, F.NOME from VIEWLIQ L join DESPES D on D.PKEMP = L.PKEMP "
                                 "join DESDIS S on S.FICHA = D.FICHA left join DESFOR F on F.CODIF = D.CODIF "
                                 "where D.FICHA not between 8000 and 8999 and S.CATEC starting with '3.1'");
    Cadeia::Parametros p;
    if (!Empresa.trimmed().isEmpty()) {
        sql += QStringLiteral(" and S.EMPRESA = :EMPRESA");
        p.push_back({QStringLiteral("EMPRESA"), Empresa.trimmed()});
    }
    if (!nempg.trimmed().isEmpty()) {
        // The number is compared as text and matches anywhere in it: typing 12 finds 12, 120 and
        // 312. A blank value adds no condition.
        sql += QStringLiteral(" and cast(D.NEMPG as varchar(20)) containing :NEMPG");
        p.push_back({QStringLiteral("NEMPG"), nempg.trimmed()});
    }
    // The order comes last because the optional conditions above extend the where clause.
    sql += empenho ? QStringLiteral(" order by S.EMPRESA, D.NEMPG")
                   : QStringLiteral(" order by S.EMPRESA, D.NEMPG, L.DATAE, L.NUMSUB");
    Busca.abre(sql, p);
}

// Loads the commitments dated before 1 January of the exercise, so for 2024 up to the end of 2023,
// within the same 8000 to 8999 range that CarregaBusca uses for commitments.
void TDmDePara::CarregaEmpenhosRP() {
    // The creditor's name takes the grid's 50 characters: a longer name is shortened, never refused by
    // the server as too long for the column.
    RP.abre(QStringLiteral("select D.PKEMP, D.NEMPG, D.DATAE, D.VADEM, "
                           "cast(substring(F.NOME from 1 for 50) as varchar(50)) as FORNECEDOR, "
                           "D.COD_TCE from DESPES D join DESDIS S on S.FICHA = D.FICHA "
                           "left join DESFOR F on F.CODIF = D.CODIF "
                           "where D.DATAE < :INICIO and D.FICHA between 8000 and 8999 and D.VADEM > 0 "
                           "order by D.NEMPG"),
            {{QStringLiteral("INICIO"), QDate(_ExercAtual, 1, 1)}});
    TClientDataSet &cds = RP.cds;
    // Field name and column title in pairs. The titles are read as UTF-8 because of the accent in
    // the last one; PKEMP has no pair and keeps its own name.
    const std::pair<const char *, const char *> rotulos[] = {{"NEMPG", "EMPENHO"},
                                                             {"DATAE", "DT. EMPENHO"},
                                                             {"VADEM", "VALOR"},
                                                             {"FORNECEDOR", "FORNECEDOR"},
                                                             {"COD_TCE", "NÚMERO NO SAE"}};
    // Runs after the query is opened, when the fields exist; a field that is not found is skipped.
    for (const auto &[campo, rotulo] : rotulos)
        if (TField *f = cds.FindField(QString::fromLatin1(campo)))
            f->setDisplayLabel(QString::fromUtf8(rotulo));
}
