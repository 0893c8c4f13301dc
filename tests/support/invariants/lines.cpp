/*
 * Works out from headers, items and FIFO rows which ledger lines must exist, and compares them
 * with the stored ones. Both sides are reduced to the same text key by groupOf, so a line and its
 * expectation meet only when document, cause, side, account and detail agree. WantedLines sums the
 * expected amounts while it is constructed; auditLines checks each stored line by itself, files it
 * under its key, and compares the two maps last.
 */
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/ucdphk.h"
#include "handles/uckohb.h"
#include "support/invariants/audit.h"

namespace tavelorn::invariants {
namespace {

/// `detail` is the open item, or the code of a VAT line.
QString groupOf(const QString& document, const QString& cause, const QString& account, bool debit,
                const QString& detail) {
    // The braces stay when the detail is empty, and they part it from the centre and project that
    // B lines append. The order is document, cause, side, account, detail, as in "B Dr 504 {}"
    // after the document.
    return QStringList{document, cause, debit ? "Dr" : "Cr", account, "{" + detail + "}"}.join(u' ');
}

// The module comes from the first two characters of the key, so a document and its items get the
// same answer.
bool isAudited(const Audit& audit, const QString& key) {
    const Record& module = audit.moduleOf(key);
    return !module[symods::skltyp].isEmpty() && !module[symods::isvyr];
}

/// The lines that the rows call for.
class WantedLines {
public:
    explicit WantedLines(const Audit& audit)
        : audit_(audit), vatCodes_(audit.rowsOf(ucdphk::table, {"DPHKOD"})) {
        // The header's line has the document itself as its open item, hence the key as detail.
        for (const auto& [key, header] : audit.headers) {
            if (isAudited(audit, key) && audit.moduleOf(key)[symods::uchlav]) {
                add(groupOf(key, "A", header[sypohb::ucetno], header[sypohb::ucstr], key),
                    header[sypohb::castka], header[sypohb::devcastka]);
            }
        }
        for (const auto& [key, item] : audit.items) {
            if (isAudited(audit, key))
                addItem(documentOf(key), item);
        }
        for (const Record& row : audit.fifoRows) {
            if (isAudited(audit, row[skrohb::cislopz]))
                addFifoRow(row);
        }
    }

    Sums sums;

private:
    // The field odkazn is left alone here, so a group that is not a VAT group is expected to hold
    // 0 in it.
    void add(const QString& group, Decimal home, Decimal foreign) {
        sums.add(group, uckohb::castka, home);
        sums.add(group, uckohb::dcastka, foreign);
    }

    void addItem(const QString& document, const Record& item) {
        using namespace skuchb;
        // With cena 121 and cenadph 21, 100 goes to the item's own account and 21 to the account
        // of the VAT code, whose line also keeps the 100 in odkazn.
        const Decimal net = item[cena] - item[cenadph];
        const QString openItem = item[saldo].serial() > 0 ? item[saldo].text() : QString();
        if (!item[ucettrz].isEmpty()) {
            add(groupOf(document, "B", item[ucettrz], item[ucstr], openItem) +
                    keyOf(item, {"STREDISKO", "PROJEKT"}),
                net, item[dcena] - item[dcenadph]);
        }
        // A code that is unknown or has no account calls for no line. Items of one document with
        // the same code and side add up in one group.
        const auto code = vatCodes_.find(item[dphkod]);
        if (code != vatCodes_.end() && !code->second[ucdphk::ucetno].isEmpty()) {
            const QString group =
                groupOf(document, "B", code->second[ucdphk::ucetno], item[ucstr], item[dphkod]);
            add(group, item[cenadph], item[dcenadph]);
            sums.add(group, uckohb::odkazn, net);
        }
    }

    // A row calls for up to four lines: two on its delivery at skcena and, if its item is known,
    // two on the item at uccena. With skstr false and both values 80, the delivery gets ucetskl Cr
    // 80 and protiucet Dr 80, the item protiucet Cr 80 and ucetuct Dr 80.
    void addFifoRow(const Record& row) {
        using namespace skrohb;
        const auto post = [&](const QString& key, const QString& account, bool debit, const QString& openItem,
                              Decimal value) {
            if (!key.isEmpty() && !account.isEmpty())
                add(groupOf(documentOf(key), "C", account, debit, documentOf(openItem)), value, value);
        };
        post(row[cislozb], row[ucetskl], row[skstr], {}, row[skcena]);
        post(row[cislozb], row[protiucet], !row[skstr], row[cislopz], row[skcena]);
        if (const auto item = audit_.items.find(row[cislouc]); item != audit_.items.end()) {
            post(row[cislouc], row[protiucet], row[skstr], row[cislopz], row[uccena]);
            post(row[cislouc], item->second[skuchb::ucetuct], !row[skstr], {}, row[uccena]);
        }
    }

    const Audit& audit_;
    const RowsByKey vatCodes_;
};

// One to three characters in odkazc are a VAT code; anything longer is the ident of another line,
// which uncorrected looks up.
bool isVatLine(const Record& line) {
    return !line[uckohb::odkazc].isEmpty() && line[uckohb::odkazc].size() <= 3;
}

/// A paying line as it was before its exchange difference corrected it.
Record uncorrected(Audit& audit, Record line) {
    using namespace uckohb;
    if (line[odkazc].isEmpty() || isVatLine(line))
        return line;
    Cursor difference = audit.sets.open(table, "ident");
    audit.require(difference.seek(line[odkazc]) && !difference[zruseno], "its difference exists",
                  line[ident]);
    // A line of 1000 becomes 1020 with a difference of 20 on its own side, and 980 with one on the
    // other side. The line is a copy, so audit.lines keeps the stored amount.
    return line.add(castka, difference[ucstr] == line[ucstr] ? difference[castka] : -difference[castka]);
}

} // namespace

void auditLines(Audit& audit) {
    using namespace uckohb;
    RowsByKey stored;
    for (const Record& line : audit.lines) {
        const QString document = line[doklad].text();
        if (!QStringList{"A", "B", "C"}.contains(line[pricina]) || !isAudited(audit, document))
            continue;
        // This must build the key just as WantedLines does; a deviation would show up twice, as a
        // line without a sum and as a sum without its line.
        QString group = groupOf(document, line[pricina], line[ucetno], line[ucstr],
                                isVatLine(line) ? line[odkazc] : line[saldo].text());
        if (line[pricina] == "B" && !isVatLine(line))
            group += keyOf(line, {"STREDISKO", "PROJEKT"});

        const Record posted = uncorrected(audit, line);
        const Record& header = audit.headers.at(document);
        // Only the first line of a group is kept for the comparison; a second one is reported
        // here.
        audit.require(stored.emplace(group, posted).second, "it is the only line of its group", group);
        audit.require(line[datum] == header[sypohb::phdat], "it has the date of its document", group);
        audit.require(line[prkod] == header[sypohb::prkod], "it has the partner of its document", group);
        audit.require(line[saldo].isEmpty() || isVatLine(line) || line[scastka] == line[dcastka],
                      "its open item gets its amount", group);
        // Only the header's line may be 0 in all three amounts.
        audit.require(line[pricina] == "A" || posted[castka] != 0 || line[dcastka] != 0 || line[odkazn] != 0,
                      "it has an amount", group);
    }
    audit.compare("line", stored, WantedLines(audit).sums, {castka, dcastka, odkazn});
}

} // namespace tavelorn::invariants
