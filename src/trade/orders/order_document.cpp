/*
 * Builds the header windows of received and issued orders and keeps the requested advance and its
 * percentage in step. The issued order derives from the received one: shared code asks issued() or
 * calls virtual methods, and the subclass supplies its own pages, popups and percentage rules. The
 * record stores the advance in fdevcastka, while procento is only derived from it, so code that
 * changes the advance or the total has to call showPercent() afterwards. In the other direction
 * takePercent() turns a typed percentage into an amount. Taking over items runs through a popup or
 * insdokl(), after which the window is refreshed and the item list gets the focus.
 */
#include "trade/orders/order_document.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/fields/header/description_controls.h"
#include "documents/fields/header/document_buttons.h"
#include "documents/filling/intervention_types.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/sztypy.h"
#include "handles/ucbank.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "trade/common/stock_locations.h"
#include "trade/orders/order_advance.h"
#include "trade/orders/order_saving.h"
#include "ui/combos/code_combos.h"
#include "ui/launchers/launchers.h"
#include "ui/menus/menus.h"

namespace tavelorn {
namespace {

// The inclusive upper limit for a typed percentage in both takePercent() methods: 10000 passes,
// 10001 is refused.
const Decimal mostPercent = 10000;

} // namespace

opdoklad01::opdoklad01(const DocumentCall& call) : TradeDocument(call) {
    zobrakci = true;
    // Registered by name as well as bound to a button, so vypocet() can be reached when no button
    // is shown and has to test the editing state itself.
    method("vypocet", [this] { vypocet(); });
}

DocumentSaving opdoklad01::saving() const {
    // The virtual issued() picks the save plan, so a subclass needs no saving() of its own.
    return issued() ? issuedOrderSaving() : receivedOrderSaving();
}

// Opening

void opdoklad01::nactinova() {
    // The base fills the new record first; the steps below read its fields and would otherwise
    // work on a record not yet prepared. An issued order stops after the base.
    TradeDocument::nactinova();
    if (issued())
        return;
    // A received order starts with dokldat equal to the vystdat that the base has just set.
    record().set(sypohb::dokldat, record()[sypohb::vystdat]);
    applyBankUnit();
    loadSpecification(document());
}

void opdoklad01::nactidata() {
    TradeDocument::nactidata();
    // Needs the loaded record, hence after the base. The call is virtual, so an issued order
    // applies its own rule for an advance above the total.
    showPercent();
    if (!issued())
        loadSpecification(document());
}

// The advance

Decimal opdoklad01::total() {
    // While editing, the running totals count, because items may have changed since the record was
    // stored; otherwise the record's own total is read.
    return editace() ? document().totals.doklcena : Decimal(record()[sypohb::devcastka]);
}

Decimal opdoklad01::advanceBase() {
    if (!may("ZALBEZDPH"))
        return total();
    // Total and VAT are taken from the same source, both running or both stored, so that the
    // difference never mixes two states. With a total of 1210 and VAT of 210 the base is 1000, and
    // an advance of 500 is 50 percent of it.
    return total() - (editace() ? document().totals.dokldph : Decimal(record()[sypohb::dph]));
}

void opdoklad01::showPercent() {
    procento = advancePercent(record()[sypohb::fdevcastka], advanceBase());
}

Verdict opdoklad01::takePercent() {
    // Both ends are allowed: 0 and 10000 pass, while -1 is refused before any amount is touched.
    if (procento < 0 || procento > mostPercent)
        return false;
    // A function named under ZALKALK replaces the calculation below. It gets only this window's
    // public name, so the advance changes only if the function writes it; the percentage is
    // accepted either way.
    if (const QString function = IsprisText("ZALKALK", placeOf(unit())).trimmed(); !function.isEmpty()) {
        registry().call(function, {publicName()});
        return true;
    }
    // An empty result leaves the stored advance as it is, and the typed percentage is still
    // accepted.
    if (const auto advance = advanceForPercent(procento, record()[sypohb::fdevcastka], advanceBase()))
        record().set(sypohb::fdevcastka, *advance);
    return true;
}

void opdoklad01::vypocet() {
    if (!editace())
        return;
    // A function named under ZAOKRFCE takes the place of deliverableAdvance() and has to write the
    // advance into the record itself, since nothing is taken from its result here.
    if (const QString function = IsprisText("ZAOKRFCE", placeOf(unit())).trimmed(); !function.isEmpty())
        registry().call(function, {publicName()});
    else
        record().set(sypohb::fdevcastka, deliverableAdvance(document()));
    // Either branch may have changed the advance, so the percentage is derived again before the
    // refresh puts both on the screen.
    showPercent();
    refresh();
}

Layout opdoklad01::advanceRows(const QString& caption) {
    // The two fields drive each other: leaving the amount recalculates the percentage, and
    // validating the percentage recalculates the amount.
    Control& advance = headerControl("fdevcastka");
    advance.handlers.left = [this] { showPercent(); };
    Control& percent =
        field("procento", procento).decimals(2).width(8).enabled([this] { return editace(); }).valid([this] {
            return takePercent();
        });
    // Worked out from the record when shown and stored nowhere: devuhraz 1000 with devpouzit 400
    // gives 600.
    const auto open = [this]() -> Value { return record()[sypohb::devuhraz] - record()[sypohb::devpouzit]; };
    // Stays an empty layout for the issued order, so the row below can take it in both cases. The
    // choice by issued() belongs in layout building, not in the constructor, where the virtual
    // call would still answer for the received order.
    Layout calculation;
    if (!issued())
        calculation = button("vypocet", "Výpo\\<čet", [this] { vypocet(); }).visible([this] {
            return editace() && may("URCIZAL");
        });
    return Form{
        {caption, Row{advance, "%", percent, calculation, spacer()}},
        {"Otevřená záloha", computed("otevrenazaloha", open).decimals(2)},
    };
}

// The pages

Layout opdoklad01::headerPages() {
    return Column{mainFields(), pageFrame()};
}

Layout opdoklad01::pageFrame() {
    // The page contents come from virtual methods, so an overridden page appears here without a
    // new frame. The issued order replaces the frame too, because its pages stand in another order
    // and its first has another caption.
    return Pages{Page{"P\\<látce", partnerPage()}, Page{"Příjem\\<ce", recipientPage()}, paymentPageFront(),
                 Page{"\\<Ostatní", otherPage()}, quickEntryPage()}
        .named("strany");
}

// The items may have changed the total since the percentage was shown.
Layout opdoklad01::paymentPageFront() {
    Layout page = Page{"Plat\\<ba", paymentPage()};
    page.entered([this] { showPercent(); });
    return page;
}

Layout opdoklad01::mainFields() {
    // hasDocument() is asked first, so the record's currency is not read before a document is
    // there. The rate is shown only for a currency other than the unit's home currency.
    const auto foreign = [this] { return hasDocument() && record()[sypohb::mena] != unit().homeCurrency(); };
    return Form{
        {"\\<Měna", headerField("mena", "dokmena"), "Kurz vůči účetní měně",
         headerField("kurzmn", "dokkurzmn").visible(foreign)},
        {"\\<Komentář", headerField("popis").stretch(1),
         headerButton<dokpopisbut>("popbut").visible([this] { return editace(); })},
    };
}

Layout opdoklad01::partnerPage() {
    return Row{partnerBlock({}).stretch(3), contactBlock({.suggestsResponsible = true}).stretch(2)};
}

Layout opdoklad01::recipientPage() {
    return Row{addressBlock().stretch(3),
               transportBlock({.priority = false, .suggestsDrivers = true}).stretch(2)};
}

Layout opdoklad01::paymentPage() {
    return orderPaymentPage(advanceRows("Požadovaná záloha"));
}

Control& opdoklad01::locationField() {
    return field<maincombo>(sypohb::zlokace)
        .from(unit(), skjelo::table, "lokace", {skjelo::lokace, skjelo::loknazev})
        .only(usableLocation(unit()))
        .enabled([this] { return editace(); });
}

// The production description of a card or, under VPOLYSPEC, of a print product, in its own window over the
// texts desc20 to desc37.
Layout opdoklad01::descriptionButtons() {
    Layout specification;
    // A function rather than a fixed name: the button's visibility and its action both ask it, so
    // they agree on the window class under the current right.
    const auto windowClass = [this] { return QString(may("VPOLYSPEC") ? "descpoly" : "desckorva"); };
    if (!issued())
        specification =
            button("vyrspec", "Výrobní specifikace", [this, windowClass] {
                showDescriptionWindow(*this, windowClass(), {QString("Doplňkový popis"), 1, QString()});
            }).visible([this, windowClass] { return may("VSPEC") && registry().hasClass(windowClass()); });
    // The specification is an empty layout for an issued order. For a received one it also needs
    // the chosen window class to be registered, or the button would have nothing to open.
    return Row{headerButton<dokprepcastku>("prepcastku"),
               headerButton<detdescbutt>("popzar").wincapt("Doplňkový popis").caption("Doplňkový popis"),
               specification};
}

Layout opdoklad01::otherPage() {
    // The field fdoklad is offered here as a supplementary document, whereas the issued order's
    // page uses the same column for the type of intervention.
    return Row{
        Form{
            {"P\\<rojekt", headerField("projekt", "dokprojekt")},
            {"S\\<tředisko", headerField("stredisko", "dokstredisko")},
            {"Zadával", field("zadaval").readOnly()},
            {"Skladová \\<lokace", locationField()},
            {field<CheckBox>("phno")
                 .caption("Termín dodání je závazný")
                 .enabled([this] { return editace(); })
                 .visible([this] { return may("VSPEC"); })},
        },
        Form{
            {field<CheckBox>("prrozl").caption("Zaokrouhlit doklad").enabled([this] { return editace(); })},
            {"Doplňkový doklad", headerField("fdoklad")},
            {"Reference", headerField("vypno")},
            {"Dokladová sleva",
             headerField("slevproc", "dokslevproc").visible([this] { return !may("NEZOBRSL"); })},
            {"", descriptionButtons()},
        },
    };
}

// The buttons

Layout opdoklad01::actions() {
    detdoklbutt& links = headerButton<detdoklbutt>("detail");
    links.pozadavky = links.faktury = links.dodavky = links.platby = true;
    // The links and the take-over button exclude each other: links outside editing, taking over
    // during it.
    links.setVisible([this] { return !editace(); });
    Control& taking = takeOverButton([this] {
        // Without a partner code nothing is taken over: the message is shown and takeOver() is not
        // reached.
        if (record()[sypohb::prkod].isEmpty()) {
            Chyba("DOKLAD", 4);
            return;
        }
        takeOver();
    });
    taking.setVisible([this] { return editace(); });
    return Row{links, taking};
}

void opdoklad01::takeOver() {
    if (hasPopup(takeOverPopup())) {
        // The popup's entries find the document through these variables, which last as long as the
        // Scope object, so it has to stand before showPopup() in the same block.
        // shared_from_this() needs the window to be owned by a shared pointer.
        const Scope lent{{"doklobj", Value(shared_from_this())}, {"dokltyp", QString("PZ")}};
        showPopup(takeOverPopup());
    } else {
        // Where no popup is defined, the PZHB documents are offered directly.
        insdokl("PZHB");
    }
    refresh();
    // The item list is looked up by name and may be absent, hence the test before the focus moves.
    if (Control* items = find("polozky"))
        items->setFocus();
}

void opdoklad01::akce() {
    const Scope lent{{"gendoklobj", Value(shared_from_this())}, {"gendoklad", QString()}};
    showPopup(actionPopup());
}

bool opdoklad01::offersAction() const {
    // Both conditions are needed: the flag set in the constructor and a popup under the name that
    // actionPopup() gives for this kind of order.
    return zobrakci && hasPopup(actionPopup());
}

// The issued order

ovdoklad01::ovdoklad01(const DocumentCall& call) : opdoklad01(call) {
    method("insdokl", [this](const QString& type, const Value& kind) {
        // The second argument has two forms. A logical value goes to the inherited insdokl()
        // inverted, so true arrives there as false; anything else is read as a fill kind, trimmed,
        // with an empty value meaning none.
        if (kind.is(ValueType::Logical)) {
            insdokl(type, !kind.as<bool>());
            return;
        }
        fill(type, kind.isEmpty() ? QString() : kind.text().trimmed());
    });
}

Layout ovdoklad01::pageFrame() {
    return Pages{Page{"\\<Dodavatel", partnerPage()}, paymentPageFront(),
                 Page{"Příjem\\<ce", recipientPage()}, Page{"\\<Ostatní", otherPage()}, quickEntryPage()}
        .named("strany");
}

Layout ovdoklad01::partnerPage() {
    const PartnerTexts texts{.partner = "Dodavatel",
                             .partnerDocument = "Dodavatelské potvrzení",
                             .person = "Vyřizuje",
                             .responsible = "Nákupce",
                             .email = false,
                             .duplicateTest = true};
    Layout contact = contactBlock(texts);
    // After its duplicate test, the confirmation number gives an empty variable symbol its digits.
    contact["doklno"].handlers.valid = [this] {
        // A symbol already entered is kept. With an empty one, the number "OP-12/345" gives 12345.
        // The handler itself never refuses the number.
        if (record()[sypohb::vsymbol].isEmpty())
            record().set(sypohb::vsymbol, symbolOfNumber(record()[sypohb::doklno]));
        return Verdict(true);
    };
    return Row{partnerBlock(texts).stretch(3), contact.stretch(2)};
}

Layout ovdoklad01::recipientPage() {
    return Row{
        addressBlock().stretch(3),
        Form{
            {"Typ \\<dopravy", headerField("doprava", "dokdoprava")},
            {"\\<Ručení", headerField("fob")},
            {"Požadované datum", headerField("phdat", "dokphdat")},
            {"JCD", headerField("vcislo")},
        }
            .stretch(2),
    };
}

bool ovdoklad01::domestic() const {
    // Both 1 and 0 count as domestic; another value, such as 2, hides the three account parts and
    // shows znazev in their place.
    return record()[sypohb::lident] == 1 || record()[sypohb::lident] == 0;
}

Layout ovdoklad01::paymentPage() {
    // These conditions ask domestic() anew at each evaluation, so choosing a bank of another type
    // switches the account fields and symbols.
    const auto isDomestic = [this] { return domestic(); };
    const auto symbols = [this] { return editace() && domestic(); };
    Control& bank = field<maincombo>(sypohb::bakod)
                        .from(unit(), ucbank::table, "bakod", {ucbank::bakod, ucbank::nazev})
                        .enabled([this] { return editace(); })
                        .valid([this](maincombo& box) {
                            // The chosen bank's butyp becomes lident, on which domestic() rests.
                            // When no row is chosen, lident keeps its former value and the entry
                            // is still accepted.
                            if (const std::optional<Record> row = box.chosenRow())
                                record().set(sypohb::lident, (*row)[ucbank::butyp]);
                            return Verdict(true);
                        });
    // Capturing by reference is enough for this helper, which runs only while the page is built.
    // The conditions it hands to the controls live longer and therefore capture only this.
    const auto accountPart = [&](Field<Decimal> part) -> Control& {
        return field(part).leadingZeros().visible(isDomestic).enabled([this] { return editace(); });
    };
    return Row{
        Form{
            {"Typ pl\\<atby", headerField("platba", "dokplatba"), "Priorita", headerField("priorita")},
            {"\\<Datum splatnosti", headerField("spldat", "dokspldat")},
            {"Variabilní s.", headerField("vsymbol")},
            {"Konstantní s.", headerField("ksymbol").enabled(symbols)},
            {"Specifický s.", headerField("ssymbol").enabled(symbols)},
        }
            .stretch(2),
        Column{
            advanceRows("Požadovaná záloha"),
            Form{
                {"\\<Banka", bank},
                {"Číslo účtu",
                 Row{accountPart(sypohb::cucet1), accountPart(sypohb::cucet2), accountPart(sypohb::cucet3),
                     headerField("znazev").visible([this] { return !domestic(); })}},
            },
        }
            .stretch(3),
    };
}

Verdict ovdoklad01::takeInterventionType() {
    const QString chosen = record()[sypohb::fdoklad];
    // typeAtEntry_ was noted when the box was entered. An unchanged type, or a document without
    // item copies, leaves nothing to pass on.
    if (chosen == typeAtEntry_ || !document().hasCopies())
        return true;
    std::optional<Cursor> types = interventionTypes(session().firm(), "SZ");
    if (!types)
        return true;
    Cursor& rows = *types;
    // seek() has to come first, since the two tests after it read the row it found. A type that is
    // missing or lacks fmodul or fjednno stays in the header without reaching the items.
    if (!rows.seek(chosen) || rows[sztypy::fmodul].isEmpty() || rows[sztypy::fjednno].isEmpty())
        return true;
    // A clone does the walking, so the position of the document's own item cursor is not
    // disturbed.
    Cursor items = document().items().clone();
    for (const Record& row : items.all()) {
        // Only items that followed the header follow it again: when type A becomes B, items with
        // an empty skp or A receive B, while an item with C keeps it.
        if (!row[skpzhb::skp].isEmpty() && row[skpzhb::skp] != typeAtEntry_)
            continue;
        items.update(Record(row).set(skpzhb::skp, chosen).set(skpzhb::zmena, true));
    }
    // From here on the items carry the new type. Without this line a second change before the box
    // is entered again would still compare with the old type and pass these items by.
    typeAtEntry_ = chosen;
    return true;
}

Layout ovdoklad01::otherPage() {
    Control& type = field<ComboBox>(sypohb::fdoklad)
                        .items([] {
                            // The types are fetched whenever the list is filled; if none can be
                            // opened, the list is simply empty.
                            std::optional<Cursor> types = interventionTypes(session().firm(), "SZ");
                            return types ? Items::of(*types, {sztypy::typ, sztypy::popis}) : Items();
                        })
                        .clearable()
                        .toolTip("Typ servisního zásahu")
                        .enabled([this] { return editace(); })
                        .visible([this] { return may("ZFDOKLAD"); })
                        .entered([this] { typeAtEntry_ = record()[sypohb::fdoklad]; })
                        .valid([this] { return takeInterventionType(); });
    // The caption is a layout of its own and needs the same condition as the box, or it would
    // remain standing alone.
    Layout typeCaption = Layout("Typ zásahu");
    typeCaption.visible([this] { return may("ZFDOKLAD"); });
    return Row{
        Form{
            {"S\\<tředisko", headerField("stredisko", "dokstredisko")},
            {"P\\<rojekt", headerField("projekt", "dokprojekt")},
            {"Zadával", field("zadaval").readOnly()},
            {"Skladová \\<lokace", locationField()},
        },
        Form{
            {typeCaption, type},
            {"Dokladová sleva", headerField("slevproc", "dokslevproc")},
            {"", descriptionButtons()},
        },
    };
}

void ovdoklad01::showPercent() {
    const Decimal advance = record()[sypohb::fdevcastka];
    // An advance above the total leaves the percentage as it was. With a total of 1000, an advance
    // of 300 shows 30, while 1500 changes nothing.
    if (advance <= total())
        procento = advancePercent(advance, total());
}

Verdict ovdoklad01::takePercent() {
    if (procento < 0 || procento > mostPercent)
        return false;
    // The counterpart of the test in showPercent(): an advance above the total is not overwritten
    // by a typed percentage, which is accepted without effect on the amount.
    if (record()[sypohb::fdevcastka] > total())
        return true;
    if (const auto advance = advanceForPercent(procento, record()[sypohb::fdevcastka], total()))
        record().set(sypohb::fdevcastka, *advance);
    return true;
}

void ovdoklad01::takeOver() {
    const Scope lent{{"doklobj", Value(shared_from_this())}};
    // Unlike the received order, this one lends no document type and has no direct path beside the
    // popup.
    showPopup(takeOverPopup());
    refresh();
    if (Control* items = find("polozky"))
        items->setFocus();
}

void ovdoklad01::fill(const QString& type, const QString& kind) {
    // Repeated here because fill() is also reached through the registered insdokl method, past the
    // test behind the button.
    if (record()[sypohb::prkod].isEmpty()) {
        Chyba("DOKLAD", 4);
        return;
    }
    // Without a kind the items come from another document of the given type. ZPOZAD opens imppozad
    // and other kinds open impstav, where CHYBI is passed on as a parameter and MIN arrives as an
    // empty one; publicName() tells that window which order to fill.
    if (kind.isEmpty())
        insdokl(type);
    else
        showWindow(kind == u"ZPOZAD" ? "imppozad" : "impstav",
                   {kind == u"ZPOZAD" ? "imppozad" : "impstav", QString(), QString(), publicName(), QString(),
                    kind == u"CHYBI" ? QString("CHYBI") : QString()});
    refresh();
    if (Control* items = find("polozky"))
        items->setFocus();
}

} // namespace tavelorn
