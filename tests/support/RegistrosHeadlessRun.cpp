#include "support/RegistrosHeadlessRun.h"

#include "core/errors/DatabaseCauses.h"
#include "platform/data/TFDConnection.h"
#include "platform/sys/Errors.h"
#include "record_files/generator/TDmGeraArquivos.h"
#include "support/FakeDialogService.h"

namespace vesko::test {

RegistrosRunResult executaRegistros(const RegistrosRunRequest &pedido, vesko::data::TFDConnection &conexao) {
    auto gerador = TGeracaoFactory::GetInstanciaDmGeracao(pedido.ano, conexao);
    if (!gerador)
        throw vesko::Error(QStringLiteral("no record-file generator for %1").arg(pedido.ano));
    auto *dm = static_cast<TDmGeraArquivos *>(gerador.get());
    dm->OpcoesForcadas = pedido.opcoes;

    RegistrosRunResult out;
    FakeDialogService dialogos;
    geraarquivos::Entrada entrada;
    entrada.modo = pedido.modo;
    entrada.mensal = pedido.mensal;
    entrada.mesDe = pedido.mesDe;
    entrada.mesAte = pedido.mesAte;
    entrada.entidade = entrada.grupo = pedido.codigo;
    entrada.caminho = pedido.saida;
    const geraarquivos::Validacao validacao = geraarquivos::ValidaEntrada(entrada);
    if (!validacao.ok) {
        out.linhas << QStringLiteral("MSG ") + validacao.mensagem;
        out.codigo = 3;
        return out;
    }
    const geraarquivos::Periodo periodo = pedido.mensal
                                              ? geraarquivos::PeriodoMensal(pedido.ano, pedido.mesDe, pedido.mesAte)
                                              : geraarquivos::PeriodoAnual(pedido.ano);
    const QStringList &meses = geraarquivos::Meses();
    geraarquivos::Geracao geracao;
    geracao.modo = pedido.modo;
    geracao.dtIni = periodo.dtIni;
    geracao.DtFim = periodo.DtFim;
    geracao.entidade = geracao.codigo = pedido.codigo;
    geracao.mesDe = meses[pedido.mensal ? pedido.mesDe - 1 : 0];
    geracao.mesAte = meses[pedido.mensal ? pedido.mesAte - 1 : 11];
    geracao.caminho = pedido.saida;
    bool terminou = false;
    try {
        terminou = geraarquivos::ExecutaGeracao(*dm, conexao, pedido.ano, geracao);
        if (!terminou)
            out.codigo = 3;
    } catch (const vesko::Error &e) {
        out.linhas << QStringLiteral("FALHA ") + userCause(e);
        out.codigo = 1;
    }
    QStringList mensagens = dialogos.texts();
    // The window ends a finished run asking whether to print the summary; the tool prints its rows.
    if (terminou)
        mensagens << geraarquivos::PerguntaFinal();
    for (QString m : mensagens)
        out.linhas << QStringLiteral("MSG ") + m.replace(u'\r', QStringLiteral("\\r"));
    for (dm->CdsLog.First(); !dm->CdsLog.Eof(); dm->CdsLog.Next())
        out.linhas << QStringLiteral("LOG ") + dm->CdsLog.FieldByName(u"ARQUIVO")->AsString().trimmed() +
                          QStringLiteral(" | ") +
                          dm->CdsLog.FieldByName(u"DETALHE")->AsString().trimmed().replace(u'\r', QStringLiteral("\\r"));
    auto &r = dm->CdsGeracao;
    for (r.First(); !r.Eof(); r.Next())
        out.linhas << QStringLiteral("RESUMO %1 | %2 | %3 | %4")
                          .arg(r.FieldByName(u"TIPO")->AsString(), r.FieldByName(u"DETALHE")->AsString(),
                               r.FieldByName(u"VALOR")->AsString(), r.FieldByName(u"QTD")->AsString());
    return out;
}

} // namespace vesko::test
