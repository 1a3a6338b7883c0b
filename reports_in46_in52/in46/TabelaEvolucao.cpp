/*
 * Keeps the evolution table: its fields, its file, and the amounts each year's database puts into
 * its columns. A load visits one year at a time: the year's connection is opened, LeValores copies
 * the query's rows into memory, and Lanca finds each code's row and writes the amount.
 * ProjetaLinha then derives the next year's figure from ANO1 and PERC. Writes that go through many
 * rows hold a SemControles, which lifts the read-only flags and puts them back at the end.
 */
#include "reports_in46_in52/in46/TabelaEvolucao.h"

#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"
#include "platform/data/Value.h"
#include "platform/sys/Errors.h"
#include "platform/sys/FileErrors.h"

#include <QFile>
#include <QHash>

using vesko::data::FieldType;

namespace evolucao {

const QString kArquivoReceita = QStringLiteral("VESKOEVOLUCAORECEITA.XML");

namespace {

// One list serves both the definition and the formatting, so its order is also the order of the
// table's amount fields, and PERC is formatted like the amounts.
const char *const kValoresReceita[] = {"ANOANT3", "ANOANT2", "ANOANT1", "ANO", "ANO1", "PERC", "ANO2"};

} // namespace

void DefineCamposReceita(vesko::data::TClientDataSet &cds) {
    auto &d = cds.FieldDefs();
    d.Clear();
    d.Add(QStringLiteral("CODRE"), FieldType::String, 25);
    d.Add(QStringLiteral("NOMRE"), FieldType::String, 60);
    for (const char *c : kValoresReceita)
        d.Add(QString::fromLatin1(c), FieldType::Currency);
}

void FormataCamposReceita(vesko::data::TClientDataSet &cds) {
    for (const char *c : kValoresReceita)
        if (vesko::data::TField *f = cds.FindField(QString::fromLatin1(c))) {
            f->setDisplayFormat(QStringLiteral("#,0.00"));
            f->setEditFormat(QStringLiteral("#,0.00"));
        }
}

void GravaTabela(vesko::data::TClientDataSet &cds, const QString &caminho,
                 const std::function<void()> &define) {
    // A closed table has no structure to write, so it is defined and created empty first; an open
    // one keeps its rows.
    if (!cds.Active()) {
        define();
        cds.CreateDataSet();
    }
    // A row still being edited is posted first, so that the typed values are part of the XML taken
    // below.
    if (cds.State() == vesko::data::DataSetState::Edit || cds.State() == vesko::data::DataSetState::Insert)
        cds.Post();
    vesko::files::saveWhole(caminho, cds.XMLData());
}

bool ConfirmaRecarga(const QString &caminho, const QString &pergunta) {
    // The test for the file comes first, so the user is asked only when there is something to
    // overwrite.
    return !QFile::exists(caminho) ||
           Pergunta(pergunta, DialogType::Confirmation, {vesko::ui::Button::Yes, vesko::ui::Button::No},
                    vesko::ui::Button::Yes) == int(vesko::ui::Button::Yes);
}

SemControles::SemControles(vesko::data::TDataSet &ds) : m_ds(ds) {
    m_ds.DisableControls();
    for (int i = 0; i < m_ds.FieldCount(); ++i) {
        // Flags are remembered by position, so the table's fields must not be added, removed or
        // reordered while this object lives.
        m_somenteLeitura << m_ds.Fields(i)->ReadOnly();
        m_ds.Fields(i)->setReadOnly(false);
    }
}

SemControles::~SemControles() {
    for (int i = 0; i < m_ds.FieldCount() && i < m_somenteLeitura.size(); ++i)
        m_ds.Fields(i)->setReadOnly(m_somenteLeitura[i]);
    m_ds.EnableControls();
}

void ProjetaLinha(vesko::data::TDataSet &cds) {
    const vesko::Currency perc = cds.FieldByName(u"PERC")->AsCurrency();
    const vesko::Currency ano1 = cds.FieldByName(u"ANO1")->AsCurrency(); // empty reads as 0
    // With ANO1 1,000.00 and PERC 5, ANO2 becomes 1,000.00 + 50.00 = 1,050.00. Only the increase
    // goes through a floating-point factor; the base stays in currency.
    cds.FieldByName(u"ANO2")->setAsCurrency(
        perc.isZero() ? ano1 : ano1 + ano1.multipliedBy(perc.toDouble() / 100.0));
}

void AplicaPercentual(vesko::data::TClientDataSet &cds, vesko::Currency perc) {
    if (!cds.Active() || cds.RecordCount() == 0)
        return;
    // Declared after the early return and before the loop, so it covers each Edit and Post and is
    // undone on leaving, also by an exception.
    SemControles sem(cds);
    for (cds.First(); !cds.Eof(); cds.Next()) {
        cds.Edit();
        cds.FieldByName(u"PERC")->setAsCurrency(perc);
        ProjetaLinha(cds);
        cds.Post();
    }
    cds.Last();
}

vesko::Currency TextoMoeda(const QString &texto) {
    // Typed by the user: the Brazilian reading of every screen ("1.500,5").
    if (const auto v = vesko::data::parse::currency(texto))
        return *v;
    throw vesko::ConversionError(QStringLiteral("'%1' não é um valor monetário válido").arg(texto));
}

void PercorreAnosAnteriores(int ano, const std::function<void(int, const QString &)> &le) {
    // For 2018, k = 1 reads 2017 into ANOANT1 and k = 3 reads 2015 into ANOANT3. The callback must
    // finish with the connection before it returns, because the next turn points it at another
    // year.
    for (int k = 1; k <= 3; ++k) {
        if (!DM->AbreConexaoAnoAnterior(QString::number(ano - k), QString::number(k), false))
            continue; // that year's database is not there: its column stays empty
        le(ano - k, QStringLiteral("ANOANT%1").arg(k));
    }
}

bool AbreAnoSeguinte(int ano) {
    return DM->AbreConexaoAnoAnterior(QString::number(ano + 1), QStringLiteral("-1"), false);
}

QList<Valor> LeValores(vesko::data::TFDQuery &q, const QString &sql, const FormaCodigo &forma,
                       bool negativo) {
    // The rows are copied out and the query closed before returning, so the caller can move the
    // connection to another year and still use the list.
    QList<Valor> valores;
    q.Close();
    q.setSQL(sql);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString codigo = q.Fields(0)->AsString();
        const vesko::Currency valor = q.Fields(1)->AsCurrency();
        valores.append({forma ? forma(codigo) : codigo, negativo ? -valor : valor});
    }
    q.Close();
    return valores;
}

int Lanca(vesko::data::TClientDataSet &cds, const QList<Valor> &valores, const QStringList &campos,
          Lancamento modo, const FormaCodigo &alternativa, QList<Valor> *fora) {
    QList<Valor> lancar;
    if (modo == Lancamento::Soma) {
        // Maps each code to its place in the list, which keeps the order of first appearance. A
        // revenue of 1,000.00 and a deduction read as -150.00 under one code become a single entry
        // of 850.00.
        QHash<QString, qsizetype> posicao;
        for (const Valor &v : valores) {
            const auto it = posicao.constFind(v.codigo);
            if (it == posicao.cend()) {
                posicao.insert(v.codigo, lancar.size());
                lancar.append(v);
            } else {
                lancar[*it].valor += v.valor;
            }
        }
    } else {
        // Repeated codes stay separate here; each finds the same row, so the last amount is the
        // one that remains.
        lancar = valores;
    }
    SemControles sem(cds);
    int escritos = 0;
    for (const Valor &v : lancar) {
        bool achou = cds.FindKey({vesko::data::Value(v.codigo)});
        if (!achou && alternativa) {
            const QString outro = alternativa(v.codigo);
            // The second search is made only when the alternative differs from the code that has
            // just failed.
            achou = outro != v.codigo && cds.FindKey({vesko::data::Value(outro)});
        }
        if (!achou) {
            // a code the year realised that has no row of the table is left out
            if (fora)
                fora->append(v);
            continue;
        }
        cds.Edit();
        // The amount replaces what the field held; nothing is added to an earlier value.
        for (const QString &campo : campos)
            cds.FieldByName(campo)->setAsCurrency(v.valor);
        cds.Post();
        ++escritos;
    }
    return escritos;
}

} // namespace evolucao
