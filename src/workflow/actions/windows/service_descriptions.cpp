/*
 * Lets a technician describe the work done on a service document and enter two times and a
 * distance, then turns the non-zero amounts into priced work items. The stored description is
 * loaded by read, edited through the layout and written back by save. For the amounts, save opens
 * the document's items as a working copy, addWork inserts rows into it, and SaveDoc stores the
 * result, so the inserts must come before SaveDoc. The window closes with true after a save and
 * with false from the cancel button.
 */
#include "workflow/actions/windows/service_descriptions.h"

#include "core/context/session.h"
#include "core/messages.h"
#include "core/writes/working_copy.h"
#include "documents/details/descriptions.h"
#include "documents/saving/save_document.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/vkcisl.h"
#include "pricing/card.h"
#include "pricing/prices/price_engine.h"
#include "pricing/terms.h"

namespace tavelorn {
namespace {

/// The work items that the amounts become; a code the work-item list lacks leaves its amount out.
constexpr const char* serviceTime = "SERVISNÍČAS";
constexpr const char* travelTime = "CESTOVNÍČAS";
constexpr const char* travelDistance = "CESTOVNÍ_NÁKLAD";

/// A document in the books' currency is priced in no currency of its own.
Terms workTerms(const Unit& unit, const Record& header) {
    // The terms start as the header's own and are then adjusted: home currency becomes an empty
    // code at rate 1, and the discount is cleared, so the header's discount does not enter the
    // price of the work.
    Terms terms = termsOf(header);
    if (terms.currency.code.trimmed() == unit.homeCurrency().trimmed())
        terms.currency = {QString(), 1};
    terms.discount = {};
    return terms;
}

void addWork(const Unit& unit, const Record& header, Cursor& items, const QString& code,
             const Decimal& amount) {
    if (amount.isZero())
        return;
    Cursor workItems = unit.open(vkcisl::table, "kod");
    if (!workItems.seek(code))
        return;
    const Record work = workItems.record();
    // The amount is passed along as the quantity to price for, and the result is used as a price
    // per unit. With a price of 400 and an amount of 2.5, djcena is 400 while dcena and cena are
    // 1000.
    const Decimal price =
        URCI_CENU(unit, Card{"VK", work}, workTerms(unit, header), {.quantity = amount}).amount;
    items.insert(items.newRecord().set({{skpzhb::cislopz, DocumentNumber(header[sypohb::doklad]).text()},
                                        {skpzhb::typ, "VK"},
                                        {skpzhb::kod, code},
                                        {skpzhb::popis, work[vkcisl::popis]},
                                        {skpzhb::mjedn, work[vkcisl::mjedn]},
                                        {skpzhb::lokace, "01"},
                                        {skpzhb::datum, session().gdatum},
                                        {skpzhb::datusk, session().gdatum},
                                        {skpzhb::mnoz, amount},
                                        {skpzhb::djcena, price},
                                        {skpzhb::dcena, price * amount},
                                        {skpzhb::cena, price * amount},
                                        {skpzhb::mnobje, amount},
                                        {skpzhb::prno, header[sypohb::prno]},
                                        {skpzhb::prkod, header[sypohb::prkod]},
                                        {skpzhb::stredisko, header[sypohb::stredisko]},
                                        {skpzhb::projekt, header[sypohb::projekt]},
                                        {skpzhb::skstr, false},
                                        {skpzhb::ucstr, false},
                                        {skpzhb::zmena, true}}));
}

} // namespace

std::optional<bool> doplnpopisyn::vratpopis(const DocumentNumber& doklad, const QString& type,
                                            bool readOnly) {
    return answer(Window::create<doplnpopisyn>(doklad, type, readOnly));
}

// Fills in the description alone. The three amounts are not loaded from existing items, and save
// inserts new rows for them, so amounts entered on a second visit add to the earlier items and do
// not replace them.
void doplnpopisyn::read(const Unit& unit) {
    popis_ = longDescription(unit, doklad_, typ_);
}

Layout doplnpopisyn::layout() {
    const auto amount = [this](const QString& name, Decimal& value) -> Layout {
        return field(name, value).mask("99999999.999").enabled(!readOnly_);
    };
    return Column{
        field("popis", popis_).lines(10).takesTabs().width(60).stretch(1).enabled(!readOnly_),
        Form{
            {"Servisní čas", Row{amount("servis", servis_), Layout("hodin")}},
            {"Cestovní čas", Row{amount("cesta", cesta_), Layout("hodin")}},
            {"Cestovní náklady", Row{amount("km", km_), Layout("km")}},
        },
        Buttons{
            spacer(),
            button("uloz", "\\<Uložit", [this] { save(); }).icon("document-save").visible(!readOnly_),
            button("konec", "S\\<končit", [this] { close(false); }).asCancel(),
        },
    };
}

void doplnpopisyn::save() {
    // Tested before the first write, so a refused save changes nothing and the window stays open
    // with what was typed.
    if (popis_.trimmed().isEmpty())
        return void(Chyba("STAVY", 30));
    const Unit unit = this->unit();
    writeLongDescription(unit, doklad_, typ_, popis_);
    Cursor headers = unit.open(sypohb::table, "DOKLAD");
    if (!headers.seek(doklad_))
        throw Error("Doklad " + doklad_.text() + " už není v evidenci.");
    // The header is read again at save time, so the new items take the partner, cost centre,
    // project and pricing terms that the document has now.
    const Record header = headers.record();
    Cursor items = MkDoc(unit.open(skpzhb::table), "cislopz", {doklad_});
    addWork(unit, header, items, serviceTime, servis_);
    addWork(unit, header, items, travelTime, cesta_);
    addWork(unit, header, items, travelDistance, km_);
    SaveDoc(unit, doklad_, {items});
    close(true);
}

} // namespace tavelorn
