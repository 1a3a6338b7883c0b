#include "reports_in46_in52/journal/TLivroDiario.h"

#include "core/modules/funcoes.h"
#include "platform/data/TFDConnection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/sys/TextCodec.h"
#include "reports_in46_in52/in52/writer/ArquivoIN52.h"
#include "reports_in46_in52/in52/writer/ValoresExigidosIN52.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <optional>

using vesko::db::Statement;
using vesko::db::Transaction;

// A town hall's group (TIPO 1) takes in every entity but the ones of TIPO 2 (an entity whose kind was
// never given among them: it is no council, and its journal would otherwise be in no book at all); any
// other kind only its own kind.
QString CondicaoDoGrupo(int tipo) {
    return tipo == 1 ? QStringLiteral("COALESCE(CAST(E.TIPO AS INTEGER), 1) <> 2")
                     : QStringLiteral("CAST(E.TIPO AS INTEGER) = :TIPO");
}

namespace {

QString texto(const Statement &st, int i) {
    return st.isNull(i) ? QString() : st.value(i).toString();
}

// A journal line without unit belongs to the treasury, a blank unit too; a unit the suite padded with
// blanks is the same unit. Both the numbering and the files read the unit this way, so the line is in
// its unit's file and its entry's number.
const char *const kUnidade = "COALESCE(NULLIF(TRIM(C.UE), ''), CAST(:TESOURO AS VARCHAR(40)))";
// The closing entry kind 0 counts as the opening kind 1 (the suite writes both for the same entry).
const char *const kIE = "IIF(C.IE = 0, 1, C.IE)";

// A journal line (alias C) of an entity of the group.
QString LinhaDoGrupo(int tipo) {
    return QStringLiteral("EXISTS(SELECT 1 FROM TABEMPRESA E WHERE E.EMPRESA = C.UG AND %1)").arg(CondicaoDoGrupo(tipo));
}

// Closes the wait window however the step ends.
class Janela {
public:
    explicit Janela(ProgressoLivroDiario &p) : m_p(p) { m_p.Progresso(QStringLiteral("INICIA"), 0, {}, false); }
    ~Janela() { m_p.Progresso(QStringLiteral("FINALIZA"), 0, {}, false); }
    Janela(const Janela &) = delete;
    Janela &operator=(const Janela &) = delete;

private:
    ProgressoLivroDiario &m_p;
};

} // namespace

QString TextoAtualizando(int posicao, int total) {
    return QStringLiteral("Atualizando %1 de %2")
        .arg(posicao, 7, 10, QLatin1Char('0'))
        .arg(total, 7, 10, QLatin1Char('0'));
}

QString MensagemDiarioNaoLancado() {
    return QStringLiteral("Diário Razão não lançado para a Entidade!");
}
QString MensagemSemTesouro() {
    return QStringLiteral("Unidade do Tesouro não definida!");
}
QString MensagemSemFinalizacao() {
    return QStringLiteral("Existem entidades sem a finalização do diário!\rO Processamento será continuado...");
}
QString MensagemUnidadesSemCodigo() {
    return QStringLiteral("Unidades não relacionadas! Verifique !");
}
QString MensagemErroArquivos() {
    return QStringLiteral("Erros ao Gerar os Arquivos! \r");
}
QString MensagemArquivosGerados() {
    return QStringLiteral("Arquivos Gerados Com Sucesso!");
}

TLivroDiario::TLivroDiario(vesko::data::TFDConnection &conexao, int ano, QString pasta,
                           ProgressoLivroDiario &progresso)
    : m_conexao(conexao), m_ano(ano), m_pasta(std::move(pasta)), m_progresso(progresso) {}

void TLivroDiario::Progresso(const QString &comando, int contador, const QString &texto, bool passo) {
    m_progresso.Progresso(comando, contador, texto, passo);
}

QString TLivroDiario::grupo() const {
    return CondicaoDoGrupo(m_tipo);
}

void TLivroDiario::bindGrupo(Statement &st) const {
    if (st.parameterIndex(QStringLiteral("TIPO")) >= 0)
        st.bind(QStringLiteral("TIPO"), m_tipo);
    if (st.parameterIndex(QStringLiteral("TESOURO")) >= 0)
        st.bind(QStringLiteral("TESOURO"), m_tesouro);
}

// Runs a read of the group (its "%1" the group's condition) in the run's snapshot and hands over
// each row.
void TLivroDiario::Consulta(const QString &sql, const std::function<void(const Statement &)> &linha) {
    Statement st(*m_instantaneo, sql.contains(QLatin1String("%1")) ? sql.arg(grupo()) : sql);
    bindGrupo(st);
    st.execute();
    while (st.fetch())
        linha(st);
}

bool TLivroDiario::GeraLivroDiario2018(const QString &UnidadeGestora) {
    bool lancado = false;
    m_conexao.run(Transaction::Mode::ReadOnly, [&](Transaction &tr) {
        Statement st(tr, QStringLiteral("SELECT TRAVA, TIPO FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
        st.bind(QStringLiteral("EMPRESA"), UnidadeGestora);
        st.execute();
        if (st.fetch()) {
            lancado = !st.isNull(0);
            // An installation entity whose kind was never given journals as a town hall does.
            m_tipo = st.isNull(1) ? 1 : int(st.value(1).toInt64());
        }
    });
    if (!lancado) {
        Mensagem(MensagemDiarioNaoLancado(), DialogType::Warning);
        return false;
    }
    // One snapshot from the saved locks to the last line read: the lines read are the lines numbered,
    // whatever another station posts meanwhile (its entry waits for the next run, numbered then).
    // The numbers, the lifted locks and their return are committed together once the lines are read;
    // a failure before that leaves the journal and the locks as they were.
    Transaction instantaneo(m_conexao.attachment(), Transaction::Mode::ReadWrite, Transaction::LockWait::Wait, false);
    instantaneo.setIsolation(Transaction::Isolation::Snapshot);
    instantaneo.start();
    m_instantaneo = &instantaneo;
    struct Fim {
        Transaction *&t;
        ~Fim() { t = nullptr; }
    } fim{m_instantaneo};
    SalvaTravas();
    m_tesouro = UnidadeTesouro();
    if (m_tesouro.trimmed().isEmpty()) {
        Mensagem(MensagemSemTesouro(), DialogType::Warning);
        return false;
    }
    if (!TodasFinalizadas())
        Mensagem(MensagemSemFinalizacao(), DialogType::Warning);
    Numera();

    bool gerou = false;
    {
        Janela janela(m_progresso);
        try {
            GeraArquivos(instantaneo);
            gerou = true;
        } catch (const std::exception &e) {
            Mensagem(MensagemErroArquivos() + QString::fromUtf8(e.what()), DialogType::Warning);
        }
    }
    CdsSql3 = {};
    CdsSql.clear();
    if (gerou) {
        for (const QString &aviso : std::as_const(m_foraDoLivro))
            Mensagem(aviso, DialogType::Warning);
        Mensagem(MensagemArquivosGerados(), DialogType::Warning);
    }
    return gerou;
}

void TLivroDiario::SalvaTravas() {
    CDSTRAVA.clear();
    Consulta(QStringLiteral("SELECT E.EMPRESA, E.TRAVADIARIO FROM TABEMPRESA E WHERE %1 ORDER BY E.EMPRESA"),
             [&](const Statement &st) {
                 CDSTRAVA.push_back({int(st.value(0).toInt64()), st.isNull(1) ? QDate() : st.value(1).toDate()});
             });
}

QString TLivroDiario::UnidadeTesouro() {
    QString codigo;
    Consulta(QStringLiteral("SELECT FIRST 1 TRIM(U.CODAUDESP) FROM TABUNIDADE U "
                            "WHERE TRIM(COALESCE(U.COD_TESOURO, '')) <> '' AND EXISTS(SELECT 1 "
                            "FROM DESDIS D JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                            "WHERE D.CODLO = U.CODLO AND %1) ORDER BY U.PK_TABUNIDADE"),
             [&](const Statement &st) { codigo = texto(st, 0); });
    return codigo;
}

bool TLivroDiario::TodasFinalizadas() {
    bool aberta = false;
    Consulta(QStringLiteral("SELECT FIRST 1 E.EMPRESA FROM TABEMPRESA E WHERE %1 AND NOT EXISTS("
                            "SELECT 1 FROM CONDIA_TCE C WHERE C.UG = E.EMPRESA AND C.IE IN (33, 34))"),
             [&](const Statement &) { aberta = true; });
    return !aberta;
}

void TLivroDiario::Numera() {
    Janela janela(m_progresso);
    NumeraNaTransacao(*m_instantaneo);
}

void TLivroDiario::NumeraNaTransacao(Transaction &tr) {
    {
        Statement levanta(tr, QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = NULL WHERE EMPRESA = :EMPRESA"));
        for (const Trava &t : CDSTRAVA) {
            levanta.bind(QStringLiteral("EMPRESA"), t.EMPRESA);
            levanta.execute();
        }
    }
    const QString doGrupo = LinhaDoGrupo(m_tipo);
    auto existe = [&](const QString &condicao, const QDate &primeiro) {
        Statement st(tr, QStringLiteral("SELECT FIRST 1 1 FROM CONDIA_TCE C WHERE %1 AND %2").arg(condicao, doGrupo));
        bindGrupo(st);
        if (primeiro.isValid())
            st.bind(QStringLiteral("PRIMEIRO"), primeiro);
        st.execute();
        return st.fetch();
    };
    const bool semNumero = existe(QStringLiteral("C.SEQ_SAGRES IS NULL"), {});
    const bool comeca = existe(QStringLiteral("C.SEQ_SAGRES = 1 AND C.DATAE = :PRIMEIRO"), QDate(m_ano, 1, 1));

    if (semNumero || !comeca)
        NumeraLancamentos(tr);
    Statement repoe(tr, QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = :TRAVADIARIO WHERE EMPRESA = :EMPRESA"));
    for (const Trava &t : CDSTRAVA) {
        if (!t.DTTRAVA.isValid())
            continue;
        repoe.bind(QStringLiteral("TRAVADIARIO"), t.DTTRAVA);
        repoe.bind(QStringLiteral("EMPRESA"), t.EMPRESA);
        repoe.execute();
    }
}

// The whole numbering as one statement the database runs at its own pace: the group's lines are read
// once, sorted by date, kind, unit, event and key, and each line takes the number of its entry, which
// goes up by one wherever the entry changes under the database's own comparison (the columns'
// collation, so lines it counts as one entry share one number); a line is written only when its number
// changes, found again by its record key, never by its values. The number of entries is counted first
// so the wait window knows its total, and the entries are handed back as their lines are written.
// One sort of the lines, not a ranking window: the window keeps every line of the year in the engine's
// temporary space once for the rank and again for the total, which at a large town's year costs more
// than all the writes.
// The block hands back the entries written in bursts, each entry still one step of the wait window:
// a row handed back for every entry costs the run a trip out of the database and back per entry.
// Both reads of the lines walk the journal once in its stored order, as an UPDATE of every line does,
// and match each line's entity against the group's few entities held in memory (a hash join: "+ 0"
// keeps the entity indexes out). Taking each entity's lines through the entity index reads every page
// of the journal once per entity, and just after the numbers were cleared each of those passes also
// meets the lines' former versions to clear away, page by page.
constexpr int kEntradasPorAviso = 250;

void TLivroDiario::NumeraLancamentos(Transaction &tr) {
    const QString doGrupo =
        QStringLiteral("CONDIA_TCE C JOIN TABEMPRESA E ON E.EMPRESA + 0 = C.UG + 0 WHERE %1").arg(grupo());
    const QString entrada = QStringLiteral("C.DATAE AS E_DATA, %1 AS E_IE, %2 AS E_UNIDADE, "
                                               "COALESCE(C.EVENTO, 'NC') AS E_EVENTO, COALESCE(C.CHAVE, 'NC') AS E_CHAVE")
                                .arg(QLatin1String(kIE), QLatin1String(kUnidade));
    Statement numera(
        tr, QStringLiteral("EXECUTE BLOCK (TIPO INTEGER = :TIPO, TESOURO VARCHAR(40) = :TESOURO) "
                           "RETURNS (N INTEGER, TOTAL INTEGER) AS "
                           "DECLARE CHAVE_LINHA CHAR(8) CHARACTER SET OCTETS; DECLARE ATUAL INTEGER; "
                           "DECLARE D DATE; DECLARE IE TYPE OF COLUMN CONDIA_TCE.IE; "
                           "DECLARE U TYPE OF COLUMN CONDIA_TCE.UE; DECLARE EV TYPE OF COLUMN CONDIA_TCE.EVENTO; "
                           "DECLARE CH TYPE OF COLUMN CONDIA_TCE.CHAVE; "
                           "DECLARE D0 DATE; DECLARE IE0 TYPE OF COLUMN CONDIA_TCE.IE; "
                           "DECLARE U0 TYPE OF COLUMN CONDIA_TCE.UE; DECLARE EV0 TYPE OF COLUMN CONDIA_TCE.EVENTO; "
                           "DECLARE CH0 TYPE OF COLUMN CONDIA_TCE.CHAVE; "
                           "BEGIN "
                           "  N = 0; "
                           "  SELECT COUNT(*) FROM (SELECT DISTINCT %1 FROM %2) INTO :TOTAL; "
                           "  FOR SELECT C.RDB$DB_KEY, C.SEQ_SAGRES, %1 FROM %2 "
                           "      ORDER BY 3, 4, 5, 6, 7 INTO :CHAVE_LINHA, :ATUAL, :D, :IE, :U, :EV, :CH DO "
                           "  BEGIN "
                           "    IF (N = 0 OR D IS DISTINCT FROM D0 OR IE IS DISTINCT FROM IE0 OR U IS DISTINCT FROM U0 "
                           "        OR EV IS DISTINCT FROM EV0 OR CH IS DISTINCT FROM CH0) THEN "
                           "    BEGIN "
                           "      IF (MOD(N, %3) = 0) THEN SUSPEND; N = N + 1; D0 = D; IE0 = IE; U0 = U; EV0 = EV; CH0 = CH; "
                           "    END "
                           "    IF (ATUAL IS DISTINCT FROM N) THEN "
                           "      UPDATE CONDIA_TCE SET SEQ_SAGRES = :N WHERE RDB$DB_KEY = :CHAVE_LINHA; "
                           "  END "
                           "  IF (N > 0) THEN SUSPEND; "
                           "END")
                .arg(entrada, doGrupo)
                .arg(kEntradasPorAviso));
    // The lines it numbers are CONDIA_TCE's: a line another station holds is named so.
    numera.setWrittenTable(QStringLiteral("CONDIA_TCE"));
    numera.bind(QStringLiteral("TIPO"), m_tipo);
    numera.bind(QStringLiteral("TESOURO"), m_tesouro);
    numera.execute();
    // The first row (N = 0) carries the number of entries, before any line is written.
    const int total = numera.fetch() ? int(numera.value(1).toInt64()) : 0;
    Progresso(QStringLiteral("CONFIGURA"), total);
    int feitas = 0;
    while (numera.fetch()) {
        const int n = int(numera.value(0).toInt64());
        for (++feitas; feitas <= n; ++feitas)
            Progresso(QStringLiteral("ATUALIZA"), 0, TextoAtualizando(feitas, total), true);
        feitas = n;
    }
}

namespace {

// The columns of one journal line as the files read them; the commitment number by the court's event
// kind: the commitment events carry it in NDOC, the returned-expense receipt (13) in the receipt's
// commitment, the cancellations of remainders (11) none. The receipt's first row by "PK_RECEIT + 0":
// its rows sorted (index IX_REG_RECEIT_NLANC), not every receipt of the year walked in key order
// until one of them turns up, once per journal line.
// The codes as the court reads them: without the blanks the suite pads them with, a blank event or
// document as none (an entry without court event is of kind 21, as one left NULL).
#define VESKO_EVENTO "COALESCE(NULLIF(TRIM(C.EVTCE), ''), '21')"
const char *const kColunasLinha =
    "SELECT %1 AS UNIDADEORC, C.SEQ_SAGRES, C.BALCO, C.DATAE, " VESKO_EVENTO " AS TIPOARQUIVO, "
    "CASE WHEN " VESKO_EVENTO " IN ('01', '02', '03', '04', '05', '06', '07', '08', '09', '10') "
    "THEN 'NE' || RIGHT('0000000' || NULLIF(TRIM(C.NDOC), ''), 7) "
    "WHEN " VESKO_EVENTO " = '13' THEN 'NE' || RIGHT('0000000' || COALESCE((SELECT FIRST 1 P.NEMPG FROM RECEIT R "
    "JOIN DESPES P ON P.PKEMP = R.PKEMP WHERE R.NLANC = C.RECEIT ORDER BY R.PK_RECEIT + 0), 0), 7) "
    "WHEN " VESKO_EVENTO " = '11' THEN 'NE0000000' END AS NREMPENHO, "
    "TRIM(C.FORN_IDENT) AS FORN_IDENT, TRIM(C.CDCATEC) AS CDCATEC, TRIM(C.CODRE) AS CODRE, TRIM(C.BANCO) AS BANCO, "
    "TRIM(C.AGENCIA) AS AGENCIA, TRIM(C.DVAGENCIA) AS DVAGENCIA, TRIM(C.CONTA_XML) AS CONTA_XML, "
    "TRIM(C.DVCONTA_XML) AS DVCONTA_XML, TRIM(C.NDOC) AS NDOC, "
    "C.DEBIT, C.CREDI FROM CONDIA_TCE C WHERE %2 "
    "AND EXISTS(SELECT 1 FROM CONPLA_TCE PL WHERE PL.BALCO = C.BALCO)";
#undef VESKO_EVENTO
// One grouping serves both halves of the line (its debit and its credit total), and its keys are in
// the order the files list the lines, so the database sorts the journal once.
const char *const kChaves = "SEQ_SAGRES, BALCO, UNIDADEORC, TIPOARQUIVO, NREMPENHO, NDOC, FORN_IDENT, CODRE, "
                            "CDCATEC, DATAE, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML";

} // namespace

QString SqlLinhasDoDiario(int tipo) {
    // A half whose total, cut to the court's 14 digits, is not above 0 gives no line.
    return QStringLiteral("SELECT %1, SUM(DEBIT), SUM(CREDI), IIF(CAST(SUM(DEBIT) AS NUMERIC(14,2)) > 0, 1, 0), "
                          "IIF(CAST(SUM(CREDI) AS NUMERIC(14,2)) > 0, 1, 0) FROM (%2) L GROUP BY %1 ORDER BY %1")
        .arg(QLatin1String(kChaves), QString::fromLatin1(kColunasLinha).arg(QLatin1String(kUnidade), LinhaDoGrupo(tipo)));
}

// The history of a control number is the first line's of the same group: numbers restart with each
// group, so another group's line of the same number tells another story. One grouped read for the
// whole journal instead of one look-up per line. It walks the journal once in stored order and sorts
// the numbers, as the numbering's reads do ("+ 0" keeps the indexes out; an entity listed twice
// changes no first line): taking the numbers in order through their index fetches every line apart,
// and in the run, just after the numbering rewrote that index and every line, that walk took half as
// long again (0.9 s against 0.6 s at 200,000 lines).
QString SqlHistoricosDoDiario(int tipo) {
    return QStringLiteral("SELECT M.SEQ_SAGRES, H.DISCRI FROM (SELECT G.SEQ_SAGRES, MIN(G.PK_CONDIA_TCE) AS PK "
                          "FROM CONDIA_TCE G JOIN TABEMPRESA E ON E.EMPRESA + 0 = G.UG + 0 "
                          "WHERE G.SEQ_SAGRES + 0 IS NOT NULL AND %1 GROUP BY G.SEQ_SAGRES) M "
                          "JOIN CONDIA_TCE H ON H.PK_CONDIA_TCE = M.PK")
        .arg(CondicaoDoGrupo(tipo));
}

// Each grouped row gives its debit line and its credit line; within a control number every debit
// line comes before every credit line, each kind in the grouping's order. A line is formed and
// encoded as it is read, straight from the row's bytes, so the run holds the bytes of the whole
// group's file and, per line, only where it ends and its unit; the credit lines wait as bytes until
// their number ends.
void TLivroDiario::LeLinhas() {
    CdsSql3 = {};
    // A column's bytes in the files' code page: a text column as the row holds it, any other (or a
    // text the connection hands over in another character set) encoded here into `guarda`.
    auto bytesDe = [](const Statement &st, int i, QByteArray &guarda) -> QByteArrayView {
        QByteArrayView b;
        if (st.bytesWin1252(i, b))
            return b;
        if (st.isNull(i))
            return {};
        guarda = vesko::text::toWin1252(st.value(i).toString());
        return guarda;
    };
    QHash<qint64, QByteArray> historicos;
    Consulta(SqlHistoricosDoDiario(m_tipo), [&](const Statement &st) {
        QByteArray guarda;
        historicos.insert(st.value(0).toInt64(), bytesDe(st, 1, guarda).toByteArray());
    });
    QHash<QString, int> unidades;
    // The unit of the line read last, as its bytes: lines of one unit mostly follow each other.
    QByteArray ultimaUnidade;
    int ultimoIndice = -1;
    auto indiceDaUnidade = [&](const Statement &st, QByteArrayView bytes) {
        QByteArrayView b;
        // Its bytes tell the unit only where they are the column's own.
        if (ultimoIndice < 0 || !st.bytesWin1252(2, b) || bytes != QByteArrayView(ultimaUnidade)) {
            const QString unidade = texto(st, 2);
            auto u = unidades.constFind(unidade);
            if (u == unidades.cend()) {
                u = unidades.insert(unidade, int(CdsSql3.unidades.size()));
                CdsSql3.unidades << unidade;
            }
            ultimaUnidade = bytes.toByteArray();
            ultimoIndice = *u;
        }
        return ultimoIndice;
    };
    FormaLinhaDiario forma;
    QByteArray registro;
    QByteArray creditos;
    std::vector<LinhaGravada> linhasDeCredito; // where each ends in `creditos`
    auto fechaNumero = [&] {
        qsizetype inicio = 0;
        for (const LinhaGravada &c : linhasDeCredito) {
            CdsSql3.arquivo.RegistroCodificado(QByteArrayView(creditos).sliced(inicio, c.fim - inicio));
            CdsSql3.linhas.push_back({CdsSql3.arquivo.tamanho(), c.unidade});
            inicio = c.fim;
        }
        creditos.truncate(0);
        linhasDeCredito.clear();
    };
    // The number of the lines read last (none before the first) and its history, looked up once per
    // number: an entry's lines come together.
    std::optional<std::optional<qint64>> numero;
    QByteArray historico;
    QByteArray guardas[15];
    Consulta(SqlLinhasDoDiario(m_tipo), [&](const Statement &st) {
        const std::optional<qint64> seq =
            st.isNull(0) ? std::optional<qint64>() : std::optional<qint64>(st.value(0).toInt64());
        if (!numero || *numero != seq) {
            fechaNumero();
            numero = seq;
            historico = historicos.value(seq ? int(*seq) : 0);
        }
        LinhaDiarioBytes l;
        l.NumControle = seq ? int(*seq) : 0;
        l.BALCO = bytesDe(st, 1, guardas[1]);
        l.UnidadeOrc = bytesDe(st, 2, guardas[2]);
        l.tipoArquivo = bytesDe(st, 3, guardas[3]);
        l.NREMPENHO = bytesDe(st, 4, guardas[4]);
        l.NDOC = bytesDe(st, 5, guardas[5]);
        l.FORN_IDENT = bytesDe(st, 6, guardas[6]);
        l.CODRE = bytesDe(st, 7, guardas[7]);
        l.CDCATEC = bytesDe(st, 8, guardas[8]);
        l.DATAE = st.value(9).toDate();
        l.BANCO = bytesDe(st, 10, guardas[10]);
        l.AGENCIA = bytesDe(st, 11, guardas[11]);
        l.DVAGENCIA = bytesDe(st, 12, guardas[12]);
        l.CONTA_XML = bytesDe(st, 13, guardas[13]);
        l.DVCONTA_XML = bytesDe(st, 14, guardas[14]);
        l.Historico = historico;
        const int unidade = indiceDaUnidade(st, l.UnidadeOrc);
        if (st.value(18).toInt64() != 0) {
            l.TipoLancamento = 'C';
            l.Valor = st.value(16).toCurrency();
            forma.Acrescenta(creditos, l);
            linhasDeCredito.push_back({creditos.size(), unidade});
        }
        if (st.value(17).toInt64() != 0) {
            l.TipoLancamento = 'D';
            l.Valor = st.value(15).toCurrency();
            registro.truncate(0);
            forma.Acrescenta(registro, l);
            CdsSql3.arquivo.RegistroCodificado(registro);
            CdsSql3.linhas.push_back({CdsSql3.arquivo.tamanho(), unidade});
        }
    });
    fechaNumero();
}

void TLivroDiario::LeUnidades() {
    CdsSql.clear();
    Consulta(QStringLiteral("SELECT DISTINCT TRIM(U.CODAUDESP) FROM TABUNIDADE U JOIN DESDIS D ON D.CODLO = U.CODLO "
                            "JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA WHERE D.EXTRA = 'N' AND %1"),
             [&](const Statement &st) { CdsSql << texto(st, 0); });
    // The units the warning about a missing court code names: the user must find them to fix them.
    m_semCodigo.clear();
    Consulta(QStringLiteral("SELECT DISTINCT TRIM(U.CODLO), TRIM(U.NOME) FROM TABUNIDADE U JOIN DESDIS D ON "
                            "D.CODLO = U.CODLO JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA WHERE D.EXTRA = 'N' "
                            "AND U.CODAUDESP IS NULL AND %1 ORDER BY 1"),
             [&](const Statement &st) { m_semCodigo << texto(st, 0) + QStringLiteral(" - ") + texto(st, 1); });
}

QString MensagemContasForaDoPlano(const QStringList &contas) {
    return in52::ListaNaMensagem(
        QStringLiteral("Lançamentos em contas que não estão no plano de contas do Tribunal ficaram fora do "
                       "livro (o livro não fecha sem eles):"),
        contas);
}
QString MensagemLancamentosSemValor(const QStringList &lancamentos) {
    return in52::ListaNaMensagem(
        QStringLiteral("Lançamentos sem valor a débito nem a crédito ficaram fora do livro:"), lancamentos);
}
QString MensagemFichasSemUnidade(const QStringList &fichas) {
    return in52::ListaNaMensagem(
        QStringLiteral("Fichas de despesa sem unidade orçamentária cadastrada: a unidade delas fica sem "
                       "arquivo próprio:"),
        fichas);
}
QString MensagemUnidadesSemArquivo(const QStringList &unidades) {
    return in52::ListaNaMensagem(
        QStringLiteral("Unidades com lançamentos no livro e sem arquivo próprio (sem dotação "
                       "orçamentária no grupo): seus lançamentos estão só no arquivo do grupo:"),
        unidades);
}

// What the book leaves out, named for the user: the court's book must balance, and a row on an
// account the court's chart lacks, or one without any amount, gives no line. Read in the run's
// snapshot, as the lines are.
void TLivroDiario::LeForaDoLivro() {
    m_foraDoLivro.clear();
    const QString doGrupo = LinhaDoGrupo(m_tipo);
    QStringList contas;
    Consulta(QStringLiteral("SELECT TRIM(C.BALCO), COUNT(*) FROM CONDIA_TCE C WHERE ") + doGrupo +
                 QStringLiteral(" AND NOT EXISTS(SELECT 1 FROM CONPLA_TCE PL WHERE PL.BALCO = C.BALCO) AND "
                                "(COALESCE(C.DEBIT, 0) <> 0 OR COALESCE(C.CREDI, 0) <> 0) GROUP BY 1 ORDER BY 1"),
             [&](const Statement &st) {
                 const QString conta = texto(st, 0);
                 const qint64 n = st.value(1).toInt64();
                 contas << QStringLiteral("conta %1 (%2 %3)")
                               .arg(conta.isEmpty() ? QStringLiteral("não informada") : conta)
                               .arg(n)
                               .arg(n == 1 ? QStringLiteral("lançamento") : QStringLiteral("lançamentos"));
             });
    if (!contas.isEmpty())
        m_foraDoLivro << MensagemContasForaDoPlano(contas);
    QStringList semValor;
    Consulta(QStringLiteral("SELECT C.SEQ_SAGRES, TRIM(C.BALCO), C.DATAE FROM CONDIA_TCE C WHERE ") + doGrupo +
                 QStringLiteral(" AND (C.DEBIT IS NULL OR C.CREDI IS NULL) AND COALESCE(C.DEBIT, 0) = 0 AND "
                                "COALESCE(C.CREDI, 0) = 0 ORDER BY 1, 2"),
             [&](const Statement &st) {
                 semValor << QStringLiteral("controle %1, conta %2, %3")
                                 .arg(texto(st, 0), texto(st, 1), st.value(2).toDate().toString(QStringLiteral("dd/MM/yyyy")));
             });
    if (!semValor.isEmpty())
        m_foraDoLivro << MensagemLancamentosSemValor(semValor);
    // The units' files follow the budget lines: a line whose unit is not registered leaves its unit
    // without a file, whether or not it has entries.
    QStringList fichas;
    Consulta(QStringLiteral("SELECT D.FICHA FROM DESDIS D JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA WHERE "
                            "D.EXTRA = 'N' AND %1 AND NOT EXISTS(SELECT 1 FROM TABUNIDADE U WHERE U.CODLO = D.CODLO) "
                            "ORDER BY 1"),
             [&](const Statement &st) { fichas << QStringLiteral("ficha ") + texto(st, 0); });
    if (!fichas.isEmpty())
        m_foraDoLivro << MensagemFichasSemUnidade(fichas);
}

// `unidade` empty: every line (the whole group's file). A unit's file takes its lines' bytes from the
// whole group's, in the same order.
void TLivroDiario::GravaArquivo(const QString &caminho, const QString &unidade) {
    const bool todas = unidade.isEmpty();
    const int daUnidade = todas ? -1 : int(CdsSql3.unidades.indexOf(unidade));
    auto entra = [&](const LinhaGravada &l) { return todas || l.unidade == daUnidade; };
    const int total = int(std::count_if(CdsSql3.linhas.cbegin(), CdsSql3.linhas.cend(), entra));
    Progresso(QStringLiteral("CONFIGURA"), total);
    const QByteArray geral = CdsSql3.arquivo.bytes();
    in52::ArquivoIN52 arquivo(in52::CodePage::Ansi);
    qsizetype inicio = 0;
    int posicao = 0;
    for (const LinhaGravada &l : CdsSql3.linhas) {
        if (entra(l)) {
            if (!todas)
                arquivo.RegistroCodificado(QByteArrayView(geral).sliced(inicio, l.fim - inicio));
            ++posicao;
            Progresso(QStringLiteral("ATUALIZA"), 0,
                      posicao % 1000 == 0 ? TextoAtualizando(posicao, total) : QString(), true);
        }
        inicio = l.fim;
    }
    in52::GravaArquivo(caminho, todas ? CdsSql3.arquivo : arquivo);
}

void TLivroDiario::GeraArquivos(Transaction &instantaneo) {
    const QString geral = m_pasta + ArquivoDoGrupo();
    Progresso(QStringLiteral("ATUALIZA"), 0, QStringLiteral("Gerando Arquivo ") + geral, false);
    LeLinhas();
    LeUnidades();
    LeForaDoLivro();
    instantaneo.commit();
    GravaArquivo(geral, {});
    QStringList comArquivo;
    for (const QString &codigo : std::as_const(CdsSql)) {
        const QString caminho = m_pasta + ArquivoDaUnidade(codigo);
        Progresso(QStringLiteral("ATUALIZA"), 0, caminho, true);
        if (!CodigoServeDeNomeDeArquivo(codigo)) {
            // Which units: those without court code, or the code that cannot name a file.
            const QStringList quais = codigo.trimmed().isEmpty()
                                          ? m_semCodigo
                                          : QStringList{QStringLiteral("código %1").arg(codigo)};
            Mensagem(MensagemUnidadesSemCodigo() + (quais.isEmpty() ? QString() : u'\r' + quais.join(u'\r')),
                     DialogType::Warning);
            continue;
        }
        GravaArquivo(caminho, codigo);
        comArquivo << codigo;
    }
    // A unit whose lines are in the group's file but which has no file of its own.
    QStringList semArquivo;
    for (const QString &unidade : std::as_const(CdsSql3.unidades))
        if (!comArquivo.contains(unidade))
            semArquivo << unidade;
    if (!semArquivo.isEmpty())
        m_foraDoLivro << MensagemUnidadesSemArquivo(semArquivo);
}
