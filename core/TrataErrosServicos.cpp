#include "core/TrataErrosServicos.h"

#include "core/ContaBancoDados.h"
#include "core/TEvCriptografa.h"
#include "core/TFrmFundo.h"
#include "core/TrataErros.h"
#include "platform/db/Attachment.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/sys/TextCodec.h"
#include "platform/ui/DialogService.h"

#include <QCoreApplication>
#include <QProcess>

#include <memory>

namespace {

void showBox(const ErrorBox &box) {
    // Pending window messages first, so the screen behind the box is painted.
    QCoreApplication::processEvents();
    vesko::ui::Message m;
    m.kind = vesko::ui::MessageKind::MessageBox;
    m.caption = box.caption;
    m.text = box.text;
    m.icon = box.icon;
    m.buttons = {vesko::ui::Button::Ok};
    vesko::ui::dialogs().show(m);
}

} // namespace

bool TrataErro(const QString &mensagem, ErrorRules::TrataErroConsultas &consultas) {
    for (const ErrorBox &box : ErrorRules::trataErroBoxes(mensagem, consultas))
        showBox(box);
    return true;
}

int MostraModalComFundo(QDialog *form) {
    for (int level = 1; level <= 5; ++level) {
        QPointer<TFrmFundo> &slot = FrmFundoDoNivel(level);
        if (slot)
            continue;
        std::unique_ptr<TFrmFundo> backdrop(CriaFrmFundo(level));
        slot = backdrop.get();
        backdrop->X = form;
        const int result = backdrop->exec();
        const std::exception_ptr error = backdrop->takeError();
        backdrop.reset(); // clears the level's variable
        if (error)
            std::rethrow_exception(error);
        return result;
    }
    return 0;
}

bool ExecutaPrograma(const QString &programa, const QStringList &argumentos) {
    if (programa.trimmed().isEmpty())
        return false;
    QProcess process;
    process.setProgram(programa);
    process.setArguments(argumentos);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

bool ExecutaPrograma(const QString &linhaComando) {
    QStringList words = QProcess::splitCommand(linhaComando);
    if (words.isEmpty())
        return false;
    const QString programa = words.takeFirst();
    return ExecutaPrograma(programa, words);
}

// ---- Database services -------------------------------------------------------------------------

namespace {

std::function<int()> &numeroBancoSource() {
    static std::function<int()> source;
    return source;
}

// The entity filter as a bound condition: " <palavra> <alias.>DB = :DB_ENTIDADE ", or nothing when
// the database has no multi-entity structure.
struct FiltroEntidade {
    QString sql;
    int db = -1;
    void bind(vesko::db::Statement &st) const {
        if (db >= 0)
            st.bind(QStringLiteral("DB_ENTIDADE"), db);
    }
};

FiltroEntidade filtroEntidade(const QString &alias, const QString &palavra) {
    FiltroEntidade f;
    f.db = NumeroBancoEntidade();
    if (f.db < 0)
        return f;
    f.sql = QStringLiteral("  ") + palavra + u' ' + (alias.isEmpty() ? QString() : alias + u'.') +
            QStringLiteral("DB = :DB_ENTIDADE ");
    return f;
}

// The connection of TrataErro's two database checks: the current year's database, with the suite's
// account, opened on first need and closed when TrataErro is done.
class ConsultasConexaoSeparada final : public ErrorRules::TrataErroConsultas {
public:
    QString parametroZadiva(const QString &parametro) override {
        vesko::db::Transaction tr(conexao(), vesko::db::Transaction::Mode::ReadOnly);
        const FiltroEntidade filtro = filtroEntidade(QStringLiteral("A"), QStringLiteral("AND"));
        vesko::db::Statement st(tr, QStringLiteral("SELECT A.VALOR FROM CONFIG_QUVA A WHERE A.MODULO = :MODULO "
                                                   "AND A.PARAMETRO = :PARAMETRO") +
                                        filtro.sql);
        st.bind(QStringLiteral("MODULO"), QStringLiteral("ZADIVA"));
        st.bind(QStringLiteral("PARAMETRO"), parametro);
        filtro.bind(st);
        st.execute();
        return st.fetch() ? st.value(0).toString().trimmed() : QString();
    }

    ErrorRules::BloqueioBanco bloqueioBanco() override {
        vesko::db::Transaction tr(conexao(), vesko::db::Transaction::Mode::ReadOnly);
        vesko::db::Statement st(tr, QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
        st.execute();
        if (!st.fetch())
            return {};
        return {st.value(0).toString(), st.value(1).toString(), st.value(2).toString()};
    }

private:
    vesko::db::Attachment &conexao() {
        if (!m_conexao.isAttached())
            m_conexao = vesko::db::Attachment::attach(ConexaoComConta(
                RetornaCaminho(QStringLiteral("B")) + QStringLiteral("QUVA") + AnoDoQuvaIni() + QStringLiteral(".FDB")));
        return m_conexao;
    }

    vesko::db::Attachment m_conexao;
};

// The suite stores the cipher's bytes in its 8-bit columns; the bin form holds them as code points
// 0 to 255, the connection speaks Windows-1252.
QString binParaColuna(const QString &bin) { return vesko::text::fromWin1252(bin.toLatin1()); }
QString colunaParaBin(const QString &coluna) { return QString::fromLatin1(vesko::text::toWin1252(coluna)); }

} // namespace

bool TrataErro(const QString &mensagem) {
    ConsultasConexaoSeparada consultas;
    return TrataErro(mensagem, consultas);
}

QString CodigoDaBase(const QString &codigo) {
    QString c = codigo;
    const qsizetype p = c.indexOf(u'D', 0, Qt::CaseInsensitive);
    if (p >= 0)
        c[p] = u'B';
    return c;
}

bool TestaBaseDados(const QString &arquivo, const QString &codigo) {
    try {
        vesko::db::Attachment a =
            vesko::db::Attachment::attach(ConexaoComConta(RetornaCaminho(CodigoDaBase(codigo)) + arquivo));
        a.detach();
        return true;
    } catch (const std::exception &) {
        return false; // the answer is the test itself: any failure means "cannot be opened"
    }
}

void setNumeroBancoEntidadeSource(std::function<int()> source) { numeroBancoSource() = std::move(source); }

int NumeroBancoEntidade() { return numeroBancoSource() ? numeroBancoSource()() : -1; }

bool PodePublicarRelatorio(vesko::db::Attachment &conexao) {
    return TrataErrosDetalhe::PodePublicarRelatorio(conexao, QCoreApplication::arguments().value(2));
}

bool TrataErrosDetalhe::PodePublicarRelatorio(vesko::db::Attachment &conexao, const QString &argumentoLogin) {
    try {
        vesko::db::Transaction tr(conexao, vesko::db::Transaction::Mode::ReadOnly);
        const FiltroEntidade onde = filtroEntidade(QString(), QStringLiteral("WHERE"));
        vesko::db::Statement cadcli(tr, QStringLiteral("SELECT TRANSP_WEB FROM CADCLI ") + onde.sql);
        onde.bind(cadcli);
        cadcli.execute();
        if (!cadcli.fetch() || cadcli.value(0).toString() != QLatin1String("S"))
            return false;

        // Without a login from the main module nobody is known, so nobody holds the right.
        const QString login = QString(argumentoLogin).replace(QStringLiteral("%20"), QStringLiteral(" "));
        if (login.isEmpty())
            return false;
        const TEvCriptografa cifra; // the installation's key; without one it raises
        const FiltroEntidade e = filtroEntidade(QString(), QStringLiteral("AND"));
        vesko::db::Statement senha(tr, QStringLiteral("SELECT PERMISSAO FROM SENHA WHERE CODIGO = :CODIGO") + e.sql);
        senha.bind(QStringLiteral("CODIGO"), binParaColuna(cifra.TextToCriptoBin(login)));
        e.bind(senha);
        senha.execute();
        if (!senha.fetch())
            return false;
        const QString permissao = cifra.CriptoBinToText(colunaParaBin(senha.value(0).toString()));
        return permissao.size() >= 20 && permissao.at(19) == u'S';
    } catch (const std::exception &) {
        return false; // publishing is offered only when every step of the check succeeded
    }
}
