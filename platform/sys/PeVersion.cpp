#include "platform/sys/PeVersion.h"

#include <QFile>
#include <QtEndian>

namespace vesko::pe {

namespace {

constexpr quint32 kResourceDirectory = 2; // index of the resource table among the data directories
constexpr quint32 kVersionType = 16;      // RT_VERSION
constexpr quint32 kFixedSignature = 0xFEEF04BD;
constexpr quint32 kSubdirectoryBit = 0x80000000u;
constexpr qsizetype kFixedInfoSize = 52;

// Little-endian reads that fail instead of reading past the end.
class Bytes {
public:
    explicit Bytes(const QByteArray &data) : m_data(data) {}

    bool has(quint64 offset, quint64 size) const {
        return offset <= quint64(m_data.size()) && size <= quint64(m_data.size()) - offset;
    }
    std::optional<quint16> u16(quint64 offset) const {
        if (!has(offset, 2))
            return std::nullopt;
        return qFromLittleEndian<quint16>(m_data.constData() + offset);
    }
    std::optional<quint32> u32(quint64 offset) const {
        if (!has(offset, 4))
            return std::nullopt;
        return qFromLittleEndian<quint32>(m_data.constData() + offset);
    }

private:
    const QByteArray &m_data;
};

struct Section {
    quint32 virtualAddress = 0;
    quint32 virtualSize = 0;
    quint32 rawSize = 0;
    quint32 rawPointer = 0;
};

// Where the bytes of an address of the loaded image lie in the file; nullopt outside every section.
std::optional<quint64> fileOffset(const QList<Section> &sections, quint32 rva) {
    for (const Section &s : sections) {
        const quint64 extent = qMax(s.virtualSize, s.rawSize);
        if (rva >= s.virtualAddress && rva - s.virtualAddress < extent) {
            const quint64 delta = rva - s.virtualAddress;
            if (delta >= s.rawSize)
                return std::nullopt; // uninitialised space: nothing in the file
            return quint64(s.rawPointer) + delta;
        }
    }
    return std::nullopt;
}

// The entry of a resource directory to follow: the one with the given id, or the first one when
// any will do. Answers the entry's offset field.
std::optional<quint32> directoryEntry(const Bytes &b, quint64 directory, std::optional<quint32> id) {
    const auto named = b.u16(directory + 12);
    const auto ids = b.u16(directory + 14);
    if (!named || !ids)
        return std::nullopt;
    const quint32 count = quint32(*named) + *ids;
    for (quint32 i = 0; i < count; ++i) {
        const quint64 entry = directory + 16 + quint64(i) * 8;
        const auto name = b.u32(entry);
        const auto target = b.u32(entry + 4);
        if (!name || !target)
            return std::nullopt;
        if (!id || (!(*name & kSubdirectoryBit) && *name == *id))
            return *target;
    }
    return std::nullopt;
}

// The file offset and size of the first version resource.
std::optional<std::pair<quint64, quint32>> versionResource(const Bytes &b, const QList<Section> &sections,
                                                           quint32 resourceRva) {
    const auto root = fileOffset(sections, resourceRva);
    if (!root)
        return std::nullopt;
    // Type, then name, then language; the first two levels must lead to sub-directories.
    auto type = directoryEntry(b, *root, kVersionType);
    if (!type || !(*type & kSubdirectoryBit))
        return std::nullopt;
    auto name = directoryEntry(b, *root + (*type & ~kSubdirectoryBit), std::nullopt);
    if (!name || !(*name & kSubdirectoryBit))
        return std::nullopt;
    auto language = directoryEntry(b, *root + (*name & ~kSubdirectoryBit), std::nullopt);
    if (!language || (*language & kSubdirectoryBit))
        return std::nullopt;
    const quint64 dataEntry = *root + *language;
    const auto dataRva = b.u32(dataEntry);
    const auto size = b.u32(dataEntry + 4);
    if (!dataRva || !size)
        return std::nullopt;
    const auto data = fileOffset(sections, *dataRva);
    if (!data || !b.has(*data, *size))
        return std::nullopt;
    return std::make_pair(*data, *size);
}

std::optional<FileVersion> fixedInfo(const QByteArray &image, quint64 block, quint32 size) {
    const Bytes b(image);
    static const QString key = QStringLiteral("VS_VERSION_INFO");
    const quint64 keyOffset = block + 6;
    const quint64 keyBytes = quint64(key.size() + 1) * 2;
    if (size < 6 + keyBytes || !b.has(keyOffset, keyBytes))
        return std::nullopt;
    for (int i = 0; i <= key.size(); ++i) {
        const quint16 expected = i < key.size() ? key.at(i).unicode() : 0;
        if (b.u16(keyOffset + 2 * i) != expected)
            return std::nullopt;
    }
    const auto valueLength = b.u16(block + 2);
    // The fixed block starts on the next 32-bit boundary after the key.
    const quint64 value = block + ((6 + keyBytes + 3) & ~quint64(3));
    if (!valueLength || *valueLength < kFixedInfoSize || value + kFixedInfoSize > block + size)
        return std::nullopt;
    if (b.u32(value) != kFixedSignature)
        return std::nullopt;
    const auto ms = b.u32(value + 8);
    const auto ls = b.u32(value + 12);
    if (!ms || !ls)
        return std::nullopt;
    return FileVersion{quint16(*ms >> 16), quint16(*ms & 0xFFFF), quint16(*ls >> 16), quint16(*ls & 0xFFFF)};
}

void put16(QByteArray &out, qsizetype at, quint16 v) {
    qToLittleEndian<quint16>(v, out.data() + at);
}
void put32(QByteArray &out, qsizetype at, quint32 v) {
    qToLittleEndian<quint32>(v, out.data() + at);
}

} // namespace

QString FileVersion::toString() const {
    return QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(release).arg(build);
}

std::optional<FileVersion> fileVersionOf(const QByteArray &image) {
    const Bytes b(image);
    if (!image.startsWith("MZ"))
        return std::nullopt;
    const auto peOffset = b.u32(0x3C);
    if (!peOffset || b.u32(*peOffset) != 0x00004550u) // "PE\0\0"
        return std::nullopt;
    const quint64 coff = quint64(*peOffset) + 4;
    const auto sectionCount = b.u16(coff + 2);
    const auto optionalSize = b.u16(coff + 16);
    if (!sectionCount || !optionalSize)
        return std::nullopt;
    const quint64 optional = coff + 20;
    const auto magic = b.u16(optional);
    if (!magic || (*magic != 0x10B && *magic != 0x20B))
        return std::nullopt;
    const bool plus = *magic == 0x20B;
    const auto directoryCount = b.u32(optional + (plus ? 108 : 92));
    if (!directoryCount || *directoryCount <= kResourceDirectory)
        return std::nullopt;
    const quint64 directory = optional + (plus ? 112 : 96) + kResourceDirectory * 8;
    if (directory + 8 > optional + *optionalSize)
        return std::nullopt;
    const auto resourceRva = b.u32(directory);
    if (!resourceRva || *resourceRva == 0)
        return std::nullopt;

    QList<Section> sections;
    const quint64 table = optional + *optionalSize;
    for (quint32 i = 0; i < *sectionCount; ++i) {
        const quint64 at = table + quint64(i) * 40;
        const auto vsize = b.u32(at + 8), va = b.u32(at + 12), raw = b.u32(at + 16), pointer = b.u32(at + 20);
        if (!vsize || !va || !raw || !pointer)
            return std::nullopt;
        sections.append({*va, *vsize, *raw, *pointer});
    }
    const auto resource = versionResource(b, sections, *resourceRva);
    if (!resource)
        return std::nullopt;
    return fixedInfo(image, resource->first, resource->second);
}

std::optional<FileVersion> readFileVersion(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Mapped rather than read: the suite's tools are large and only a few hundred bytes are looked at.
    const qint64 size = file.size();
    if (size <= 0)
        return std::nullopt;
    if (uchar *mapped = file.map(0, size)) {
        const QByteArray view = QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), size);
        auto version = fileVersionOf(view);
        file.unmap(mapped);
        return version;
    }
    return fileVersionOf(file.readAll());
}

QByteArray imageWithVersion(const FileVersion &version) {
    // Layout: headers in the first 0x200 bytes, one ".rsrc" section at file offset 0x200 and image
    // address 0x1000 holding the three-level resource tree and the version block.
    constexpr qsizetype kPe = 0x40, kOptional = kPe + 24, kSection = kOptional + 224;
    constexpr quint32 kRaw = 0x200, kRva = 0x1000;
    constexpr qsizetype kBlock = 0x58, kBlockSize = 40 + kFixedInfoSize;
    constexpr quint32 kSectionSize = quint32(kBlock + kBlockSize);
    QByteArray out(qsizetype(kRaw) * 2, '\0');

    out[0] = 'M';
    out[1] = 'Z';
    put32(out, 0x3C, kPe);
    put32(out, kPe, 0x00004550u);
    put16(out, kPe + 4, 0x014C); // i386
    put16(out, kPe + 6, 1);      // one section
    put16(out, kPe + 20, 224);   // optional header of PE32 with 16 directories
    put16(out, kPe + 22, 0x0102);
    put16(out, kOptional, 0x10B);
    put32(out, kOptional + 28, 0x00400000); // image base
    put32(out, kOptional + 32, 0x1000);     // section alignment
    put32(out, kOptional + 36, 0x200);      // file alignment
    put16(out, kOptional + 40, 4);          // operating system 4.0
    put16(out, kOptional + 48, 4);          // subsystem 4.0
    put32(out, kOptional + 56, 0x2000);     // size of image
    put32(out, kOptional + 60, kRaw);       // size of headers
    put16(out, kOptional + 68, 2);          // Windows GUI
    put32(out, kOptional + 92, 16);
    put32(out, kOptional + 96 + kResourceDirectory * 8, kRva);
    put32(out, kOptional + 96 + kResourceDirectory * 8 + 4, kSectionSize);

    const char name[8] = {'.', 'r', 's', 'r', 'c', 0, 0, 0};
    std::copy(name, name + 8, out.data() + kSection);
    put32(out, kSection + 8, kSectionSize);
    put32(out, kSection + 12, kRva);
    put32(out, kSection + 16, kRaw);
    put32(out, kSection + 20, kRaw);
    put32(out, kSection + 36, 0x40000040); // initialised data, readable

    const qsizetype r = kRaw;
    // Each directory: 16 bytes of header with one id entry, then the entry.
    auto directory = [&](qsizetype at, quint32 id, quint32 target) {
        put16(out, r + at + 14, 1);
        put32(out, r + at + 16, id);
        put32(out, r + at + 20, target);
    };
    directory(0x00, kVersionType, kSubdirectoryBit | 0x18);
    directory(0x18, 1, kSubdirectoryBit | 0x30);
    directory(0x30, 0x0416, 0x48); // Portuguese (Brazil)
    put32(out, r + 0x48, kRva + quint32(kBlock));
    put32(out, r + 0x4C, quint32(kBlockSize));

    const qsizetype block = r + kBlock;
    put16(out, block, quint16(kBlockSize));
    put16(out, block + 2, quint16(kFixedInfoSize));
    const QString key = QStringLiteral("VS_VERSION_INFO");
    for (int i = 0; i < key.size(); ++i)
        put16(out, block + 6 + 2 * i, key.at(i).unicode());
    const qsizetype fixed = block + 40;
    const quint32 ms = (quint32(version.major) << 16) | version.minor;
    const quint32 ls = (quint32(version.release) << 16) | version.build;
    put32(out, fixed, kFixedSignature);
    put32(out, fixed + 4, 0x00010000);
    put32(out, fixed + 8, ms);
    put32(out, fixed + 12, ls);
    put32(out, fixed + 16, ms); // product version
    put32(out, fixed + 20, ls);
    put32(out, fixed + 24, 0x3F);
    put32(out, fixed + 32, 0x00040004); // Windows NT, 32-bit
    put32(out, fixed + 36, 1);          // application
    return out;
}

} // namespace vesko::pe
