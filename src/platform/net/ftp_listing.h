#pragma once

#include <QByteArrayList>
#include <QString>

#include <vector>

namespace tavelorn::net {

/// How a server writes its folder listing: as the Windows servers do, in columns, or as `ls -l` does.
enum class ListingStyle { Windows, Unix };

/// From the server's answer to SYST.
ListingStyle listingStyleOf(const QString& systemReply);

struct RemoteEntry {
    QString name; ///< as listed; a folder's ends in "/"
    qint64 size = 0;
    QString stamp; ///< the date and time as the server wrote them
    QString kind;  ///< "<DIR>" or blank on Windows, the permissions on Unix
    bool isFolder() const { return name.endsWith(u'/'); }
};

/// One entry a line; lines that name nothing (a "total" line, a blank one) are left out.
std::vector<RemoteEntry> readListing(const QByteArrayList& lines, ListingStyle style);

/// Whether a name that a server listed can be used as the name of a file or folder here and no more: one
/// with a separator, a drive, a step up or a control character could reach outside the folder it is in.
bool isPlainName(const QString& name);

} // namespace tavelorn::net
