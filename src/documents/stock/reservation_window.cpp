/*
 * Changes the reservation levels of one saved document on a working copy, under the lock of its
 * header. Opening locks the header first and then reads the items. The buttons work on the copy
 * through detail windows or directly, so the tables keep their old levels until the save. Saving
 * runs the checks in a fixed order and then stores, either through the exchange server or by this
 * program itself. The document number runs through all of this: it finds the header for locking,
 * storing and unlocking, and the server's reply may replace it on the way.
 */
#include "documents/stock/reservation_window.h"

#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/exchange_client.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/write_back.h"
#include "documents/checks/credit.h"
#include "documents/checks/reservation_levels.h"
#include "documents/checks/serial_numbers.h"
#include "documents/details/serial_window.h"
#include "documents/framework/document_opening.h"
#include "documents/saving/item_kind.h"
#include "documents/stock/level_windows.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/forms/event_loop.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "ui/dialogs/save_errors.h"
#include "ui/grids/maingrid.h"
#include "ui/windows/captions.h"

namespace tavelorn {

// A missing document number may come as an empty value or as 0. Both become an empty
// DocumentNumber, which initmodul() turns away, so neither reaches the conversion.
skreze::skreze(const QString& name, const QString& module, const QString& unit, const Value& /*alias*/,
               const Value& doklad, const QString& zaklad)
    : basemodul(name, module, unit),
      aktdokl_(doklad.isEmpty() || doklad == Value(0) ? DocumentNumber() : doklad.as<DocumentNumber>()),
      zaklad_(zaklad.trimmed()) {
    // Without a unit there is no working copy and document_ stays null, which is why layout() and
    // the permit caption test it first.
    if (hasUnit()) {
        document_ = std::make_unique<EditedDocument>(this->unit(), ItemKind::Request);
        document_->keepsTotals = false;
        document_->newCopies();
        document_->keepHeaderIn(record());
    }
    method("selpol", [this] { selpol(); });
    method("selall", [this] { selall(); });
    method("selno", [this] { selno(); });
    method("konecclick", [this] { return konecclick(); });
    property({"helpcontextid", [this] { return Value(helpTopic_); }, nullptr});
}

Layout skreze::headerFields() {
    return Form{
        {"Partner", field(sypohb::nazev).readOnly(true).width(40)},
        {"", field(sypohb::ulice).readOnly(true).width(40)},
        {"", field(sypohb::mesto).readOnly(true).width(40)},
        {"Datum vystavení", field(sypohb::vystdat).readOnly(true)},
    };
}

Layout skreze::layout() {
    const auto items = [this]() -> Layout {
        if (!document_)
            return {};
        // The second relation needs location and code together, since stock is kept per location:
        // an item's row leads to its card by code alone, but to its stock only by both.
        maingrid& list = listGrid("polozky", {"XX", "PZHB", "02"})
                             .over(document_->items())
                             .related(unit().open(skcisl::table, "kod"), Formula("kod"))
                             .related(unit().open(skstlo::table, "kod"), Formula("lokace + kod"))
                             .hlklic("");
        list.lines(12).activated([this] { selpol(); });
        shapeItems(list);
        return Layout(list.stretch(1));
    };
    return Column{
        headerFields(),
        items(),
        Buttons{
            button("uloz", CB_ULOZ, [this] { uloz(); }).icon("document-save"),
            button("edit", "\\<Opravit", [this] { selpol(); }),
            button(
                "povol",
                [this] {
                    // The order of the tests matters: the quantity is read only once a copy exists
                    // and its cursor stands on a row. A permitted quantity other than zero turns
                    // the button into one that takes the permit back.
                    const bool permitted = document_ && !document_->items().atEnd() &&
                                           !document_->items()[skpzhb::mnpovo].isZero();
                    return QString(permitted ? "Od\\<povolit" : "\\<Povolit");
                },
                [this] { povol(); }),
            button("vse", "\\<Zvýšit vše", [this] { selall(); }),
            button("nic", "Snížit \\<vše", [this] { selno(); }),
            spacer(),
            closeButton("konec", CB_KONEC),
        },
    };
}

QString skreze::captionText() const {
    return "Změna úrovně rezervace dokladu " + aktdokl_.text();
}

bool skreze::initmodul() {
    // The help of the stock module, at the page of its reservations.
    Cursor modules = openTable(symods::table, "kod");
    // A help number from 0 to 99 selects the page, so 7 gives 7 * 10000 + 4000 = 74000. A missing
    // module row counts as -1 and, like 100 or more, leaves the topic at 0.
    const int help = modules.seek("SK") ? int(modules[symods::helpid]) : -1;
    helpTopic_ = help >= 0 && help < 100 ? help * 10000 + 4000 : 0;
    if (aktdokl_.isEmpty())
        return Chyba("SYMODS", 5), false;
    // Clearing aktdokl_ does not lose the lock when reading failed after locking: lockedNumber_
    // still names the header for destrmodul().
    if (!takeDocument()) {
        aktdokl_ = DocumentNumber();
        return false;
    }
    return true;
}

// Locks before it reads, so that the copy is made from a document already held by this window.
bool skreze::takeDocument() {
    Cursor& headers = this->headers();
    // Found within the transaction that locks it; only a refusal asks again whether it is there at all, since
    // one that another login holds has been told of.
    if (!ZamkniD(headers, {KeyPiece(aktdokl_)}))
        return headers.seek(aktdokl_) ? false : (Chyba("SYMODS", 1), false);
    // Noted before the reading, which may still fail; destrmodul() releases only what is noted
    // here.
    locked_ = true;
    lockedNumber_ = aktdokl_;
    EditedDocument& doc = *document_;
    if (!readForEditing(doc, aktdokl_, publicName()))
        return false;
    // The receipt twins of a transfer follow their issues when they are stored, and are never shown.
    if (unit().moduleRow()[symods::ispres]) {
        // Cancelled rows are hidden by the same test. The cursor may stand on a row that the test
        // now hides, hence the move to the top afterwards.
        doc.items().setTest([](const Record& row) { return !row[skpzhb::zruseno] && !row[skpzhb::skstr]; });
        doc.items().top();
    }
    return true;
}

bool skreze::hasCurrentItem() {
    if (document_->items().atEnd())
        return Chyba("SYMODS", 7), false;
    if (auto* list = find("polozky"))
        list->setFocus();
    return true;
}

void skreze::selpol() {
    if (!hasCurrentItem())
        return;
    // One name serves the level window, so a second request brings up the open one and keeps what
    // was entered there.
    if (const auto open = detail<zmenreze>("polobj")) {
        open->show();
        return;
    }
    if (const auto item = createDetail<zmenreze>("polobj", QString(document_->items()[skpzhb::cislopz])))
        item->show();
}

void skreze::povol() {
    if (!hasCurrentItem())
        return;
    EditedDocument& doc = *document_;
    const Record item = doc.items().record();
    // Credit is checked for issues only, and only where KREDITINFO is set for the unit. A refusal
    // returns before POVODOD, so the item keeps its level.
    if (!item[skpzhb::skstr] && Ispris("KREDITINFO", placeOf(unit()))) {
        const Record& header = doc.header();
        if (!KONTRDOKLKREDIT(unit().firm(), unit().sets().documents, aktdokl_, header[sypohb::prkod],
                             unit().partnerUnit(), {.reservation = true}))
            return;
    }
    POVODOD(doc);
}

void skreze::allItems(bool raise) {
    if (auto* list = find("polozky"))
        list->setFocus();
    // The window for all items takes the same name as the one for a single item, so whichever is
    // open has to close first.
    if (const auto open = detail<Window>("polobj"))
        open->close();
    if (const auto all = createDetail<zmenvsreze>("polobj", raise, RowTest(), aktdokl_))
        all->show();
}

void skreze::serialsWanting(int refusal) {
    if (const auto open = detail<Window>("scobj"))
        open->close();
    const QString key = document_->items().atEnd() ? QString() : document_->items()[skpzhb::cislopz];
    // Once the numbers are given, the serial window presses the save again, as a document's own does.
    if (const auto serials = createSerialWindow(*this, unit(), key, false, true))
        serials->show();
    else
        Chyba("ULOZENI", refusal);
}

void skreze::uloz() {
    const QString check = IsprisText("KONTROLAR", placeOf(unit())).trimmed();
    if (!check.isEmpty()) {
        // KONTROLAR holds the name of a registered function. An empty result, 0 or true lets the
        // save go on; another result is taken as a message number, so 12 shows message 12 of
        // ULOZENI and the window stays open.
        const Value refusal = registry().call(check, {publicName()});
        if (!refusal.isEmpty() && refusal != Value(0) && refusal != Value(true)) {
            Chyba("ULOZENI", refusal.as<int>());
            return;
        }
    }
    // The numbers marked for release must be what is released before those of the whole item are asked.
    int refused = KONTROLASERC(*document_);
    if (refused == 0)
        refused = KONTRSC(*document_, Ispris("REZESC", placeOf(unit())));
    if (refused != 0)
        return serialsWanting(refused);
    if (store()) {
        // Set before close(), because canClose() would otherwise ask the user about leaving.
        saved_ = true;
        close();
    }
}

// Returns true once the document is stored, and false after telling the user why it is not.
bool skreze::store() {
    if (isExchangeClient()) {
        // The server writes the tables; without its answer nothing is stored, which the user must know.
        const std::optional<QString> reply = exchangeServerReply("DOKLSAVE", publicName(), "DENIZPR");
        if (!reply)
            return Chyba("ULOZENI", 80), false;
        // A reply without a document number counts as a failure even though the server answered.
        if (VraceneIDDokladu(*reply).isEmpty())
            return Chyba("TCPSERV", 1), false;
        takeNumberFrom(*reply);
        return true;
    }
    Cursor& headers = this->headers();
    // The seek also places the cursor on the row that the update below writes.
    if (!headers.seek(aktdokl_))
        return Chyba("SYMODS", 1), false;
    {
        // The edit count is committed on its own before the items are saved, so it stands even if
        // some rows then fail.
        GuardedTransaction transaction(unit().firm());
        headers.update({{sypohb::pocopra, countedEdit(headers[sypohb::pocopra])}});
        transaction.commit();
    }
    // Lends the variable to whatever runs until store() returns, which covers saveItems() below.
    const Scope lent{{"doklad", Value(aktdokl_)}};
    // Declared outside the condition so that the variable, once lent, lasts through saveItems()
    // and not just to the end of the if.
    std::optional<Scope> serialRecords;
    if (Ispris("ZAPISSCUC", placeOf(unit())))
        serialRecords.emplace(std::vector<Variable>{{"ZAPIS_SC_CISLOUC", Value("ANO")}});
    // Rows that fail are listed to the user by the save itself; the others are stored, so the window closes.
    document_->saveItems();
    chybawin::showUnseen(aktdokl_);
    return true;
}

/// The server may have given the document another number; the window then stands for that one, and it is
/// that one whose lock closing gives up.
void skreze::takeNumberFrom(const QString& reply) {
    const DocumentNumber returned(VraceneIDDokladu(reply));
    Cursor headers = openHeaders(unit());
    // A number that cannot be found among the headers is ignored, and the window keeps the one it
    // has.
    if (returned.isEmpty() || !headers.seek(returned))
        return;
    aktdokl_ = returned;
    record().set(sypohb::doklad, returned).set(sypohb::cislodokl, headers[sypohb::cislodokl]);
}

bool skreze::konecclick() {
    return isClosing();
}

bool skreze::canClose() {
    return saved_ || askToLeave();
}

// An open detail window comes back to the front, the serial numbers before the levels; only
// without one does the window offer its own list as the shown data.
void skreze::activated(bool /*firstTime*/) {
    if (const auto serials = detail<Window>("scobj"))
        serials->show();
    else if (const auto item = detail<Window>("polobj"))
        item->show();
    else
        setShownData(ShownData::List);
}

void skreze::whenDeactivated() {
    setShownData(ShownData::None);
}

void skreze::destrmodul() {
    // The number that the server returned, and the one that was locked, should the server have named another.
    for (const DocumentNumber& number : {aktdokl_, lockedNumber_})
        if (locked_ && !number.isEmpty() && hasHeaders() && headers().seek(number))
            guarded([&] { OdemkniD(headers()); });
    // Cleared so that a second call finds nothing to release. The opener is refreshed after the
    // unlocking, not before it.
    locked_ = false;
    refreshOpener();
}

void skreze::refreshOpener() {
    if (zaklad_.isEmpty())
        return;
    // The opener is looked up by name, since it may have been closed in the meantime.
    if (const auto opener = Window::named(zaklad_)) {
        opener->refresh();
        if (auto* list = opener->find("doklady"))
            list->setFocus();
    }
}

} // namespace tavelorn
