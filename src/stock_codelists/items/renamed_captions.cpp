/*
 * Looks up the caption that stands in for a control's designed one. An open caption table decides
 * alone: when it has no row for the control, the designed text stays and the text file is not
 * read.
 */
#include "stock_codelists/items/renamed_captions.h"

#include "platform/files/files.h"
#include "platform/tables/work_areas.h"
#include "platform/values/text.h"

namespace tavelorn {
namespace {

constexpr int keyWidth = 20;
constexpr int longestLine = 1024;
const QString captionFile = "POPISY.BUT";

} // namespace

std::optional<QString> captionInLine(const QString& line, const QString& control) {
    const QStringList parts = line.left(longestLine).split(u';');
    // The name is compared without regard to case or outer blanks. A line without ";" gives
    // nothing, while "NAME;" gives an empty caption that does replace the designed one.
    if (parts.size() < 2 || parts[0].trimmed().compare(control, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return parts[1];
}

QString renamedCaption(const QString& control, const QString& designed) {
    if (const Cursor* table = workAreas::find("sycapt")) {
        Cursor captions = table->clone();
        if (!captions.seek(padded(control.toUpper(), keyWidth)))
            return designed;
        const Record& row = captions.record();
        return row.value(row.has("CAPTION") ? "CAPTION" : "POPIS").toDisplay().trimmed();
    }
    if (!fileExists(captionFile))
        return designed;
    for (const QString& line : readText(captionFile).split(u'\n')) {
        if (const auto caption = captionInLine(QString(line).remove(u'\r'), control))
            return *caption;
    }
    return designed;
}

} // namespace tavelorn
