/*
 * Computes or copies the numbers that a document gets, from the active document or from a variable
 * that the caller lends. PROJZIDOPK and VSZCDOKL return their number as text, while VCZPROJ and
 * VCZPOLOZKY write vcislo into the active document's header themselves and return whether they
 * did. VCZPOLOZKY first has productItem find the item, which may ask the user.
 */
#include "workflow/tasks/numbers/unit_numbers.h"

#include "documents/framework/edited_document.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/sypohb.h"
#include "platform/formula/variables.h"
#include "ui/dialogs/value_pick.h"

namespace tavelorn {
namespace {

EditedDocument* activeDocument() {
    return documentOf(session().gaktobj);
}

/// The item of the product: the first that is not the product row and whose code is the header's KODSEST;
/// else one that the user picks among the stock items that are neither the product nor receipts.
QString productItem(EditedDocument& document) {
    // A clone, so that the search and the filter below leave the document's own cursor where it
    // stands.
    Cursor items = document.items().clone();
    const QString product = document.header()[sypohb::kodsest];
    if (items.locate([&](const Record& item) { return !item[skpzhb::hlav] && item[skpzhb::kod] == product; }))
        return items[skpzhb::cislopz];
    items.setTest([](const Record& item) {
        return !item[skpzhb::hlav] && item[skpzhb::typ] == u"SK" && !item[skpzhb::skstr];
    });
    // With nothing to offer, "Vyber" answers no item rather than asking for one that cannot be chosen.
    const Value chosen = vyberzcisl::vrathodnotu(
        std::move(items),
        {.fields = {"TYP", "LOKACE", "KOD", "POPIS", "MNOZ"},
         .columns = {{"Typ", 4}, {"Lokace", 7}, {"Kód", 15}, {"Popis", 30}, {"Množství", 10}},
         .navrat = Formula("CISLOPZ"),
         .title = "Výběr položky",
         .accept = "\\<Vyber",
         .noneIsAnAnswer = true});
    return chosen.isEmpty() ? QString() : chosen.text().trimmed();
}

} // namespace

QString PROJZIDOPK() {
    EditedDocument* document = activeDocument();
    if (!document)
        return {};
    const Record& header = document->header();
    const QString doklad = header[sypohb::doklad].text();
    // The padding keeps two digits: 2009 gives 09, 2014 gives 14.
    const QString year = QString::number(header[sypohb::vystdat].year() % 100).rightJustified(2, u'0');
    // toInt drops leading zeros: a number ending in 0034, issued in 2014, gives 34/14 K.
    const QString code = QString::number(doklad.right(4).toInt()) + "/" + year + " K";
    if (variables::find("_projpopis")) {
        const QString name = QString(header[sypohb::nazev]).trimmed();
        const QString own = QString(header[sypohb::doklno]).trimmed();
        variables::assign("_projpopis", own.isEmpty() ? name : name + ", " + own);
    }
    return code;
}

QString VSZCDOKL() {
    const std::optional<Value> number = variables::find("cislodokl");
    // A value of another type counts as no number, just as a missing one or 0 does.
    if (!number || !number->is(ValueType::Number) || number->number() == 0)
        return {};
    return number->number().toString().remove(u' ');
}

Value VCZPROJ() {
    EditedDocument* document = activeDocument();
    if (!document)
        return QString();
    document->header().set(sypohb::vcislo, document->header()[sypohb::projekt]);
    return true;
}

bool VCZPOLOZKY() {
    EditedDocument* document = activeDocument();
    // Checked first, so that the user is not asked for an item when the document has no copies.
    if (!document || !document->hasCopies())
        return false;
    const QString item = productItem(*document);
    Cursor* serials = document->serialNumbers();
    if (item.isEmpty() || !serials)
        return false;
    Cursor numbers = serials->clone();
    // Takes the first row of the item that is not marked zruseno; without one the header stays
    // untouched.
    if (!numbers.locate(
            [&](const Record& row) { return row[skschb::cislopz] == item && !row[skschb::zruseno]; }))
        return false;
    document->header().set(sypohb::vcislo, numbers[skschb::scislo]);
    return true;
}

} // namespace tavelorn
