/*
 * Feeds a grid from one SQL statement and limits what its edits can send back to the database. The
 * data runs from sql through dsp into cds, and abre replaces statement and parameters before it
 * reopens cds. Each opening fires AfterOpen, where preparaCampos applies the stored rules to the
 * fields. Because the rules live in members, they can be given before or after the list is opened
 * and hold for later openings.
 */
#include "registrations/grids/Cadeia.h"

#include "platform/data/DataErrors.h"

using namespace vesko::data;

namespace {

// "A;B;" gives two names, and an empty text gives an empty list rather than one empty name.
QStringList lista(const QString &campos) {
    return campos.split(u';', Qt::SkipEmptyParts);
}

// A null keeps its type: a null QDate becomes a Date parameter without a value. Types not listed
// here travel as text.
std::pair<FieldType, Value> paraValor(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return {FieldType::LargeInt, v.isNull() ? Value() : Value(v.toLongLong())};
    case QMetaType::QDate:
        return {FieldType::Date, v.isNull() ? Value() : Value(v.toDate())};
    case QMetaType::Double:
        return {FieldType::Float, v.isNull() ? Value() : Value(v.toDouble())};
    default:
        return {FieldType::String, v.isNull() || !v.isValid() ? Value() : Value(v.toString())};
    }
}

} // namespace

Cadeia::Cadeia(const QString &nome, TFDConnection *conexao, UpdateMode modo, const QString &tabela,
               const QString &chave, const QString &gravados)
    : sql(QStringLiteral("sql") + nome, conexao), dsp(QStringLiteral("dsp") + nome, &sql),
      cds(QStringLiteral("cds") + nome), m_chave(lista(chave)), m_gravados(lista(gravados)) {
    dsp.setOptions(ProviderOption::AllowCommandText | ProviderOption::AutoRefresh);
    dsp.setUpdateMode(modo);
    if (!tabela.isEmpty())
        dsp.OnGetTableName = [tabela](TDataSetProvider &, QString &t) { t = tabela; };
    cds.setProvider(&dsp);
    cds.AfterOpen = [this](TDataSet &) { preparaCampos(); };
    // The flag is read at each insertion, so setPermiteNovos works on a list that is already open.
    // Deletion below is refused whatever the flag says.
    cds.BeforeInsert = [this](TDataSet &) {
        if (!m_permiteNovos)
            Abort();
    };
    cds.BeforeDelete = [](TDataSet &) { Abort(); };
}

void Cadeia::abre(const QString &comando, const Parametros &parametros) {
    cds.Close();
    cds.setCommandText(comando);
    cds.Params().Clear();
    for (const auto &[nome, valor] : parametros) {
        const auto [tipo, v] = paraValor(valor);
        cds.Params().CreateParam(tipo, nome)->setValue(v);
    }
    cds.Open();
    cds.First();
}

void Cadeia::somenteLeitura(const QStringList &campos) {
    m_somenteLeitura = campos;
    if (cds.Active())
        preparaCampos();
}

void Cadeia::formato(const QStringList &campos, const QString &formato) {
    m_formatos.push_back({campos, formato});
    if (cds.Active())
        preparaCampos();
}

void Cadeia::limite(const QString &campo, int caracteres) {
    m_limites.push_back({campo, caracteres});
    if (cds.Active())
        preparaCampos();
}

// The key is tested first, so a key column left out of m_gravados still gets its flags. With
// m_gravados empty, the other columns keep the flags they came with. Where two formats name the
// same field, the later one wins.
void Cadeia::preparaCampos() {
    for (int i = 0; i < cds.FieldCount(); ++i) {
        TField *f = cds.Fields(i);
        const QString n = f->FieldName();
        if (m_chave.contains(n, Qt::CaseInsensitive))
            f->setProviderFlags(ProviderFlag::InUpdate | ProviderFlag::InWhere | ProviderFlag::InKey);
        else if (!m_gravados.isEmpty() && !m_gravados.contains(n, Qt::CaseInsensitive))
            f->setProviderFlags({});
        if (m_somenteLeitura.contains(n, Qt::CaseInsensitive))
            f->setReadOnly(true);
        for (const auto &[campos, formato] : m_formatos)
            if (campos.contains(n, Qt::CaseInsensitive))
                f->setDisplayFormat(formato);
        for (const auto &[campo, caracteres] : m_limites)
            if (campo.compare(n, Qt::CaseInsensitive) == 0)
                f->setTypedLimit(caracteres);
    }
}
