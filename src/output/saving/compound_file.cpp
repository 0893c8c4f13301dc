/*
 * Wraps a single stream in a compound file, built in memory from front to back. After the header
 * come the stream, one directory sector, the allocation table and, for a large file, the lists of
 * table sectors that the header has no room for. All positions are computed before the first byte
 * is written, since the header already refers to them.
 */
#include "output/saving/binary_output.h"
#include "output/saving/output_writers.h"

namespace tavelorn {
namespace {

constexpr int sectorSize = 512, idsPerSector = sectorSize / 4, idsInHeader = 109, entrySize = 128;
// A stream below this size would belong in the small-sector stream, which a file of one stream can do
// without.
constexpr qsizetype smallStreamLimit = 4096;

constexpr std::uint32_t freeSector = 0xFFFFFFFF, endOfChain = 0xFFFFFFFE, fatSector = 0xFFFFFFFD,
                        difatSector = 0xFFFFFFFC, noEntry = 0xFFFFFFFF;

int sectorsFor(qsizetype bytes, int perSector) {
    // Rounds up: 513 bytes need two sectors of 512.
    return int((bytes + perSector - 1) / perSector);
}

/// The sectors of the allocation table, and of the list of them beyond the header's, that so many others
/// need.
std::pair<int, int> tableSectors(int others) {
    // The table also has an entry for each of its own sectors and of the lists, so its size is
    // raised until it covers everything. With 128 other sectors one table sector falls short, as
    // 129 entries are needed; two hold the 130. A list sector names only 127 tables because its
    // last slot links to the next list.
    for (int tables = 1;; ++tables) {
        const int lists = tables > idsInHeader ? sectorsFor(tables - idsInHeader, idsPerSector - 1) : 0;
        if (sectorsFor(others + tables + lists, idsPerSector) <= tables)
            return {tables, lists};
    }
}

void entry(LittleEndian& directory, const QString& name, unsigned type, std::uint32_t child,
           std::uint32_t start, std::uint32_t size) {
    const qsizetype begin = directory.size();
    for (const QChar character : name)
        directory.u16(character.unicode());
    // The name field is 64 bytes with its closing zero, so a name may have at most 31 characters.
    // The whole entry comes to 128 bytes.
    directory.u16(0).fill(64 - (directory.size() - begin));
    directory.u16(unsigned(name.isEmpty() ? 0 : (name.size() + 1) * 2)).u8(type).u8(1);
    directory.u32(noEntry).u32(noEntry).u32(child).fill(16 + 4 + 16).u32(start).u32(size).u32(0);
}

} // namespace

QByteArray compoundFile(const QString& streamName, const QByteArray& stream) {
    QByteArray content = stream;
    if (content.size() < smallStreamLimit)
        content.append(smallStreamLimit - content.size(), '\0');
    const int streamSectors = sectorsFor(content.size(), sectorSize);
    // Sector numbers start after the header, so the stream begins at sector 0 and the directory
    // follows its last sector.
    const int directorySector = streamSectors;
    const auto [tables, lists] = tableSectors(streamSectors + 1);
    const int firstTable = directorySector + 1, firstList = firstTable + tables;

    LittleEndian file;
    file.bytes(QByteArray::fromHex("D0CF11E0A1B11AE1")).fill(16);
    file.u16(0x003E).u16(0x0003).u16(0xFFFE).u16(9).u16(6).fill(6);
    file.u32(0).u32(std::uint32_t(tables)).u32(std::uint32_t(directorySector)).u32(0);
    file.u32(std::uint32_t(smallStreamLimit)).u32(endOfChain).u32(0);
    file.u32(lists ? std::uint32_t(firstList) : endOfChain).u32(std::uint32_t(lists));
    // The 109 slots complete the header to exactly 512 bytes; unused ones must be written too.
    for (int slot = 0; slot < idsInHeader; ++slot)
        file.u32(slot < tables ? std::uint32_t(firstTable + slot) : freeSector);

    file.bytes(content).fill(qsizetype(streamSectors) * sectorSize - content.size());

    LittleEndian directory;
    // Four entries fill the directory sector. The root's child is entry 1, the stream, whose chain
    // starts at sector 0.
    entry(directory, "Root Entry", 5, 1, endOfChain, 0);
    entry(directory, streamName, 2, noEntry, 0, std::uint32_t(content.size()));
    entry(directory, {}, 0, noEntry, 0, 0);
    entry(directory, {}, 0, noEntry, 0, 0);
    file.bytes(directory.data());

    // One slot per sector, in the order of the file. For a stream of 8 sectors, slots 0 to 6 point
    // to the next sector, 7 and 8 end the stream and the directory, 9 marks the table itself and
    // the rest are free.
    for (int sector = 0; sector < tables * idsPerSector; ++sector) {
        if (sector < streamSectors - 1)
            file.u32(std::uint32_t(sector + 1));
        else if (sector == streamSectors - 1 || sector == directorySector)
            file.u32(endOfChain);
        else if (sector >= firstTable && sector < firstList)
            file.u32(fatSector);
        else if (sector >= firstList && sector < firstList + lists)
            file.u32(difatSector);
        else
            file.u32(freeSector);
    }
    for (int list = 0; list < lists; ++list) {
        for (int slot = 0; slot < idsPerSector - 1; ++slot) {
            // The lists go on where the header stopped, so the first slot names table 109, counted
            // from 0.
            const int table = idsInHeader + list * (idsPerSector - 1) + slot;
            file.u32(table < tables ? std::uint32_t(firstTable + table) : freeSector);
        }
        file.u32(list + 1 < lists ? std::uint32_t(firstList + list + 1) : endOfChain);
    }
    return file.data();
}

} // namespace tavelorn
