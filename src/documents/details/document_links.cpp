/*
 * Describes and reads the pages that show what a document is linked to. linkPages only builds
 * descriptions: for each kind asked for, a table, a tag with the key to find the rows by, an
 * optional condition and the view. linkedRows then turns one such description into a cursor over a
 * working copy, so a page can be read again at any time from the same description. Requests,
 * invoices and deliveries depend on the kind of the document's items; postings, payments and
 * states are looked up the same way for every kind.
 */
#include "documents/details/document_links.h"

#include "core/writes/working_copy.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/systhb.h"
#include "handles/uckohb.h"

namespace tavelorn {
namespace {

bool notCancelled(const Record& row) {
    return !row[uckohb::zruseno];
}

/// The stock rows that tie the items to another document's items.
std::function<bool(const Record&)> tiedBy(Field<QString> other) {
    return [other](const Record& row) { return !row[other].left(12).trimmed().isEmpty(); };
}

// The initializers are positional and must follow the order of LinkPage's fields. Items that are
// requests themselves are listed from their own table; for deliveries and other items their own
// rows are listed, and CISLOPZ leads from each to the request.
LinkPage requests(const Unit& unit, const QString& typpol, const DocumentNumber& doklad) {
    const Record& module = unit.moduleRow();
    if (typpol == u"PZHB") {
        const QString layout = module[symods::ispres] ? "05" : module[symods::ismont] ? "06" : "";
        return {"Požadavky", skpzhb::table,          "CISLOPZ", {doklad}, {}, "CISLOPZ", {},
                {},          {"SK", "PZHB", layout}, "CISLOPZ"};
    }
    if (typpol == u"ZBHB") {
        return {"Požadavky", skzbhb::table, "CISLOZB", {doklad},           {},
                "CISLOPZ",   skpzhb::table, "CISLOPZ", {"SK", "PZHB", ""}, "CISLOPZ"};
    }
    return {"Požadavky", skuchb::table, "CISLOUC", {doklad},           {},
            "CISLOPZ",   skpzhb::table, "CISLOPZ", {"SK", "PZHB", ""}, "CISLOPZ"};
}

// Delivery items hold no direct list of invoices here: the stock rows of the delivery are read,
// and those with an invoice item in cislouc are kept. Request and invoice items find the invoice
// rows directly, by CISLOPZ or CISLOUC.
LinkPage invoices(const QString& typpol, const DocumentNumber& doklad) {
    if (typpol == u"ZBHB") {
        return {"Faktury", skrohb::table, "CISLOZB", {doklad},           tiedBy(skrohb::cislouc),
                "CISLOUC", skuchb::table, "CISLOUC", {"SK", "UCHB", ""}, "CISLOUC"};
    }
    const QString tag = typpol == u"PZHB" ? "CISLOPZ" : "CISLOUC";
    return {"Faktury", skuchb::table, tag, {doklad}, {}, "CISLOUC", {}, {}, {"SK", "UCHB", ""}, "CISLOUC"};
}

// The mirror image of invoices: an invoice goes through the stock rows that have a delivery item
// in cislozb, the others find the delivery rows by their own number.
LinkPage deliveries(const QString& typpol, const DocumentNumber& doklad) {
    if (typpol == u"UCHB") {
        return {"Dodávky", skrohb::table, "CISLOUC", {doklad},           tiedBy(skrohb::cislozb),
                "CISLOZB", skzbhb::table, "CISLOZB", {"SK", "ZBHB", ""}, "CISLOZB"};
    }
    const QString tag = typpol == u"PZHB" ? "CISLOPZ" : "CISLOZB";
    return {"Dodávky", skzbhb::table, tag, {doklad}, {}, "CISLOZB", {}, {}, {"SK", "ZBHB", ""}, "CISLOZB"};
}

} // namespace

std::vector<LinkPage> linkPages(const Unit& unit, const QString& typpol, const Record& header,
                                const LinkKinds& kinds) {
    const DocumentNumber doklad = header[sypohb::doklad];
    std::vector<LinkPage> pages;
    if (kinds.pozadavky)
        pages.push_back(requests(unit, typpol, doklad));
    if (kinds.faktury)
        pages.push_back(invoices(typpol, doklad));
    if (kinds.dodavky)
        pages.push_back(deliveries(typpol, doklad));
    if (kinds.kontace) {
        pages.push_back({"Kontace",
                         uckohb::table,
                         "DOKLAD",
                         {doklad},
                         notCancelled,
                         "DOKLAD",
                         {},
                         {},
                         {"UC", "KOHB", ""},
                         "DOKLAD"});
    }
    if (kinds.platby) {
        // The lines on the document's own account whose open item it is: those that pay or settle it.
        const QString account = header.has("ucetno") ? header.value("ucetno").text() : QString();
        pages.push_back({"Platby",
                         uckohb::table,
                         "SALDONO",
                         {account, doklad},
                         notCancelled,
                         "DOKLAD",
                         {},
                         {},
                         {"UC", "KOHB", "04"},
                         "DOKLAD"});
    }
    if (kinds.stavy) {
        pages.push_back({"Stavy",
                         systhb::table,
                         "DOKLAD",
                         {doklad},
                         {},
                         "DOKLAD",
                         {},
                         {},
                         {unit.module(), "STHB", ""},
                         "DOKLAD"});
    }
    return pages;
}

Cursor linkedRows(const Unit& unit, const LinkPage& page) {
    Cursor base = unit.open(page.table);
    // Both branches give a working copy, so the page keeps the rows found at this moment and later
    // changes in the table do not show until it is read again.
    Cursor rows = [&] {
        if (base.hasTag(page.tag))
            return MkDoc(base, page.tag, page.key);
        // A table without the tag is read whole by the field of that name; there are few such pages.
        Cursor copy = MkDoc(base);
        const QString field = base.has(page.tag) ? page.tag : QString("DOKLAD");
        // Each page's key ends with the document's number, so the last piece is the one to
        // compare. The comparison is by prefix because item references carry more characters after
        // the number.
        const QString key = page.key.back().value.text().trimmed();
        for (const Record& row : base.all()) {
            if (row.value(field).text().startsWith(key))
                copy.insert(row);
        }
        return copy;
    }();
    // The condition hides rows of the copy rather than leaving them out of it. It is set before
    // top, so that the cursor starts on a row that passes.
    if (page.condition)
        rows.setTest(page.condition);
    // A copy without the tag keeps the order in which it was filled.
    if (rows.hasTag(page.order))
        rows.orderBy(page.order);
    rows.top();
    return rows;
}

} // namespace tavelorn
