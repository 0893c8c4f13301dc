/*
 * Builds the layout blocks that trade windows place on their pages, and carries out what their
 * controls and take-overs change in the document. Visibility, enabling and validation are handed
 * over as functions that look at the window when called, so they follow the record and the editing
 * state. Choices of bank and paying document end in header fields, the latter through picker_,
 * which holds the search terms between calls. The two item take-overs fill the document's working
 * copies, then sum, round and redraw in that order.
 */
#include "trade/common/trade_document.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "core/writes/working_copy.h"
#include "documents/checks/document_vat.h"
#include "documents/fields/header/address_controls.h"
#include "documents/fields/header/description_controls.h"
#include "documents/fields/header/document_buttons.h"
#include "documents/fields/header/exchange_rate.h"
#include "documents/fields/header/number_controls.h"
#include "documents/fields/header/partner_controls.h"
#include "documents/fields/items/quick_entry_fields.h"
#include "documents/filling/invoice_items.h"
#include "documents/filling/item_choice_window.h"
#include "documents/filling/item_target.h"
#include "documents/framework/item_operations.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/forms/controls/text_box.h"
#include "platform/forms/prompter.h"
#include "platform/formula/variables.h"
#include "ui/combos/overtext.h"
#include "ui/menus/menus.h"

#include <QScopeGuard>

namespace tavelorn {
bool TradeDocument::may(const QString& right) const {
    return Ispris(right, placeOf(unit()));
}

namespace {

/// Adds the window's own step to a control's validation, for a value that the user has changed.
Control& afterChange(Control& control, const std::function<Verdict()>& step) {
    // Without a step the handler stays as it was. With one, an unmodified value passes at once, so
    // merely walking through the field does not repeat the step's effects.
    if (step)
        control.handlers.valid = [&control, step] { return control.isModified() ? step() : Verdict(true); };
    return control;
}

} // namespace

Layout TradeDocument::datesAndComment(const QString& taxDateCaption, Layout beside) {
    // The document is asked for first, because the record's currency can be compared only when
    // there is one.
    const auto foreign = [this] { return hasDocument() && record()[sypohb::mena] != unit().homeCurrency(); };
    return Form{
        {taxDateCaption, headerField("phdat", "dokphdat"), "\\<Měna", headerField("mena", "dokmena"),
         "Kurz vůči účetní měně", headerField("kurzmn", "dokkurzmn").visible(foreign)},
        {"\\<Komentář", headerField("popis").stretch(1),
         headerButton<dokpopisbut>("popbut").visible([this] { return editace(); }), beside},
    };
}

Layout TradeDocument::partnerBlock(const PartnerTexts& texts) {
    // The longest VAT number that a member state gives has 14 characters, one fewer than the stored field.
    Control& vatNumber = headerControl("dic");
    // The limit applies only when the control really is a text box; another kind of control keeps
    // its own length.
    if (auto* box = dynamic_cast<TextBox*>(&vatNumber))
        box->length(14);
    return Form{
        {texts.partner, afterChange(headerControl("prkod", "dokprkod"), texts.partnerTaken),
         headerButton<dokprcisl>("cisel").visible([this] { return editace(); }),
         headerField("prno", "dokprno").visible([this] { return may("ZMENPRNO"); })},
        {"Název", headerField("nazev")},
        {"Ulice", headerField("ulice")},
        {"Město", headerField("mesto"), "PSČ", headerField("psc")},
        {"IČO", headerField("ico"), "DIČ", vatNumber},
        {"Stát", headerField("stat", "dokstat").visible([this, always = texts.countryAlways] {
             // The flag was copied into the function because the texts are a reference that may be
             // gone by the time the condition is asked.
             return always || may("ZOBRSTAT");
         })},
    };
}

Layout TradeDocument::contactBlock(const PartnerTexts& texts) {
    Control& number = headerControl("doklno", "dokdoklno");
    // The duplicate test is a property of this one control class, so the flag is set through the
    // cast and before the control is placed in the form.
    if (auto* numbers = dynamic_cast<dokdoklno*>(&number))
        numbers->overovat(texts.duplicateTest);
    Layout email = headerField("donazev");
    if (texts.email)
        email.visible([this] { return may("ZOBREMAIL"); });
    else
        email.visible(false);
    Layout responsible = headerField("zodpoved");
    // The suggesting field replaces the plain header field altogether, so it needs its own rule
    // that it can be used only while editing.
    if (texts.suggestsResponsible)
        responsible = field<overtext>(sypohb::zodpoved).suggests("ZODPOVED", "ZODPOVED").enabled([this] {
            return editace();
        });
    // Set directly, without the guard of afterChange: the step is not held back for an unmodified
    // number and has to allow for that itself.
    if (texts.numberTaken)
        number.handlers.valid = texts.numberTaken;
    return Form{
        {texts.partnerDocument, number},
        {"ze dne", afterChange(headerControl("dokldat"), texts.dateTaken)},
        {texts.person, headerField("kosoba", "dokkosoba")},
        {"Kontakt", headerField("kontakt"), email},
        {texts.responsible, responsible},
    };
}

Layout TradeDocument::addressBlock() {
    return Form{
        {"\\<Adresa", headerField("prnazev")},
        {"", headerField("prulice")},
        {"", headerField("prmesto"), "PSČ", headerField("prpsc")},
        {"Stát", headerField("prstat", "dokprstat"), field<dokadresy>("adresy"),
         headerButton<dokadrplus>("adrplus")},
    };
}

Layout TradeDocument::transportBlock(const TransportTexts& texts) {
    // An empty layout stands in for a button that is not wanted, so the transport row is built the
    // same way in both cases.
    Layout charge;
    if (texts.charge)
        charge = headerButton<dokvypdopr>("vypdopr");
    Layout liability = headerField("fob"), reference = headerField("vcislo");
    // The two fields mirror each other over one look-up list: the liability takes RIDIC and fills
    // vcislo with SPZ, the reference takes SPZ and fills fob with RIDIC. A change to one pair of
    // names has to be made in the other as well.
    if (texts.suggestsDrivers) {
        const auto editing = [this] { return editace(); };
        liability =
            field<overtext>(sypohb::fob).suggests("SPZ", "RIDIC").fills("vcislo", "SPZ").enabled(editing);
        reference =
            field<overtext>(sypohb::vcislo).suggests("SPZ", "SPZ").fills("fob", "RIDIC").enabled(editing);
    }
    // The two forms differ only in the last row, where the priority stands beside the weight;
    // other rows have to be kept alike in both.
    if (!texts.priority)
        return Form{
            {"Typ \\<dopravy", headerField("doprava", "dokdoprava"), charge},
            {"\\<Ručení", liability},
            {texts.reference, reference},
            {"\\<Hmotnost", headerField("kssest")},
        };
    return Form{
        {"Typ \\<dopravy", headerField("doprava", "dokdoprava"), charge},
        {"\\<Ručení", liability},
        {texts.reference, reference},
        {"\\<Hmotnost", headerField("kssest"), "Priorita", headerField("priorita")},
    };
}

Layout TradeDocument::bankAccountRow() {
    return Row{field("cucet1").leadingZeros().readOnly(), field("cucet2").leadingZeros().readOnly(),
               field("cucet3").leadingZeros().readOnly()};
}

Layout TradeDocument::orderPaymentPage(Layout advance) {
    return Row{
        Form{
            {"Typ pl\\<atby", headerField("platba", "dokplatba")},
            {"\\<Datum splatnosti", headerField("spldat", "dokspldat")},
            {"Požadované datum", headerField("phdat", "dokphdat")},
            {"Variabilní symbol", headerField("vsymbol")},
        }
            .stretch(2),
        Column{
            std::move(advance),
            Form{
                {"Hrazeno na účet", bankAccountRow()},
                {"Banka", bankModuleField(), bankUnitField(), field("popsest").readOnly()},
            },
        }
            .stretch(3),
    };
}

Control& TradeDocument::bankModuleField() {
    return field<ComboBox>("bamodul")
        .items([] {
            Cursor modules = openTable(symods::table, "kod");
            modules.setTest([](const Record& row) { return row[symods::typm] == u"B"; });
            return Items::of(modules, {symods::kod, symods::jmeno});
        })
        .clearable()
        .toolTip("Identifikace modului souvisejícího dokladu")
        .enabled([this] { return editace(); })
        .changed([this] {
            // A newly chosen module passes through here without touching the header; the account
            // is then set when a bank unit is accepted.
            if (!record()[sypohb::bamodul].isEmpty())
                return;
            record().set(sypohb::bano, QString());
            record().set(sypohb::cucet1, 0).set(sypohb::cucet2, 0).set(sypohb::cucet3, 0);
        });
}

Control& TradeDocument::bankUnitField() {
    return field<ComboBox>("bano")
        .items([this] {
            const QString module = record()[sypohb::bamodul];
            Cursor units = openTable(syjedn::table, "jednno");
            units.setRange({module});
            // BLOKPLUCET works as a block: a user who holds it for a unit does not get that unit
            // in the list.
            units.setTest([module](const Record& row) {
                return !Ispris("BLOKPLUCET", {.module = module, .unit = row[syjedn::jednno]});
            });
            return Items::of(units, {syjedn::jednno, syjedn::nazev});
        })
        .toolTip("Identifikace jednotky související banky")
        .enabled([this] { return editace() && !record()[sypohb::bamodul].isEmpty(); })
        .valid([this] { return takeBank(); });
}

// Runs as the validation of the bank unit. An empty or unknown unit is accepted and leaves the
// header untouched; a known one gives its account and bank name, and then perhaps its currency.
Verdict TradeDocument::takeBank() {
    Record& header = record();
    Cursor units = openTable(syjedn::table, "jednno");
    if (header[sypohb::bano].isEmpty() || !units.seek(header[sypohb::bamodul], header[sypohb::bano]))
        return true;
    header.set(sypohb::cucet1, units[syjedn::ucet1]).set(sypohb::cucet2, units[syjedn::ucet2]);
    header.set(sypohb::cucet3, units[syjedn::ucet3]).set(sypohb::popsest, units[syjedn::banazev]);
    // The currency stays when the user lacks MENADLEBA, when the bank unit names none, or when it
    // is the same already. Account and name have been written by then in each of these cases.
    if (!may("MENADLEBA") || units[syjedn::mena].isEmpty() || units[syjedn::mena] == header[sypohb::mena])
        return true;
    // The value goes into the record first, then the control shows it and validates it as if it
    // had been typed. With CZK in the header and a bank unit in EUR, the header holds EUR before
    // the validation, whose verdict becomes that of the bank unit.
    header.set(sypohb::mena, units[syjedn::mena]);
    Control* currency = find("mena");
    if (!currency)
        return true;
    currency->refresh();
    return currency->validate();
}

// The counterpart of takeBank that works without controls, so it needs no currency field in the
// window. What one of them copies from the bank unit, the other must copy too.
void TradeDocument::applyBankUnit() {
    Record& header = record();
    Cursor units = openTable(syjedn::table, "jednno");
    if (header[sypohb::bano].isEmpty() || !units.seek(header[sypohb::bamodul], header[sypohb::bano]))
        return;
    header.set(sypohb::cucet1, units[syjedn::ucet1]).set(sypohb::cucet2, units[syjedn::ucet2]);
    header.set(sypohb::cucet3, units[syjedn::ucet3]).set(sypohb::popsest, units[syjedn::banazev]);
    if (may("MENADLEBA") && !units[syjedn::mena].isEmpty() && units[syjedn::mena] != header[sypohb::mena]) {
        header.set(sypohb::mena, units[syjedn::mena]);
        // No control is validated here, so the consequences of the new currency are worked out by
        // direct calls. They come after the currency is set in the header, and the recomputation
        // follows the taking of the currency.
        takeCurrency(document());
        recomputeForRate(document());
    }
}

// The paying document is offered while a new document is written, and under PLNYPREVOD whenever it is edited.
TradeDocument::PickerControls TradeDocument::payingDocumentPicker() {
    const auto shown = [this] { return editace() && (document().isNew() || may("PLNYPREVOD")); };
    // Unit, partner and document stay disabled until a module is chosen, since the search for
    // documents starts from it.
    const auto chosenModule = [this] { return editace() && !picker_.modul.isEmpty(); };
    // Read once while the controls are built and captured by value, so the list's test does not
    // need the window.
    const int ownSide = unit().moduleRow()[symods::stavstr];
    Control& modul =
        field<ComboBox>("omodul", picker_.modul)
            .items([ownSide] {
                Cursor modules = openTable(symods::table, "kod");
                modules.setTest([ownSide](const Record& row) -> bool {
                    // A module is offered only if it has both saldo and uhraz set and stands on
                    // the same side, by stavstr, as the document's own module.
                    return row[symods::saldo] && row[symods::uhraz] && row[symods::stavstr] == ownSide;
                });
                return Items::of(modules, {symods::kod, symods::jmeno});
            })
            .clearable()
            .toolTip("Modul platebního dokladu")
            .visible(shown)
            .changed([this] {
                // A new module presets the session's current unit for it, and an emptied one
                // clears the unit. The partner is taken from the header only while the picker has
                // none, so a partner already entered survives a change of module.
                picker_.jednno = picker_.modul.isEmpty() ? QString() : session().currentUnit(picker_.modul);
                if (picker_.prkod.isEmpty())
                    picker_.prkod = record()[sypohb::prkod];
            });
    Control& jednotka = field<ComboBox>("ojednno", picker_.jednno)
                            .items([this] {
                                Cursor units = openTable(syjedn::table, "jednno");
                                units.setRange({picker_.modul});
                                return Items::of(units, {syjedn::jednno, syjedn::nazev});
                            })
                            .toolTip("Jednotka platebního dokladu")
                            .visible(shown)
                            .enabled(chosenModule);
    Control& partner = field("oprkod", picker_.prkod).upper().length(10).visible(shown).enabled(chosenModule);
    Control& doklad =
        field<ComboBox>("ocislodokl", picker_.cislodokl)
            .items([this] { return payingDocuments(); })
            .editable()
            .clearable()
            .toolTip("Související doklad")
            .visible(shown)
            .enabled([this, chosenModule] { return chosenModule() && !picker_.jednno.isEmpty(); })
            .valid([this](ComboBox& box) { return takePayingDocument(box); });
    return {modul, jednotka, partner, doklad};
}

/// The header table of the chosen unit's document set; "01" when the unit is not found.
Cursor TradeDocument::payingHeaders() const {
    // The set has to be looked up first, because the headers of different units may lie in
    // different tables. The index by visible number is the one that takePayingDocument searches.
    Cursor units = openTable(syjedn::table, "jednno");
    const QString set = units.seek(picker_.modul, picker_.jednno) ? units[syjedn::dono] : QString("01");
    return session().firm().open(sypohb::table.inSet(set), "cislodokl");
}

Items TradeDocument::payingDocuments() const {
    Cursor headers = payingHeaders();
    // Document identifiers begin with module and unit, so module "XY" and unit "01" give the
    // prefix "XY01", which keeps out the documents of other units in the same set.
    const QString prefix = picker_.modul + picker_.jednno;
    const QString partner = picker_.prkod.trimmed();
    headers.setTest([prefix, partner](const Record& row) {
        // The partner is compared as a prefix of the padded code followed by prno: "AB" lets
        // through "AB" with any prno, and also "ABC". An empty partner lets every one through. The
        // same comparison stands in takePayingDocument, and both must agree, or the list would
        // offer documents that validation refuses.
        return row[sypohb::doklad].text().startsWith(prefix) &&
               (partner.isEmpty() || (row.padded(sypohb::prkod) + row[sypohb::prno]).startsWith(partner));
    });
    return Items::of(headers, documentListColumns(moduleRowOf(unit(), picker_.modul)));
}

Verdict TradeDocument::takePayingDocument(ComboBox& box) {
    // A zero number means that no document is wanted, so the link is removed and the field
    // accepted.
    if (picker_.cislodokl.isZero()) {
        record().set(sypohb::odoklad, DocumentNumber());
        return true;
    }
    Cursor headers = payingHeaders();
    const QString prefix = picker_.modul + picker_.jednno;
    // The number narrows the search and the first row that also fits the partner wins. The header
    // gets that row's full identifier, not the visible number that was typed.
    for (const Record& row : headers.startingWith(picker_.cislodokl, Prefix{prefix})) {
        const QString partner = picker_.prkod.trimmed();
        if (partner.isEmpty() || (row.padded(sypohb::prkod) + row[sypohb::prno]).startsWith(partner)) {
            record().set(sypohb::odoklad, row[sypohb::doklad]);
            return true;
        }
    }
    // Nothing fitted: the list opens for a choice, the field is refused, and the link in the
    // header stays what it was.
    box.dropDown();
    return false;
}

Layout TradeDocument::originFields() {
    return Form{
        {"S\\<tředisko", headerField("stredisko", "dokstredisko")},
        {"P\\<rojekt", headerField("projekt", "dokprojekt")},
        {"Čerpání úhrady z dokladu ID",
         headerField("odoklad").enabled([this] { return editace() && may("UPRODOKLAD"); })},
        {"Zadával", headerField("zadaval").enabled([this] { return editace() && may("UPRZADAVAL"); })},
    };
}

Layout TradeDocument::quickEntryPage() {
    Page page{"Zadávání položek", quickEntryFields([this](const Record& prepared) { openItem(prepared); },
                                                   [this] { return may("ZOBRUCEL"); })};
    // The right decides whether the page is there at all, while editing only enables it, so a
    // viewer with the right sees it disabled.
    page.visible([this] { return may("RYCHLYKOD"); });
    page.enabled([this] { return editace(); });
    return page;
}

Layout TradeDocument::linksAndTakeOver() {
    detdoklbutt& links = headerButton<detdoklbutt>("detail");
    links.pozadavky = links.faktury = links.dodavky = links.kontace = links.platby = true;
    // The links and the take-over have opposite conditions on editing, so the two are not shown
    // together.
    links.setVisible([this] { return !editace(); });
    Control& taking = takeOverButton([this] {
        // The window is lent to the pop-up's rows as a variable for the length of this call only.
        // The shared pointer is taken at the click, when the window is already owned by one;
        // shared_from_this would fail in a constructor. The refresh then shows what the chosen row
        // changed.
        const Scope lent{{"doklobj", Value(shared_from_this())}};
        showPopup("FAKPREB");
        refresh();
    });
    taking.setVisible([this] { return editace() && hasPopup("FAKPREB"); });
    return Row{links, taking};
}

void TradeDocument::showActions(const QString& popup) {
    const Scope lent{{"gendoklobj", Value(shared_from_this())}, {"gendoklad", QString()}};
    showPopup(popup);
}

// While the document is edited it asks for its running total; once stored, for what the rules summed.
Row TradeDocument::paymentAmounts() {
    const auto required = [this]() -> Value {
        return editace() ? document().totals.doklcena : record()[sypohb::devcastka];
    };
    // devpouzit is taken off what was paid and so added back to what is left. With 1000 required,
    // devuhraz 700 and devpouzit 200, 500 counts as paid and 500 is left.
    const auto paid = [this]() -> Value { return record()[sypohb::devuhraz] - record()[sypohb::devpouzit]; };
    const auto left = [this, required]() -> Value {
        return required().as<Decimal>() - record()[sypohb::devuhraz] + record()[sypohb::devpouzit];
    };
    return Row{"Požadováno",     computed("pozadovano", required).decimals(2),
               "Uhrazeno",       computed("uhrazeno", paid).decimals(2),
               "Zbývá k úhradě", computed("zbyva", left).decimals(2)};
}

// Candidates are gathered in a temporary table first, and only the user's choice reaches the
// document. If the source yields nothing, a message is shown and the document stays unchanged.
void TradeDocument::naplndoklad(const DocumentNumber& source) {
    EditedDocument& doc = document();
    if (!doc.hasCopies())
        return;
    // The temporary table takes its structure from the document's items, so that its rows can
    // later be inserted among them as they are.
    Cursor selection = MkDoc(doc.storedItems(), {doc.itemKey().name()});
    ItemTarget target(doc, &selection);
    PLNUCDOKL(target, source);
    // The test runs on a clone, which leaves the position of the selection itself alone.
    if (!selection.clone().top()) {
        Chyba("POLOZKY", 62);
        return;
    }
    seloprdl::choose(selection, {.name = "UcPolVyber", .module = "XX", .kind = "UCHB", .layout = "02"});
    {
        prompter().notify(messageText("SYSTEM", 5));
        // The guard clears the notice however the block is left, also when an insertion throws.
        const auto notice = qScopeGuard([] { prompter().clearNotice(); });
        for (const Record& row : selection.clone().all())
            if (!row[skuchb::zruseno])
                doc.items().insert(Record(row).set(skuchb::zmena, true));
    }
    // The totals have to include the new items before the rounding and the VAT check look at them,
    // and these two run only for a document that rounds its total.
    doc.sumTotals();
    if (doc.roundsTotal()) {
        kontrnezaokrcenu(doc);
        KONTRDOKLDPH(doc);
    }
    // A link that is already there is kept, and a source from the document's own module is not
    // linked. takeInvoiceItems differs in this: it overwrites the link each time.
    if (record()[sypohb::odoklad].isEmpty() && source.module() != unit().module())
        record().set(sypohb::odoklad, source);
    doc.items().top();
    showItems();
    refresh();
}

void TradeDocument::takeInvoiceItems(const std::vector<DocumentNumber>& sources) {
    EditedDocument& doc = document();
    if (!doc.hasCopies())
        return;
    // This target has no selection table, so the items go to the document without asking the user.
    ItemTarget target(doc);
    for (const DocumentNumber& source : sources)
        PLNUCDOKL(target, source);
    // Summing and rounding wait until all sources are in, so three sources give one rounding of
    // the whole and not three partial ones.
    doc.sumTotals();
    if (doc.roundsTotal()) {
        kontrnezaokrcenu(doc);
        KONTRDOKLDPH(doc);
    }
    record().set(sypohb::odoklad, sources.empty() ? DocumentNumber() : sources.front());
    doc.items().top();
    showItems();
    refresh();
}

} // namespace tavelorn
