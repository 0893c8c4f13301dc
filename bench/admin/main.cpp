// The sale prices of the ordering system's file are gathered as it is read and written at the end in one
// step; a file of a hundred thousand lines, each looking up its item and the row its price starts from, costs
// a line no more than one of a thousand does.

#include "codelists/module.h"
#include "codelists/transfer/price_imports.h"
#include "codelists/transfer/text_import.h"
#include "core/context/session.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "platform/files/files.h"
#include "platform/values/code_page.h"
#include "platform/values/czech.h"
#include "rules/module.h"
#include "support/figures.h"
#include "support/test_firm.h"
#include "ui/module.h"

#include <algorithm>

namespace tavelorn::bench {
namespace {

constexpr int itemCount = 100'000;

QString code(int item) {
    return "C" + QString::number(item).rightJustified(6, u'0');
}

/// Items with a price row each, valid from a month ago, as a list that has been in use.
void addItems() {
    const Date since = session().gdatum - 30;
    inTransaction([&] {
        Cursor items = openTable(skcisl::table);
        Cursor prices = openTable(skcsci::table);
        for (int item = 0; item < itemCount; ++item) {
            items.insert({{skcisl::kod, code(item)}, {skcisl::popis, "Zboží " + QString::number(item)}});
            prices.insert(
                {{skcsci::kod, code(item)}, {skcsci::platiod, since}, {skcsci::cena1, Decimal(100)}});
        }
    });
}

/// A price file for `count` items spread over the whole list, in its order, of prices that begin on the day.
/// A file of the list's first items only would find them in a corner of the tables that the store holds.
QString priceFile(const QString& folder, int count, Date day) {
    QByteArray content = "hlavicka\r\nverze\r\n";
    const QString from = czech::date(day);
    const int spread = itemCount / count;
    for (int item = 0; item < count; ++item) {
        const QString price = QString::number(100 + item % 50) + ",50";
        content += encode(QString(R"("%1";"";"";"%2";"%3")").arg(code(item * spread), from, price),
                          CodePage::Cp852) +
                   "\r\n";
    }
    const QString path = folder + "/ceny" + day.toKey() + ".txt";
    writeBytes(path, content);
    return path;
}

int priceRows() {
    return openTable(skcsci::table).all().count();
}

void priceImport() {
    const TestFirm firm({registerRules, registerUi, registerCodeLists});
    addItems();
    Date day = session().gdatum;
    const auto importNew = [&](int count) {
        const QString path = priceFile(firm.path(), count, day = day + 1);
        const int before = priceRows();
        const double taken = seconds([&] { ImpCeny(path); }, 1);
        if (priceRows() != before + count)
            throw Error("The import did not add a price row for every line.");
        return taken / count;
    };
    // Each large import comes right after three small ones, so that both meet the machine alike, and the
    // figure is the median of three such rounds: one import of a hundred thousand lines lasts some seconds,
    // and timed once it swung with what the machine did meanwhile.
    std::vector<double> perLine, ratios;
    for (int round = 0; round < 3; ++round) {
        std::vector<double> few;
        for (int run = 0; run < 3; ++run)
            few.push_back(importNew(1'000));
        std::ranges::sort(few);
        perLine.push_back(importNew(itemCount));
        ratios.push_back(perLine.back() / few[1]);
    }
    std::ranges::sort(perLine);
    std::ranges::sort(ratios);
    report("price_import_line_ms", 1000 * perLine[1], 2);
    report("price_import_100000_against_1000", ratios[1], 1.3);
}

} // namespace
} // namespace tavelorn::bench

int main() {
    tavelorn::TemporaryFolder::placeAllIn("/var/tmp");
    tavelorn::bench::priceImport();
    return tavelorn::bench::exitStatus();
}
