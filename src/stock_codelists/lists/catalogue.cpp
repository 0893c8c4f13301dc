#include "stock_codelists/lists/catalogue.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skglci.h"
#include "platform/formula/variables.h"
#include "stock_codelists/lists/code_or_text_search.h"
#include "ui/menus/menus.h"

namespace tavelorn {
namespace {

constexpr int codeWidth = 15;
/// Where a price row that a catalogue makes begins, so that it holds at any date of the firm's books.
const Date firstPriceDay(2005, 1, 1);

bool isLive(const Record& row) {
    return !row[skcsci::zruseno];
}

void addItem(Cursor& items, const Record& row) {
    Record item = items.newRecord();
    item.set(skcisl::kod, row[skglci::kod]);
    item.set(skcisl::popis, row[skglci::popis]);
    item.set(skcisl::upopis, upper(row[skglci::popis]));
    item.set(skcisl::mjedn, "ks");
    item.set(skcisl::kodz, "ZBOZI");
    item.set(skcisl::acena, row[skglci::acena]);
    item.set(skcisl::dphnak, row[skglci::dphkod]);
    item.set(skcisl::dphprod, row[skglci::dphkod]);
    MainIns(items, item);
}

/// The price goes to the item's live row of the home currency and the base unit that holds now, or the
/// newest such row, so that a foreign or cancelled row never takes it in the base row's place.
void setPrice(Cursor& prices, const QString& code, Decimal price) {
    std::optional<RecordNumber> chosen, newest;
    for (const Record& row : prices.startingWith(code, QString(), QString())) {
        if (!isLive(row))
            continue;
        newest = prices.recordNumber();
        if (row[skcsci::platiod] <= session().gdatum)
            chosen = prices.recordNumber();
    }
    if (!chosen)
        chosen = newest;
    if (chosen) {
        prices.goTo(*chosen);
        MainEdit(prices, Record(prices.record()).set(skcsci::cena1, price));
        return;
    }
    Record row = prices.newRecord();
    row.set(skcsci::kod, code);
    row.set(skcsci::platiod, firstPriceDay);
    row.set(skcsci::cena1, price);
    MainIns(prices, row);
}

/// The catalogue has its own caption, whoever opens it.
ListCall withCaption(ListCall call) {
    if (call.caption.isEmpty())
        call.caption = "Projekty";
    return call;
}

} // namespace

void takeFromCatalogue(const Unit& stock, const Record& row) {
    Cursor items = stock.open(skcisl::table, "KOD");
    Cursor prices = stock.open(skcsci::table, "KOD");
    GuardedTransaction transaction(stock.firm());
    if (!items.seek(row[skglci::kod]))
        addItem(items, row);
    setPrice(prices, row[skglci::kod], row[skglci::cena1]);
    transaction.commit();
}

GlobalCatalogue::GlobalCatalogue(const ListCall& given) : sycisl(withCaption(given)) {}

Layout GlobalCatalogue::layout() {
    Layout base = sycisl::layout();
    // A pick makes an item, so it is offered whether or not anyone waits for a value.
    base["vyber"].setVisible(true);
    base["aktual"].setVisible(false);
    return base;
}

Layout GlobalCatalogue::searchBar() {
    return codeOrTextRow({bykodu, kod, bypopisu, popis, libovolna}, codeWidth, [this] { nastavsql(); });
}

Layout GlobalCatalogue::actions() {
    return button("aktualgl", "\\<Aktualizovat", [this] { offerUpdates(); })
        .visible(!Ispris("BLOKAKT", {.module = "SK", .list = "GLCI"}) && hasPopup("SKGLCI"));
}

Formula GlobalCatalogue::condition() const {
    QStringList parts;
    if (bykodu && !kod.trimmed().isEmpty())
        parts << "KOD = reg_kod";
    if (bypopisu && !popis.trimmed().isEmpty())
        parts << (libovolna ? "reg_popis $ POPIS" : "POPIS = reg_popis");
    if (parts.isEmpty())
        return sycisl::condition();
    const Formula panel = Formula(parts.join(" .AND. "))
                              .with("reg_kod", kod.trimmed())
                              .with("reg_popis", upper(popis.trimmed()));
    return bothOf(panel, sycisl::condition());
}

void GlobalCatalogue::vyber() {
    if (rows.atEnd() || !findRow())
        return close();
    takeFromCatalogue(Unit(unit().firm(), {.stock = session().gskakt, .items = session().gskakt}),
                      table().record());
    close();
}

void GlobalCatalogue::offerUpdates() {
    const Scope lent{{"gcislobj", publicName()}};
    if (showPopup("SKGLCI") && !isClosed())
        nastavsql();
}

skglcied::skglcied(const EditorCall& call)
    : baseedit(call, "Položka globálního číselníku", KeyCheck{skglci::kod}) {}

Layout skglcied::fields() {
    return Form{
        {"\\<Kód", field(skglci::kod).upper().enabled(!aktdokl)},
        {"P\\<opis", field(skglci::popis).width(50).stretch(1)},
        {"Nákupní \\<cena", field(skglci::acena)},
        {"Sazba \\<DPH", field(skglci::dphkod).upper()},
        {"Prodejní cena \\<1", field(skglci::cena1)},
    };
}

} // namespace tavelorn
