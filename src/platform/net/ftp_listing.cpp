/*
 * Turns the lines of an FTP folder listing into entries and tells whether a listed name may be
 * used locally. The style found from the SYST reply picks the parser for each line, and a line
 * whose parser leaves the name empty yields no entry.
 */
#include "platform/net/ftp_listing.h"

#include <algorithm>

namespace tavelorn::net {
namespace {

RemoteEntry windowsEntry(const QString& line) {
    // The columns are fixed: 0 to 17 the stamp, 18 to 29 the kind, 30 to 38 the size, and the name
    // from 39 on, blanks inside it included. A folder's blank size reads as 0.
    RemoteEntry entry{.name = line.mid(39).trimmed(),
                      .size = line.mid(30, 9).trimmed().toLongLong(),
                      .stamp = line.left(18).trimmed(),
                      .kind = line.mid(18, 12).trimmed()};
    if (entry.kind.contains(u"<DIR>") && !entry.name.isEmpty())
        entry.name += u'/';
    return entry;
}

/// Moves past the blanks and then the field at `at`, and answers that field.
QString nextField(const QString& line, qsizetype& at) {
    while (at < line.size() && line[at] == u' ')
        ++at;
    const qsizetype begin = at;
    while (at < line.size() && line[at] != u' ')
        ++at;
    return line.mid(begin, at - begin);
}

RemoteEntry unixEntry(const QString& line) {
    // Past the ten permission characters come three fields to skip, the link count, owner and
    // group, before the size. A short line such as "total 12" runs out here, so its name stays
    // empty.
    qsizetype at = 10;
    for (int passed = 0; passed < 3; ++passed)
        nextField(line, at);
    RemoteEntry entry{.size = nextField(line, at).toLongLong(), .kind = line.left(10)};
    while (at < line.size() && line[at] == u' ')
        ++at;
    entry.stamp = line.mid(at, 12);
    entry.name = line.mid(at + 12).trimmed();
    if (entry.kind.startsWith(u'd') && !entry.name.isEmpty())
        entry.name += u'/';
    return entry;
}

} // namespace

ListingStyle listingStyleOf(const QString& systemReply) {
    return systemReply.contains(u"WINDOWS", Qt::CaseInsensitive) ? ListingStyle::Windows : ListingStyle::Unix;
}

std::vector<RemoteEntry> readListing(const QByteArrayList& lines, ListingStyle style) {
    std::vector<RemoteEntry> entries;
    for (const QByteArray& bytes : lines) {
        const QString line = QString::fromUtf8(bytes);
        RemoteEntry entry = style == ListingStyle::Windows ? windowsEntry(line) : unixEntry(line);
        if (!entry.name.isEmpty())
            entries.push_back(std::move(entry));
    }
    return entries;
}

bool isPlainName(const QString& name) {
    // One closing slash is the folder mark and is allowed: "docs/" passes, while "docs//" and
    // "a/b" do not.
    const QString bare = name.endsWith(u'/') ? name.chopped(1) : name;
    if (bare.isEmpty() || bare.contains(u"..") || bare.contains(u':'))
        return false;
    return std::none_of(bare.begin(), bare.end(), [](QChar c) {
        return c == u'/' || c == u'\\' || c.unicode() < 32 || c.unicode() == 127;
    });
}

} // namespace tavelorn::net
