#include "support/Caminhos.h"
#include "support/SincHeadlessRun.h"

#include "core/errors/DatabaseCauses.h"
#include "platform/data/TFDConnection.h"
#include "platform/sys/Errors.h"
#include "sinc/writer/SincLayoutRegistry.h"
#include "sinc/writer/SincLayouts.h"
#include "sinc/writer/SincWriterShell.h"
#include "sinc/generator/SincYear.h"
#include "sinc/generator/TDM_GeraArquivoTXT.h"
#include "support/FakeDialogService.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include <time.h>

using namespace vesko::sinc;

namespace vesko::test {

namespace {

int boxOf(const SincYear &year, const QString &name) {
    for (const SincLayoutBox &b : year.boxes)
        if (b.writer.compare(name, Qt::CaseInsensitive) == 0 ||
            QStringLiteral("Ch%1").arg(b.box).compare(name, Qt::CaseInsensitive) == 0)
            return b.box;
    return -1;
}

qint64 cpuDoProcessoNs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

qint64 relogioNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QByteArray readFile(const QString &path, bool *ok) {
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    return *ok ? f.readAll() : QByteArray();
}

} // namespace

SincRunResult executaSinc(const SincRunRequest &pedido, vesko::data::TFDConnection &conexao) {
    const SincYear *year = SincYear::find(pedido.ano);
    if (!year)
        throw vesko::Error(QStringLiteral("Não há gerador do SINC para o ano %1").arg(pedido.ano));
    SincRunResult r;
    FakeDialogService dialogs;
    RecordingScreen screen(*year);

    SincServices services;
    services.conexao = [&conexao] { return &conexao; };
    services.hoje = [d = pedido.hoje] { return d; };
    services.visualizaRelatorio = [](vesko::report::Report &) {};
    services.executaPrograma = [](const QString &, const QStringList &) { return false; };
    // Ended before the clock stops: closing the data module saves the full error list.
    std::optional<TDM_GeraArquivoTXT> modulo;
    modulo.emplace(*year, services);
    TDM_GeraArquivoTXT &dm = *modulo;
    dm.LigaTela(&screen, screen.tela());

    // FormShow, then the user's choices.
    dm._Show();
    screen.plain(QStringLiteral("edCaminho"))->setText(pedido.pasta);
    screen.plain(QStringLiteral("edEmpresa"))->setText(pedido.grupo);
    screen.checkBox(QStringLiteral("chConsolidado"))->setChecked(pedido.consolidado);
    screen.checkBox(QStringLiteral("chDados"))->setChecked(pedido.dados);
    auto *combo = screen.comboBox(QStringLiteral("cboMesSAGRES"));
    combo->setCurrentIndex(pedido.bimestre - 1);
    dm._CboMesChange(combo->text().trimmed());
    if (!pedido.layouts.isEmpty()) {
        dm._CHECKBOX(2);
        for (const QString &nome : pedido.layouts) {
            const int box = boxOf(*year, nome);
            if (box < 0)
                throw vesko::Error(
                    QStringLiteral("Leiaute desconhecido em %1: %2").arg(pedido.ano).arg(nome));
            screen.checkBox(QStringLiteral("Ch%1").arg(box))->setChecked(true);
        }
    }
    for (const SincLayoutBox &b : year->boxes)
        if (screen.checkBox(QStringLiteral("Ch%1").arg(b.box))->isChecked() &&
            !LayoutRegistrado(year->year, b.writer))
            r.layoutsAusentes << b.writer;
    if (pedido.antes)
        pedido.antes(dm, screen);
    if (pedido.aCadaPassagem)
        screen.onProcessEvents = [&] { pedido.aCadaPassagem(dm, screen); };
    screen.log.clear();

    const qint64 relogioAntes = relogioNs(), cpuAntes = cpuDoProcessoNs();
    try {
        dm._Gerar();
    } catch (const vesko::Error &e) {
        // What the window's handler would say: the cause in Portuguese, never the engine's words.
        r.erroInesperado = userCause(e);
        r.excecao = std::current_exception();
    } catch (const std::exception &e) {
        r.erroInesperado = QString::fromUtf8(e.what());
        r.excecao = std::current_exception();
    }

    r.mensagens = dialogs.texts();
    if (auto *list = screen.statusList(QStringLiteral("lstStatus")))
        for (const auto &row : list->rows)
            r.status.append({row.caption, row.status, row.subItems});
    r.erros = dm.errosRegistrados();
    r.telaLog = screen.log;
    modulo.reset();
    r.geracaoNs = relogioNs() - relogioAntes;
    r.geracaoCpuNs = cpuDoProcessoNs() - cpuAntes;
    return r;
}

bool gravaSelecoes(const QString &arquivo, const std::vector<vesko::db::RecordedStatement> &selecoes) {
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    vesko::db::writeStatements(f, selecoes);
    return f.commit();
}

QString descreve(const SincRunResult &r) {
    QStringList out;
    for (QString m : r.mensagens)
        out << QStringLiteral("MSG ") + m.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    for (const SincStatusRow &s : r.status)
        out << (QStringList{QStringLiteral("STATUS"), QString::number(s.codigo), s.arquivo} + s.colunas)
                   .join(QLatin1Char(' '));
    for (const SincErrorRow &e : r.erros)
        out << QStringLiteral("ERRO %1 %2 | %3 | %4")
                   .arg(e.SEQ)
                   .arg(e.TIPO.trimmed(), e.ID.trimmed(), e.ERRO.trimmed());
    for (const QString &a : r.layoutsAusentes)
        out << QStringLiteral("AUSENTE ") + a;
    if (!r.erroInesperado.isEmpty())
        out << QStringLiteral("FALHA ") + r.erroInesperado;
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void comparaComGolden(const QString &pasta, const QString &dirGolden, const QString &recusados) {
    const QDir golden(QDir::isAbsolutePath(dirGolden) ? dirGolden
                                                      : vesko::test::testsDir("/sinc/golden/") + dirGolden);
    const QDir saida(pasta);
    if (!golden.exists()) {
        ADD_FAILURE() << "missing expected folder " << golden.path().toStdString();
        return;
    }
    QStringList esperados = golden.entryList(QDir::Files, QDir::Name);
    esperados.removeAll(QStringLiteral("execucao.txt"));
    esperados.removeAll(QStringLiteral("LOG_ERROS.XML")); // the error list: geraEComparaGolden
    const QStringList gerados = saida.entryList(QDir::Files, QDir::Name);
    for (const QString &g : gerados)
        if (!esperados.contains(g))
            ADD_FAILURE() << "file produced but not expected: " << g.toStdString();
    for (const QString &nome : esperados) {
        bool okE = false, okG = false;
        const QByteArray e = readFile(golden.filePath(nome), &okE);
        QByteArray g = readFile(saida.filePath(nome), &okG);
        if (!okG && !recusados.isEmpty())
            g = readFile(QDir(recusados).filePath(nome), &okG);
        if (!okG) {
            ADD_FAILURE() << "expected file not produced: " << nome.toStdString();
            continue;
        }
        if (e == g)
            continue;
        const QList<QByteArray> le = e.split('\n'), lg = g.split('\n');
        qsizetype i = 0;
        while (i < le.size() && i < lg.size() && le[i] == lg[i])
            ++i;
        ADD_FAILURE() << nome.toStdString() << " differs from the expected file at line " << (i + 1)
                      << "\n  expected: " << (i < le.size() ? le[i].toStdString() : std::string("<end>"))
                      << "\n  produced: " << (i < lg.size() ? lg[i].toStdString() : std::string("<end>"));
    }
}

SincRunResult geraEComparaGolden(TestDatabase &db, SincRunRequest pedido, const QString &dirGolden) {
    RegistraLayoutsSinc();
    QDir saida(pedido.pasta);
    for (const QString &f : saida.entryList(QDir::Files))
        saida.remove(f);
    QTemporaryDir corrente;
    const QString anterior = QDir::currentPath();
    QDir::setCurrent(corrente.path());
    vesko::data::TFDConnection conexao(QStringLiteral("Conexao"));
    conexao.Params() = db.settings();
    // A refused file is deleted by the run; the records it held are compared all the same.
    QTemporaryDir recusados;
    SincWriterShell::setRefusedFileObserver([&recusados](const QString &caminho) {
        QFile::copy(caminho, QDir(recusados.path()).filePath(QFileInfo(caminho).fileName()));
    });
    SincRunResult r;
    try {
        r = executaSinc(pedido, conexao);
    } catch (...) {
        SincWriterShell::setRefusedFileObserver({});
        QDir::setCurrent(anterior);
        throw;
    }
    SincWriterShell::setRefusedFileObserver({});
    QDir::setCurrent(anterior);
    comparaComGolden(pedido.pasta, dirGolden, recusados.path());
    const QString logEsperado =
        vesko::test::testsDir("/sinc/golden/") + dirGolden + QStringLiteral("/LOG_ERROS.XML");
    if (QFileInfo::exists(logEsperado)) {
        bool okE = false, okG = false;
        const QByteArray e = readFile(logEsperado, &okE);
        const QByteArray g = readFile(QDir(corrente.path()).filePath(QStringLiteral("LOG_ERROS.XML")), &okG);
        EXPECT_TRUE(okG) << "the run left no LOG_ERROS.XML in the current folder";
        EXPECT_EQ(g.toStdString(), e.toStdString())
            << "error list differs from " << logEsperado.toStdString();
    }
    const QString execucao =
        vesko::test::testsDir("/sinc/golden/") + dirGolden + QStringLiteral("/execucao.txt");
    bool ok = false;
    const QByteArray esperado = readFile(execucao, &ok);
    if (ok) {
        QString texto = descreve(r);
        texto.replace(pedido.pasta, QStringLiteral("<saida>"));
        EXPECT_EQ(texto.toStdString(), esperado.toStdString())
            << "run description differs from " << execucao.toStdString();
    }
    return r;
}

} // namespace vesko::test
