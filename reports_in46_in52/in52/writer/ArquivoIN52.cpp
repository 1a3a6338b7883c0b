#include "reports_in46_in52/in52/writer/ArquivoIN52.h"

#include "core/errors/TrataErros.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/funcoes.h"
#include "platform/sys/Errors.h"
#include "platform/sys/FileErrors.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/TextCodec.h"

#include <QFileInfo>
#include <QIODevice>
#include <QList>

#include <cerrno>
#include <cmath>

namespace in52 {

namespace {

const QString kSeparador = QStringLiteral("|");
const QString kFimDeLinha = QStringLiteral("\r\n");

// The items of the hub's IN 52 list that write a file named by their code. Those that leave the
// settings record are the ones whose file the court record-file screen may pick up afterwards.
const QList<ItemIN52> &itens() {
    static const QList<ItemIN52> lista = [] {
        QList<ItemIN52> l;
        const auto item = [&l](const char *codigo, bool configuracao = false, CodePage cp = CodePage::Ansi,
                               Sucesso sucesso = Sucesso::Arquivo) {
            l.append({QString::fromLatin1(codigo), cp, configuracao, sucesso});
        };
        item("CAM01", true);
        item("CAM02", true, CodePage::Ansi, Sucesso::ArquivoGerados);
        item("CAM03", true);
        item("CAM04");
        item("CAM05");
        item("CAM06", true);
        for (const char *c : {"CAM07", "CAM08", "CAM09", "CAM10", "CAM11", "CAM13", "CAM14", "CAM15",
                              "CAM16", "CAM17", "CAM18", "CAM19", "CAM20", "CAM21", "CAM22"})
            item(c);
        item("CAM23", false, CodePage::Utf8);
        item("CAM24", false, CodePage::Utf8);
        for (const char *c : {"BO01", "BO02", "BO03", "BO04", "BO05"})
            item(c);
        item("D002A", true, CodePage::Ansi, Sucesso::Arquivos);
        for (const char *c : {"D002B", "D006", "D011", "D016"})
            item(c, true);
        return l;
    }();
    return lista;
}

// Each "|", CR, LF and CR LF pair becomes one blank.
void acrescentaSemSeparadores(QString &out, const QString &valor) {
    const qsizetype n = valor.size();
    const QChar *p = valor.constData();
    qsizetype limpo = 0; // the start of the run not yet copied
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = p[i];
        if (c != u'\r' && c != u'\n' && c != u'|')
            continue;
        out.append(p + limpo, i - limpo);
        out += u' ';
        if (c == u'\r' && i + 1 < n && p[i + 1] == u'\n')
            ++i;
        limpo = i + 1;
    }
    out.append(p + limpo, n - limpo);
}

// The same cleaning as acrescentaSemSeparadores, encoded in the code page 1252 as it goes, from
// `k` on in `out`, which has room for one byte per character of `valor`: every character takes one
// byte (a surrogate pair one "?"), so a field encoded alone is the same as in the whole record. The
// characters the code page holds at their own code go straight in, any other through the text codec.
// Returns where the field's bytes end.
qsizetype escreveWin1252SemSeparadores(char *out, qsizetype k, QStringView valor) {
    const qsizetype n = valor.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = valor[i].unicode();
        if (u == u'|' || u == u'\n' || u == u'\r') {
            out[k++] = ' ';
            if (u == u'\r' && i + 1 < n && valor[i + 1] == u'\n')
                ++i;
        } else if (u < 0x80 || (u >= 0xA0 && u < 0x100)) {
            out[k++] = char(u);
        } else {
            const qsizetype tam = QChar::isHighSurrogate(u) && i + 1 < n && valor[i + 1].isLowSurrogate() ? 2 : 1;
            out[k++] = vesko::text::toWin1252(valor.sliced(i, tam)).at(0);
            i += tam - 1;
        }
    }
    return k;
}

QString semSeparadores(const QString &valor) {
    QString out;
    out.reserve(valor.size());
    acrescentaSemSeparadores(out, valor);
    return out;
}

bool vazio(const QVariant &valor) {
    return valor.isNull() || !valor.isValid() ||
           (valor.typeId() == QMetaType::QString && valor.toString().trimmed().isEmpty());
}

} // namespace

const ItemIN52 &ItemDoCodigo(const QString &codigo) {
    for (const ItemIN52 &item : itens())
        if (item.codigo.compare(codigo.trimmed(), Qt::CaseInsensitive) == 0)
            return item;
    throw vesko::Error(QStringLiteral("Item desconhecido da IN 52/2017: %1").arg(codigo));
}

QString CampoTexto(const QString &valor) {
    return semSeparadores(valor);
}

QString CampoNormalizado(const QString &valor) {
    // Blanked first, so that a line break between two words leaves one blank, as a typed blank would.
    return NormalizaTexto(semSeparadores(valor));
}

QString CampoInteiro(const QVariant &valor) {
    if (vazio(valor))
        return {};
    bool ok = false;
    const qlonglong n = valor.toLongLong(&ok);
    return ok ? QString::number(n) : semSeparadores(valor.toString());
}

QString CampoValorCalculado(vesko::Currency valor) {
    // The exact amount's four decimals, their zeros at the end dropped, then completed to two.
    return FormataValorExato(valor, 2);
}

QString CampoValorCalculado(double valor) {
    return CompletaDecimais(ValorGeral(valor), 2);
}

QString ValorGeral(double valor) {
    if (std::isnan(valor))
        return QStringLiteral("NAN");
    if (std::isinf(valor))
        return valor > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (valor == 0)
        return QStringLiteral("0");
    // Fifteen significant digits, then the shortest of them: fixed notation while the whole part has
    // at most fifteen digits and the value is at least 0.00001, scientific beyond ("1E20", "1E-7").
    const QString e = QString::number(std::fabs(valor), 'e', 14); // d.dddddddddddddde±xx
    QString digitos = e.left(1) + e.mid(2, 14);
    const int expoente = e.mid(e.indexOf(u'e') + 1).toInt();
    while (digitos.size() > 1 && digitos.endsWith(u'0'))
        digitos.chop(1);
    const QString sinal = valor < 0 ? QStringLiteral("-") : QString();
    if (expoente >= 15 || expoente < -5) {
        QString mantissa = digitos.left(1);
        if (digitos.size() > 1)
            mantissa += u',' + digitos.mid(1);
        return sinal + mantissa + u'E' + QString::number(expoente);
    }
    QString texto;
    if (expoente < 0) {
        texto = QStringLiteral("0,") + QString(-expoente - 1, u'0') + digitos;
    } else {
        const int inteiros = expoente + 1;
        if (digitos.size() <= inteiros)
            texto = digitos + QString(inteiros - digitos.size(), u'0');
        else
            texto = digitos.left(inteiros) + u',' + digitos.mid(inteiros);
    }
    return sinal + texto;
}

QString CampoValorDigitado(const QVariant &valor) {
    if (vazio(valor))
        return {};
    bool ok = false;
    const double d = valor.toDouble(&ok);
    return ok ? ValorGeral(d) : semSeparadores(valor.toString());
}

QString CampoData(const QDate &data) {
    if (!data.isValid())
        return {};
    const int ano = data.year();
    return ano < 1 || ano > 9999 ? data.toString(QStringLiteral("dd/MM/yyyy")) : FormataData(data);
}

QString CampoData(const QVariant &valor) {
    if (vazio(valor))
        return {};
    if (valor.typeId() == QMetaType::QDateTime)
        return CampoData(valor.toDateTime().date());
    return CampoData(valor.toDate());
}

ArquivoIN52::ArquivoIN52(CodePage codePage) : m_codePage(codePage) {}

QByteArray ArquivoIN52::codifica(QStringView texto) const {
    return m_codePage == CodePage::Utf8 ? texto.toUtf8() : vesko::text::toWin1252(texto);
}

void ArquivoIN52::Registro(const QStringList &campos) {
    if (m_codePage == CodePage::Ansi) {
        // The fields are cleaned and encoded straight into the file's bytes: a year's journal has
        // hundreds of thousands of records, and joining each into a text first, then encoding that
        // text, cost the journal book more than a third of its forming of the lines.
        if (m_placeholder) {
            m_bytes.clear();
            m_placeholder = false;
        }
        // Room for the whole record at once: one byte per character, a separator between fields and
        // the line end; the cleaning only ever takes bytes away.
        qsizetype tamanho = campos.size() + 2;
        for (const QString &campo : campos)
            tamanho += campo.size();
        const qsizetype inicio = m_bytes.size();
        m_bytes.resize(inicio + tamanho);
        char *out = m_bytes.data();
        qsizetype k = inicio;
        bool primeiro = true;
        for (const QString &campo : campos) {
            if (!primeiro)
                out[k++] = '|';
            primeiro = false;
            k = escreveWin1252SemSeparadores(out, k, campo);
        }
        out[k++] = '\r';
        out[k++] = '\n';
        m_bytes.resize(k);
        ++m_registros;
        return;
    }
    // The record's text is cleaned and joined in one buffer: a cleaned copy of every field then a
    // joined one cost each record two passes.
    qsizetype tamanho = campos.size() + 1;
    for (const QString &campo : campos)
        tamanho += campo.size();
    QString texto;
    texto.reserve(tamanho);
    bool primeiro = true;
    for (const QString &campo : campos) {
        if (!primeiro)
            texto += kSeparador;
        primeiro = false;
        acrescentaSemSeparadores(texto, campo);
    }
    texto += kFimDeLinha;
    // Each character has its own bytes in both code pages, so a record encoded alone is the same as
    // in the whole file.
    RegistroCodificado(codifica(texto));
}

void ArquivoIN52::RegistroCodificado(QByteArrayView registro) {
    if (m_placeholder) {
        m_bytes.clear();
        m_placeholder = false;
    }
    m_bytes += registro;
    ++m_registros;
}

void ArquivoIN52::Placeholder(const QString &literal) {
    if (m_registros > 0)
        return;
    m_bytes = codifica(literal);
    m_placeholder = true;
}

void ArquivoIN52::GravaEm(QIODevice &saida) const {
    const QByteArray b = bytes();
    if (saida.write(b) != b.size())
        throw vesko::Error(QStringLiteral("Erro de gravação do arquivo: %1").arg(saida.errorString()));
}

void GravaArquivo(const QString &caminho, const ArquivoIN52 &arquivo) {
    const QFileInfo info(caminho);
    // The permission bits, not access(): an administrator may write anywhere, yet the user marked it.
    if (info.exists() && (!info.isFile() || !(info.permissions() & QFileDevice::WriteOwner)))
        throw vesko::FileError(vesko::FileError::Operation::Remove, caminho, info.isFile() ? EACCES : EISDIR);
    vesko::files::saveWhole(caminho, arquivo.bytes());
}

QString ArquivoConfiguracao() {
    return RetornaCaminho(QStringLiteral("D")) + QStringLiteral("VESKOQUVA.INI");
}

void GravaRegistroConfiguracao(const QString &caminhoArquivo) {
    vesko::IniFile ini(ArquivoConfiguracao());
    const QString secao = QStringLiteral("VESKO");
    ini.writeString(secao, QStringLiteral("EMPRESA"), EmpresaArquivo);
    ini.writeString(secao, QStringLiteral("NOME"), QString());
    ini.writeString(secao, QStringLiteral("REFERENCIA"), QStringLiteral("ANUAL"));
    ini.writeString(secao, QStringLiteral("CAMINHO"), caminhoArquivo);
}

QString TextoSucesso(Sucesso sucesso, const QString &caminho) {
    switch (sucesso) {
    case Sucesso::Arquivos:
        return QStringLiteral("Arquivos Gerados Com Sucesso: ") + caminho;
    case Sucesso::ArquivoGerados:
        return QStringLiteral("Arquivo Gerados Com Sucesso: ") + caminho;
    case Sucesso::Arquivo:
        break;
    }
    return QStringLiteral("Arquivo Gerado Com Sucesso: ") + caminho;
}

void MostraSucesso(Sucesso sucesso, const QString &caminho, bool aviso) {
    MensagemComBotoes(TextoSucesso(sucesso, caminho), aviso ? DialogType::Warning : DialogType::Information,
                      {vesko::ui::Button::Ok});
}

GeracaoIN52::GeracaoIN52(const QString &codigo)
    : m_item(&ItemDoCodigo(codigo)), m_caminho(ArquivoCSV), m_arquivo(m_item->codePage) {
    if (m_item->registroConfiguracao)
        GravaRegistroConfiguracao(m_caminho);
}

void GeracaoIN52::Conclui(bool aviso) {
    GravaArquivo(m_caminho, m_arquivo);
    MostraSucesso(m_item->sucesso, m_caminho, aviso);
}

} // namespace in52
