/*
 * Wraps a save in two steps: the first remembers an entity's two lock dates and clears them, the
 * second writes them back before the commit. Both work on one shared TravaEntidade, which carries
 * the dates from one step to the other, so the second is only meaningful after the first.
 */
#include "registrations/withholding/TravaEntidade.h"

#include "core/modules/TDM.h"
#include "platform/data/TFDQuery.h"

using namespace vesko::data;

namespace {

void levanta(TravaEntidade &t) {
    // Checked before the database is touched; a blank entity, spaces included, ends the save here.
    if (t.empresa.trimmed().isEmpty())
        throw vesko::Error(TravaEntidade::SemEntidade());
    TFDQuery q(QStringLiteral("sqlTravas"), &DM->Conexao);
    q.setSQL(QStringLiteral("select TRAVA, TRAVADIARIO from TABEMPRESA where EMPRESA = :EMPRESA"));
    q.ParamByName(u"EMPRESA")->setAsString(t.empresa);
    q.Open();
    // An unknown entity would make the update below match no row without any error, so it is
    // refused by name.
    if (q.IsEmpty())
        throw vesko::Error(QStringLiteral("Entidade %1 não cadastrada.").arg(t.empresa));
    // A null column becomes an invalid QDate, which repoe() turns back into null. The dates must
    // be read before the update clears them.
    t.Trava = q.FieldByName(u"TRAVA")->IsNull() ? QDate() : q.FieldByName(u"TRAVA")->AsDate();
    t.TravaDiario = q.FieldByName(u"TRAVADIARIO")->IsNull() ? QDate() : q.FieldByName(u"TRAVADIARIO")->AsDate();
    q.Close();
    TParams p;
    p.CreateParam(FieldType::String, QStringLiteral("EMPRESA"))->setAsString(t.empresa);
    DM->Conexao.ExecSQL(
        QStringLiteral("update TABEMPRESA set TRAVA = null, TRAVADIARIO = null where EMPRESA = :EMPRESA"), p);
}

void repoe(const TravaEntidade &t) {
    TParams p;
    auto data = [&p](const char *nome, const QDate &d) {
        TParam *x = p.CreateParam(FieldType::Date, QString::fromLatin1(nome));
        // A date that was null leaves its parameter without a value, so the column goes back to
        // null and no lock is invented.
        if (d.isValid())
            x->setAsDate(d);
    };
    data("TRAVA", t.Trava);
    data("TRAVADIARIO", t.TravaDiario);
    p.CreateParam(FieldType::String, QStringLiteral("EMPRESA"))->setAsString(t.empresa);
    DM->Conexao.ExecSQL(QStringLiteral("update TABEMPRESA set TRAVA = :TRAVA, TRAVADIARIO = :TRAVADIARIO "
                                       "where EMPRESA = :EMPRESA"),
                        p);
}

} // namespace

QString TravaEntidade::SemEntidade() {
    return QStringLiteral("Informe a Entidade.");
}

OpcoesSalva TravaEntidade::Levantando(const std::shared_ptr<TravaEntidade> &trava, OpcoesSalva base) {
    // Each step holds its own reference to the shared object, which keeps it alive until both have
    // run. They replace whatever `base` had in these two hooks; its other options are kept.
    base.aoIniciar = [trava] { levanta(*trava); };
    base.antesDeConfirmar = [trava] { repoe(*trava); };
    return base;
}
