/*
 * Rounds VAT over a document's items and compares the result with the journal lines booked for
 * that document. An item carries its amounts twice, in the home currency (`cena`, `cenadph`) and
 * in the document's (`dcena`, `dcenadph`); the first of each pair includes the VAT, so the base is
 * their difference. KONTRDPH() lets the total be rounded, then has KONTRDOKLDPH() correct the
 * items, and sums them per VAT code after that, so the journal is compared with the corrected
 * amounts.
 */
#include "documents/checks/document_vat.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/checks/home_amounts.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/ucdphk.h"
#include "handles/uckohb.h"
#include "pricing/amounts/rounding.h"
#include "pricing/amounts/vat.h"
#include "pricing/lines/line_defaults.h"

#include <map>

namespace tavelorn {
namespace {

/// A VAT code whose VAT is rounded over the whole document, and what its items add up to.
struct RoundedCode {
    QString code;
    VatRounding rounding;
    TaxedAmount home, document; ///< the base as `net`
    int sharing = 0;            ///< items that take a share of the difference
};

// The first flagged row of a code decides its rounding, and later rows of that code are passed
// over. A table without the `doklzaokrdph` column gives an empty list, which ends
// roundOverDocument() before it reads an item.
std::vector<RoundedCode> roundedCodes(const Unit& unit) {
    std::vector<RoundedCode> codes;
    Cursor rows = unit.open(ucdphk::table, "dphkod");
    if (!rows.has(ucdphk::doklzaokrdph))
        return codes;
    for (const Record& row : rows.all()) {
        const QString code = row[ucdphk::dphkod];
        const bool listed = std::ranges::any_of(codes, [&](const RoundedCode& c) { return c.code == code; });
        if (row[ucdphk::doklzaokrdph] && !listed)
            codes.push_back({code, {row[ucdphk::doklplm], row[ucdphk::doklzpzao]}, {}, {}});
    }
    return codes;
}

/// Items of the credit side of the ledger take part; cancelled ones and the others do not.
bool takesPart(const Record& item) {
    return !item[skuchb::zruseno] && !item[skuchb::ucstr];
}

/// Only a unit that rounds its total has a rounding line; elsewhere a line of that name is an ordinary line.
bool isRoundingItem(const Unit& unit, const Record& item) {
    return unit.row()[syjedn::zaokrdokl] && isRoundingLine(unit, item);
}

// Null for a code that is not rounded over the document. The pointer leads into `codes`, so it
// holds only while nothing is added to the vector.
RoundedCode* codeOf(std::vector<RoundedCode>& codes, const Record& item) {
    const QString code = item[skuchb::dphkod];
    const auto found = std::ranges::find_if(codes, [&](const RoundedCode& c) { return c.code == code; });
    return found == codes.end() ? nullptr : &*found;
}

// Dividing what is left, not the original difference, keeps the rounding from losing anything:
// 0.05 over three items gives 0.02 first, the other 0.03 is left for the next two, and the last
// takes whatever remains.
Decimal shareOf(Decimal rest, int left) {
    return left == 1 ? rest : ZAOKR(rest / left, 2);
}

// `left` starts from the count made in roundOverDocument(), so the test for skipping an item must
// match the one used there; otherwise the last share, which clears the rest, falls to the wrong
// item or to none.
void spread(EditedDocument& document, Cursor rows, const RoundedCode& code, Decimal homeVat, Decimal vat) {
    const Unit& unit = document.unit();
    const bool homeCurrency = homeVat == vat;
    Decimal homeRest = homeVat - code.home.vat, rest = vat - code.document.vat;
    int left = code.sharing;
    for (bool more = rows.top(); more && left > 0; more = rows.next()) {
        Record item = rows.record();
        if (!takesPart(item) || item[skuchb::dphkod] != code.code || isRoundingItem(unit, item))
            continue;
        const Decimal homeShare = shareOf(homeRest, left);
        const Decimal share = homeCurrency ? homeShare : shareOf(rest, left);
        // The share goes into the amount with VAT and into the VAT alike, so the base stays as it
        // was: 121.00 with VAT 21.00 and a share of 0.01 become 121.01 and 21.01, still 100.00
        // net.
        item.add(skuchb::cena, homeShare).add(skuchb::cenadph, homeShare);
        item.add(skuchb::dcena, share).add(skuchb::dcenadph, share).set(skuchb::zmena, true);
        rows.update(item);
        homeRest -= homeShare;
        rest -= share;
        --left;
        if (document.keepsTotals)
            document.totals.dokldph += share;
    }
}

void roundOverDocument(EditedDocument& document) {
    const Unit& unit = document.unit();
    std::vector<RoundedCode> codes = roundedCodes(unit);
    if (codes.empty())
        return;
    Cursor rows = document.items().clone();
    rows.setTest(nullptr);
    for (const Record& item : rows.all()) {
        RoundedCode* code = takesPart(item) ? codeOf(codes, item) : nullptr;
        if (!code)
            continue;
        code->home.vat += item[skuchb::cenadph];
        code->home.net += item[skuchb::cena] - item[skuchb::cenadph];
        code->document.vat += item[skuchb::dcenadph];
        code->document.net += item[skuchb::dcena] - item[skuchb::dcenadph];
        // A rounding line counts in the sums above but takes no share, so the amount that rounds
        // the total is not altered.
        if (!isRoundingItem(unit, item))
            ++code->sharing;
    }
    // VAT is computed once from the summed base. At 21 % rounded to two decimals, three items of
    // 10.02 net carry 2.10 each, 6.30 together, while 30.06 gives 6.31; the missing 0.01 is what
    // spread() hands out.
    for (const RoundedCode& code : codes) {
        const Decimal homeVat = ZNDPH(unit, code.home.net, code.code, code.rounding).amount;
        const Decimal vat = ZNDPH(unit, code.document.net, code.code, code.rounding).amount;
        if (homeVat != code.home.vat || vat != code.document.vat)
            spread(document, rows.clone(), code, homeVat, vat);
    }
}

} // namespace

void KONTRDOKLDPH(EditedDocument& document) {
    if (!document.hasCopies())
        return;
    // This has to come first: settleHomeAmounts() derives the home amounts from `dcena` and
    // `dcenadph`, and acts only if some item is marked `zmena`, which spread() sets.
    roundOverDocument(document);
    settleHomeAmounts(document);
}

namespace {

/// A posted VAT code with its account, and what the items give it.
struct Posted {
    QString code;
    QString account;
    Decimal base, vat;
};

// Rows without an account are left out. A code with several accounts gets an entry for each, but
// firstOf() collects the items' amounts in the first of them.
std::vector<Posted> postedCodes(const Unit& unit) {
    std::vector<Posted> posted;
    Cursor rows = unit.open(ucdphk::table, "dphkod");
    for (const Record& row : rows.all()) {
        if (!row[ucdphk::ucetno].isEmpty())
            posted.push_back({row[ucdphk::dphkod], row[ucdphk::ucetno], {}, {}});
    }
    return posted;
}

Posted* firstOf(std::vector<Posted>& posted, const QString& code) {
    const auto found = std::ranges::find_if(posted, [&](const Posted& p) { return p.code == code; });
    return found == posted.end() ? nullptr : &*found;
}

/// With ZMENA0DPH a document without VAT may change its base once the user agrees.
bool mayChangeWithoutVat(const Unit& unit, Decimal vat) {
    // The order matters: the user is asked only when the VAT is zero and the right is held.
    return vat == 0 && Ispris("ZMENA0DPH", placeOf(unit)) && Chyba("ULOZENI", 35);
}

} // namespace

int KONTRDPH(EditedDocument& document, const TotalRounding& roundTotal) {
    if (document.typpol() != "UCHB")
        return 0;
    if (roundTotal)
        roundTotal(document);
    KONTRDOKLDPH(document);
    // A new document has had its VAT rounded by now; only the comparison with the journal is left
    // out for it.
    if (document.isNew() || !document.hasCopies())
        return 0;

    const Unit& unit = document.unit();
    std::vector<Posted> posted = postedCodes(unit);
    TaxedAmount items;
    Cursor rows = document.items().clone();
    rows.setTest(nullptr);
    for (const Record& item : rows.all()) {
        if (item[skuchb::zruseno])
            continue;
        if (Posted* entry = firstOf(posted, item[skuchb::dphkod])) {
            const Decimal vat = item[skuchb::cenadph], base = item[skuchb::cena] - vat;
            entry->base += base;
            entry->vat += vat;
            items.net += base;
            items.vat += vat;
        } else if (const QString paid = item[skuchb::saldo].text(); !paid.isEmpty()) {
            // An item whose own code is not posted may name one in the first three characters of
            // `saldo`, so "21 0005" leads to code "21". Its whole `cena` then counts as base, with
            // no VAT.
            if (Posted* drawn = firstOf(posted, paid.left(3).trimmed()))
                drawn->base += item[skuchb::cena];
        }
    }

    TaxedAmount booked;
    int settled = 0;
    Cursor journal = unit.open(uckohb::table, "doklad");
    for (const Record& line : journal.startingWith(document.number())) {
        const auto entry = std::ranges::find_if(posted, [&](const Posted& p) {
            return p.code == line[uckohb::odkazc] && p.account == line[uckohb::ucetno];
        });
        if (entry == posted.end() || line[uckohb::pricina] == u"Z")
            continue;
        const bool isSettled = !line[uckohb::saldo].isEmpty();
        settled += isSettled;
        const bool baseDiffers = entry->base != line[uckohb::odkazn];
        // Lines with `pricina` G are compared by base alone and stay out of `booked`. A settled
        // one whose base differs refuses the document without asking.
        if (line[uckohb::pricina] == u"G") {
            if (isSettled && baseDiffers)
                return 3;
            continue;
        }
        booked.net += line[uckohb::odkazn];
        booked.vat += line[uckohb::castka];
        // The question can come up here for each settled line that differs; a refusal ends the
        // check at once.
        if (isSettled && (baseDiffers || entry->vat != line[uckohb::castka]) &&
            !mayChangeWithoutVat(unit, entry->vat))
            return 3;
    }
    // The sums catch what the line by line comparison cannot, such as a code that has no journal
    // line yet. With a settled line of 1000 and VAT 210 unchanged, a new item of 100 and VAT 21
    // under another code makes 1100 and 231 against 1000 and 210, and the result is 3.
    const bool differs = booked.net != items.net || booked.vat != items.vat;
    if (settled > 0 && differs && !(booked.vat == 0 && mayChangeWithoutVat(unit, items.vat)))
        return 3;
    return 0;
}

} // namespace tavelorn
