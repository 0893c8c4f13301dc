/*
 * Finds documents that still have something to pay and turns them into payment orders in an
 * import. The routine opens a modal window on the import and passes it the list of modules;
 * filling the import with candidates and dropping those not chosen are separate steps. Every
 * candidate starts with its penaliz mark off, and that mark alone decides later whether the row is
 * kept.
 */
#include "bank/orders/due_documents.h"

#include "bank/orders/due_documents_window.h"
#include "core/context/session.h"
#include "documents/fields/header/header_context.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/values/error.h"

namespace tavelorn {
namespace {

bool isInvoice(const Record& header) {
    return header[sypohb::doklad].text().startsWith(u'F');
}

/// The same debt in the home currency.
Decimal openHomeAmount(const Record& header) {
    // For an invoice of 1000 with 400 paid and nothing in pouzit, this gives 1000 + 0 - 400 = 600.
    return isInvoice(header) ? header[sypohb::castka] + header[sypohb::pouzit] - header[sypohb::uhraz]
                             : openAmount(header);
}

// A code matches by the start of the document number, so "FP" takes the numbers beginning with FP
// and a shorter code would take more.
bool belongs(const Record& header, const QStringList& modules) {
    const QString number = header[sypohb::doklad].text();
    return std::any_of(modules.begin(), modules.end(),
                       [&](const QString& code) { return number.startsWith(code); });
}

/// The order that pays a document from the unit's account, as far as the document tells it; `currency` is
/// the unit's, the home currency where the unit names none.
Record candidate(const Record& unitRow, const QString& currency, Record row, const Record& header) {
    const QString user = session().gaktjmeno;
    const Decimal open = openAmount(header);
    const QString constant = header[sypohb::ksymbol];
    // The row's own account is the unit's, while the account of the paid document goes to ucel.
    // The rate is 1 because fillDueDocuments() lets through only documents in the unit's currency.
    // The document's constant symbol wins, and the unit's fills in when it is empty.
    row.set({{sypohb::odoklad, header[sypohb::doklad]},
             {sypohb::zadaval, user},
             {sypohb::zodpoved, user},
             {sypohb::ucetno, unitRow[syjedn::ucetno]},
             {sypohb::mena, currency},
             {sypohb::dphkod, unitRow[syjedn::dphkod]},
             {sypohb::kurzmn, Decimal(1)},
             {sypohb::ucel, header[sypohb::ucetno]},
             {sypohb::vystdat, session().gdatum},
             {sypohb::phdat, session().gdatum},
             {sypohb::spldat, header[sypohb::spldat]},
             {sypohb::devcastka, open},
             {sypohb::castka, openHomeAmount(header)},
             {sypohb::ksymbol, constant.isEmpty() ? unitRow[syjedn::ksymbol] : constant},
             {sypohb::penaliz, false}});
    for (const Field<QString> same :
         {sypohb::prno, sypohb::prkod, sypohb::kodp, sypohb::projekt, sypohb::doprava, sypohb::fob,
          sypohb::platba, sypohb::vsymbol, sypohb::ssymbol})
        row.set(same, header[same]);
    for (const Field<Decimal> account : {sypohb::cucet1, sypohb::cucet2, sypohb::cucet3})
        row.set(account, header[account]);
    row.set(sypohb::priorita, header[sypohb::priorita]);
    return row;
}

} // namespace

// Codes may be quoted or bare, and empty parts are dropped: the text "FP", OV, with a comma at its
// end gives FP and OV. The four default codes apply only when no code is left.
QStringList dueModules(const QString& inmoduly) {
    QStringList codes;
    for (QString code : inmoduly.split(u',')) {
        code = code.trimmed();
        // The length test keeps a single quote mark from counting as both the opening and the
        // closing one.
        if (code.size() >= 2 && code.startsWith(u'"') && code.endsWith(u'"'))
            code = code.mid(1, code.size() - 2).trimmed();
        if (!code.isEmpty())
            codes << code;
    }
    return codes.isEmpty() ? QStringList{"FP", "OV", "RE", "ZV"} : codes;
}

// Invoices and other documents keep their total in different fields, so the first letter of the
// number decides the formula. Zero or less means that nothing is left to pay, and
// fillDueDocuments() passes such a document over.
Decimal openAmount(const Record& header) {
    return isInvoice(header)
               ? header[sypohb::devcastka] + header[sypohb::devpouzit] - header[sypohb::devuhraz]
               : header[sypohb::fdevcastka] - header[sypohb::devuhraz];
}

void fillDueDocuments(DocumentImport& import, const QStringList& modules) {
    const Record unitRow = freshUnitRow(import.unit());
    const QString currency = import.currency();
    Cursor headers = openHeaders(import.unit()).openAgain();
    // A document has to meet all the conditions: a wanted module, an amount still open, a priority
    // above zero and the unit's currency. A priority of 0 thus keeps a document out of the orders.
    for (const Record& header : headers.all())
        if (belongs(header, modules) && openAmount(header) > 0 && header[sypohb::priorita] > 0 &&
            header[sypohb::mena] == currency)
            import.append(candidate(unitRow, currency, import.rows().newRecord(), header));
}

// Rows without the penaliz mark are removed, so an import in which nothing was marked ends up
// empty. An empty date leaves the kept rows with the dates they have.
void keepChosenOrders(Cursor& rows, Date date) {
    for (bool more = rows.top(); more; more = rows.next()) {
        if (!rows[sypohb::penaliz])
            rows.remove();
        else if (!date.isEmpty())
            rows.update({{sypohb::vystdat, date}, {sypohb::phdat, date}});
    }
}

bool makesDueOrders(const Unit& orders) {
    // Spaces around the name and its letter case do not matter, so " generuj_bp " counts too.
    return upper(QString(freshUnitRow(orders)[syjedn::import]).trimmed()) == u"GENERUJ_BP";
}

int GENERUJ_BP(const QString& /*injedn*/, const Value& import, const QString& inmoduly) {
    // The choice works directly on the import's rows, so any other object is refused with an error
    // before a window opens.
    auto* frame = dynamic_cast<DocumentImport*>(import.object());
    if (!frame)
        throw Error("GENERUJ_BP vybírá doklady k úhradě jen do importu z knihy bankovních příkazů.");
    // The progress of the import would stand over the choice.
    frame->endProgress();
    if (const std::shared_ptr<bpprikazy> window =
            Window::create<bpprikazy>("_BPVyber", ViewCode{"BP", "POHB", "02"}, *frame, inmoduly))
        window->showModal();
    // The result is 0 whatever the user chose, and also when no window could be made; the choice
    // itself is in the rows of the import.
    return 0;
}

} // namespace tavelorn
