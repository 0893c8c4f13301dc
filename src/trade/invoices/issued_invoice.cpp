#include "trade/invoices/issued_invoice.h"

#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/messages.h"
#include "core/writes/row_writes.h"
#include "core/writes/working_copy.h"
#include "documents/checks/chain_checks.h"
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
#include "documents/posting/document_postings.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "platform/forms/prompter.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "pricing/lines/volume_discount.h"
#include "ui/combos/novecombo.h"
#include "ui/menus/menus.h"

#include <QScopeGuard>

#include <set>

namespace tavelorn {
namespace {

/// A button of the header's own classes, named as the layouts know it.
template <class Kind>
Kind& headerButton(const QString& name) {
    return field<Kind>(name);
}

constexpr int defaultGap = 14;

/// A volume that earns another discount may give it to the lines, after the user agrees; they are then summed
/// again with their rounding line.
CheckResult checkVolumeDiscount(EditedDocument& document) {
    if (KONTRDOKLSLEV(document.unit(), document.header(), document.items())) {
        document.sumTotals();
        kontrnezaokrcenu(document);
    }
    return 0;
}

/// The new invoice's row gets its variable symbol in the transaction that inserts it.
void giveVariableSymbol(EditedDocument& document, SaveOutcome& outcome) {
    Record& header = document.header();
    if (!outcome.isNew || !header[sypohb::vsymbol].isEmpty())
        return;
    header.set(sypohb::vsymbol, variableSymbolFor(document));
    Cursor headers = openHeaders(document.unit());
    if (headers.seek(document.number()))
        header = MainEdit(headers, header, WriteContext(document.unit()));
}

/// The items taken over from other documents keep their sources' open items up to date, each once.
void postSourceOpenItems(EditedDocument& document, SaveOutcome&) {
    std::set<QString> sources;
    Cursor all = document.items().clone();
    all.setTest({});
    for (const Record& row : all.all()) {
        const QString source = row.padded(skuchb::cislopz).left(12),
                      own = row.padded(skuchb::cislouc).left(12);
        if (source != own && !source.trimmed().isEmpty() && !source.contains("ZZZZZZZZ"))
            sources.insert(source);
    }
    for (const QString& source : sources)
        KontujISaldo(document.unit().firm(), DocumentNumber(source));
}

/// The item postings carry the taxable-supply date as their reference date.
void dateItemPostings(EditedDocument& document, SaveOutcome&) {
    Cursor ledger = document.unit().open(uckohb::table, "doklad");
    for (const Record& line : ledger.startingWith(document.number(), Prefix{"B"})) {
        Record row = line;
        MainEdit(ledger, row.set(uckohb::odkazd, document.header()[sypohb::phdat]));
    }
}

void transferPayment(EditedDocument& document, SaveOutcome& outcome) {
    const Record& header = document.header();
    const DocumentNumber paying = header[sypohb::odoklad];
    if (paying.isEmpty() || paying == document.number())
        return;
    const bool fresh = outcome.isNew || document.windowName.compare("_FAKTURA", Qt::CaseInsensitive) == 0;
    if (!fresh && !Ispris("PLNYPREVOD", placeOf(document.unit())))
        return;
    const Record& unit = document.unit().row();
    registry().call("PrevodUhrad",
                    {unit[syjedn::uvmodul], unit[syjedn::uvno], paying.text(), document.number().text()});
}

} // namespace

QString variableSymbolFor(const EditedDocument& document) {
    if (const QString function = document.unit().row()[syjedn::vyrnofce].trimmed(); !function.isEmpty()) {
        const Value made = registry().call(function);
        if (!made.isEmpty() && !made.text().trimmed().isEmpty())
            return made.text().trimmed();
    }
    return document.number().padded().mid(2, 10);
}

int checkTaxDateGap(EditedDocument& document) {
    const Record& header = document.header();
    const RightPlace place = placeOf(document.unit());
    const Date taxDate = header[sypohb::phdat];
    if (taxDate.isEmpty() && Ispris("NEUCTDOBR", place))
        return 0;
    const int set = IsprisNumber("PHVYSTDAT", {.module = document.unit().module()}).toInt();
    const int gap = set == 0 ? defaultGap : set;
    if (!(taxDate < header[sypohb::vystdat] - gap))
        return 0;
    if (Ispris("PHVYSTBLOK", place)) {
        const bool accepted = Chyba("ULOZENI", 34);
        return accepted ? 0 : -1;
    }
    Chyba("DOKLAD", 20);
    return -1;
}

DocumentSaving fvdoklad01::invoiceSaving() {
    DocumentSaving saving = DocumentSaving::standard();
    saving.checks.insert(saving.checks.begin(),
                         {{"KONTRDOPR", &KONTRDOPR}, {"KONTRDOKLSLEV", &checkVolumeDiscount}});
    saving.addCheckAfter("kontrdoklad", {"datumplneni", &checkTaxDateGap});
    saving.addInTransactionAfter("kontace", {"vsymbol", &giveVariableSymbol});
    saving.addStepAfter("polozky", {"zdroje", [](EditedDocument& document, SaveOutcome&) {
                                        UnLockSD(document.unit(), "UCHB", document.number());
                                    }});
    saving.addStepAfter("zdroje", {"prevod", &transferPayment});
    saving.addStepAfter("prevod", {"saldazdroju", &postSourceOpenItems});
    saving.addStepAfter("saldazdroju", {"datumkontace", &dateItemPostings});
    return saving;
}

// The window

fvdoklad01::fvdoklad01(const DocumentCall& call) : basedoklad(call) {
    zobrakci = true;
    method("naplndoklad", [this](const QString& source) { naplndoklad(DocumentNumber(source)); });
}

bool fvdoklad01::may(const QString& right) const {
    return Ispris(right, placeOf(unit()));
}

Layout fvdoklad01::headerPages() {
    return Column{
        mainFields(),
        Pages{Page{"P\\<látce", payerPage()}, Page{"Příjem\\<ce", recipientPage()},
              Page{"Pla\\<tba", paymentPage()}, Page{"Ostatní", otherPage()}, quickEntryPage()}
            .named("strany"),
    };
}

/// The pop-ups whose rows act on the invoice: FVAKCE in viewing mode, FAKPREB to take items over while
/// editing.
Layout fvdoklad01::actions() {
    detdoklbutt& links = headerButton<detdoklbutt>("detail");
    links.pozadavky = links.faktury = links.dodavky = links.kontace = links.platby = true;
    links.setVisible([this] { return !editace(); });
    Control& taking = takeOverButton([this] {
        const Scope lent{{"doklobj", Value(shared_from_this())}};
        showPopup("FAKPREB");
        refresh();
    });
    taking.setVisible([this] { return editace() && hasPopup("FAKPREB"); });
    return Row{links, taking};
}

void fvdoklad01::akce() {
    const Scope lent{{"gendoklobj", Value(shared_from_this())}, {"gendoklad", QString()}};
    showPopup("FVAKCE");
}

bool fvdoklad01::offersAction() const {
    return zobrakci && hasPopup("FVAKCE");
}

Layout fvdoklad01::mainFields() {
    const auto foreign = [this] { return hasDocument() && record()[sypohb::mena] != unit().homeCurrency(); };
    // The accounts that may be posted to by hand and whose open items are this unit's documents.
    const QString module = unit().module(), number = unit().number();
    Control& account = field<novecombo>("ucetno")
                           .from(unit(), uctype::table, "ucetno", {uctype::ucetno, uctype::popis})
                           .only([module, number](const Record& row) {
                               return (row[uctype::rmd] || row[uctype::rdal]) &&
                                      row[uctype::modul] == module && row[uctype::jednno] == number;
                           })
                           .isupper()
                           .toolTip("Číslo účtu")
                           .enabled([this] { return editace(); })
                           .visible([this] { return may("JINYUCET"); });
    return Form{
        {"Dat.usk.zd.plnění", headerField("phdat", "dokphdat"), "\\<Měna", headerField("mena", "dokmena"),
         "Kurz vůči účetní měně", headerField("kurzmn", "dokkurzmn").visible(foreign)},
        {"\\<Komentář", headerField("popis").stretch(1),
         headerButton<dokpopisbut>("popbut").visible([this] { return editace(); }), account},
    };
}

Layout fvdoklad01::payerPage() {
    // The customer's order number is tested for duplicates only under DUPLICITA.
    Control& order = headerControl("doklno", "dokdoklno");
    if (auto* numbers = dynamic_cast<dokdoklno*>(&order))
        numbers->overovat(false);
    // Two columns, so that the window keeps room for its items at 768 pixels.
    return Row{
        Form{
            {"\\<Plátce", headerField("prkod", "dokprkod"),
             headerButton<dokprcisl>("cisel").visible([this] { return editace(); }),
             headerField("prno", "dokprno").visible([this] { return may("ZMENPRNO"); })},
            {"Název", headerField("nazev")},
            {"Ulice", headerField("ulice")},
            {"Město", headerField("mesto"), "PSČ", headerField("psc")},
            {"IČO", headerField("ico"), "DIČ", headerField("dic")},
            {"Stát", headerField("stat", "dokstat").visible([this] { return may("ZOBRSTAT"); })},
        }
            .stretch(3),
        Form{
            {"Odběratelská obj\\<ednávka", order},
            {"ze dne", headerField("dokldat")},
            {"Objed\\<nával", headerField("kosoba", "dokkosoba")},
            {"Kontakt", headerField("kontakt"),
             headerField("donazev").visible([this] { return may("ZOBREMAIL"); })},
            {"Prodejce", headerField("zodpoved")},
        }
            .stretch(2),
    };
}

Layout fvdoklad01::recipientPage() {
    return Row{
        Form{
            {"\\<Adresa", headerField("prnazev")},
            {"", headerField("prulice")},
            {"", headerField("prmesto"), "PSČ", headerField("prpsc")},
            {"Stát", headerField("prstat", "dokprstat")},
        }
            .stretch(3),
        Form{
            {"Typ \\<dopravy", headerField("doprava", "dokdoprava"), headerButton<dokvypdopr>("vypdopr")},
            {"\\<Ručení", headerField("fob")},
            {"Re\\<ference", headerField("vcislo")},
            {"\\<Hmotnost", headerField("kssest"), "Priorita", headerField("priorita")},
        }
            .stretch(2),
    };
}

Layout fvdoklad01::paymentPage() {
    const auto required = [this]() -> Value {
        return editace() ? document().totals.doklcena : record()[sypohb::devcastka];
    };
    const auto paid = [this]() -> Value { return record()[sypohb::devuhraz] - record()[sypohb::devpouzit]; };
    const auto left = [this, required]() -> Value {
        return required().as<Decimal>() - record()[sypohb::devuhraz] + record()[sypohb::devpouzit];
    };
    return Form{
        {"Typ pl\\<atby", headerField("platba", "dokplatba"), "\\<Datum splatnosti",
         headerField("spldat", "dokspldat")},
        {"Požadováno", computed("pozadovano", required).decimals(2), "Uhrazeno",
         computed("uhrazeno", paid).decimals(2), "Zbývá k úhradě", computed("zbyva", left).decimals(2)},
        {"Variabilní symbol", headerField("vsymbol")},
        {"Hrazeno na účet", field("cucet1").leadingZeros().readOnly(),
         field("cucet2").leadingZeros().readOnly(), field("cucet3").leadingZeros().readOnly()},
        {"Banka", bankModuleField(), bankUnitField(), field("popsest").readOnly()},
        {headerButton<dokskla>("skal").visible([this] { return may("SPLKAL"); })},
    };
}

/// The bank module: the modules of bank accounts. Emptied, it takes the bank unit and account with it.
Control& fvdoklad01::bankModuleField() {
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
            if (!record()[sypohb::bamodul].isEmpty())
                return;
            record().set(sypohb::bano, QString());
            record().set(sypohb::cucet1, 0).set(sypohb::cucet2, 0).set(sypohb::cucet3, 0);
        });
}

/// The bank unit, among those of the bank module that the user may use (BLOKPLUCET).
Control& fvdoklad01::bankUnitField() {
    return field<ComboBox>("bano")
        .items([this] {
            const QString module = record()[sypohb::bamodul];
            Cursor units = openTable(syjedn::table, "jednno");
            units.setRange({module});
            units.setTest([module](const Record& row) {
                return !Ispris("BLOKPLUCET", {.module = module, .unit = row[syjedn::jednno]});
            });
            return Items::of(units, {syjedn::jednno, syjedn::nazev});
        })
        .toolTip("Identifikace jednotky související banky")
        .enabled([this] { return editace() && !record()[sypohb::bamodul].isEmpty(); })
        .valid([this] { return takeBank(); });
}

Verdict fvdoklad01::takeBank() {
    Record& header = record();
    Cursor units = openTable(syjedn::table, "jednno");
    if (header[sypohb::bano].isEmpty() || !units.seek(header[sypohb::bamodul], header[sypohb::bano]))
        return true;
    header.set(sypohb::cucet1, units[syjedn::ucet1]).set(sypohb::cucet2, units[syjedn::ucet2]);
    header.set(sypohb::cucet3, units[syjedn::ucet3]).set(sypohb::popsest, units[syjedn::banazev]);
    if (!may("MENADLEBA") || units[syjedn::mena].isEmpty() || units[syjedn::mena] == header[sypohb::mena])
        return true;
    header.set(sypohb::mena, units[syjedn::mena]);
    Control* currency = find("mena");
    if (!currency)
        return true;
    currency->refresh();
    return currency->validate();
}

void fvdoklad01::nactinova() {
    basedoklad::nactinova();
    // A credit note keeps the bank, currency and rate of its invoice under NEMENKURZ.
    if (document().creditNote && Ispris("NEMENKURZ", {.module = unit().module()}))
        return;
    Record& header = record();
    Cursor units = openTable(syjedn::table, "jednno");
    if (header[sypohb::bano].isEmpty() || !units.seek(header[sypohb::bamodul], header[sypohb::bano]))
        return;
    header.set(sypohb::cucet1, units[syjedn::ucet1]).set(sypohb::cucet2, units[syjedn::ucet2]);
    header.set(sypohb::cucet3, units[syjedn::ucet3]).set(sypohb::popsest, units[syjedn::banazev]);
    if (may("MENADLEBA") && !units[syjedn::mena].isEmpty() && units[syjedn::mena] != header[sypohb::mena]) {
        header.set(sypohb::mena, units[syjedn::mena]);
        takeCurrency(document());
        recomputeForRate(document());
    }
}

Layout fvdoklad01::otherPage() {
    const PickerControls picker = payingDocumentPicker();
    return Row{
        Form{
            {"S\\<tředisko", headerField("stredisko", "dokstredisko")},
            {"P\\<rojekt", headerField("projekt", "dokprojekt")},
            {"Čerpání úhrady z dokladu ID",
             headerField("odoklad").enabled([this] { return editace() && may("UPRODOKLAD"); })},
            {"Zadával", headerField("zadaval").enabled([this] { return editace() && may("UPRZADAVAL"); })},
            {"Úhrada z dokladu: modul", picker.modul, "Jednotka", picker.jednotka},
        },
        Form{
            {"Doplňkový doklad", headerField("fdoklad")},
            {"Dokladová sleva",
             headerField("slevproc", "dokslevproc").visible([this] { return !may("NEZOBRSL"); })},
            {field<CheckBox>("prrozl").caption("Zaokrouhlit doklad").enabled([this] { return editace(); })},
            {"",
             Row{headerButton<dokprepcastku>("prepcastku"),
                 headerButton<detdescbutt>("popzar").wincapt("Doplňkový popis").caption("Doplňkový popis")}},
            {"Partner", picker.partner, "Doklad", picker.doklad},
        },
    };
}

void fvdoklad01::naplndoklad(const DocumentNumber& source) {
    EditedDocument& doc = document();
    if (!doc.hasCopies())
        return;
    Cursor selection = MkDoc(doc.storedItems(), {doc.itemKey().name()});
    ItemTarget target(doc, &selection);
    PLNUCDOKL(target, source);
    if (!selection.clone().top()) {
        Chyba("POLOZKY", 62);
        return;
    }
    seloprdl::choose(selection, {.name = "UcPolVyber", .module = "XX", .kind = "UCHB", .layout = "02"});
    {
        prompter().notify(messageText("SYSTEM", 5));
        const auto notice = qScopeGuard([] { prompter().clearNotice(); });
        for (const Record& row : selection.clone().all())
            if (!row[skuchb::zruseno])
                doc.items().insert(Record(row).set(skuchb::zmena, true));
    }
    doc.sumTotals();
    if (doc.roundsTotal()) {
        kontrnezaokrcenu(doc);
        KONTRDOKLDPH(doc);
    }
    if (record()[sypohb::odoklad].isEmpty() && source.module() != unit().module())
        record().set(sypohb::odoklad, source);
    doc.items().top();
    showItems();
    refresh();
}

/// The document whose payment the invoice draws (`odoklad`), chosen by its module, unit, partner and visible
/// number. It is offered while a new invoice is written, and under PLNYPREVOD whenever it is edited.
fvdoklad01::PickerControls fvdoklad01::payingDocumentPicker() {
    const auto shown = [this] { return editace() && (document().isNew() || may("PLNYPREVOD")); };
    const auto chosenModule = [this] { return editace() && !picker_.modul.isEmpty(); };
    const int ownSide = unit().moduleRow()[symods::stavstr];
    Control& modul =
        field<ComboBox>("omodul", picker_.modul)
            .items([ownSide] {
                Cursor modules = openTable(symods::table, "kod");
                modules.setTest([ownSide](const Record& row) -> bool {
                    return row[symods::saldo] && row[symods::uhraz] && row[symods::stavstr] == ownSide;
                });
                return Items::of(modules, {symods::kod, symods::jmeno});
            })
            .clearable()
            .toolTip("Modul platebního dokladu")
            .visible(shown)
            .changed([this] {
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
            .toolTip("Související doklad")
            .visible(shown)
            .enabled([this, chosenModule] { return chosenModule() && !picker_.jednno.isEmpty(); })
            .valid([this](ComboBox& box) { return takePayingDocument(box); });
    return {modul, jednotka, partner, doklad};
}

/// The header table of the chosen unit's document set; "01" when the unit is not found.
Cursor fvdoklad01::payingHeaders() const {
    Cursor units = openTable(syjedn::table, "jednno");
    const QString set = units.seek(picker_.modul, picker_.jednno) ? units[syjedn::dono] : QString("01");
    return session().firm().open(sypohb::table.inSet(set), "cislodokl");
}

Items fvdoklad01::payingDocuments() const {
    Cursor headers = payingHeaders();
    const QString prefix = picker_.modul + picker_.jednno;
    const QString partner = picker_.prkod.trimmed();
    headers.setTest([prefix, partner](const Record& row) {
        return row[sypohb::doklad].text().startsWith(prefix) &&
               (partner.isEmpty() || (row.padded(sypohb::prkod) + row[sypohb::prno]).startsWith(partner));
    });
    QStringList columns =
        moduleRowOf(unit(), picker_.modul)[symods::sqlpole].trimmed().split(u',', Qt::SkipEmptyParts);
    if (columns.isEmpty())
        columns = {"CISLODOKL", "DOKLAD", "VYSTDAT", "PRKOD", "DEVCASTKA", "DEVUHRAZ"};
    return Items::of(headers, columns);
}

Verdict fvdoklad01::takePayingDocument(ComboBox& box) {
    const QString typed = picker_.cislodokl.trimmed();
    const std::optional<Decimal> visible = Decimal::parse(QString(typed).remove(u' ').replace(u',', u'.'));
    if (typed.isEmpty()) {
        record().set(sypohb::odoklad, DocumentNumber());
        return true;
    }
    Cursor headers = payingHeaders();
    const QString prefix = picker_.modul + picker_.jednno;
    if (!visible) {
        box.dropDown();
        return false;
    }
    for (const Record& row : headers.startingWith(*visible, Prefix{prefix})) {
        const QString partner = picker_.prkod.trimmed();
        if (partner.isEmpty() || (row.padded(sypohb::prkod) + row[sypohb::prno]).startsWith(partner)) {
            record().set(sypohb::odoklad, row[sypohb::doklad]);
            return true;
        }
    }
    box.dropDown();
    return false;
}

/// Goods added by their codes one after another, under the right RYCHLYKOD.
Layout fvdoklad01::quickEntryPage() {
    Page page{"Zadávání položek", quickEntryFields([this](const Record& prepared) { openItem(prepared); },
                                                   [this] { return may("ZOBRUCEL"); })};
    page.visible([this] { return may("RYCHLYKOD"); });
    page.enabled([this] { return editace(); });
    return page;
}

} // namespace tavelorn
