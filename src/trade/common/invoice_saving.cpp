/*
 * Adds the work that follows the storing of an invoice's items: unlocking its sources, carrying
 * over a payment, renewing the sources' open items and dating the postings. addInvoiceSteps()
 * hangs these steps one behind another in the saving sequence, starting after "polozky". The
 * volume discount check stands apart from that chain and changes the document's totals only.
 */
#include "trade/common/invoice_saving.h"

#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/writes/row_writes.h"
#include "documents/framework/item_operations.h"
#include "documents/posting/document_postings.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/formula/registry.h"
#include "platform/tables/transaction.h"
#include "pricing/lines/volume_discount.h"

#include <algorithm>
#include <set>

namespace tavelorn {
namespace {

/// A paying document's payment goes on to a new invoice, and under PLNYPREVOD at every save.
void transferPayment(EditedDocument& document, SaveOutcome& outcome) {
    const Record& header = document.header();
    const DocumentNumber paying = header[sypohb::odoklad];
    // Nothing is to be carried over without a paying document, or when the header names the
    // document itself.
    if (paying.isEmpty() || paying == document.number())
        return;
    // A window named "_FAKTURA", in any letter case, counts as new even when the outcome does not
    // say so.
    const bool fresh = outcome.isNew || document.windowName.compare("_FAKTURA", Qt::CaseInsensitive) == 0;
    if (!fresh && !Ispris("PLNYPREVOD", placeOf(document.unit())))
        return;
    const Record& unit = document.unit().row();
    registry().call("PrevodUhrad",
                    {unit[syjedn::uvmodul], unit[syjedn::uvno], paying.text(), document.number().text()});
}

/// The items taken over from other documents keep their sources' open items up to date, each once.
void postSourceOpenItems(EditedDocument& document, SaveOutcome&) {
    std::set<QString> sources;
    Cursor all = document.items().clone();
    // The test is lifted on the clone only, so rows that the document's own view leaves out are
    // read too.
    all.setTest({});
    for (const Record& row : all.all()) {
        // The first 12 characters hold the document number and the rest of the field is ignored.
        // Padding keeps both sides the same width, so an item of the invoice itself compares as
        // equal and is skipped. Three items from one source leave a single entry in the set.
        const QString source = row.padded(skuchb::cislopz).left(12),
                      own = row.padded(skuchb::cislouc).left(12);
        if (source != own && !source.trimmed().isEmpty() && !source.contains("ZZZZZZZZ"))
            sources.insert(source);
    }
    for (const QString& source : sources)
        KontujISaldo(document.unit().firm(), DocumentNumber(source));
}

} // namespace

void dateItemPostings(EditedDocument& document, const QStringList& causes, Field<Date> date) {
    // The order "doklad" lets startingWith() below pick out the rows of this document.
    Cursor ledger = document.unit().open(uckohb::table, "doklad");
    const auto dated = [&](const Record& line) {
        const QString cause = line.padded(uckohb::pricina);
        // A cause is matched by its beginning: "AB" also covers a line with "AB1". With an empty
        // list no line is dated.
        return std::ranges::any_of(causes, [&](const QString& one) { return cause.startsWith(one); });
    };
    // The document's rows are read in one go and dated together: all of them or none.
    Transaction transaction(ledger.database());
    for (const Record& line : ledger.startingWith(document.number())) {
        if (!dated(line))
            continue;
        Record row = line;
        MainEdit(ledger, row.set(uckohb::odkazd, document.header()[date]));
    }
    transaction.commit();
}

CheckResult checkVolumeDiscount(EditedDocument& document) {
    // Only a reported change calls for new sums, and the rounding has to follow them. The result
    // is 0 either way.
    if (KONTRDOKLSLEV(document.unit(), document.header(), document.items())) {
        document.sumTotals();
        kontrnezaokrcenu(document);
    }
    return 0;
}

void addInvoiceSteps(DocumentSaving& saving, QStringList postingCauses, Field<Date> referenceDate) {
    // Each step names the one added before it, which gives the order polozky, zdroje, prevod,
    // saldazdroju, datumkontace. Renaming a step means changing the next call as well.
    saving.addStepAfter("polozky", {"zdroje", [](EditedDocument& document, SaveOutcome&) {
                                        UnLockSD(document.unit(), "UCHB", document.number());
                                    }});
    saving.addStepAfter("zdroje", {"prevod", &transferPayment});
    saving.addStepAfter("prevod", {"saldazdroju", &postSourceOpenItems});
    // The causes are moved into the step and the date field is copied, because the step runs after
    // this function has returned.
    saving.addStepAfter("saldazdroju", {"datumkontace", [causes = std::move(postingCauses), referenceDate](
                                                            EditedDocument& document, SaveOutcome&) {
                                            dateItemPostings(document, causes, referenceDate);
                                        }});
}

} // namespace tavelorn
