/*
 * Computes from one stored row the ledger postings it stands for, each a group naming the line and
 * the amounts for it. Items, travel items and FIFO rows have their own functions, which end by
 * dropping postings without an account. LineGroup::of goes the other way, from a stored line back
 * to its group, so both directions must blank the same members or a line is not found again.
 */
#include "rules/posting/postings.h"

#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/uccppl.h"
#include "handles/ucdphk.h"
#include "handles/uckohb.h"
#include "handles/vkcisl.h"
#include "rules/fifo/fifo_rows.h"
#include "rules/module_kinds.h"
#include "rules/sums/header_sums.h"

namespace tavelorn {
namespace {

// Also the limit by which LineGroup::of tells a VAT code from a longer link.
constexpr int vatCodeWidth = 3;

// Price less VAT: 121 with 21 of VAT gives 100.
LineAmounts netOf(const Record& item) {
    return {item[skuchb::cena] - item[skuchb::cenadph], item[skuchb::dcena] - item[skuchb::dcenadph]};
}

/// Blank for an unknown code.
Record vatCodeRow(Books& books, const DocumentNumber& document, const QString& code) {
    Cursor codes = books.unitOf(document).open(ucdphk::table, "dphkod");
    codes.seek(code);
    return codes.record();
}

void addVat(Postings& postings, Books& books, const DocumentNumber& document, const Record& item,
            bool debit) {
    const QString code = item[skuchb::dphkod];
    if (code.isEmpty())
        return;
    // An unknown code gives a blank account here, and withAccounts later drops the posting.
    const QString account = vatCodeRow(books, document, code)[ucdphk::ucetno];
    postings.push_back(
        {{.document = document, .cause = 'B', .account = account, .debit = debit, .vatCode = code},
         {item[skuchb::cenadph], item[skuchb::dcenadph], netOf(item).home}});
}

/// Reverse charge: the buyer reports the VAT himself, on both sides, under the two codes in SALDO.
void addReverseCharge(Postings& postings, Books& books, const DocumentNumber& document, const Record& item) {
    // Padding keeps the positions fixed: "12 345" splits into 12 for the debit side and 345 for
    // the credit side. A blank half is skipped.
    const QString codes = item[skuchb::saldo].padded();
    for (const bool debit : {true, false}) {
        const QString code = trimmedRight(codes.mid(debit ? 0 : vatCodeWidth, vatCodeWidth));
        if (code.isEmpty())
            continue;
        const Record vat = vatCodeRow(books, document, code);
        // The whole price is the base, with no VAT taken off. At 21 percent a price of 1000 gives
        // 210 on the side of that code, with 1000 as VAT base.
        const auto vatOn = [&](Decimal base) { return share(base, vat[ucdphk::proc], 100); };
        postings.push_back({{.document = document,
                             .cause = 'G',
                             .account = vat[ucdphk::ucetno],
                             .debit = debit,
                             .vatCode = code},
                            {vatOn(item[skuchb::cena]), vatOn(item[skuchb::dcena]), item[skuchb::cena]}});
    }
}

/// A work item that posts the other way round, on the side of its header.
bool isReversed(Books& books, const DocumentNumber& document, const Record& item) {
    if (item[skuchb::typ] != "VK")
        return false;
    Cursor cards = books.unitOf(document).open(vkcisl::table, "kod");
    // A table without the column counts as not reversed. The seek must come before the flag is
    // read, as it moves the cursor.
    if (!cards.has(vkcisl::ucdobr) || !cards.seek(item[skuchb::kod]) || !cards[vkcisl::ucdobr])
        return false;
    const std::optional<Cursor> header = books.header(document);
    return header && (*header)[sypohb::ucstr] == item[skuchb::ucstr];
}

/// A production gathers its costs on the account of its header.
void addProductionPair(Postings& postings, Books& books, Posting cost, Date date) {
    const std::optional<Cursor> header = books.header(cost.group.document);
    // Without the test for a blank account, withAccounts would drop the cost line later and leave
    // the gathering line without its other side.
    if (!header || cost.group.account.isEmpty())
        return;
    cost.group.cause = 'J';
    cost.group.date = date;

    // The second line has the same amounts on the other side, so the pair balances, and it takes
    // the production itself as its open item.
    Posting gathered = cost;
    gathered.group.cause = 'I';
    gathered.group.account = (*header)[sypohb::ucetno];
    gathered.group.debit = !cost.group.debit;
    gathered.group.openItem = cost.group.document;
    postings.insert(postings.end(), {cost, gathered});
}

Postings withAccounts(Postings postings) {
    std::erase_if(postings, [](const Posting& posting) { return posting.group.account.isEmpty(); });
    return postings;
}

} // namespace

LineGroup LineGroup::of(const Record& line) {
    LineGroup group{.document = line[uckohb::doklad],
                    .cause = line.padded(uckohb::pricina)[0].toLatin1(),
                    .account = line[uckohb::ucetno],
                    .debit = line[uckohb::ucstr]};
    // A longer ODKAZC links an exchange difference; the SALDO of a VAT line is its settlement.
    if (const QString link = line[uckohb::odkazc]; !group.isStock() && link.size() <= vatCodeWidth)
        group.vatCode = link;
    // For a VAT line SALDO is not read, so settling it does not change its group.
    if (group.vatCode.isEmpty())
        group.openItem = line[uckohb::saldo];
    if (group.followsItems()) {
        group.centre = line[uckohb::stredisko];
        group.project = line[uckohb::projekt];
    }
    // The date of other causes stays blank, so a line matches its group whatever its date.
    if (group.cause == 'I' || group.cause == 'J' || group.cause == 'K')
        group.date = line[uckohb::datum];
    return group;
}

// The order must cover each member that == compares, or a map would merge two different lines into
// one sum.
bool LineGroup::operator<(const LineGroup& other) const {
    const auto members = [](const LineGroup& of) {
        return std::tie(of.document.text(), of.cause, of.vatCode, of.account, of.debit, of.openItem.text(),
                        of.centre, of.project, of.date);
    };
    return members(*this) < members(other);
}

void LineAmounts::add(const LineAmounts& other, int sign) {
    home += sign * other.home;
    foreign += sign * other.foreign;
    vatBase += sign * other.vatBase;
}

Postings postingsOfItem(Books& books, const Record& item) {
    const DocumentNumber document(item[skuchb::cislouc]);
    if (books.unitOf(document).module().isEmpty())
        return {};
    const bool debit = item[skuchb::ucstr];
    const bool reversed = isReversed(books, document, item);
    // SALDO has two uses: at the full width of a document number it names the open item being
    // paid, and otherwise it is read as the codes for addReverseCharge.
    const bool paysOpenItem = item[skuchb::saldo].text().size() == DocumentNumber::width;

    Posting net{{.document = document,
                 .cause = 'B',
                 .account = item[skuchb::ucettrz],
                 .debit = debit,
                 .openItem = paysOpenItem ? item[skuchb::saldo] : DocumentNumber(),
                 .centre = item[skuchb::stredisko],
                 .project = item[skuchb::projekt]}};
    // A reversed item keeps its side with a negative net, while its VAT goes to the other side
    // with its sign unchanged. A debit item of 100 net and 21 VAT gives -100 debit and 21 credit.
    net.amounts.add(netOf(item), reversed ? -1 : 1);

    Postings postings;
    if (isProduction(books.unitOf(document).moduleRow()))
        addProductionPair(postings, books, net, item[skuchb::datusk]);
    else
        postings.push_back(net);
    addVat(postings, books, document, item, debit != reversed);
    if (!paysOpenItem)
        addReverseCharge(postings, books, document, item);
    return withAccounts(postings);
}

Postings postingsOfTravelItem(Books& books, const Record& item) {
    const DocumentNumber document(item[uccppl::cislouc]);
    const std::optional<Cursor> order = books.header(document);
    if (!order)
        return {};
    const Record converted = inCurrencyOfOrder(books, order->record(), item);
    const bool debit = !(*order)[sypohb::ucstr];

    Postings postings{{{.document = document,
                        .cause = 'B',
                        .account = item[uccppl::protiucet],
                        .debit = debit,
                        .centre = item[uccppl::stredisko],
                        .project = item[uccppl::projekt]},
                       netOf(converted)}};
    addVat(postings, books, document, converted, debit);
    return withAccounts(postings);
}

Postings postingsOfFifoRow(Books& books, const Record& row, const QString& documentAccount) {
    const DocumentNumber source(row[skrohb::cislopz]);
    const bool inProduction = isProduction(books.unitOf(source).moduleRow());
    const bool isReceipt = row[skrohb::skstr];

    Postings postings;
    const auto post = [&](Field<QString> owner, const QString& account, bool debit,
                          const DocumentNumber& openItem, Decimal value) {
        postings.push_back({{.document = DocumentNumber(row[owner]),
                             .cause = inProduction ? 'K' : 'C',
                             .account = account,
                             .debit = debit,
                             .openItem = openItem,
                             .date = inProduction ? row[skrohb::datum] : Date()},
                            {value, value}});
    };
    // For a receipt with SKCENA 80 and UCCENA 90, the delivery debits UCETSKL and credits
    // PROTIUCET with 80; the invoice debits PROTIUCET and credits the item's account with 90. Both
    // PROTIUCET lines carry the source as open item, so a difference of 10 remains there.
    if (isDelivered(row)) {
        post(skrohb::cislozb, row[skrohb::ucetskl], isReceipt, {}, row[skrohb::skcena]);
        post(skrohb::cislozb, row[skrohb::protiucet], !isReceipt, source, row[skrohb::skcena]);
    }
    if (isInvoiced(row)) {
        post(skrohb::cislouc, row[skrohb::protiucet], isReceipt, source, row[skrohb::uccena]);
        post(skrohb::cislouc, documentAccount, !isReceipt, {}, row[skrohb::uccena]);
    }
    return withAccounts(postings);
}

} // namespace tavelorn
