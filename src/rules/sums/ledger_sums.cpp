#include "rules/sums/ledger_sums.h"

#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/ucmevi.h"
#include "rules/module_kinds.h"
#include "rules/sums/pending_sums.h"

#include <map>

namespace tavelorn {
namespace {

bool hasCause(const Record& line, QStringView causes) {
    return !line[uckohb::pricina].isEmpty() && causes.contains(line[uckohb::pricina]);
}

void sumInDocument(Books& books, const Record& line, int sign) {
    if (hasCause(line, u"XW"))
        return;
    const int balanceSign = line[uckohb::ucstr] ? sign : -sign;
    books.sums()
        .ofHeader(line[uckohb::doklad])
        .add(line[uckohb::ucstr] ? sypohb::mdcastka : sypohb::dalcastka, sign * line[uckohb::castka])
        .add(sypohb::nevyrov, balanceSign * line[uckohb::castka])
        .add(sypohb::devnevyrov, balanceSign * line[uckohb::dcastka]);
}

// Paid sums

/// A document's own header, stock and VAT lines do not settle it.
bool settlesItsOpenItem(const Record& line, const DocumentNumber& openItem) {
    return !hasCause(line, isManualPairing(openItem) ? u"X" : u"ACGWX");
}

/// What of an open item's header decides how a line settles it.
struct SettledHeader {
    explicit SettledHeader(const Record& header)
        : debit(header[sypohb::ucstr]), totalSign(header[sypohb::devcastka].sign()),
          manualPairing(isManualPairing(header[sypohb::doklad])) {}

    bool debit;
    int totalSign;
    bool manualPairing;
};

struct Settlement {
    Decimal paid;
    Decimal used;

    /// An amount of a line on that side.
    void add(const SettledHeader& header, bool debit, Decimal amount) {
        if (amount.isZero()) // as a line in another currency has no amount in the open item's
            return;
        const bool onOwnSide = debit == header.debit;
        const Decimal raises = onOwnSide ? amount : -amount;
        if (header.manualPairing)
            (onOwnSide ? used : paid) += amount;
        else if (header.totalSign == 0)
            (raises > 0 ? used : paid) += raises.abs();
        else if (raises.sign() == header.totalSign)
            used += raises;
        else
            paid -= raises;
    }
};

/// The paid sums counted anew from the lines that name the document. They take the place of what the lines
/// of this write have added so far, which they count too.
void writePaidSums(Books& books, const DocumentNumber& document) {
    std::optional<Cursor> header = books.header(document);
    if (!header || !header->has(sypohb::uhraz))
        return;
    const SettledHeader settled(header->record());
    Settlement home;
    Settlement foreign;
    for (const Record& line : books.unitOf(document).open(uckohb::table, "saldo").startingWith(document)) {
        if (!line[uckohb::zruseno] && settlesItsOpenItem(line, document)) {
            home.add(settled, line[uckohb::ucstr], line[uckohb::castka]);
            foreign.add(settled, line[uckohb::ucstr], line[uckohb::scastka]);
        }
    }
    books.sums()
        .ofHeader(document)
        .replace(sypohb::uhraz, home.paid - (*header)[sypohb::uhraz])
        .replace(sypohb::pouzit, home.used - (*header)[sypohb::pouzit])
        .replace(sypohb::devuhraz, foreign.paid - (*header)[sypohb::devuhraz])
        .replace(sypohb::devpouzit, foreign.used - (*header)[sypohb::devpouzit]);
}

/// What the lines of a write add to the paid sums of their open items, or with `sign` −1 take away, gathered
/// by open item: the many lines of a set that name one, such as a VAT settlement's, look up its unit and
/// header once, and move its sums by one addition each.
class PaidSums {
public:
    explicit PaidSums(Books& books) : books_(books) {}

    /// The kind of the open item's module (`typm`).
    const QString& kindOf(const DocumentNumber& openItem) { return item(openItem).kind; }

    /// The line names `openItem` and settles it.
    void add(const DocumentNumber& openItem, const Record& line, int sign) {
        OpenItem& open = item(openItem);
        if (!open.lookedUp) {
            if (const Record* header = books_.headerRow(open.document); header && header->has(sypohb::uhraz))
                open.header.emplace(*header);
            open.lookedUp = true;
        }
        if (!open.header)
            return;
        const bool debit = line[uckohb::ucstr];
        Settlement home;
        Settlement foreign;
        home.add(*open.header, debit, line[uckohb::castka]);
        foreign.add(*open.header, debit, line[uckohb::scastka]);
        open.add(home, foreign, sign);
    }

    void write() {
        for (const auto& [text, open] : items_) {
            if (!open.header || !open.added)
                continue;
            books_.sums()
                .ofHeader(open.document)
                .add(sypohb::uhraz, open.home.paid)
                .add(sypohb::pouzit, open.home.used)
                .add(sypohb::devuhraz, open.foreign.paid)
                .add(sypohb::devpouzit, open.foreign.used);
        }
    }

private:
    struct OpenItem {
        DocumentNumber document;
        QString kind;
        /// Looked up for the first line that settles it; null when the open item keeps no paid sums.
        std::optional<SettledHeader> header;
        bool lookedUp = false;
        Settlement home;
        Settlement foreign;
        bool added = false;

        void add(const Settlement& lineHome, const Settlement& lineForeign, int sign) {
            // A sign only turns the amount round, which costs far less than multiplying by it. A line moves
            // one of each pair, and adding the other's zero would cost as much as adding it.
            const auto take = [sign](Decimal& sum, Decimal amount) {
                if (!amount.isZero())
                    sum += sign < 0 ? -amount : amount;
            };
            take(home.paid, lineHome.paid);
            take(home.used, lineHome.used);
            take(foreign.paid, lineForeign.paid);
            take(foreign.used, lineForeign.used);
            added = true;
        }
    };

    OpenItem& item(const DocumentNumber& document) {
        if (last_ && last_->document == document)
            return *last_;
        auto known = items_.find(document.text());
        if (known == items_.end()) {
            const QString kind = books_.unitOf(document).moduleRow()[symods::typm];
            known = items_.try_emplace(document.text(), OpenItem{.document = document, .kind = kind}).first;
        }
        last_ = &known->second;
        return *last_;
    }

    Books& books_;
    std::map<QString, OpenItem> items_; // by the open item's number
    OpenItem* last_ = nullptr;
};

// Asset sums

/// Depreciation leaves the books with the asset when its line is paired with a line of the disposal.
bool belongsToDisposal(Books& books, const Record& line) {
    Cursor lines = books.open(uckohb::table, "ident");
    return !line[uckohb::odkazc].isEmpty() && lines.seek(line[uckohb::odkazc]) &&
           hasCause(lines.record(), u"14567");
}

void sumInAsset(Books& books, const Record& line, int sign) {
    const bool debit = line[uckohb::ucstr];
    const Decimal amount = (debit ? sign : -sign) * line[uckohb::castka];
    const DocumentNumber document = line[uckohb::doklad];
    const bool opensYear = document == DocumentNumber("UD", document.unit(), 0);
    Differences& card = books.sums().ofHeader(line[uckohb::saldo]);

    if (hasCause(line, u"1")) {
        if (opensYear)
            card.add(ucmevi::ucporpoc, amount);
        else if (debit)
            card.add(ucmevi::ucporobr, amount);
        else
            card.add(ucmevi::ucporvyr, -amount);
    } else if (hasCause(line, u"2")) {
        if (opensYear)
            card.add(ucmevi::ucoprpoc, amount);
        else if (belongsToDisposal(books, line))
            card.add(ucmevi::ucoprvyr, -amount);
        else
            card.add(ucmevi::ucoprobr, amount);
    } else if (hasCause(line, u"3") && !opensYear) {
        card.add(ucmevi::ucodp, amount);
    }
}

} // namespace

void sumLedgerLine(Books& books, const RowChange& line) {
    sumLedgerLines(books, std::span(&line, 1));
}

void sumLedgerLines(Books& books, std::span<const RowChange> lines) {
    PaidSums paid(books);
    for (const RowChange& line : lines) {
        // A line that only changes its open item or its links, as a settlement's marks do, would take from
        // its document what it gives back; looking the header up for that is most of the cost of such a
        // write.
        const bool movesDocument =
            !line.old || !line.row ||
            line.alters({uckohb::doklad, uckohb::pricina, uckohb::ucstr, uckohb::castka, uckohb::dcastka});
        for (const auto& [row, sign] : {std::pair(line.old, -1), std::pair(line.row, 1)}) {
            if (!row)
                continue;
            if (movesDocument)
                sumInDocument(books, *row, sign);
            const DocumentNumber openItem = (*row)[uckohb::saldo];
            if (openItem.isEmpty() || !settlesItsOpenItem(*row, openItem))
                continue;
            const QString& kind = paid.kindOf(openItem);
            if (kind == u"Q")
                sumInAsset(books, *row, sign);
            else if (kind != u"H" && !(*row)[uckohb::zruseno])
                paid.add(openItem, *row, sign);
        }
    }
    paid.write();
}

void recountPaidSums(Books& books, const DocumentNumber& document) {
    // A payment transfer is made of these sums: its window writes them.
    if (books.unitOf(document).moduleRow()[symods::typm] != "H")
        books.later("paid " + document.text(), [&books, document] { writePaidSums(books, document); });
}

} // namespace tavelorn
