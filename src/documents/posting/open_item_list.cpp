/*
 * Works out which fields the open-item list shows and how wide each column is. A settings file,
 * looked for on every call, comes first; if it has no usable line for the module, the module's own
 * SQLPOLE is taken, and failing that a fixed set of six fields. Either way the pixel widths become
 * character widths, and there are never more widths than fields.
 */
#include "documents/posting/open_item_list.h"

#include "handles/symods.h"
#include "platform/files/files.h"

#include <QHash>
#include <QRegularExpression>

namespace tavelorn {
namespace {

constexpr int longestLine = 1024;
constexpr int pixelsPerCharacter = 7;
const QString settingsFile = "UCKONTPOLE.SET";

// A space is required on both sides, so a field name that merely contains AS is not split.
const QRegularExpression asName(" +AS +", QRegularExpression::CaseInsensitiveOption);

/// The query's columns by the names they are shown under: "CISLODOKL AS CISLO" is shown as CISLO.
QHash<QString, QString> queryColumns(const QString& list) {
    QHash<QString, QString> columns;
    for (const QString& piece : list.split(u',', Qt::SkipEmptyParts)) {
        const QStringList parts = piece.trimmed().split(asName);
        const QString expression = parts.first().trimmed();
        // Keys are in upper case because columnsFromSettings() looks them up that way; of two
        // pieces with the same name the later one stays.
        columns.insert(upper(parts.size() > 1 ? parts[1].trimmed() : expression), expression);
    }
    return columns;
}

// Unlike queryColumns() this keeps the order of the list, which is the order of the columns.
QStringList expressionsOf(const QString& list) {
    QStringList expressions;
    for (const QString& piece : list.split(u',', Qt::SkipEmptyParts))
        expressions << piece.trimmed().split(asName).first().trimmed();
    return expressions;
}

// The division drops the remainder: 60 pixels give 8 characters, 100 give 14. A width of 0, which
// toInt() also returns for text that is no number, becomes 1.
std::vector<ListColumn> widthsOf(const QList<int>& pixels) {
    std::vector<ListColumn> widths;
    for (const int width : pixels)
        widths.emplace_back(std::max(1, width / pixelsPerCharacter));
    return widths;
}

} // namespace

// The first line that fits the module wins. For module X, "X|2|60,100,100|CISLO,DOKLAD|CISLODOKL
// AS CISLO,DOKLAD" gives the fields CISLODOKL and DOKLAD with widths 8 and 14; the third width is
// dropped.
std::optional<OpenItemColumns> columnsFromSettings(const QStringList& lines, const QString& moduleCode) {
    for (const QString& whole : lines) {
        const QString line = whole.left(longestLine).trimmed();
        // Four bars make at least five parts, so the fixed indexes below stay in range.
        if (line.count(u'|') < 4)
            continue;
        const QStringList parts = line.split(u'|');
        // Every text starts with an empty code, so an empty one must be ruled out separately.
        if (!parts[0].trimmed().startsWith(moduleCode) || moduleCode.isEmpty())
            continue;
        const int count = parts[1].trimmed().toInt();
        QList<int> pixels;
        for (const QString& width : parts[2].split(u','))
            pixels << width.trimmed().toInt();
        // The query fields may contain bars themselves, so everything after the fourth bar is
        // joined again.
        const QHash<QString, QString> query = queryColumns(parts.mid(4).join(u'|'));
        OpenItemColumns columns;
        for (const QString& shown : parts[3].split(u',', Qt::SkipEmptyParts)) {
            if (columns.fields.size() == count)
                break;
            const QString name = upper(shown.trimmed());
            // A shown name that the query does not define is used as the field itself.
            columns.fields << query.value(name, shown.trimmed());
        }
        while (pixels.size() > columns.fields.size())
            pixels.removeLast();
        columns.widths = widthsOf(pixels);
        return columns;
    }
    return std::nullopt;
}

OpenItemColumns openItemColumns(const Record& module, const QString& moduleCode) {
    if (fileExists(settingsFile)) {
        if (auto fromFile = columnsFromSettings(readText(settingsFile).split(u'\n'), moduleCode))
            return *fromFile;
    }
    const QString own = module.has(symods::sqlpole) ? QString(module[symods::sqlpole]).trimmed() : QString();
    OpenItemColumns columns;
    columns.fields = own.isEmpty()
                         ? QStringList{"CISLODOKL", "DOKLAD", "VYSTDAT", "PRKOD", "DEVCASTKA", "DEVUHRAZ"}
                         : expressionsOf(own);
    columns.widths = widthsOf({60, 100, 100, 100, 100, 100});
    // The minimum can only shorten the list, so the filler is never inserted: two own fields keep
    // the first two widths, and fields beyond the sixth get none.
    columns.widths.resize(std::min<std::size_t>(columns.widths.size(), columns.fields.size()), ListColumn(0));
    return columns;
}

} // namespace tavelorn
