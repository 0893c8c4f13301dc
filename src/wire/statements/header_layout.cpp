#include "wire/statements/header_layout.h"

#include <QStringList>

namespace tavelorn {

const std::set<QString> layoutFields{"datum",   "smena",  "stroj",    "tazec",
                                     "zakazka", "predak", "rychlost", "varianta"};

namespace {

/// A section line of at most three characters applies to every plant of its page; a longer one to the plant
/// whose code it begins with, which is compared by the line's beginning as the file has always been read.
bool applies(const QString& line, int page, const QString& plant) {
    const QString general = ":" + QString::number(page);
    if (line.size() <= 3)
        return line.trimmed() == general;
    return line.startsWith(general + " " + plant.trimmed());
}

} // namespace

void applyHeaderLayout(const QString& file, int page, const QString& plant, std::set<QString>& shown,
                       std::map<QString, QString>& captions) {
    bool inSection = false;
    for (const QString& raw : file.split(u'\n')) {
        const QString line = QString(raw).remove(u'\r');
        if (line.startsWith(u':')) {
            inSection = applies(line, page, plant);
            if (inSection)
                shown.clear();
            continue;
        }
        const qsizetype colon = line.indexOf(u':');
        if (!inSection || colon < 0)
            continue;
        const QString name = line.left(colon).trimmed().toLower();
        const QString caption = line.mid(colon + 1).trimmed();
        if (name == u"provoz") {
            captions[name] = caption;
        } else if (layoutFields.contains(name)) {
            captions[name] = caption;
            shown.insert(name);
        }
    }
}

} // namespace tavelorn
