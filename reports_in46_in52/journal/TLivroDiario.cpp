#include "reports_in46_in52/journal/TLivroDiario.h"

#include "core/modules/funcoes.h"
#include "platform/data/TFDConnection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "reports_in46_in52/in52/writer/ArquivoIN52.h"

#include <QDir>
#include <QHash>

using vesko::db::Statement;
using vesko::db::Transaction;

namespace {

QString texto(const Statement &st, int i) {
    return st.isNull(i) ? QString() : st.value(i).toString();
}

// A journal line without unit belongs to the treasury; both the numbering and the files read the
// unit this way.
const char *const kUnidade = "COALESCE(C.UE, CAST(:TESOURO AS VARCHAR(40)))";
// The closing entry kind 0 counts as the opening kind 1 (the suite writes both for the same entry).
const char *const kIE = "IIF(C.IE = 0, 1, C.IE)";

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

// The entities of the group, on the alias E of TABEMPRESA: a town hall's group (TIPO 1) takes in
// every entity but the ones of TIPO 2; any other kind only its own kind.
QString TLivroDiario::grupo() const {
    return m_tipo == 1 ? QStringLiteral("CAST(E.TIPO AS INTEGER) <> 2")
                       : QStringLiteral("CAST(E.TIPO AS INTEGER) = :TIPO");
}

void TLivroDiario::bindGrupo(Statement &st) const {
    if (st.parameterIndex(QStringLiteral("TIPO")) >= 0)
        st.bind(QStringLiteral("TIPO"), m_tipo);
    if (st.parameterIndex(QStringLiteral("TESOURO")) >= 0)
        st.bind(QStringLiteral("TESOURO"), m_tesouro);
}

// Runs a read of the group (its "%1" the group's condition) and hands over each row.
void TLivroDiario::Consulta(const QString &sql, const std::function<void(const Statement &)> &linha) {
    m_conexao.run(Transaction::Mode::ReadOnly, [&](Transaction &tr) {
        Statement st(tr, sql.contains(QLatin1String("%1")) ? sql.arg(grupo()) : sql);
        bindGrupo(st);
        st.execute();
        while (st.fetch())
            linha(st);
    });
}

bool TLivroDiario::GeraLivroDiario2018(const QString &UnidadeGestora) {
    bool lancado = false;
    m_conexao.run(Transaction::Mode::ReadOnly, [&](Transaction &tr) {
        Statement st(tr, QStringLiteral("SELECT TRAVA, TIPO FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
        st.bind(QStringLiteral("EMPRESA"), UnidadeGestora);
        st.execute();
        if (st.fetch()) {
            lancado = !st.isNull(0);
            m_tipo = st.isNull(1) ? 0 : int(st.value(1).toInt64());
        }
    });
    if (!lancado) {
        Mensagem(MensagemDiarioNaoLancado(), DialogType::Warning);
        return false;
    }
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
            GeraArquivos();
            gerou = true;
        } catch (const std::exception &e) {
            Mensagem(MensagemErroArquivos() + QString::fromUtf8(e.what()), DialogType::Warning);
        }
    }
    CdsSql3.clear();
    CdsSql.clear();
    if (gerou)
        Mensagem(MensagemArquivosGerados(), DialogType::Warning);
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
    Consulta(QStringLiteral("SELECT FIRST 1 U.CODAUDESP FROM TABUNIDADE U "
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
    m_conexao.StartTransaction();
    try {
        NumeraNaTransacao(*m_conexao.explicitTransaction());
        m_conexao.Commit();
    } catch (...) {
        // Nothing of the run stays: the numbers and the lifted locks go back together.
        m_conexao.Rollback();
        throw;
    }
}

void TLivroDiario::NumeraNaTransacao(Transaction &tr) {
    {
        Statement levanta(tr, QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = NULL WHERE EMPRESA = :EMPRESA"));
        for (const Trava &t : CDSTRAVA) {
            levanta.bind(QStringLiteral("EMPRESA"), t.EMPRESA);
            levanta.execute();
        }
    }
    const QString doGrupo =
        QStringLiteral("EXISTS(SELECT 1 FROM TABEMPRESA E WHERE E.EMPRESA = C.UG AND %1)").arg(grupo());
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

    if (semNumero || !comeca) {
        {
            Statement limpa(tr, QStringLiteral("UPDATE CONDIA_TCE C SET C.SEQ_SAGRES = NULL WHERE %1").arg(doGrupo));
            bindGrupo(limpa);
            limpa.execute();
        }
        std::vector<Lancamento> lancamentos;
        {
            Statement st(tr, QStringLiteral("SELECT DISTINCT %1 AS UNIDADE, %2 AS IE, C.DATAE, "
                                            "COALESCE(C.EVENTO, 'NC') AS EVENTO, COALESCE(C.CHAVE, 'NC') AS CHAVE "
                                            "FROM CONDIA_TCE C WHERE %3 ORDER BY 3, 2, 1, 4, 5")
                                 .arg(QLatin1String(kUnidade), QLatin1String(kIE), doGrupo));
            bindGrupo(st);
            st.execute();
            while (st.fetch())
                lancamentos.push_back({texto(st, 0), st.isNull(1) ? QVariant() : QVariant(qint64(st.value(1).toInt64())),
                                       st.value(2).toDate(), texto(st, 3), texto(st, 4)});
        }
        const int total = int(lancamentos.size());
        Progresso(QStringLiteral("CONFIGURA"), total);
        Statement numera(tr, QStringLiteral("UPDATE CONDIA_TCE C SET C.SEQ_SAGRES = :N WHERE C.DATAE = :DATAE "
                                            "AND COALESCE(C.EVENTO, 'NC') = CAST(:EVENTO AS VARCHAR(20)) "
                                            "AND COALESCE(C.CHAVE, 'NC') = CAST(:CHAVE AS VARCHAR(40)) "
                                            "AND %1 = CAST(:UNIDADE AS VARCHAR(40)) "
                                            "AND %2 IS NOT DISTINCT FROM CAST(:IE AS INTEGER) AND %3")
                                 .arg(QLatin1String(kUnidade), QLatin1String(kIE), doGrupo));
        for (int n = 1; n <= total; ++n) {
            const Lancamento &l = lancamentos[size_t(n - 1)];
            numera.bind(QStringLiteral("N"), n);
            numera.bind(QStringLiteral("DATAE"), l.DATAE);
            numera.bind(QStringLiteral("EVENTO"), l.Evento);
            numera.bind(QStringLiteral("CHAVE"), l.Chave);
            numera.bind(QStringLiteral("UNIDADE"), l.Unidade);
            numera.bind(QStringLiteral("IE"), l.IE.isNull() ? vesko::db::Value() : vesko::db::Value(l.IE.toLongLong()));
            bindGrupo(numera);
            numera.execute();
            Progresso(QStringLiteral("ATUALIZA"), 0, TextoAtualizando(n, total), true);
        }
    }
    Statement repoe(tr, QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = :TRAVADIARIO WHERE EMPRESA = :EMPRESA"));
    for (const Trava &t : CDSTRAVA) {
        if (!t.DTTRAVA.isValid())
            continue;
        repoe.bind(QStringLiteral("TRAVADIARIO"), t.DTTRAVA);
        repoe.bind(QStringLiteral("EMPRESA"), t.EMPRESA);
        repoe.execute();
    }
}

namespace {

// The columns of one journal line as the files read them; the commitment number by the court's event
// kind: the commitment events carry it in NDOC, the returned-expense receipt (13) in the receipt's
// commitment, the cancellations of remainders (11) none.
const char *const kColunasLinha =
    "SELECT %1 AS UNIDADEORC, C.SEQ_SAGRES, C.BALCO, C.DATAE, COALESCE(C.EVTCE, '21') AS TIPOARQUIVO, "
    "CASE WHEN COALESCE(C.EVTCE, '21') IN ('01', '02', '03', '04', '05', '06', '07', '08', '09', '10') "
    "THEN 'NE' || RIGHT('0000000' || C.NDOC, 7) "
    "WHEN C.EVTCE = '13' THEN 'NE' || RIGHT('0000000' || COALESCE((SELECT FIRST 1 P.NEMPG FROM RECEIT R "
    "JOIN DESPES P ON P.PKEMP = R.PKEMP WHERE R.NLANC = C.RECEIT ORDER BY R.PK_RECEIT), 0), 7) "
    "WHEN C.EVTCE = '11' THEN 'NE0000000' END AS NREMPENHO, "
    "C.FORN_IDENT, C.CDCATEC, C.CODRE, C.BANCO, C.AGENCIA, C.DVAGENCIA, C.CONTA_XML, C.DVCONTA_XML, C.NDOC, "
    "C.DEBIT, C.CREDI FROM CONDIA_TCE C WHERE %2 "
    "AND EXISTS(SELECT 1 FROM CONPLA_TCE PL WHERE PL.BALCO = C.BALCO)";
const char *const kAgrupado = "GROUP BY UNIDADEORC, SEQ_SAGRES, BALCO, DATAE, TIPOARQUIVO, NREMPENHO, FORN_IDENT, "
                              "CDCATEC, CODRE, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, NDOC";
const char *const kCampos = "UNIDADEORC, SEQ_SAGRES, BALCO, DATAE, TIPOARQUIVO, NREMPENHO, FORN_IDENT, CDCATEC, "
                            "CODRE, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, NDOC";

} // namespace

void TLivroDiario::LeLinhas() {
    CdsSql3.clear();
    const QString doGrupo =
        QStringLiteral("EXISTS(SELECT 1 FROM TABEMPRESA E WHERE E.EMPRESA = C.UG AND %1)").arg(grupo());
    const QString linhas = QString::fromLatin1(kColunasLinha).arg(QLatin1String(kUnidade), doGrupo);
    auto metade = [&](const char *tipo, const char *coluna) {
        return QStringLiteral("SELECT %1, '%2' AS TIPOLANCAMENTO, SUM(%3) AS VALOR FROM L %4 "
                              "HAVING CAST(SUM(%3) AS NUMERIC(14,2)) > 0")
            .arg(QLatin1String(kCampos), QLatin1String(tipo), QLatin1String(coluna), QLatin1String(kAgrupado));
    };
    const QString sql = QStringLiteral("WITH L AS (%1) SELECT T.* FROM (%2 UNION ALL %3) T "
                                       "ORDER BY T.SEQ_SAGRES, T.TIPOLANCAMENTO DESC, T.BALCO, T.UNIDADEORC, "
                                       "T.TIPOARQUIVO, T.NREMPENHO, T.NDOC, T.FORN_IDENT, T.CODRE, T.CDCATEC")
                            .arg(linhas, metade("D", "DEBIT"), metade("C", "CREDI"));
    Consulta(sql, [&](const Statement &st) {
        LinhaDiario l;
        l.UnidadeOrc = texto(st, 0);
        l.NumControle = st.isNull(1) ? 0 : int(st.value(1).toInt64());
        l.BALCO = texto(st, 2);
        l.DATAE = st.value(3).toDate();
        l.tipoArquivo = texto(st, 4);
        l.NREMPENHO = texto(st, 5);
        l.FORN_IDENT = texto(st, 6);
        l.CDCATEC = texto(st, 7);
        l.CODRE = texto(st, 8);
        l.BANCO = texto(st, 9);
        l.AGENCIA = texto(st, 10);
        l.DVAGENCIA = texto(st, 11);
        l.CONTA_XML = texto(st, 12);
        l.DVCONTA_XML = texto(st, 13);
        l.NDOC = texto(st, 14);
        l.TipoLancamento = texto(st, 15);
        l.Valor = st.value(16).toCurrency();
        CdsSql3.push_back(std::move(l));
    });
    // The history of a control number is the first line's of the same group: numbers restart with
    // each group, so another group's line of the same number tells another story. One grouped read
    // for the whole journal instead of one look-up per line.
    QHash<qint64, QString> historicos;
    Consulta(QStringLiteral("SELECT M.SEQ_SAGRES, H.DISCRI FROM (SELECT G.SEQ_SAGRES, MIN(G.PK_CONDIA_TCE) AS PK "
                            "FROM CONDIA_TCE G WHERE G.SEQ_SAGRES IS NOT NULL AND EXISTS(SELECT 1 FROM TABEMPRESA E "
                            "WHERE E.EMPRESA = G.UG AND %1) GROUP BY G.SEQ_SAGRES) M "
                            "JOIN CONDIA_TCE H ON H.PK_CONDIA_TCE = M.PK"),
             [&](const Statement &st) { historicos.insert(st.value(0).toInt64(), texto(st, 1)); });
    for (LinhaDiario &l : CdsSql3)
        l.Historico = historicos.value(l.NumControle);
}

void TLivroDiario::LeUnidades() {
    CdsSql.clear();
    Consulta(QStringLiteral("SELECT DISTINCT U.CODAUDESP FROM TABUNIDADE U JOIN DESDIS D ON D.CODLO = U.CODLO "
                            "JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA WHERE D.EXTRA = 'N' AND %1"),
             [&](const Statement &st) { CdsSql << texto(st, 0); });
}

// `unidade` empty: every line (the whole group's file).
void TLivroDiario::GravaArquivo(const QString &caminho, const QString &unidade) {
    std::vector<const LinhaDiario *> linhas;
    for (const LinhaDiario &l : CdsSql3)
        if (unidade.isEmpty() || l.UnidadeOrc == unidade)
            linhas.push_back(&l);
    const int total = int(linhas.size());
    Progresso(QStringLiteral("CONFIGURA"), total);
    in52::ArquivoIN52 arquivo(in52::CodePage::Ansi);
    for (int i = 0; i < total; ++i) {
        arquivo.Registro(CamposDaLinha(*linhas[size_t(i)]));
        const int posicao = i + 1;
        Progresso(QStringLiteral("ATUALIZA"), 0, posicao % 1000 == 0 ? TextoAtualizando(posicao, total) : QString(),
                  true);
    }
    in52::GravaArquivo(caminho, arquivo);
}

void TLivroDiario::GeraArquivos() {
    const QString geral = m_pasta + ArquivoDoGrupo();
    Progresso(QStringLiteral("ATUALIZA"), 0, QStringLiteral("Gerando Arquivo ") + geral, false);
    LeLinhas();
    GravaArquivo(geral, {});
    LeUnidades();
    for (const QString &codigo : std::as_const(CdsSql)) {
        const QString caminho = m_pasta + ArquivoDaUnidade(codigo);
        Progresso(QStringLiteral("ATUALIZA"), 0, caminho, true);
        if (!CodigoServeDeNomeDeArquivo(codigo)) {
            Mensagem(MensagemUnidadesSemCodigo(), DialogType::Warning);
            continue;
        }
        GravaArquivo(caminho, codigo);
    }
}
