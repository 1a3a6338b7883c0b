// The relations of a run's typed tables: a field of the dataset XML file set empty, to blanks or
// padded, a row with an amount typed as two rows whose amounts add up.
#include "support/relacoes/Digitadas.h"

#include "platform/data/DataPacketXml.h"

#include <QCryptographicHash>

#include <cmath>

namespace vesko::test::relacoes {

namespace {

using vesko::data::DataPacket;
using vesko::data::DataPacketXml;
using vesko::data::FieldType;
using vesko::data::Value;

// Packs the first eight bytes of the SHA-1 digest into one number, high byte first. The cast to
// uint8_t keeps a byte of 0x80 or more from being sign-extended over the bits already packed. The
// result depends on the text alone, so it is the same in every run.
std::uint64_t hash64(const QString &s) {
    const QByteArray h = QCryptographicHash::hash(s.toUtf8(), QCryptographicHash::Sha1);
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | std::uint8_t(h[i]);
    return v;
}

bool eTexto(FieldType t) {
    return t == FieldType::String || t == FieldType::FixedChar || t == FieldType::Memo;
}

// The kinds a user types an amount in.
bool eValor(FieldType t) {
    return t == FieldType::Float || t == FieldType::Currency || t == FieldType::BCD;
}

// Turns a vesko::Error from the reader into false, and in that case pacote keeps what it held;
// other exceptions pass through.
bool lido(const QByteArray &bytes, DataPacket &pacote) {
    try {
        pacote = DataPacketXml::read(bytes);
        return true;
    } catch (const vesko::Error &) {
        return false;
    }
}

// Half of an amount to the cent, towards zero, so that the half and what it leaves add up exactly.
Value metade(const Value &v) {
    switch (v.kind()) {
    case Value::Kind::Double: {
        // Works in whole cents: 10.01 is 1001 cents, half is 500.5, cut to 500, which gives 5.00
        // here and leaves 5.01 to resto.
        const double c = std::trunc(v.doubleValue() * 100.0 / 2.0);
        return Value(c / 100.0);
    }
    case Value::Kind::Currency: {
        // The raw value counts ten-thousandths, so dividing by 100 gives cents: 100100 becomes
        // 1001, then 500, and goes back as 50000, that is 5.00.
        const std::int64_t c = v.currencyValue().raw() / 100 / 2;
        return Value(Currency::fromRaw(c * 100));
    }
    default:
        return v;
    }
}

// Takes the original amount and the half metade made of it. The double difference is rounded to
// the cent because a binary subtraction can leave a tail such as 5.009999.
Value resto(const Value &v, const Value &meio) {
    switch (v.kind()) {
    case Value::Kind::Double:
        return Value(std::round((v.doubleValue() - meio.doubleValue()) * 100.0) / 100.0);
    case Value::Kind::Currency:
        return Value(v.currencyValue() - meio.currencyValue());
    default:
        return v;
    }
}

// The rows whose field holds a value (a text of at least one character).
QList<int> preenchidas(const DataPacket &p, int campo) {
    QList<int> out;
    for (int i = 0; i < int(p.rows.size()); ++i) {
        const Value &v = p.rows[size_t(i)].values[size_t(campo)];
        if (!v.isNull() && !(v.kind() == Value::Kind::Text && v.textValue().isEmpty()))
            out << i;
    }
    return out;
}

} // namespace

QStringList camposDigitados(const QByteArray &bytes) {
    DataPacket p;
    QStringList out;
    if (!lido(bytes, p))
        return out;
    for (const auto &f : p.fields)
        out << f.name.toUpper();
    return out;
}

// Takes the fields in file order and builds a description of every change; nothing is changed
// here. aplicaDigitada later reads tipo, coluna and linha back to carry one out. An unreadable
// file or one with no rows gives an empty list, and a field with no filled row is passed over.
std::vector<Relacao> relacoesDigitadas(const QString &arquivo, const QByteArray &bytes, std::uint64_t semente,
                                       const std::function<bool(const QString &, const QString &)> &fora) {
    std::vector<Relacao> out;
    DataPacket p;
    if (!lido(bytes, p) || p.rows.empty())
        return out;
    // Asks fora before building anything, so a refused kind leaves no trace. An empty campo means
    // the change concerns whole rows: the name is then "divide:file" instead of "nulo:file.FIELD".
    const auto relacao = [&](const QString &tipo, const QString &campo, const QString &como, int linha = 0) {
        if (fora(tipo, arquivo))
            return;
        Relacao r;
        r.tipo = tipo;
        r.tabela = arquivo;
        r.coluna = campo;
        r.nome = tipo + u':' + arquivo + (campo.isEmpty() ? QString() : u'.' + campo);
        r.script = QStringLiteral("%1 de %2: %3").arg(campo.isEmpty() ? QStringLiteral("linhas") : campo, arquivo, como);
        r.digitada = true;
        r.linha = linha;
        out.push_back(r);
    };
    bool comValor = false;
    for (int c = 0; c < p.fields.Count(); ++c) {
        const auto &f = p.fields[c];
        const QString nome = f.name.toUpper();
        const QList<int> cheias = preenchidas(p, c);
        if (cheias.isEmpty())
            continue;
        comValor = comValor || eValor(f.type);
        // In the file an empty text is no value at all: "vazio" is "nulo" there.
        relacao(QStringLiteral("nulo"), nome, QStringLiteral("vazio em todas as linhas"));
        // With a single filled row, nulo1 would do the same as nulo, so it needs at least two.
        if (cheias.size() > 1) {
            // The same seed, file and field draw the same row again. With filled rows 0, 2 and 5
            // and k = 1, linha is 2, counted from 0, while the text says "linha 3".
            const int k = int((hash64(arquivo + u'.' + nome) ^ semente) % std::uint64_t(cheias.size()));
            relacao(QStringLiteral("nulo1"), nome, QStringLiteral("vazio na linha %1").arg(cheias[k] + 1), cheias[k]);
        }
        if (!eTexto(f.type))
            continue;
        relacao(QStringLiteral("brancos"), nome, QStringLiteral("brancos"));
        // codigo must hold for every filled row: a declared size of 1 to 30 and no space inside
        // the trimmed text. cabe needs just one row with room for two more blanks, such as "AB12"
        // in a field of size 10.
        bool codigo = f.size > 0 && f.size <= 30;
        bool cabe = false;
        for (int i : cheias) {
            const QString t = p.rows[size_t(i)].values[size_t(c)].textValue();
            codigo = codigo && !t.trimmed().contains(u' ');
            cabe = cabe || (!t.trimmed().isEmpty() && t.trimmed().size() + 2 <= f.size);
        }
        if (codigo && cabe)
            relacao(QStringLiteral("preenchido"), nome, QStringLiteral("código seguido de brancos"));
    }
    if (comValor)
        relacao(QStringLiteral("divide"), QString(), QStringLiteral("cada linha digitada em duas, os valores somando o seu"));
    return out;
}

// Reads the packet afresh, changes it in memory and writes it out again. Bytes that cannot be read
// come back as they are.
QByteArray aplicaDigitada(const Relacao &r, const QByteArray &bytes) {
    DataPacket p;
    if (!lido(bytes, p))
        return bytes;
    const int campo = r.coluna.isEmpty() ? -1 : p.fields.IndexOf(r.coluna);
    // Needs campo to be 0 or more, since it is used as an index; the callers below check that
    // first. Null values stay null under every kind, and nulo1 touches the one row in r.linha.
    auto cada = [&](const std::function<void(Value &, const vesko::data::FieldDef &)> &muda) {
        for (int i = 0; i < int(p.rows.size()); ++i) {
            Value &v = p.rows[size_t(i)].values[size_t(campo)];
            if (r.tipo == u"nulo1" && i != r.linha)
                continue;
            if (v.isNull())
                continue;
            muda(v, p.fields[campo]);
        }
    };
    if (r.tipo == u"nulo" || r.tipo == u"nulo1") {
        if (campo >= 0)
            cada([](Value &v, const vesko::data::FieldDef &) { v = Value(); });
    } else if (r.tipo == u"brancos") {
        if (campo >= 0)
            cada([](Value &v, const vesko::data::FieldDef &f) {
                // Three blanks, or fewer when the field is shorter: size 2 gives two, and a size
                // of 0 gives three.
                v = Value(QString(f.size > 0 ? qMin(f.size, 3) : 3, u' '));
            });
    } else if (r.tipo == u"preenchido") {
        if (campo >= 0)
            cada([](Value &v, const vesko::data::FieldDef &f) {
                // Blanks at the front go too, so " AB" becomes "AB  ". A text without room for two
                // more characters is left as it stands.
                const QString t = v.textValue().trimmed();
                if (!t.isEmpty() && t.size() + 2 <= f.size)
                    v = Value(t + QStringLiteral("  "));
            });
    } else if (r.tipo == u"divide") {
        // The second rows come after every row typed, so each earlier row keeps its place.
        const size_t n = p.rows.size();
        for (size_t i = 0; i < n; ++i) {
            // Copied before any amount is halved, so the second row repeats all other fields as
            // typed.
            vesko::data::PacketRow segunda = p.rows[i];
            bool mudou = false;
            for (int c = 0; c < p.fields.Count(); ++c) {
                Value &v = p.rows[i].values[size_t(c)];
                if (!eValor(p.fields[c].type) || v.isNull())
                    continue;
                const Value meio = metade(v);
                // resto needs the full amount, so this must run before v is overwritten with the
                // half.
                segunda.values[size_t(c)] = resto(v, meio);
                v = meio;
                mudou = true;
            }
            // A row with no amount gets no twin. Rows A (10.01), B (none) and C (4.00) end as A
            // 5.00, B, C 2.00, A 5.01, C 2.00.
            if (mudou)
                p.rows.push_back(std::move(segunda));
        }
    }
    // The rows go out as plain data, with no pending edits or deletions recorded beside them.
    for (auto &row : p.rows)
        row.status = vesko::data::UpdateStatus::Unmodified;
    p.deleted.clear();
    return DataPacketXml::write(p);
}

} // namespace vesko::test::relacoes
