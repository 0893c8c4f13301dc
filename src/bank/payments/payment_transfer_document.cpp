/*
 * Runs the window that moves an amount from a paying document to a paid one. Each side is chosen
 * in steps, from module through unit and partner to number, and the header found becomes a
 * TransferSide. Once both sides are filled, a proposed amount is written into the record, where
 * the user may change it. The paying side leads: the paid side's fields stay closed until it is
 * chosen, and its partner narrows both lists. The flag `paying` picks the set of members that a
 * shared method works on.
 */
#include "bank/payments/payment_transfer_document.h"

#include "bank/payments/transfer_saving.h"
#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/filling/item_target.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/formula/formula.h"

namespace tavelorn {
namespace {

constexpr int negativeAmount = 2; ///< DOKLAD 2

/// The header table of the chosen unit's document set; "01" when the unit is not found.
Cursor headersOf(const upvdoklad01::Choice& choice) {
    // Header tables are divided by document set, so the unit's row must be read first to learn
    // from dono which table to open.
    Cursor units = openTable(syjedn::table, "jednno");
    const QString set = units.seek(choice.modul, choice.jednno) ? units[syjedn::dono] : QString("01");
    return session().firm().open(sypohb::table.inSet(set), "cislodokl");
}

// An empty partner accepts every header. Otherwise the text is a prefix of the code followed by
// prno, so "AB" finds both AB and ABC; the padding keeps prno at a fixed place for longer texts.
bool ofPartner(const Record& header, const QString& partner) {
    return partner.isEmpty() || (header.padded(sypohb::prkod) + header[sypohb::prno]).startsWith(partner);
}

} // namespace

upvdoklad01::upvdoklad01(const DocumentCall& call) : basedoklad(call) {
    property("ucmena", ucmena);
    // What the window knows of the two documents, for the formulas of hooks and layouts.
    property("oprkod", paying_.prkod);
    property("odevuhraz", o_.amount);
    property("ouhraz", o_.home);
    property("omena", o_.mena);
    property("okurzmn", o_.kurzmn);
    property("oucetno", o_.ucetno);
    property("ostredisko", o_.stredisko);
    property("oprojekt", o_.projekt);
    // The kind is an enum, so formulas get it as a number through a function that reads the side's
    // current kind.
    property({"otyp", [this] { return int(o_.kind); }, nullptr});
    property("fprkod", paid_.prkod);
    property("fdevuhraz", f_.amount);
    property("fuhraz", f_.home);
    property("fmena", f_.mena);
    property("fkurzmn", f_.kurzmn);
    property("fucetno", f_.ucetno);
    property("fstredisko", f_.stredisko);
    property("fprojekt", f_.projekt);
    property({"ftyp", [this] { return int(f_.kind); }, nullptr});
}

DocumentSaving upvdoklad01::saving() const {
    return paymentTransferSaving();
}

// The home currency is set before the base initialisation, so it is already there for whatever
// runs in it. The save button is looked up only once that has succeeded, and a window without one
// is accepted.
bool upvdoklad01::initmodul() {
    ucmena = unit().homeCurrency();
    if (!basedoklad::initmodul())
        return false;
    // A saved transfer is not edited: it is cancelled in the register and written anew.
    if (Control* save = find("uloz"))
        save->setVisible([this] { return editace(); });
    return true;
}

void upvdoklad01::nactinova() {
    basedoklad::nactinova();
    document().neprepcastku = true;
    // Choices, entry numbers and sides are reset together. A side left filled beside an empty
    // choice would count as chosen, and takeDocument would propose amounts from a document that is
    // no longer shown.
    paying_ = paid_ = {};
    payingAtEntry_ = paidAtEntry_ = std::nullopt;
    o_ = f_ = {};
}

void upvdoklad01::nactidata() {
    basedoklad::nactidata();
    document().neprepcastku = true;
    const Record& transfer = record();
    Cursor headers = openHeaders(unit());
    // Fills module and unit from the number itself, so they are shown even when the header is not
    // found; partner and visible number need the header. Without it the side stays as the caller
    // had it.
    const auto show = [&](const DocumentNumber& number, Choice& choice) -> std::optional<Record> {
        choice = {.modul = number.module(), .jednno = number.unit()};
        if (number.isEmpty() || !headers.seek(number))
            return std::nullopt;
        choice.prkod = headers[sypohb::prkod];
        choice.cislodokl = headers[sypohb::cislodokl];
        return headers.record();
    };
    const DocumentNumber paying = transfer[sypohb::odoklad];
    if (const std::optional<Record> header = show(paying, paying_)) {
        o_ = payingSide(*header, paymentKindOf(unit().firm(), paying));
        // Adds the transfer's own amount to what is available now: 300 left and 200 transferred
        // show 500. A credit works the same way below zero, -300 and -200 showing -500.
        o_.amount = currentlyAvailable(*header) + transfer[sypohb::devcastka];
    }
    // fdoklad is kept as text, unlike odoklad, so the number is built from it explicitly.
    const DocumentNumber paid(transfer[sypohb::fdoklad]);
    if (const std::optional<Record> header = show(paid, paid_)) {
        f_ = paidSide(*header, paymentKindOf(unit().firm(), paid));
        // Replaces the amount from paidSide with the present rest, which is not cut off at zero:
        // 1000 asked, nothing used and 1200 paid show -200.
        f_.amount = (*header)[sypohb::devcastka] + (*header)[sypohb::devpouzit] - (*header)[sypohb::devuhraz];
    }
}

// The choices

Items upvdoklad01::modules() const {
    // Only modules with the same stavstr as the transfer's own module are offered, which keeps
    // both documents on one side.
    const int side = unit().moduleRow()[symods::stavstr];
    Cursor rows = openTable(symods::table, "kod");
    // The test for an empty typm is needed because QString::contains finds an empty string in any
    // text, so a module without a type would pass the first condition.
    rows.setTest([side](const Record& row) {
        return QString("FOZS").contains(row[symods::typm].left(1)) && !row[symods::typm].isEmpty() &&
               int(row[symods::stavstr]) == side;
    });
    return Items::of(rows, {symods::kod, symods::jmeno});
}

Items upvdoklad01::unitsOf(const Choice& choice) const {
    const QString module = choice.modul;
    Cursor units = openTable(syjedn::table, "jednno");
    units.setRange({module});
    // BLOKPLATIT works as a ban: a unit for which it is granted is left out of the list.
    units.setTest([module](const Record& row) {
        return !Ispris("BLOKPLATIT", {.module = module, .unit = row[syjedn::jednno]});
    });
    return Items::of(units, {syjedn::jednno, syjedn::nazev});
}

// Serves both the drop-down list and the check of a typed number, so the two cannot accept
// different documents. A change to the conditions here changes both.
Cursor upvdoklad01::listed(const Choice& choice, bool paying) const {
    Cursor headers = headersOf(choice);
    const QString prefix = choice.modul + choice.jednno;
    const QString partner = choice.prkod.trimmed();
    // The table may hold documents of other units in the same set, so the number's prefix has to
    // be tested as well.
    headers.setTest([prefix, partner](const Record& row) {
        return row[sypohb::doklad].text().startsWith(prefix) && ofPartner(row, partner);
    });
    // The module's own condition narrows the paid side only and comes on top of the test above; a
    // paying document is not held to it.
    const Record module = moduleRowOf(unit(), choice.modul);
    if (const QString own = module[symods::kontfiltr].trimmed(); !paying && !own.isEmpty())
        headers.setFilter(Formula(own));
    return headers;
}

Items upvdoklad01::documentsOf(const Choice& choice, bool paying) const {
    return Items::of(listed(choice, paying), documentListColumns(moduleRowOf(unit(), choice.modul)));
}

// A typed number is taken only when the list holds it: the paid side's list leaves out what the module's
// condition refuses.
std::optional<Record> upvdoklad01::chosenDocument(const Choice& choice, bool paying) const {
    Cursor headers = listed(choice, paying);
    // Returns the first listed header under that visible number, so the body runs once at most.
    // The prefix ties the number to the chosen module and unit.
    for (const Record& row : headers.startingWith(choice.cislodokl, Prefix{choice.modul + choice.jednno}))
        return row;
    return std::nullopt;
}

// Undoes what a chosen document brought into the side and the record, leaving the module and unit
// as chosen.
void upvdoklad01::clearSide(bool paying) {
    Record& transfer = record();
    TransferSide& side = paying ? o_ : f_;
    // The kind survives because it comes from the module, which stays selected; the next document
    // on this side is read with it.
    side = {.kind = side.kind};
    (paying ? paying_ : paid_).cislodokl = 0;
    // Partner and rate are cleared with the paying document only; the paid one leaves nothing but
    // its number.
    if (paying)
        transfer.set({{sypohb::odoklad, DocumentNumber()},
                      {sypohb::prkod, QString()},
                      {sypohb::prno, QString()},
                      {sypohb::kurzmn, Decimal(0)}});
    else
        transfer.set(sypohb::fdoklad, QString());
    // The amounts rest on both documents, so they are cleared whichever side goes.
    for (Field<Decimal> amount : {sypohb::devcastka, sypohb::devpouzit, sypohb::devuhraz, sypohb::castka,
                                  sypohb::uhraz, sypohb::pouzit})
        transfer.set(amount, Decimal(0));
}

// Decides on the number when its field is left: unchanged, emptied, not listed or accepted. Only
// an accepted number reads a header and may lead to a new proposal.
Verdict upvdoklad01::takeDocument(ComboBox& box, bool paying) {
    Choice& choice = paying ? paying_ : paid_;
    // A list closed without a choice leaves the document as it was, and the amounts worked out from it.
    if (const std::optional<Decimal>& atEntry = paying ? payingAtEntry_ : paidAtEntry_;
        atEntry && choice.cislodokl == *atEntry)
        return true;
    if (choice.cislodokl.isZero()) {
        // The partner came with the document, and goes with it.
        choice.prkod.clear();
        clearSide(paying);
        refresh();
        return true;
    }
    const std::optional<Record> header = chosenDocument(choice, paying);
    if (!header) {
        // Opens the list to choose from, while the false result refuses the typed number; the side
        // and the record are still untouched.
        box.dropDown();
        return false;
    }
    if (paying) {
        o_ = payingSide(*header, o_.kind);
        takePayingDocument(record(), o_);
        // The partner goes to both choices, so the paid side's list starts out narrowed to the
        // partner of the paying document.
        paying_.prkod = paid_.prkod = o_.prkod;
    } else {
        f_ = paidSide(*header, f_.kind);
        record().set(sypohb::fdoklad, f_.doklad.text());
    }
    // The second side to be filled triggers the proposal, in whichever order they come. Replacing
    // either document later proposes anew and overwrites amounts that the user typed.
    if (!o_.isEmpty() && !f_.isEmpty())
        proposeTransfer(unit(), record(), o_, f_);
    refresh();
    return true;
}

Verdict upvdoklad01::takeTypedAmount() {
    // The qualification is needed: inside the class the plain name would find this method and not
    // the function that does the calculation.
    if (!tavelorn::takeTypedAmount(unit(), record(), o_, f_)) {
        Chyba("DOKLAD", negativeAmount);
        return false;
    }
    refresh();
    return true;
}

// Checks the sign only and recalculates nothing, so a typed credited amount holds until the
// transferred amount is validated again or a document is changed.
Verdict upvdoklad01::takeTypedCredit() {
    if (record()[sypohb::devuhraz] < 0) {
        Chyba("DOKLAD", negativeAmount);
        return false;
    }
    return true;
}

// False while either side is empty, so the second amount does not appear before both currencies
// are known.
bool upvdoklad01::currenciesDiffer() const {
    return !o_.isEmpty() && !f_.isEmpty() && o_.mena != f_.mena;
}

// The window

Layout upvdoklad01::sideGroup(const QString& caption, const QString& prefix, bool paying) {
    // The handlers below keep references to these members, so they see each later choice; the
    // members are assigned in place and live as long as the window.
    Choice& choice = paying ? paying_ : paid_;
    TransferSide& side = paying ? o_ : f_;
    // The paid side waits for a paying document, whose partner and currency the later steps use.
    const auto open = [this, paying] { return editace() && (paying || !o_.isEmpty()); };
    // Each step opens the next: the module opens unit and partner, and the unit opens the number.
    const auto chosenModule = [open, &choice] { return open() && !choice.modul.isEmpty(); };
    Control& modul = field<ComboBox>(prefix + "modul", choice.modul)
                         .items([this] { return modules(); })
                         .clearable()
                         .enabled(open)
                         .changed([this, &choice, &side, paying] {
                             // The kind has to be set here, since takeDocument passes it on when
                             // it builds the side. A changed module also takes its current unit
                             // and drops a number chosen under the previous one.
                             side.kind = paymentKindOf(moduleRowOf(unit(), choice.modul));
                             choice.jednno =
                                 choice.modul.isEmpty() ? QString() : session().currentUnit(choice.modul);
                             if (!choice.cislodokl.isZero())
                                 clearSide(paying);
                         });
    Control& jednno = field<ComboBox>(prefix + "jednno", choice.jednno)
                          .items([this, &choice] { return unitsOf(choice); })
                          .enabled(chosenModule);
    Control& partner = field(prefix + "prkod", choice.prkod).upper().length(10).enabled(chosenModule);
    Control& doklad =
        field<ComboBox>(prefix + "cislodokl", choice.cislodokl)
            .items([this, &choice, paying] { return documentsOf(choice, paying); })
            // The number is typed, not only picked: one that is not listed must stay for the user to mend.
            .editable()
            .clearable()
            .enabled([chosenModule, &choice] { return chosenModule() && !choice.jednno.isEmpty(); })
            .entered([this, &choice, paying] { (paying ? payingAtEntry_ : paidAtEntry_) = choice.cislodokl; })
            .valid([this, paying](ComboBox& box) { return takeDocument(box, paying); });
    const QString amountName = prefix + "devuhraz";
    return Group{
        caption,
        Form{
            {"Modul", modul, "Jednotka", jednno},
            {"Partner", partner},
            {"Doklad", doklad},
            {"ID dokladu", computed(prefix + "doklad", [&side]() -> Value { return side.doklad.text(); })},
            {paying ? "K použití" : "Zbývá uhradit",
             Row{computed(amountName, [&side]() -> Value { return side.amount; }).mask("999 999 999.99"),
                 computed(prefix + "mena", [&side]() -> Value { return side.mena; }).width(4), spacer()}},
        },
    };
}

Layout upvdoklad01::headerPages() {
    const auto editing = [this] { return editace(); };
    // Open only with both documents chosen, because the calculation behind it needs the amounts of
    // both sides.
    TextBox& amount = field("devcastka").mask("999 999 999.99").enabled([this] {
        return editace() && !o_.isEmpty() && !f_.isEmpty();
    });
    amount.handlers.valid = [this] { return takeTypedAmount(); };
    // Shown only when the currencies differ; in one currency the credited amount is simply the
    // size of the transferred one.
    TextBox& credited = field("devuhraz").mask("999 999 999.99").enabled(editing);
    credited.handlers.valid = [this] { return takeTypedCredit(); };
    const auto differ = [this] { return currenciesDiffer(); };
    return Column{
        Row{sideGroup(" Platba ", "o", true).stretch(1), sideGroup(" Hrazeno ", "f", false).stretch(1)},
        Form{
            {"Převedeno", Row{amount, field("mena").readOnly().width(4), spacer()}},
            {"Hrazeno",
             Row{credited.visible(differ),
                 computed("hrazenomena", [this]() -> Value { return f_.mena; }).width(4).visible(differ)}},
            {"Datum uskutečnění", headerField("phdat", "dokphdat")},
            {"Komentář", field("popis").length(50).enabled(editing).stretch(1)},
        },
    };
}

} // namespace tavelorn
