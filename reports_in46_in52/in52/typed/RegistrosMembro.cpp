/*
 * Writes a typed table as statement records, one per row. EscreveRegistros resolves the record's
 * fields, then walks the rows; texto() formats each value by its kind before the result is
 * normalised or passed as plain text. The table's cursor is moved and ends past the last row.
 */
#include "reports_in46_in52/in52/typed/RegistrosMembro.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"
#include "reports_in46_in52/in52/typed/MembrosIN52.h"
#include "reports_in46_in52/in52/writer/ArquivoIN52.h"

namespace in52 {

namespace {

const CampoMembro &campoDe(const MembroIN52 &membro, const QString &nome) {
    for (const CampoMembro &c : membro.campos)
        if (c.nome == nome)
            return c;
    throw vesko::Error(QStringLiteral("Campo %1 fora da tabela de %2").arg(nome, membro.codigo));
}

QString texto(const CampoMembro &campo, const vesko::data::Value &v, bool retiraQuebras) {
    // Tested before the kind, so a null number gives an empty text, not 0.
    if (v.isNull())
        return {};
    switch (campo.tipo) {
    case TipoCampo::Inteiro:
    case TipoCampo::InteiroLongo:
        // A value not held as Int is cut toward zero: 12.7 becomes 12.
        return CampoInteiro(QVariant(v.kind() == vesko::data::Value::Kind::Int ? qlonglong(v.intValue())
                                                                              : qlonglong(v.toDouble())));
    case TipoCampo::Real:
    case TipoCampo::Moeda:
        return CampoValorDigitado(QVariant(v.toDouble()));
    case TipoCampo::Data:
        return CampoData(v.kind() == vesko::data::Value::Kind::DateTime ? v.dateTimeValue().date() : v.dateValue());
    case TipoCampo::Texto:
    case TipoCampo::TextoVariavel:
        break;
    }
    QString s = v.toString();
    if (retiraQuebras)
        s.remove(QStringLiteral("\r\n"));
    return s;
}

} // namespace

void EscreveRegistros(const MembroIN52 &membro, vesko::data::TDataSet &tabela, ArquivoIN52 &arquivo) {
    // Resolved before the first row, so an unknown name throws with nothing written, even for an
    // empty table. The pointers refer into membro, which must stay unchanged during the call.
    QList<const CampoMembro *> campos;
    for (const CampoRegistro &r : membro.registro)
        campos << &campoDe(membro, r.nome);
    tabela.First();
    while (!tabela.Eof()) {
        QStringList registro;
        for (int i = 0; i < membro.registro.size(); ++i) {
            const QString t = texto(*campos[i], tabela.FieldValues(membro.registro[i].nome), membro.retiraQuebras);
            registro << (membro.registro[i].normalizado ? CampoNormalizado(t) : CampoTexto(t));
        }
        arquivo.Registro(registro);
        tabela.Next();
    }
    if (arquivo.registros() == 0)
        arquivo.Placeholder(membro.placeholder);
}

} // namespace in52
