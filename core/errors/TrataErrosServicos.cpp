#include "core/errors/TrataErrosServicos.h"

#include "core/modules/ConfiguracaoInstalacao.h"
#include "core/components/TEvCriptografa.h"
#include "core/components/TFrmFundo.h"
#include "core/errors/TrataErros.h"
#include "core/errors/ErrorAdapters.h"
#include "core/errors/DatabaseCauses.h"
#include "platform/ui/Application.h"
#include "platform/data/DataErrors.h"
#include "platform/data/DatasetConventions.h"
#include "platform/data/TClientDataSet.h"
#include "platform/data/TFDConnection.h"
#include "platform/db/Attachment.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/ReportRunner.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/LockWait.h"
#include "platform/sys/FileErrors.h"
#include "platform/sys/Paths.h"
#include "platform/sys/ProcessStart.h"
#include "platform/sys/TextCodec.h"
#include "platform/ui/DialogService.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <cstdint>
#include <memory>

namespace {

void showBox(const ErrorBox &box) {
    // Pending window messages first, so the screen behind the box is painted.
    QCoreApplication::processEvents();
    vesko::ui::showMessageBox(box.caption, box.text, box.icon);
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
    return vesko::process::startDetached(programa, argumentos);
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
    f.db = vesko::data::entityDatabaseNumber();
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
        vesko::db::Statement st(tr,
                                QStringLiteral("SELECT A.VALOR FROM CONFIG_QUVA A WHERE A.MODULO = :MODULO "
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
            m_conexao = vesko::db::Attachment::attach(
                ConexaoComConta(RetornaCaminho(QStringLiteral("B")) + QStringLiteral("QUVA") +
                                AnoDoQuvaIni() + QStringLiteral(".FDB")));
        return m_conexao;
    }

    vesko::db::Attachment m_conexao;
};

// The suite stores the cipher's bytes in its 8-bit columns; the bin form holds them as code points
// 0 to 255, the connection speaks Windows-1252.
QString binParaColuna(const QString &bin) {
    return vesko::text::fromWin1252(bin.toLatin1());
}
QString colunaParaBin(const QString &coluna) {
    return QString::fromLatin1(vesko::text::toWin1252(coluna));
}

} // namespace

bool TrataErro(const QString &mensagem) {
    ConsultasConexaoSeparada consultas;
    return TrataErro(mensagem, consultas);
}

bool TrataErro(const vesko::Error &erro, ErrorRules::TrataErroConsultas &consultas) {
    const ErrorFacts facts = describeError(erro);
    if (facts.connectionLost) {
        if (const auto *db = dynamic_cast<const vesko::db::DatabaseError *>(&erro)) {
            vesko::ui::handleException(nullptr, std::make_exception_ptr(*db));
            return true;
        }
    }
    for (const ErrorBox &box :
         ErrorRules::trataErroBoxes(erro.message(), consultas, {facts.cause, facts.lockConflict}))
        showBox(box);
    return true;
}

bool TrataErro(const vesko::Error &erro) {
    ConsultasConexaoSeparada consultas;
    return TrataErro(erro, consultas);
}

QString CodigoDaBase(const QString &codigo) {
    QString c = codigo;
    const qsizetype p = c.indexOf(u'D', 0, Qt::CaseInsensitive);
    if (p >= 0)
        c[p] = u'B';
    return c;
}

bool TestaBaseDados(const QString &arquivo, const QString &codigo) {
    FalhaBaseDados falha;
    return TestaBaseDados(arquivo, codigo, falha);
}

bool TestaBaseDados(const QString &arquivo, const QString &codigo, FalhaBaseDados &falha) {
    const QString caminho = RetornaCaminho(CodigoDaBase(codigo)) + arquivo;
    try {
        vesko::db::Attachment a = vesko::db::Attachment::attach(ConexaoComConta(caminho));
        a.detach();
        return true;
    } catch (const std::exception &e) {
        falha = FalhaAoAbrir(caminho, e); // the answer is the test itself: any failure means "cannot be opened"
        return false;
    }
}

namespace {
// The cause as part of the start-up sentence: lower case first letter, no closing period.
QString causaNaFrase(const vesko::db::DatabaseError &erro) {
    QString causa = databaseCause(erro);
    if (causa.endsWith(u'.'))
        causa.chop(1);
    if (!causa.isEmpty())
        causa[0] = causa[0].toLower();
    return causa;
}
} // namespace

FalhaBaseDados FalhaAoAbrir(const QString &caminho, const std::exception &erro) {
    // Codes of <iberror.h>: the server names the failure; the system's error number (errno) says why
    // the file could not be opened, when the engine of this process passes it. A server passes it on
    // only as its own English words, which are never read: its codes say enough.
    constexpr std::int64_t isc_bad_db_format = 335544323, isc_io_error = 335544344,
                           isc_lock_conflict = 335544345, isc_no_priv = 335544352,
                           isc_lock_timeout = 335544510, isc_wrong_ods = 335544379, isc_io_open_err = 335544734,
                           isc_io_read_err = 335544736, isc_already_opened = 335545107;
    using Tipo = FalhaBaseDados::Tipo;
    FalhaBaseDados f;
    f.caminho = caminho;
    const auto *db = dynamic_cast<const vesko::db::DatabaseError *>(&erro);
    if (!db) {
        f.tipo = Tipo::Outra;
        f.motivo = QString::fromUtf8(erro.what());
        return f;
    }
    const int sistema = db->systemError();
    const auto tem = [db](std::int64_t c) { return db->hasIscCode(c); };
    if (vesko::db::isCancelled(*db)) {
        f.tipo = Tipo::Outra;
        f.motivo = causaNaFrase(*db);
    } else if (tem(isc_already_opened) || tem(isc_lock_conflict) || tem(isc_lock_timeout) || sistema == EBUSY ||
               sistema == EAGAIN || sistema == EWOULDBLOCK) {
        f.tipo = Tipo::EmUso;
        f.motivo = QStringLiteral("a base de dados está em uso por outra cópia do programa ou por outro programa");
    } else if (sistema == ENOENT || sistema == ENOTDIR) {
        f.tipo = Tipo::NaoEncontrada;
        f.motivo = QStringLiteral("o arquivo não existe");
    } else if (tem(isc_io_open_err) && sistema == 0) {
        // A server that could not open the file: most often a folder of the settings that does not
        // exist there (the file may well be where this machine sees the server's folder), so the
        // message names the setting rather than a missing database.
        f.tipo = Tipo::Outra;
        f.motivo = QStringLiteral("o servidor de banco de dados não encontrou o arquivo nessa pasta (confira a pasta "
                                  "Caminho_Base_Dados do QUVA.INI) ou não tem permissão de abri-lo");
    } else if (sistema == EACCES || sistema == EPERM || sistema == EROFS || tem(isc_no_priv)) {
        f.tipo = Tipo::SemPermissao;
        f.motivo = QStringLiteral("sem permissão de leitura e gravação no arquivo");
    } else if (tem(isc_bad_db_format) || tem(isc_wrong_ods) || sistema == EISDIR || tem(isc_io_read_err) ||
               (tem(isc_io_error) && sistema == 0)) {
        // Opened, but not read as a database: a folder, a file of another kind, a file cut short.
        f.tipo = Tipo::NaoEBase;
        f.motivo = tem(isc_wrong_ods)
                       ? QStringLiteral("a base de dados é de uma versão do Firebird que o programa não abre")
                       : QStringLiteral("o arquivo não é uma base de dados ou está danificado");
    } else if (sistema != 0) {
        f.tipo = Tipo::Outra;
        f.motivo = vesko::files::reason(sistema);
    } else {
        f.tipo = Tipo::Outra;
        f.motivo = causaNaFrase(*db);
    }
    return f;
}

namespace {

bool direitoDePublicar(vesko::db::Transaction &tr, const QString &argumentoLogin) {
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
    vesko::db::Statement senha(tr,
                               QStringLiteral("SELECT PERMISSAO FROM SENHA WHERE CODIGO = :CODIGO") + e.sql);
    senha.bind(QStringLiteral("CODIGO"), binParaColuna(cifra.TextToCriptoBin(login)));
    e.bind(senha);
    senha.execute();
    if (!senha.fetch())
        return false;
    const QString permissao = cifra.CriptoBinToText(colunaParaBin(senha.value(0).toString()));
    return permissao.size() >= 20 && permissao.at(19) == u'S';
}

} // namespace

bool PodePublicarRelatorio(vesko::data::TFDConnection &conexao) {
    return TrataErrosDetalhe::PodePublicarRelatorio(conexao, QCoreApplication::arguments().value(2));
}

bool TrataErrosDetalhe::PodePublicarRelatorio(vesko::data::TFDConnection &conexao,
                                              const QString &argumentoLogin) {
    try {
        bool pode = false;
        conexao.run(vesko::db::Transaction::Mode::ReadOnly,
                    [&](vesko::db::Transaction &tr) { pode = direitoDePublicar(tr, argumentoLogin); });
        return pode;
    } catch (const std::exception &) {
        return false; // publishing is offered only when every step of the check succeeded
    }
}

// ---- Reports to files ---------------------------------------------------------------------------

void ImprimeRelatorioArquivo(vesko::report::Report &relatorio, const QString &tipoDispositivo,
                             const QString &arquivo, bool gravaPDF) {
    vesko::report::printReportToFile(relatorio, tipoDispositivo, arquivo, gravaPDF,
                                     AutorRelatoriosConfigurado());
}

void GravaPDFEmArquivo(vesko::report::Report &relatorio, const QString &arquivo) {
    vesko::report::savePdfToFile(relatorio, arquivo);
}

// ---- Publishing to the transparency portal -------------------------------------------------------

namespace {

void mostraFalhaPublicacao(const QString &causa) {
    vesko::ui::showPlainMessage(QStringLiteral("O seguinte erro ocorreu:") + causa);
}

QByteArray conteudoDoPDF(const QString &arquivo) {
    // A report that did not reach its file must not be published as if it had.
    if (!QFileInfo::exists(arquivo))
        throw vesko::Error(QStringLiteral("Arquivo não encontrado: ") + arquivo);
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw vesko::Error(arquivo + QStringLiteral(": ") + f.errorString());
    return f.readAll();
}

// Opens the dataset on the rows of the report: same exercise, entity, group, subgroup and code, and
// the same period or none. Every value is bound.
void abreLinhasDoRelatorio(vesko::data::TClientDataSet &ds, const QString &exercicio, const QString &entidade,
                           const QString &grupo, const QString &subgrupo, const QString &codigoRel,
                           const QString &periodo) {
    const FiltroEntidade filtro = filtroEntidade(QString(), QStringLiteral("AND"));
    const QString sql =
        QStringLiteral("SELECT * FROM TAB_TRANSP_WEB WHERE EXERCICIO = :EXERCICIO AND ENTIDADE = "
                       ":ENTIDADE AND GRUPO = :GRUPO AND SUBGRUPO = :SUBGRUPO AND CODIGOREL = "
                       ":CODIGOREL AND (PERIODO = :PERIODO OR PERIODO IS NULL)") +
        filtro.sql;
    ds.Close();
    ds.setCommandText(sql);
    vesko::data::TParams &p = ds.Params();
    p.Clear();
    p.parseFrom(sql);
    p.ParamByName(u"EXERCICIO")->setAsString(exercicio);
    p.ParamByName(u"ENTIDADE")->setAsString(entidade);
    p.ParamByName(u"GRUPO")->setAsString(grupo);
    p.ParamByName(u"SUBGRUPO")->setAsString(subgrupo);
    p.ParamByName(u"CODIGOREL")->setAsString(codigoRel);
    p.ParamByName(u"PERIODO")->setAsString(periodo);
    if (filtro.db >= 0)
        p.ParamByName(u"DB_ENTIDADE")->setAsInteger(filtro.db);
    ds.Open();
}

// Applies the change log with no error limit. A row the database refused stays in the log and its
// error is raised here: the publication did not happen and must not be reported as done.
void aplicaAlteracoes(vesko::data::TClientDataSet &ds) {
    QString recusa;
    const auto anterior = ds.OnReconcileError;
    ds.OnReconcileError = [&](vesko::data::TClientDataSet &d, const vesko::Error &e,
                              vesko::data::UpdateKind k, vesko::data::ReconcileAction &a) {
        if (recusa.isEmpty())
            recusa = e.message();
        if (anterior)
            anterior(d, e, k, a);
    };
    int recusadas = 0;
    try {
        recusadas = ds.ApplyUpdates(-1);
    } catch (...) {
        ds.OnReconcileError = anterior;
        throw;
    }
    ds.OnReconcileError = anterior;
    if (recusadas > 0)
        throw vesko::Error(recusa);
}

} // namespace

bool PublicaRelatorio(const QString &exercicio, const QString &entidade, const QString &grupo,
                      const QString &subgrupo, const QString &codigoRel, const QString &relatorioTitulo,
                      const QString &periodo, const QString &arquivoPDF, vesko::report::Report *relatorio,
                      vesko::data::TClientDataSet &dataset, const QString &item) {
    // The temporary PDF goes whatever happens: nothing else ever reads it.
    struct Temporario {
        QString arquivo;
        ~Temporario() {
            if (!arquivo.isEmpty())
                QFile::remove(arquivo);
        }
    } temporario;
    QString arquivo = arquivoPDF;
    try {
        if (arquivo.isEmpty()) {
            arquivo = vesko::paths::executableFolder() + u'/' + vesko::paths::executableFileName() +
                      codigoRel + QStringLiteral(".PDF");
            temporario.arquivo = arquivo;
            if (relatorio)
                ImprimeRelatorioArquivo(*relatorio, QStringLiteral("PDF"), arquivo, false);
        }
        const QByteArray pdf = conteudoDoPDF(arquivo);

        abreLinhasDoRelatorio(dataset, exercicio, entidade, grupo, subgrupo, codigoRel, periodo);
        if (!dataset.IsEmpty()) {
            dataset.First();
            dataset.Edit();
        } else {
            dataset.Append();
            dataset.FieldByName(u"CODIGO")->setAsInteger(0);
            if (vesko::data::TField *pk = dataset.FindField(u"PK_TAB_TRANSP_WEB"))
                pk->setAsInteger(-1);
            if (vesko::data::TField *db = dataset.FindField(u"DB"))
                db->setAsInteger(vesko::data::entityDatabaseNumber());
        }
        dataset.FieldByName(u"EXERCICIO")->setAsString(exercicio);
        dataset.FieldByName(u"GRUPO")->setAsString(grupo);
        dataset.FieldByName(u"SUBGRUPO")->setAsString(subgrupo);
        dataset.FieldByName(u"RELATORIO")->setAsString(relatorioTitulo);
        dataset.FieldByName(u"CODIGOREL")->setAsString(codigoRel);
        if (!item.isEmpty())
            dataset.FieldByName(u"ITEM")->setAsString(item);
        if (!periodo.isEmpty())
            dataset.FieldByName(u"PERIODO")->setAsString(periodo);
        if (!entidade.isEmpty())
            dataset.FieldByName(u"ENTIDADE")->setAsString(entidade);
        dataset.FieldByName(u"PDF")->setAsBytes(pdf);
        dataset.Post();
        aplicaAlteracoes(dataset);
    } catch (const vesko::data::AbortError &) {
        return false; // the dataset's own post-error handler has already shown the translated message
    } catch (const vesko::Error &e) {
        mostraFalhaPublicacao(e.message());
        return false;
    } catch (const std::exception &e) {
        mostraFalhaPublicacao(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}
