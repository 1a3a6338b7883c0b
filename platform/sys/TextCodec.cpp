#include "platform/sys/TextCodec.h"

namespace vesko::text {

namespace {

// 0x80..0x9F of Windows-1252; 0 marks the five undefined positions, which map to the C1 control
// of the same number as Windows' MultiByteToWideChar does.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

void decodeWin1252(QChar *dst, QByteArrayView bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x80 && c < 0xA0 && kHigh[c - 0x80] != 0)
            dst[i] = QChar(kHigh[c - 0x80]);
        else
            dst[i] = QChar(char16_t(c));
    }
}

} // namespace

QString fromWin1252(QByteArrayView bytes) {
    // Sized exactly: resize() would leave room to grow (up to as much again), which every text a
    // dataset keeps from the database would carry for as long as the dataset lives.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    decodeWin1252(dst, bytes);
    return out;
}

void appendFromWin1252(QString &out, QByteArrayView bytes) {
    const qsizetype inicio = out.size();
    out.resize(inicio + bytes.size());
    QChar *dst = out.data() + inicio;
    decodeWin1252(dst, bytes);
}

void appendFromUtf8(QString &out, QByteArrayView bytes) {
    const qsizetype inicio = out.size();
    out.resize(inicio + bytes.size());
    QChar *dst = out.data() + inicio;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x80) {
            // The ASCII before it is already its own text; the rest goes through Qt's decoder,
            // which starts at a character's first byte.
            out.truncate(inicio + i);
            out += QString::fromUtf8(bytes.sliced(i));
            return;
        }
        dst[i] = QChar(char16_t(c));
    }
}

QByteArray toWin1252(QStringView text) {
    QByteArray out;
    appendWin1252(out, text);
    return out;
}

void appendUtf8(QByteArray &out, QStringView text) {
    // Room for the longest form (three bytes a unit; a pair of units takes four), trimmed after:
    // a line's accents are encoded in place, without a text of their own.
    const qsizetype inicio = out.size();
    out.resize(inicio + 3 * text.size());
    auto *dst = reinterpret_cast<unsigned char *>(out.data() + inicio);
    const char16_t *src = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char16_t u = src[i];
        if (u < 0x80) {
            *dst++ = (unsigned char)(u);
        } else if (u < 0x800) {
            *dst++ = (unsigned char)(0xC0 | (u >> 6));
            *dst++ = (unsigned char)(0x80 | (u & 0x3F));
        } else if (u < 0xD800 || u > 0xDFFF) {
            *dst++ = (unsigned char)(0xE0 | (u >> 12));
            *dst++ = (unsigned char)(0x80 | ((u >> 6) & 0x3F));
            *dst++ = (unsigned char)(0x80 | (u & 0x3F));
        } else if (u < 0xDC00 && i + 1 < n && src[i + 1] >= 0xDC00 && src[i + 1] <= 0xDFFF) {
            const char32_t c = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(src[i + 1]) - 0xDC00);
            *dst++ = (unsigned char)(0xF0 | (c >> 18));
            *dst++ = (unsigned char)(0x80 | ((c >> 12) & 0x3F));
            *dst++ = (unsigned char)(0x80 | ((c >> 6) & 0x3F));
            *dst++ = (unsigned char)(0x80 | (c & 0x3F));
            ++i;
        } else {
            // A lone surrogate: what Qt's encoder writes for it, from here to the end.
            break;
        }
    }
    const qsizetype escritos = qsizetype(dst - reinterpret_cast<unsigned char *>(out.data() + inicio));
    out.truncate(inicio + escritos);
    if (i < n)
        out += text.sliced(i).toUtf8();
}

void appendWin1252(QByteArray &out, QStringView text) {
    const qsizetype inicio = out.size();
    out.resize(inicio + text.size());
    char *dst = out.data();
    qsizetype n = inicio;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80 || (u >= 0xA0 && u < 0x100)) {
            dst[n++] = char(u);
            continue;
        }
        if (u >= 0x80 && u < 0xA0) { // C1 controls only survive where 1252 leaves a hole
            const bool hole = kHigh[u - 0x80] == 0;
            dst[n++] = hole ? char(u) : '?';
            continue;
        }
        char mapped = '?';
        for (int k = 0; k < 32; ++k) {
            if (kHigh[k] == u) {
                mapped = char(0x80 + k);
                break;
            }
        }
        // A surrogate pair is one character and becomes one '?'.
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        dst[n++] = mapped;
    }
    out.resize(n);
}

qsizetype firstNotInWin1252(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'?')
            continue;
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (toWin1252(text.sliced(i, n)) == "?")
            return i;
        i += n - 1;
    }
    return -1;
}

bool isValidUtf8(QByteArrayView bytes) {
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        int extra;
        char32_t min;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000;
        } else {
            return false;
        }
        char32_t cp = c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

int digitsReversed(std::int64_t value, char16_t (&reversed)[20]) {
    int r = 0;
    std::uint64_t rest = value < 0 ? std::uint64_t(-(value + 1)) + 1 : std::uint64_t(value);
    do {
        reversed[r++] = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    return r;
}

void appendDecimal(QString &out, std::int64_t value) {
    char16_t reversed[20];
    int r = digitsReversed(value, reversed);
    if (value < 0)
        out += u'-';
    while (r > 0)
        out += QChar(reversed[--r]);
}

bool isBlank(QChar c) {
    const char16_t u = c.unicode();
    if (u <= 32)
        return true;
    if (u < 0x80)
        return false;
    // QChar::isSpace: U+0085, U+00A0, U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F,
    // U+3000; the zero-width ones and the byte-order mark are format characters, named here.
    return c.isSpace() || u == 0x180E || u == 0x200B || u == 0x200C || u == 0x200D || u == 0x2060 || u == 0xFEFF;
}

QString withoutBlanksAtEnds(QStringView text) {
    qsizetype b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    return text.sliced(b, e - b).toString();
}

} // namespace vesko::text
