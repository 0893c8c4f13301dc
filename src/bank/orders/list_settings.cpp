/*
 * Finds the settings line of a module and cuts it into texts; the column count alone is read as a
 * number, and only when columns() is asked.
 */
#include "bank/orders/list_settings.h"

namespace tavelorn {
namespace {

constexpr int longestLine = 1024;

} // namespace

std::optional<int> ListSettings::columns() const {
    bool number = false;
    const int read = count.toInt(&number);
    return number && read > 0 ? std::optional(read) : std::nullopt;
}

std::optional<ListSettings> listSettingsFor(const QStringList& lines, const QString& module) {
    // Every text begins with the empty one, so an empty code would match the first complete line.
    if (module.isEmpty())
        return std::nullopt;
    for (qsizetype number = 0; number < lines.size(); ++number) {
        QString line = lines[number].left(longestLine);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.contains(u'|'))
            continue;
        const QStringList fields = line.split(u'|');
        if (!fields[0].startsWith(module) || fields.size() < 5)
            continue;
        // A condition may hold the separator itself: the fields from the sixth on are joined
        // again, so `A|B` comes back whole.
        return ListSettings{.line = int(number + 1),
                            .count = fields[1].trimmed(),
                            .widths = fields[2].trimmed(),
                            .shown = fields[3].split(u',', Qt::SkipEmptyParts),
                            .select = fields[4].trimmed(),
                            .condition = fields.mid(5).join(u'|').trimmed()};
    }
    return std::nullopt;
}

} // namespace tavelorn
