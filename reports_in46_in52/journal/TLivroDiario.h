#pragma once

#include "reports_in46_in52/journal/LinhaLivroDiario.h"
#include "reports_in46_in52/journal/ProgressoLivroDiario.h"
#include "reports_in46_in52/in52/writer/ArquivoIN52.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace vesko::data {
class TFDConnection;
}
namespace vesko::db {
class Statement;
class Transaction;
}

// The court's journal book of the group of entities that the installation's entity belongs to.
//
// Numbering: every journal entry of the group (date, kind, unit, event, key) gets a control number,
// 1 upwards in date order over the whole group, in CONDIA_TCE.SEQ_SAGRES. The suite's journal lock
// refuses changes to lines dated up to an entity's TRAVADIARIO, so the locks are lifted for the
// numbering. Lifting, numbering, putting the locks back and reading the lines are one snapshot
// transaction, committed only with the locks back and the lines read: no other session ever sees an
// entity unlocked, the files hold exactly the lines numbered (an entry another station posts meanwhile
// is neither numbered nor read), and a failure anywhere leaves the numbers and the locks exactly as
// they were. A journal already numbered (no line without a number and the number 1 on the year's
// first day) is not renumbered.
//
// Writing: the lines of the whole group are read once and written to
// "00-zadivagoverno_livro_diario.csv", then filtered in memory into one "<CODAUDESP>-livro_diario.csv"
// per budget unit. A unit's code becomes a file name only when it can name a file in the folder.
class TLivroDiario {
public:
    // `pasta`: the output folder, ending with its separator (ArquivoCSV as the hub leaves it).
    TLivroDiario(vesko::data::TFDConnection &conexao, int ano, QString pasta, ProgressoLivroDiario &progresso);

    // The whole run for the installation's entity; true when the files were written.
    bool GeraLivroDiario2018(const QString &UnidadeGestora);

private:
    struct Trava {
        int EMPRESA = 0;
        QDate DTTRAVA; // null: the entity had no lock
    };

    void Progresso(const QString &comando, int contador = 0, const QString &texto = {}, bool passo = false);
    QString grupo() const;
    void bindGrupo(vesko::db::Statement &st) const;
    void Consulta(const QString &sql, const std::function<void(const vesko::db::Statement &)> &linha);
    void SalvaTravas();
    QString UnidadeTesouro();
    bool TodasFinalizadas();
    void Numera();
    void NumeraNaTransacao(vesko::db::Transaction &tr);
    void NumeraLancamentos(vesko::db::Transaction &tr);
    void LeLinhas();
    void LeUnidades();
    void LeForaDoLivro();
    void GravaArquivo(const QString &caminho, const QString &unidade);
    void GeraArquivos(vesko::db::Transaction &instantaneo);

    vesko::data::TFDConnection &m_conexao;
    int m_ano;
    QString m_pasta;
    ProgressoLivroDiario &m_progresso;
    vesko::db::Transaction *m_instantaneo = nullptr; // the run's snapshot, while it runs
    int m_tipo = 0;
    QString m_tesouro;
    std::vector<Trava> CDSTRAVA;
    // Where a line of the whole group's file ends in its bytes, and its unit (in Linhas::unidades).
    struct LinhaGravada {
        qsizetype fim = 0;
        int unidade = 0;
    };
    // The group's lines, read once: the whole group's file as it is written, and per line what the
    // per-unit files need to take it.
    struct Linhas {
        in52::ArquivoIN52 arquivo{in52::CodePage::Ansi};
        std::vector<LinhaGravada> linhas;
        QStringList unidades;
    };
    Linhas CdsSql3;
    QStringList CdsSql;               // the units' court codes (null read as empty)
    QStringList m_semCodigo;          // the units without court code, "CODLO - NOME"
    QStringList m_foraDoLivro;        // the warnings on what the book left out, shown before success
};

// The reads of the group's journal (on the alias E of TABEMPRESA, parameters :TIPO where the group
// needs it and :TESOURO, the treasury unit's code): the group's condition, its lines grouped by the
// line's fields with the debit and credit totals, and the history of each control number.
QString CondicaoDoGrupo(int tipo);
QString SqlLinhasDoDiario(int tipo);
QString SqlHistoricosDoDiario(int tipo);

// The messages of the run.
QString MensagemDiarioNaoLancado();   // "Diário Razão não lançado para a Entidade!"
QString MensagemSemTesouro();         // "Unidade do Tesouro não definida!"
QString MensagemSemFinalizacao();     // "Existem entidades sem a finalização do diário!" CR ...
QString MensagemUnidadesSemCodigo();  // "Unidades não relacionadas! Verifique !"
QString MensagemErroArquivos();       // "Erros ao Gerar os Arquivos! " CR (then the error's text)
QString MensagemArquivosGerados();    // "Arquivos Gerados Com Sucesso!"
// The warnings on what the book leaves out, each naming the rows: the accounts the court's chart lacks
// ("conta 999999999 (1 lançamento)"), the rows without amount, the units whose lines have no file of
// their own, the budget lines whose unit is not registered.
QString MensagemContasForaDoPlano(const QStringList &contas);
QString MensagemLancamentosSemValor(const QStringList &lancamentos);
QString MensagemUnidadesSemArquivo(const QStringList &unidades);
QString MensagemFichasSemUnidade(const QStringList &fichas);
