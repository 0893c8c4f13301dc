/*
 * Builds two windows over the item copy that ItemListWindow loads: one assigns a type to each row,
 * the other assigns a code and reprices the row from that code's card. Choosing a value in the
 * grid changes only the working copy and marks the row as changed; the stored items are touched
 * when the save button reaches writeBack(). The price window also narrows the copy to received
 * stock rows in init(), and vratplneni() uses what init() found to decide whether to show the
 * window at all.
 */
#include "workflow/actions/items/item_windows.h"

#include "core/messages.h"
#include "documents/filling/intervention_types.h"
#include "handles/skcisl.h"
#include "handles/skpore.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/sztypy.h"
#include "platform/forms/forms.h"
#include "pricing/card.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/prices/price_engine.h"

namespace tavelorn {

bool isReceivedStock(const Record& item) {
    return item[skpzhb::typ] == u"SK" && item[skpzhb::skstr];
}

nastavskp::nastavskp(const DocumentNumber& doklad) : ItemListWindow("Nastavení typů", doklad) {}

Items nastavskp::invoicingTypes() const {
    Items items;
    // When no intervention types can be had for the document's module, the list stays empty and
    // the window still opens.
    if (std::optional<Cursor> types = interventionTypes(unit().firm(), doklad_.module())) {
        for (const Record& type : types->all()) {
            if (!type[sztypy::fmodul].isEmpty() && !type[sztypy::fjednno].isEmpty())
                items.add(Item{type[sztypy::typ], type[sztypy::popis]});
        }
    }
    return items;
}

Layout nastavskp::layout() {
    Control& types = make<ComboBox>()
                         .named("typ")
                         .items([this] { return invoicingTypes(); })
                         .columns({12, 30})
                         .changed([this] {
                             // The write-back goes by the changed mark, so without it a newly
                             // chosen type would stay in the working copy.
                             items().update({{skpzhb::zmena, true}});
                         });
    return Column{
        headerFields(false),
        grid("seznam")
            .over(itemSource())
            .lines(10)
            .columns({
                column("Typ", skpzhb::typ).width(4),
                column("Lokce", skpzhb::lokace).width(5),
                column("Kód", skpzhb::kod).width(15),
                column("Popis", skpzhb::popis).width(30).stretched(),
                column("Množství", skpzhb::mnoz).width(10),
                column(
                    "Jedn.cena", [](const Record& item) { return item[skpzhb::djcena]; }, "999 999 999.99")
                    .width(12),
                column("Typ", skpzhb::skp).width(12).editable(types),
            }),
        Buttons{
            spacer(),
            button("uloz", "\\<Uložit", [this] { writeBack(); }).icon("document-save"),
            button("konec", "S\\<končit", [this] { close(false); }).asCancel(),
        },
    };
}

std::optional<bool> nastavprijceny::vratplneni(const DocumentNumber& doklad) {
    const std::shared_ptr<nastavprijceny> window = Window::create<nastavprijceny>(doklad);
    if (!window)
        return std::nullopt;
    // init() has already found no row to fill, so the window is closed without ever being shown
    // and the caller gets true, as after a save.
    if (window->naplneno_) {
        window->close(true);
        return true;
    }
    return !window->showModal().isEmpty();
}

nastavprijceny::nastavprijceny(const DocumentNumber& doklad)
    : ItemListWindow("Kontrola naplnění cen", doklad) {}

bool nastavprijceny::init() {
    if (!ItemListWindow::init())
        return false;
    // Only the received stock items are shown, and only the rows chosen here are written back.
    items().setTest(isReceivedStock);
    // top() goes to the first row that passes the test just set, so standing at the end after it
    // means that no received stock row exists. The order matters: without the test, rows of other
    // kinds would count too.
    items().top();
    naplneno_ = items().atEnd();
    return true;
}

Items nastavprijceny::modelCodes() {
    Items codes;
    // The codes belong to the grid's current row, so they are gathered anew for it. For a row with
    // code A1 whose related codes are A1 and B2, the list is SROT, A1, B2: the row's own code is
    // not repeated.
    const QString own = items()[skpzhb::kod];
    codes.add(Item{"SROT"});
    codes.add(Item{own});
    for (const Record& related : unit().open(skpore::table, "kod").startingWith(own)) {
        if (related[skpore::relkod] != own)
            codes.add(Item{related[skpore::relkod]});
    }
    return codes;
}

void nastavprijceny::priceFrom(const QString& code) {
    Cursor cards = unit().open(skcisl::table, "kod");
    cards.seek(code);
    Record item = items().record();
    // The card is that of the chosen code, while the item type and the quantity stay those of the
    // row: the row keeps its own kod and takes only the price of the other item.
    const Card card{item[skpzhb::typ], cards.record()};
    const Terms terms{
        .priceType = PriceType::of("8 "), .date = header()[sypohb::vystdat], .currency = {QString(), 1}};
    item.set(skpzhb::djcena, URCI_CENU(unit(), card, terms, {.quantity = item[skpzhb::mnoz]}).amount);
    // A failure here is reported but does not end the method: the chosen code and the unit price
    // are still stored in the row below.
    if (!PLNCENU(unit(), item, currencyOf(header()), {.gross = cards[skcisl::sdph]}))
        Chyba("POLOZKY", 17);
    item.set(skpzhb::akod, code).set(skpzhb::zmena, true);
    // All changes are gathered in a copy of the row and reach the working copy in this one update.
    items().update(item);
}

Layout nastavprijceny::layout() {
    Control& codes = make<ComboBox>()
                         .named("akod")
                         .items([this] { return modelCodes(); })
                         .columns({15})
                         .changed([this](Control& combo) { priceFrom(combo.value().text().trimmed()); });
    return Column{
        headerFields(true),
        label("!!! Zkontrolujte prosím naplnění kódu vz. položky !!!").named("upozorneni").bold(),
        grid("seznam")
            .over(itemSource())
            .lines(10)
            .columns({
                column("Typ", skpzhb::typ).width(4),
                column("Lokce", skpzhb::lokace).width(5),
                column("Kód", skpzhb::kod).width(15),
                column("Popis", skpzhb::popis).width(30).stretched(),
                column("Množství", skpzhb::mnoz).width(10),
                column("Kód vz. položky", skpzhb::akod).width(15).editable(codes),
            }),
        Buttons{
            spacer(),
            button("uloz", "\\<Uložit", [this] { save(); }).icon("document-save"),
            button("konec", "S\\<končit", [this] { close(false); }).asCancel(),
        },
    };
}

void nastavprijceny::save() {
    // The check walks a clone, so the grid stays on the user's row. The first row without a code
    // ends the save: nothing is written and the window stays open for the user to complete it.
    for (const Record& item : items().clone().all()) {
        if (item[skpzhb::akod].isEmpty())
            return void(Chyba("STAVY", 34));
    }
    writeBack();
}

} // namespace tavelorn
