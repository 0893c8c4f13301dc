// The items of the ordering system's file are written one short transaction a line; a file of a hundred
// thousand lines, into a list that grows as it is read, costs a line no more than one of a thousand does.

#include "codelists/module.h"
#include "codelists/transfer/item_imports.h"
#include "handles/skcisl.h"
#include "platform/files/files.h"
#include "platform/values/code_page.h"
#include "rules/module.h"
#include "support/figures.h"
#include "support/test_firm.h"
#include "ui/module.h"

#include <iostream>

namespace tavelorn::bench {
namespace {

/// A file of the long item layout with `count` new items whose codes begin with the prefix.
QString itemFile(const QString& folder, const QString& prefix, int count) {
    QByteArray content = "hlavicka\r\nverze\r\n";
    for (int item = 0; item < count; ++item) {
        QStringList fields;
        for (int field = 1; field <= 54; ++field)
            fields << "\"\"";
        fields[0] = '"' + prefix + QString::number(item).rightJustified(6, u'0') + '"';
        fields[1] = "\"Zboží číslo " + QString::number(item) + '"';
        fields[5] = "\"ks\"";
        fields[12] = "\"Z21\"";
        fields[25] = "\"2 ROKY\"";
        fields[53] = "\"1,250\"";
        content += encode(fields.join(';'), CodePage::Cp852) + "\r\n";
    }
    const QString path = folder + "/" + prefix + ".txt";
    writeBytes(path, content);
    return path;
}

int items() {
    return openTable(skcisl::table).all().count();
}

void itemImport() {
    const TestFirm firm({registerRules, registerUi, registerCodeLists});
    int round = 0;
    const auto importNew = [&](int count) {
        const QString path = itemFile(firm.path(), "R" + QString::number(round++), count);
        const int before = items();
        const double taken = seconds([&] { ImpSkCi(path); }, 1);
        if (items() != before + count)
            throw Error("The import did not add every item.");
        return taken / count;
    };
    std::vector<double> few;
    for (int run = 0; run < 5; ++run)
        few.push_back(importNew(1'000));
    std::sort(few.begin(), few.end());
    const double many = importNew(100'000);
    report("item_import_line_ms", 1000 * many, 2);
    report("item_import_100000_against_1000", many / few[few.size() / 2], 1.3);
}

} // namespace
} // namespace tavelorn::bench

int main() {
    tavelorn::TemporaryFolder::placeAllIn("/var/tmp");
    tavelorn::bench::itemImport();
    return tavelorn::bench::exitStatus();
}
