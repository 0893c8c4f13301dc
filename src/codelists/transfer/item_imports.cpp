/*
 * Imports stock items and work items, the latter with their prices, from files of quoted lines.
 * Each import opens its tables and hands readQuotedFile() a callback, which seeks the code of a
 * line, fills a record made from the found row or a new one, and stores it in a transaction. The
 * two stock layouts share takeItem() and differ in their ItemLayout and in the serial-number rules
 * passed along. The report is shown when the reading returns true.
 */
#include "codelists/transfer/item_imports.h"

#include "codelists/transfer/base_price.h"
#include "codelists/transfer/text_import.h"
#include "core/context/unit.h"
#include "core/writes/row_writes.h"
#include "handles/skcisl.h"
#include "handles/vkcisl.h"
#include "handles/vkcsci.h"
#include "platform/files/files.h"
#include "platform/values/czech.h"
#include "platform/values/text.h"

#include <algorithm>
#include <map>

namespace tavelorn {
namespace {

/// Where the two item layouts keep what differs between them.
struct ItemLayout {
    int warranty;
    int current;
    bool currentInverted; ///< the long layout marks an item that is no longer current
    int issueSerials;
    int receiptSerials;
    bool hasOrigin; ///< the statistical code, the country and the weight
    bool skipsColonCodes;
};

constexpr ItemLayout longLayout{26, 27, true, 29, 40, true, false};
constexpr ItemLayout shortLayout{25, 26, false, 28, 39, false, true};

/// The entries of NAVISC.SET in the order of their codes; empty when the file is absent or unusable.
using SerialEntries = std::vector<std::pair<QString, int>>;

SerialEntries readSerialSettings(const QString& path) {
    SerialEntries entries;
    if (!fileExists(path))
        return entries;
    QString content;
    try {
        content = readText(path);
    } catch (const Error&) {
        return entries; // an unreadable file decides nothing, as a missing one does
    }
    for (QString line : content.split(u'\n')) {
        // Only the first 100 characters of a line count. "AB;1" gives the code AB with the setting
        // 1; a line without a semicolon gets an empty code and is read as a value from its start.
        line = line.left(100);
        line.remove(u'\r');
        if (line.isEmpty())
            continue;
        const qsizetype semicolon = line.indexOf(u';');
        const QString code = semicolon < 0 ? QString() : line.left(semicolon).trimmed();
        const QString value = semicolon < 0 ? line : line.mid(semicolon + 1);
        entries.emplace_back(code, czech::leadingNumber(value).toInt());
    }
    // decidingSetting() relies on this order, in which A comes before AB. The sort is stable, so
    // entries with equal codes stay in the order of the file and the later one decides.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return compareText(a.first, b.first) < 0; });
    // A single entry without a code makes the whole set unusable. Sorting brings it to the front,
    // so looking at the first entry is enough.
    if (entries.empty() || entries.front().first.isEmpty())
        return {};
    return entries;
}

// The last matching prefix wins, which is the longest one thanks to the sorting. With A set to 0
// and AB set to 1, ABC gets 1, AX gets 0, and B7 gets 2, which means that the settings decide
// nothing. Values other than 0 and 1 count as 2.
int decidingSetting(const SerialEntries& entries, const QString& code) {
    int setting = 2;
    for (const auto& [prefix, value] : entries) {
        if (code.startsWith(prefix))
            setting = value;
    }
    return setting == 0 || setting == 1 ? setting : 2;
}

void setText(Record& row, Field<QString> field, const QuotedLine& line, int number, const QString& text) {
    row.set(field, line.fitting(text, row.definition(field).width, number));
}

void takeItem(Cursor& items, const QuotedLine& line, const ItemLayout& layout, const SerialEntries& serials,
              bool fileSerials) {
    const QString code = line.code(1, items.newRecord().definition(skcisl::kod).width);
    if (code.isEmpty() || (layout.skipsColonCodes && code.startsWith(u':')))
        return;
    // An item that is already stored with export_ set is left exactly as it is.
    const bool found = items.seek(code);
    if (found && items[skcisl::export_])
        return;
    // Starting from the stored record keeps the values of the fields that the file does not carry.
    Record row = found ? items.record() : items.newRecord();
    row.set(skcisl::kod, code);
    setText(row, skcisl::popis, line, 2, line.text(2));
    // Made from the description as the row now holds it, after fitting, so it has to follow the
    // line that sets popis.
    row.set(skcisl::upopis, upper(row[skcisl::popis]));
    setText(row, skcisl::dpopis, line, 4, line.text(4));
    setText(row, skcisl::mjedn, line, 6, line.text(6));
    setText(row, skcisl::kodz, line, 7, line.text(7));
    const QString vat = line.vatCode(13);
    setText(row, skcisl::dphnak, line, 13, vat);
    setText(row, skcisl::dphprod, line, 13, vat);
    row.set(skcisl::rozklad, line.flag(19));
    row.set(skcisl::zardoba, line.warrantyMonths(layout.warranty));
    // A flag set at position 27 of the long layout makes the item inactive; one set at position 26
    // of the short layout makes it active.
    row.set(skcisl::aktivni, line.flag(layout.current) != layout.currentInverted);
    if (layout.hasOrigin) {
        setText(row, skcisl::jkpov, line, 51, line.text(51).remove(u' '));
        setText(row, skcisl::zemep, line, 53, line.text(53));
        row.set(skcisl::hmotnost, line.number(54));
    }

    // Both flags together turn on serno, receipt alone scprij and issue alone scvyd. The flags
    // only add: what the row already has stays on. A setting of 0 or 1 overrides serno alone, so
    // with 0 and both flags serno becomes false while the other two keep their values. Without
    // fileSerials both flags are false and the file adds nothing.
    const bool issue = fileSerials && line.flag(layout.issueSerials);
    const bool receipt = fileSerials && line.flag(layout.receiptSerials);
    const int setting = decidingSetting(serials, code);
    row.set(skcisl::serno, setting == 2 ? row[skcisl::serno] || (receipt && issue) : setting == 1);
    row.set(skcisl::scprij, row[skcisl::scprij] || (receipt && !issue));
    row.set(skcisl::scvyd, row[skcisl::scvyd] || (issue && !receipt));
    requireStoring(items, found, "zboží " + code);
    inTransaction([&] { found ? MainEdit(items, row) : MainIns(items, row); });
}

void importItems(const QString& path, const ItemLayout& layout, const SerialEntries& serials,
                 bool fileSerials) {
    ImportReport report;
    Cursor items = openTable(skcisl::table, "kod");
    if (readQuotedFile(path, "Probíhá aktualizace číselníku zboží", {80, true}, report,
                       [&](const QuotedLine& line) { takeItem(items, line, layout, serials, fileSerials); }))
        report.show();
}

void takeWorkItem(Cursor& items, Cursor& prices, const QuotedLine& line) {
    const QString code = line.code(1, items.newRecord().definition(skcisl::kod).width);
    if (code.isEmpty())
        return;
    const bool found = items.seek(code);
    Record row = found ? items.record() : items.newRecord();
    row.set(skcisl::kod, code);
    setText(row, skcisl::popis, line, 3, line.text(3));
    row.set(skcisl::upopis, upper(row[skcisl::popis]));
    setText(row, skcisl::dpopis, line, 5, line.text(5));
    const QString vat = line.vatCode(27);
    setText(row, skcisl::dphnak, line, 27, vat);
    setText(row, skcisl::dphprod, line, 27, vat);
    setText(row, skcisl::mjedn, line, 17, line.text(17));
    const Decimal price = line.number(23);
    const Date today = session().gdatum;
    std::optional<Record> priced;
    // A price of zero creates no price row. Otherwise the new row starts from the base price row
    // found for the working date, or from an empty record with the code, and gets that date and
    // the price of the file.
    if (price != 0) {
        const std::optional<Record> base = basePriceRow(prices, code, QString(), today);
        priced = base ? asNewPriceRow(prices, *base) : prices.newRecord().set(vkcsci::kod, code);
        priced->set(vkcsci::platiod, today).set(vkcsci::cena1, price);
    }
    requireStoring(items, found, "výkon " + code);
    if (priced)
        requireStoring(prices, false, "ceník výkonu " + code);
    // Item and price are stored in one transaction, so that neither is kept without the other.
    inTransaction([&] {
        found ? MainEdit(items, row) : MainIns(items, row);
        if (priced)
            MainIns(prices, *priced);
    });
}

} // namespace

void ImpSkCi(const QString& path, const QString& withoutSerials) {
    // The text works as a switch: when it is empty, the flags of the file count.
    importItems(path, longLayout, readSerialSettings("NAVISC.SET"), withoutSerials.isEmpty());
}

void ImpSkCiBezDT(const QString& path) {
    // Without settings decidingSetting() returns 2 for each code, so the file's flags decide
    // alone.
    importItems(path, shortLayout, {}, true);
}

void ImpVkCi(const QString& path) {
    ImportReport report;
    Cursor items = openTable(vkcisl::table, "kod");
    Cursor prices = openPricesDescending(vkcsci::table);
    if (readQuotedFile(path, "Probíhá aktualizace číselníku výkonů", {70}, report,
                       [&](const QuotedLine& line) { takeWorkItem(items, prices, line); }))
        report.show();
}

} // namespace tavelorn
