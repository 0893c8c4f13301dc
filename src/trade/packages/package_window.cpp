/*
 * Shows and edits one shipping package: its header in record(), its items in items_ and a detail
 * window for a single item. While editace is set, items_ is a working copy, and inserting,
 * cancelling and correcting touch that copy and the header's totals; the tables change when
 * ulozit() hands both to savePackageSeries(). dokledit() turns viewing into editing by locking the
 * package and loading it again. aktdokl_ is empty until a new package is saved, and much depends
 * on that: caption, number of copies, printing and unlocking. On closing, the window unlocks its
 * package and puts the register named by zaklad on it.
 */
#include "trade/packages/package_window.h"

#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/messages.h"
#include "core/writes/row_writes.h"
#include "core/writes/working_copy.h"
#include "documents/fields/header/addresses.h"
#include "documents/filling/item_choice_window.h"
#include "handles/obadre.h"
#include "handles/obprtn.h"
#include "handles/skbali.h"
#include "handles/skbpol.h"
#include "handles/skcisl.h"
#include "handles/skdopr.h"
#include "handles/syjedn.h"
#include "handles/ucplat.h"
#include "platform/forms/desktop.h"
#include "platform/forms/prompter.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "trade/packages/package_contents.h"
#include "ui/controls/text_boxes.h"
#include "ui/launchers/code_lists.h"
#include "ui/windows/captions.h"

namespace tavelorn {
namespace {

// Cancelled items stay in the working copy, so that saving can write the cancellation, and this
// filter keeps them out of sight.
const Formula live("!ZRUSENO");

/// The partner's postal address where it has one, else its seat.
QString addressPart(const Record& partner, Field<QString> postal, Field<QString> seat) {
    // Each part is chosen by itself: a partner with a postal street but a blank postal town gets
    // that street with the town of its seat.
    return partner[postal].trimmed().isEmpty() ? partner[seat] : partner[postal];
}

} // namespace

balikdoklad::balikdoklad(const QString& name, const QString& unit, const QString& idbaliku, bool readOnly,
                         const QString& zaklad)
    : basebalik(name, unit), jencist(readOnly), zaklad(zaklad), aktdokl_(idbaliku.trimmed()) {
    property({"aktdokl", [this] { return aktdokl_; }, nullptr});
    property("dokldata", record());
    method("edipol", [this] { edipol(); });
}

QString balikdoklad::captionText() const {
    if (!hasUnit())
        return "Balík";
    if (aktdokl_.isEmpty())
        return unit().row()[syjedn::nazev].trimmed() + " : Nový balík";
    return "Balík : " + record()[skbali::cbaliku];
}

Layout balikdoklad::layout() {
    const auto transport = [this] {
        return Items::of(unit().open(skdopr::table, "doprava"), {skdopr::doprava, skdopr::popis});
    };
    // Payment types belong to the firm's table for the unit's accounting set, while transport
    // types are read from the stock unit itself.
    const auto payment = [this] {
        Cursor types = session().firm().open(ucplat::table.inSet(unit().sets().accounting), "platba");
        return Items::of(types, {ucplat::platba, ucplat::popis});
    };
    maingrid& list =
        listGrid("polozky", {"SK", "BPOL"}).hlklic("").related(unit().open(skcisl::table, "kod"), "kod");
    list.over(items_).lines(8).activated([this] { edipol(); });
    const auto dimension = [&](Field<int> side) -> Control& {
        return field<Spinner>(side).increment(100).range(0, 99999).width(7);
    };
    return Column{
        Form{
            {"ID balíku", field(skbali::idbaliku).readOnly(true), "\\<Číslo balíku",
             field(skbali::cbaliku).valid([this] { return numberIsFree(0); })},
            {"\\<Partner", field(skbali::prkod).upper().valid([this] { return takePartner(); }),
             button("vybpartner", "...", [this] { showPartnerList(); }).withoutValidation().enabled([this] {
                 return editace;
             })},
            {"Adresát", field(skbali::prnazev)},
            {"Ulice", field(skbali::prulice)},
            {"PSČ", field(skbali::prpsc), "Město", field(skbali::prmesto)},
            {"Stát", field(skbali::prstat)},
            {"Jiné adresy", addressBox(), addressPlus()},
            {"Dop\\<rava", field<ComboBox>(skbali::doprava).items(transport), "Pla\\<tba",
             field<ComboBox>(skbali::platba).items(payment)},
            {"Ko\\<ntakt", field(skbali::kontakt), "Objednával", field(skbali::kosoba)},
            {"Celková \\<hmotnost", field(skbali::hmotnost).mask("99999999.999"), "Celková čás\\<tka",
             field(skbali::devcastka).mask("999999999.99")},
            {"\\<Datum", field(skbali::datum), "Pojištění", field(skbali::pojistne).mask("999999999.99")},
            {"Rozměr X", dimension(skbali::rozmerx), "Rozměr Y", dimension(skbali::rozmery), "Rozměr Z",
             dimension(skbali::rozmerz)},
            {"\\<Komentář", field(skbali::popis)},
            {"Počet uložení dokladu", field<Spinner>(skbali::pockop).range(1, 999).width(5).visible([this] {
                 // The number of copies counts for the first save alone, so the box disappears
                 // once the package has an identity.
                 return aktdokl_.isEmpty();
             })},
        },
        Layout(list).stretch(1),
        Buttons{
            itemButtons(),
            spacer(),
            button(
                "uloz", [this] { return editace ? "\\<Uložit" : "\\<Upravit"; }, [this] { uloz(); })
                .icon("document-save")
                .enabled([this] { return !jencist; }),
            closeButton("konec", [this] { return editace ? "S\\<končit" : "\\<Zavřít"; }),
        },
    };
}

namespace {

bool showsOtherAddresses() {
    return Ispris("JINEADRESY", {.module = "DL"});
}

} // namespace

Control& balikdoklad::addressBox() {
    return field<ComboBox>("adresy", adresa_)
        .columns({25, 19, 19})
        .items([this] {
            Items items;
            for (const Record& address : tavelorn::otherAddresses(unit(), record())) {
                Item item{address.value("NAZEV"), address.value("ULICE"), address.value("MESTO")};
                // The whole address row travels with the item, because the choice copies more from
                // it than the three columns shown.
                item.record = address;
                items.add(item);
            }
            return items;
        })
        .valid([this](ComboBox& box) {
            // Without a chosen item that carries an address the header stays as it is, and the box
            // is still valid.
            if (const Item* chosen = box.chosenItem(); chosen && chosen->record.has(obadre::nazev))
                takeDeliveryAddress(record(), chosen->record);
            return true;
        })
        .enabled([this] { return editace; })
        .visible(showsOtherAddresses);
}

Control& balikdoklad::addressPlus() {
    return button("adrplus", "+", [this] { storeDeliveryAddress(unit(), record()); })
        .withoutValidation()
        .enabled([this] { return editace; })
        .visible(showsOtherAddresses);
}

// Correcting and viewing an item both go through edipol(), under two buttons of which editace
// shows one at a time.
Layout balikdoklad::itemButtons() {
    return Row{
        "Položky",
        button("vloz", "\\<Vložit", [this] { vlozit(); }).visible([this] { return editace; }),
        button("oprav", "\\<Opravit", [this] { edipol(); }).visible([this] { return editace; }),
        button("zrus", "\\<Zrušit", [this] { zrusit(); }).visible([this] { return editace; }),
        button("polozka", "\\<Položka", [this] { edipol(); }).visible([this] { return !editace; }),
    };
}

bool balikdoklad::initmodul() {
    if (!basebalik::initmodul())
        return false;
    if (aktdokl_.isEmpty()) {
        editace = true;
        nactinova();
        return true;
    }
    // A package that can't be found keeps the window from opening. The comma drops the message's
    // answer, so the result is false whatever it was.
    if (!bali().seek(aktdokl_))
        return Chyba("SYMODS", 1), false;
    nactidata();
    return true;
}

void balikdoklad::nactinova() {
    record() = bali().newRecord();
    record().set(skbali::datum, session().gdatum);
    record().set(skbali::prno, session().gobakt);
    // One copy is the least the box allows and the least that ulozit() counts with.
    record().set(skbali::pockop, 1);
    Cursor copy = MkDoc(bpol());
    copy.setFilter(live);
    items_ = std::move(copy);
    setReadOnly(false);
}

void balikdoklad::nactidata() {
    bali().seek(aktdokl_);
    record() = bali().record();
    // A header without a partner unit gets the current one in the window's record; the stored row
    // changes only by saving.
    if (record()[skbali::prno].trimmed().isEmpty())
        record().set(skbali::prno, session().gobakt);
    // Editing works on a private copy, so leaving without saving drops the changes. Viewing reads
    // the stored rows directly, narrowed to this package.
    if (editace) {
        Cursor copy = MkDoc(unit().open(skbpol::table), "idbaliku", {aktdokl_});
        copy.setFilter(live);
        items_ = std::move(copy);
    } else {
        Cursor stored = unit().open(skbpol::table, "idbaliku");
        stored.setRange({KeyPiece(aktdokl_)});
        stored.setFilter(live);
        items_ = std::move(stored);
    }
    setReadOnly(!editace);
    refresh();
}

// The header

bool balikdoklad::takePartner() {
    if (isClosing())
        return true;
    const QString code = record()[skbali::prkod].trimmed();
    if (code.isEmpty())
        return true;
    Cursor partners = session().firm().open(obprtn::table.inSet(unit().sets().documents), "partner");
    // An unknown code opens the partner list and is refused, so it can't stay in the header.
    if (!partners.seek(session().gobakt, code)) {
        showPartnerList();
        Chyba("POLOZKY", 66, {.notice = true});
        return false;
    }
    Record& header = record();
    header.set(skbali::prno, partners[obprtn::jednno]);
    header.set(skbali::prnazev, addressPart(partners.record(), obprtn::prnazev, obprtn::nazev));
    header.set(skbali::prulice, addressPart(partners.record(), obprtn::prulice, obprtn::ulice));
    header.set(skbali::prmesto, addressPart(partners.record(), obprtn::prmesto, obprtn::mesto));
    header.set(skbali::prpsc, addressPart(partners.record(), obprtn::prpsc, obprtn::psc));
    header.set(skbali::prstat, addressPart(partners.record(), obprtn::prstat, obprtn::stat));
    header.set(skbali::kontakt, partners[obprtn::tel]);
    // Transport and payment are filled only when blank, while the address above is overwritten.
    // After a change from one partner to another, the transport type already in the header
    // therefore remains.
    if (header[skbali::doprava].trimmed().isEmpty())
        header.set(skbali::doprava, partners[obprtn::odoprava]);
    if (header[skbali::platba].trimmed().isEmpty())
        header.set(skbali::platba, partners[obprtn::oplatba]);
    return true;
}

void balikdoklad::showPartnerList() {
    Control& code = control(skbali::prkod);
    code.setFocus();
    const std::optional<Unit> partnerUnit = Unit::find(session().firm(), "OB", session().gobakt);
    // The partner's editor is named by the layout number of the partner unit, at least 1: a wdno
    // of 0 gives OBDOKLAD01, 3 gives OBDOKLAD03, and a unit that isn't found counts as 1.
    const int layout = partnerUnit ? std::max(partnerUnit->row()[syjedn::wdno], 1) : 1;
    // The list is given the name of this variable, not its value, so the variable has to exist
    // while the list is being opened.
    const Scope lent{{"prno_seznamu", padded(session().gobakt, 2)}};
    // The chosen code goes straight into the value of the partner box through its path.
    GENCISLCLAS(registry().hasClass("obprtn") ? "obprtn" : "sycisl",
                {.code = "OBPRTN",
                 .caption = "Obchodní partneři",
                 .unit = unit().sets().documents,
                 .tag = "PARTNER",
                 .editor = "OBDOKLAD" + zeroPadded(layout, 2),
                 .target = code.path() + ".value",
                 .keyField = "KOD",
                 .start = record()[skbali::prkod],
                 .prefix = "prno_seznamu"});
}

// Tells whether no other package has this number. An empty number passes, as saving may fetch one
// from the carrier, and the package's own identity is left out so that it doesn't clash with
// itself.
bool balikdoklad::numberIsFree(int refusal) {
    const QString number = record()[skbali::cbaliku].trimmed();
    if (number.isEmpty())
        return true;
    const QString other = packageWithNumber(unit(), number, aktdokl_);
    if (other.isEmpty())
        return true;
    const Scope lent{{"doklad", other}};
    // With 0 the check comes from the box and gives its own message. kontrdata() passes 7 and
    // leaves the message to ulozit(), so the user sees one and not two.
    if (refusal == 0)
        Chyba("DOKLAD", 8);
    return false;
}

// Totals move by differences and are not summed anew, so what the user typed into them survives.
// With items of 2.5 and a total raised by hand to 2.8, another item of 1.2 makes 4.0.
void balikdoklad::addToTotals(Decimal weight, Decimal value) {
    record().add(skbali::hmotnost, weight);
    record().add(skbali::devcastka, value);
}

// The items

void balikdoklad::vlozit() {
    if (record()[skbali::prkod].trimmed().isEmpty()) {
        Chyba("DOKLAD", 4);
        return;
    }
    Cursor offer = packageCandidates(unit(), record(), *items_);
    // With nothing to offer the choice window is skipped, and the loop below then adds nothing.
    if (!offer.atEnd())
        seloprdl::choose(offer, {.name = "BalPolVyber", .module = "SK", .kind = "BPOL", .layout = "05"});
    Cursor& copy = *items_;
    // New items get numbers below zero, under the lowest in the copy, so that they are unique and
    // can be told from stored ones. A copy with 12, -1 and -2 gives -3 next. Deleted rows are
    // counted too, so their numbers aren't used again.
    int position = 0;
    for (const Record& row : copy.clone().showDeleted().all())
        position = std::min(position, row[skbpol::nrrec]);
    for (const Record& chosen : offer.clone().all()) {
        // The offer comes back with the rows that weren't chosen as well; zmena marks the chosen
        // ones.
        if (chosen[skbpol::zruseno] || !chosen[skbpol::zmena])
            continue;
        Record row = copy.newRecord();
        for (FieldHandle field :
             {FieldHandle(skbpol::cislozb), FieldHandle(skbpol::kod), FieldHandle(skbpol::mnoz),
              FieldHandle(skbpol::hmotnost), FieldHandle(skbpol::dcena)})
            row.setValue(field.name(), chosen.value(field.name()));
        // Empty for a new package; saving gives such items the identity once it is known.
        row.set(skbpol::idbaliku, aktdokl_);
        row.set(skbpol::nrrec, --position);
        row.set(skbpol::zmena, true);
        stampCreated(row);
        copy.insert(row);
        addToTotals(row[skbpol::hmotnost], row[skbpol::dcena]);
    }
    copy.top();
    refresh();
}

void balikdoklad::zrusit() {
    Cursor& copy = *items_;
    if (copy.atEnd()) {
        Chyba("POLOZKY", 44);
        return;
    }
    if (Chyba("POLOZKY", 1)) {
        // Subtracted before the update, while the cursor surely stands on the item: the update
        // makes the row fail the filter of the copy.
        addToTotals(-copy[skbpol::hmotnost], -copy[skbpol::dcena]);
        // The row is marked as changed besides being cancelled, because saving writes back the
        // changed items.
        copy.update({{skbpol::zruseno, true}, {skbpol::zmena, true}});
    }
    control("polozky").setFocus();
    refresh();
}

void balikdoklad::edipol() {
    Cursor& rows = items();
    if (rows.atEnd()) {
        Chyba("POLOZKY", 44);
        return;
    }
    const BusyCursor busy;
    // A package has one item window at a time. If it is open, it comes forward with the item it
    // already shows, whichever row is selected now.
    if (const auto open = detail<balikdet>("polobj")) {
        open->show();
        return;
    }
    // The item is passed by its number, which init() looks up in a clone; if that fails, there is
    // no window to show.
    if (const auto window = createDetail<balikdet>("polobj", int(rows[skbpol::nrrec]), !editace))
        window->show();
}

// Saving

int balikdoklad::kontrdata() {
    if (record()[skbali::prkod].trimmed().isEmpty())
        return 12;
    if (!numberIsFree(7))
        return 7;
    const QString check = IsprisText("KONTROLAB", {.module = "DL"}).trimmed();
    if (!check.isEmpty()) {
        // The setting names a function that can add a check. A positive result refuses the save
        // with the message of that number; an empty result, 0 or less lets it through.
        const Value result = registry().call(check, {publicName()});
        if (!result.isEmpty() && result.as<Decimal>() > 0)
            return result.as<Decimal>().toInt();
    }
    return 0;
}

void balikdoklad::uloz() {
    if (editace)
        ulozit();
    else
        dokledit();
}

void balikdoklad::ulozit() {
    if (const int refusal = kontrdata(); refusal > 0) {
        Chyba("ULOZENI", refusal);
        return;
    }
    const bool isNew = aktdokl_.isEmpty();
    // A series is possible for a new package alone; a stored one counts as 1 whatever its pockop
    // says.
    const int count = isNew ? std::max(record()[skbali::pockop], 1) : 1;
    // Runs for the packages as they are saved. It takes over the identity, which the header here
    // doesn't receive because the series works on its own copy, and offers the print for new
    // packages but not for a single stored one saved again.
    const auto saved = [this, isNew](const QString& idbaliku, bool last) {
        aktdokl_ = idbaliku;
        if (isNew || !last)
            offerPrint(idbaliku);
    };
    prompter().notify("Moment prosím, ukládám doklad ...");
    const std::vector<QString> packages = savePackageSeries(unit(), record(), *items_, count, saved);
    prompter().clearNotice();
    // Saving locks a new package for this login, so destrmodul() has to release it as it does
    // after dokledit().
    locked_ = true;
    bali().seek(packages.back());
    const QString after = IsprisText("POULBALIKU", {.module = "DL"}).trimmed();
    if (!after.isEmpty())
        registry().call(after, {packages.back()});
    // Cleared before closing, or canClose() would ask about changes that are already saved.
    editace = false;
    close();
}

void balikdoklad::offerPrint(const QString& idbaliku) {
    // The number for the messages is what follows the two characters of the unit: 0100000123 gives
    // 123.
    const Scope lent{{"doklad", idbaliku}, {"cislodokl", Decimal(idbaliku.mid(2).toLongLong())}};
    if (!unit().row()[syjedn::doktisk]) {
        Chyba("SYMODS", 11);
        return;
    }
    // dokltisk() prints the package on which bali() stands, so without a successful seek nothing
    // is printed.
    if (Chyba("SYMODS", 12) && bali().seek(idbaliku))
        dokltisk();
}

bool balikdoklad::dokledit() {
    if (!bali().seek(aktdokl_)) {
        Chyba("SYMODS", 1);
        return false;
    }
    // The lock comes before the loading below, so that the editing starts from the row as it is
    // under the lock and not from what was shown before. If locking fails, the window goes on
    // viewing.
    if (!ZamkniD(bali()))
        return false;
    locked_ = true;
    // Set before nactidata(), which decides by it between a working copy and the stored rows.
    editace = true;
    nactidata();
    return true;
}

// Its life

bool balikdoklad::canClose() {
    return !editace || askToLeave();
}

void balikdoklad::activated(bool /*firstTime*/) {
    // While an item window is open, the package window gives way to it, so the items can't be
    // changed underneath it.
    if (const auto item = detail<balikdet>("polobj")) {
        item->show();
        return;
    }
    static_cast<maingrid&>(control("polozky")).becomeCurrent();
    setShownData(ShownData::List);
}

void balikdoklad::destrmodul() {
    // The seek brings bali() back to the locked row in case it has moved. A new package that was
    // never saved has no identity and nothing to unlock.
    if (locked_ && !aktdokl_.isEmpty() && bali().seek(aktdokl_))
        OdemkniD(bali());
    const QString package = aktdokl_;
    items_.reset();
    // The register may have been closed meanwhile. Its cursor is placed before show(), because its
    // activated() selects the package found there; a new package that was given up leads to the
    // last row.
    if (const auto owner = Window::named<balikmodul>(zaklad)) {
        if (!package.isEmpty())
            owner->bali().seek(package);
        else
            owner->bali().bottom();
        owner->show();
    }
}

// The item window

balikdet::balikdet(int nrrec, bool readOnly)
    : detform("Položka balíku"), nrrec_(nrrec), readOnly_(readOnly) {}

balikdoklad& balikdet::package() {
    // The cast holds as long as this window is created as a detail of a package window, as
    // edipol() does.
    return static_cast<balikdoklad&>(mainOfSet());
}

Layout balikdet::layout() {
    return Column{
        Form{
            {"Položka", field(skbpol::kod).readOnly(true), computed("popis", [this] { return popis_; })},
            {"\\<Množství",
             field(skbpol::mnoz).mask("99999999.999").valid([this] { return checkQuantity(); })},
            {"\\<Hmotnost", field(skbpol::hmotnost).mask("99999999.999").left([this] { unitPrices(); })},
            {"\\<Cena", field(skbpol::dcena).mask("999999999.99").left([this] { unitPrices(); })},
            {"ID Dodacího listu",
             computed("iddl", [this] { return record()[skbpol::cislozb].left(DocumentNumber::width); })},
        },
        Buttons{
            spacer(),
            button("uloz", "\\<Ulož", [this] { uloz(); }).icon("document-save").visible(!readOnly_),
            closeButton("konec", "\\<Skonči"),
        },
    };
}

bool balikdet::init() {
    // The search runs on a clone, so the selected row of the grid stays.
    Cursor rows = package().items().clone();
    if (!rows.locate([this](const Record& row) { return row[skbpol::nrrec] == nrrec_; })) {
        Chyba("POLOZKY", 2);
        return false;
    }
    // Remembered for uloz(), which returns to this very row however the shared cursor has moved.
    inCopy_ = rows.recordNumber();
    record() = rows.record();
    Cursor cards = package().unit().open(skcisl::table, "kod");
    popis_ = cards.seek(record()[skbpol::kod]) ? cards[skcisl::popis].trimmed() : QString();
    // Needed before the first entry, because checkQuantity() works out price and weight from the
    // amounts per piece.
    unitPrices();
    setReadOnly(readOnly_);
    return true;
}

// Amounts per piece, from which checkQuantity() scales: 4 pieces for 10.00 weighing 1.000 give
// 2.50 and 0.250, so 6 pieces come to 15.00 and 1.500. They are worked out again after price or
// weight is typed, so the next change of quantity follows the user's figures. A quantity of 0
// gives 0 and avoids the division.
void balikdet::unitPrices() {
    const Decimal mnoz = record()[skbpol::mnoz];
    jcena = mnoz == 0 ? 0_d : (record()[skbpol::dcena] / mnoz).rounded(2);
    jvaha = mnoz == 0 ? 0_d : (record()[skbpol::hmotnost] / mnoz).rounded(3);
}

bool balikdet::checkQuantity() {
    const Decimal mnoz = record()[skbpol::mnoz];
    // The stored quantity of this item is given back first: of 10 delivered, with 4 in other
    // packages and 3 stored here, 6 may be entered. A new item has a negative number and so
    // nothing stored to give back.
    if (mnoz > leftToPack(package().unit(), record()[skbpol::cislozb], nrrec_)) {
        Chyba("POLOZKY", 32);
        return false;
    }
    if (mnoz < 0) {
        Chyba("POLOZKY", 11);
        return false;
    }
    record().set(skbpol::dcena, (mnoz * jcena).rounded(2));
    record().set(skbpol::hmotnost, (mnoz * jvaha).rounded(3));
    return true;
}

void balikdet::uloz() {
    // Asked again at saving, as other packages may have taken some of the delivery since the
    // quantity was entered.
    if (record()[skbpol::mnoz] > leftToPack(package().unit(), record()[skbpol::cislozb], nrrec_)) {
        Chyba("POLOZKY", 32);
        return;
    }
    Cursor& copy = package().items();
    // The totals move by the new amounts less the old, which have to be read from the copy before
    // the update: a weight corrected from 2 to 3 adds 1.
    copy.goTo(inCopy_);
    package().addToTotals(record()[skbpol::hmotnost] - copy[skbpol::hmotnost],
                          record()[skbpol::dcena] - copy[skbpol::dcena]);
    Record row = record();
    row.set(skbpol::zmena, true);
    // Items added in this window have negative numbers and already carry the stamp of their
    // creation.
    if (row[skbpol::nrrec] > 0)
        stampChanged(row);
    copy.update(row);
    package().refresh();
    close();
}

void balikdet::whenActivated(bool /*firstTime*/) {
    makeCurrent(package().unit());
}

void balikdet::whenClosed() {
    // The grid may be gone when the package window closes along with this one.
    if (const auto grid = package().find("polozky"))
        grid->setFocus();
}

} // namespace tavelorn
