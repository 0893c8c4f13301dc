/*
 * Lets the user complete the header of a stored service document in a modal window, and registers
 * two state actions that open it. The constructor loads the header into the window's record, which
 * the controls edit by field name and the document object shares. On saving, uloz checks the
 * required fields, writes the header and any repriced items in one transaction, then stores the
 * description lines. The result of closing travels through vrathlav to the actions, which let the
 * state go on or refuse it; one of them then also updates the serviced device.
 */
#include "workflow/actions/service/header_entry.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "core/writes/write_context.h"
#include "documents/fields/header/address_controls.h"
#include "documents/fields/header/description_controls.h"
#include "documents/fields/header/exchange_rate.h"
#include "documents/fields/header/header_field.h"
#include "documents/fields/header/number_controls.h"
#include "documents/fields/header/numbers.h"
#include "documents/fields/header/partner_controls.h"
#include "documents/fields/header/printer_status.h"
#include "documents/framework/field_controls.h"
#include "documents/framework/long_texts.h"
#include "documents/posting/conversions.h"
#include "handles/skcisl.h"
#include "handles/skkomo.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/forms/controls/text_box.h"
#include "platform/forms/lists/combo_box.h"
#include "platform/forms/prompter.h"
#include "platform/formula/registry.h"
#include "ui/launchers/code_lists.h"
#include "workflow/actions/service/device_actions.h"
#include "workflow/actions/state_action.h"

namespace tavelorn {

std::optional<bool> zadejhlav::vrathlav(const DocumentNumber& doklad) {
    // Under the name that the unit's own checks know the entry windows of a state by.
    const std::shared_ptr<zadejhlav> window = Window::create<zadejhlav>("stdoklad", doklad);
    // Three outcomes are kept apart: nothing when there is no window, true when uloz closed it
    // with true, and false when the user left, since close(false) counts as an empty result.
    if (!window)
        return std::nullopt;
    return !window->showModal().isEmpty();
}

// The document takes the unit that is current at this moment and keeps it throughout, so the
// window has to be created while the unit of the document is current. Both actions do so inside
// inDocumentFrame.
zadejhlav::zadejhlav(const QString& name, const DocumentNumber& doklad)
    : mainform("Naplnění hlavičky dokladu", name), aktdokl_(doklad), doc_(Unit::current()) {
    // The controls are bound to the header's fields by name, so the header is there before they are placed.
    Cursor headers = doc_.unit().open(sypohb::table, "DOKLAD");
    // Ties the document object to the window's record, so that the header being edited and the one
    // the document works with are the same.
    doc_.keepHeaderIn(record());
    // A document that is not in the table leaves found_ false, and init then refuses the window.
    if ((found_ = headers.seek(aktdokl_)))
        record() = headers.record();
    exposeLongTexts(*this, [this] { return &doc_; });
}

bool zadejhlav::init() {
    if (!found_)
        return false;
    doc_.setNumber(aktdokl_);
    doc_.editace = true;
    doc_.keepsTotals = false;
    doc_.windowName = publicName();
    property("dokldata", record());
    // The device's description fills desc1 to desc5, the work's desc6 to desc10.
    nactidesc(doc_, "A", 1, 4);
    // Start 6 with 4 more lines gives desc6 to desc10. The letters and ranges here must stay the
    // same as those uloz writes back, or texts would land in the wrong lines.
    nactidesc(doc_, " ", 6, 4);
    setModal(true);
    return true;
}

bool zadejhlav::canClose() {
    return askToLeave();
}

// Rights are asked for the place of the document's unit, so one user may see different fields and
// defaults in different units.
bool zadejhlav::may(const QString& right) const {
    return Ispris(right, placeOf(doc_.unit()));
}

Control& zadejhlav::header(const QString& field, const QString& controlClass) {
    return fieldControl(controlClass, field);
}

// The exit button skips field validation, so a wrong value in the current field cannot hold the
// user in the window.
Layout zadejhlav::layout() {
    return Column{
        Form{{"ID dokladu", field("doklad").readOnly()}},
        Pages{
            Page{"Zařízení", devicePage()},
            Page{"Zákazník", customerPage()},
            Page{"Pořízení", purchasePage()},
            Page{"Ostatní", otherPage()},
        }
            .named("strany"),
        Buttons{
            spacer(),
            button("konec", "S\\<končit", [this] { close(false); }).asCancel().withoutValidation(),
            button("uloz", "\\<Ulož", [this] { uloz(); }).icon("document-save"),
        },
    };
}

Layout zadejhlav::devicePage() {
    TextBox& model = field<TextBox>("kodsest");
    model.upper();
    // The description is fetched only for a code that was really changed; passing through the
    // field keeps a description typed by hand. The verdict is true in either case, so a model that
    // is not among the cards is accepted.
    model.handlers.valid = [this, &model] {
        if (model.isModified())
            takeModel();
        return Verdict(true);
    };
    dokvcislo& serial = field<dokvcislo>("vcislo");
    // The device's data is taken over only after the serial number was changed, so that merely
    // visiting the field does not overwrite model, maker or customer.
    serial.takes([this, &serial](const Record& device) {
        if (serial.isModified())
            takeDevice(device);
    });
    serial.offers([this] { openDeviceList(); });
    detdescbutt& described =
        field<detdescbutt>("popiszar").wincapt("Popis zařízení").startpopis(1).pravo("EDITPOPIS");
    described.setCaption("Popis z\\<ařízení");
    return Row{
        Form{
            {"\\<Komodita", field<ComboBox>("komosest")
                                .items([this] {
                                    return Items::of(doc_.unit().open(skkomo::table, "komodita"),
                                                     {skkomo::komodita, skkomo::popis});
                                })
                                .clearable()
                                .toolTip("Typ zařízení dle číselníku komodit")},
            {"Kód \\<modelu", model, button("skcisel", "...", [this] { pickModel(); }).withoutValidation()},
            {"P\\<opis", field("popsest")},
            {"S/\\<N", serial, button("szcisel", "...", [this] { pickDevice(); }).withoutValidation()},
            {"Vý\\<robce", field("donazev")},
        }
            .stretch(3),
        Column{
            described,
            button("prevzit", "Převzít z dokladu", [this] { takeFromDocument(); }).visible([] {
                return registry().hasClass("impdokl");
            }),
            make<dokkelmconf>(doc_.unit(), [this] { return aktdokl_; }),
            spacer(),
        },
    };
}

Layout zadejhlav::customerPage() {
    // The field doklno is shown in one of two places: with the right ODBOBJ here, as the
    // customer's order, and without it on the purchase page. Both pages test the same right, so a
    // change to one condition needs the other changed too.
    const auto ordered = [this] { return may("ODBOBJ"); };
    return Row{
        Form{
            {"Partner", header("prno", "dokprno")},
            {"Kód zákazníka", header("prkod", "dokprkod"), field<dokprcisl>("cisel")},
            {"Název", field("nazev")},
            {"Ulice", field("ulice")},
            {"Město", field("mesto"), "PSČ", field("psc")},
        }
            .stretch(3),
        Form{
            {"O\\<bjednával", header("kosoba", "dokkosoba")},
            {"Kontakt", field("kontakt")},
            {"Odb. obj.", field("doklno").named("odbobj").visible(ordered)},
            {"ze dne", field("dokldat").visible(ordered)},
        }
            .stretch(2),
    };
}

Layout zadejhlav::purchasePage() {
    // The rate is shown only for a currency other than the unit's home one. The test reads the
    // record, so it follows the currency chosen in the window.
    const auto foreign = [this] { return record()[sypohb::mena] != doc_.unit().homeCurrency(); };
    Control& rate = header("kurzmn", "dokkurzmn");
    rate.setVisible(foreign);
    return Form{
        {"Pořizovací doklad", field("doklno").visible([this] { return !may("ODBOBJ"); })},
        {"Prodejce", field("znazev")},
        {"Měna", header("mena", "dokmena")},
        {"Kurz vůči účetní měně", rate},
    };
}

Layout zadejhlav::otherPage() {
    Control& technician = header("zodpoved", "dokzodpoved");
    // The helper returns a plain Control, so the cast is needed to reach pravo. If the control is
    // of another class, the field still works, without this restriction.
    if (auto* users = dynamic_cast<dokzodpoved*>(&technician))
        users->pravo("DSWTYP", "SZ");
    return Row{
        Form{
            {"Přebíral", field("zadaval")},
            {"Servisní technik", technician},
            {"Projekt", header("projekt", "dokprojekt")},
            {"Středisko", header("stredisko", "dokstredisko")},
            {"Souv.doklad", field("odoklad").readOnly()},
        }
            .stretch(1),
        Form{
            {"Datum opravy", header("phdat", "dokphdat")},
            {"Stav počítadla", field("vypno").mask("9999999999")},
            {"Pečeť", field("porident").mask("99999999")},
            {"Hmotnost", field("kssest").mask("99999999.999")},
            {"Pom.doklad", field("rodnec")},
        }
            .stretch(1),
    };
}

// An empty code or one without a card leaves the present description untouched. Cards are looked
// up in the item set of the document's unit.
void zadejhlav::takeModel() {
    const QString code = QString(record()[sypohb::kodsest]).trimmed();
    if (code.isEmpty())
        return;
    Cursor cards = doc_.unit().firm().open(skcisl::table.inSet(doc_.unit().sets().items), "kod");
    if (cards.seek(code))
        record().set(sypohb::popsest, cards[skcisl::popis]);
}

void zadejhlav::takeDevice(const Record& device) {
    // The device list may be that of another module, whose table has no handles of its own.
    const auto taken = [&](Field<QString> field, const char* name) {
        // Values are read by column name as text, which works for whichever table the device list
        // comes from.
        record().set(field, device.value(name).text());
    };
    taken(sypohb::kodsest, "KOD");
    taken(sypohb::popsest, "POPIS");
    taken(sypohb::donazev, "VYROBIL");
    taken(sypohb::znazev, "PRODAL");
    // With the right NEDOKLNO the document keeps its own doklno instead of taking the device's.
    if (!may("NEDOKLNO"))
        taken(sypohb::doklno, "DOKLNO");
    // The customer is entered through its control, not set in the record, so that the control
    // handles it as an entry. Codes are compared without padding, and an equal one is not entered
    // again; the right NEPRKOD keeps the document's customer whatever the device says.
    const QString customer = device.value("PRKOD").text();
    if (!may("NEPRKOD") && customer.trimmed() != QString(record()[sypohb::prkod]).trimmed())
        control("prkod").enterValue(customer);
}

void zadejhlav::pickModel() {
    // The list gets the path of this control's value as its target, so the chosen KOD arrives in
    // the field itself. The item set is the one takeModel searches.
    Control& code = control("kodsest");
    code.setFocus();
    GENCISLCLAS("SKCISL", {.code = "SKCISL",
                           .caption = "Číselník zásob",
                           .unit = doc_.unit().sets().items,
                           .tag = "KOD",
                           .editor = "SKCZED",
                           .target = code.path() + ".value",
                           .start = record()[sypohb::kodsest],
                           .date = record()[sypohb::vystdat],
                           .location = record()[sypohb::dolokace],
                           .commodity = record()[sypohb::komosest]});
}

void zadejhlav::pickDevice() {
    control("vcislo").setFocus();
    openDeviceList();
}

// Serves both the button and the serial field's own offer. The list comes from deviceList, as it
// does in updateDevice, so the device picked is looked for in the same table when the state is
// written.
void zadejhlav::openDeviceList() {
    const Control& serial = control("vcislo");
    const auto [stem, set] = deviceList(doc_.unit());
    // Only a known customer narrows the list. The filter names the header's prkod field by its
    // path instead of holding its value; with no customer it stays empty and all devices are
    // offered.
    const bool ofCustomer = !QString(record()[sypohb::prkod]).trimmed().isEmpty();
    GENCISLCLAS("szcisl", {.code = stem,
                           .caption = "Číselník servisovaných zařízení",
                           .unit = set,
                           .tag = "VCISLO",
                           .editor = "SZCIED",
                           .filter = ofCustomer ? "PRKOD=" + headerPath(doc_) + ".prkod" : QString(),
                           .target = serial.path() + ".value",
                           .start = record()[sypohb::vcislo]});
}

void zadejhlav::takeFromDocument() {
    const auto choice =
        Window::from(registry().create("impdokl", {"doklvy", "VY", "", publicName(), false, false}));
    // The class impdokl need not be registered, and the button is hidden then; a window that was
    // not created is passed over here as well.
    if (!choice)
        return;
    choice->showModal();
    choice->close();
    // The controls are redrawn because the record may have changed while the other window was
    // open.
    refresh();
}

// The checks stop at the first failure with its message and leave the window open, with nothing
// written. Centre and project are required only where the unit's row says so; customer and serial
// number always.
void zadejhlav::uloz() {
    const Record& unitRow = doc_.unit().row();
    // Trimming makes a field of spaces count as empty.
    const auto empty = [this](Field<QString> field) { return QString(record()[field]).trimmed().isEmpty(); };
    if (unitRow[syjedn::povstre] && empty(sypohb::stredisko))
        return void(Chyba("ULOZENI", 10));
    if (unitRow[syjedn::povproj] && empty(sypohb::projekt))
        return void(Chyba("ULOZENI", 11));
    if (empty(sypohb::prkod))
        return void(Chyba("ULOZENI", 12));
    if (empty(sypohb::vcislo))
        return void(Chyba("STAVY", 33));
    prompter().notify("Moment prosím, ukládám doklad ...");
    const Unit& unit = doc_.unit();
    // The home amount is recomputed from the currency and rate now shown, before the record is
    // written, so that the three agree in the stored header.
    record().set(sypohb::castka, PlnCastky(unit, record()[sypohb::devcastka], record()[sypohb::mena],
                                           record()[sypohb::kurzmn]));
    {
        GuardedTransaction transaction(unit.firm());
        Cursor headers = unit.open(sypohb::table, "DOKLAD");
        // The header is sought again because the document may have been removed while the window
        // was open. The error leaves the block before the commit.
        if (!headers.seek(aktdokl_))
            throw Error("Doklad " + aktdokl_.text() + " už není v evidenci.");
        // Items priced at the rate that stays are left as they were priced.
        const bool newRate = headers[sypohb::mena] != record()[sypohb::mena] ||
                             headers[sypohb::kurzmn] != record()[sypohb::kurzmn];
        stampChanged(record());
        // The header cursor must be compared with the record before this write; afterwards both
        // hold the same currency and rate, and a change could no longer be seen.
        MainEdit(headers, record(), WriteContext(unit));
        // Repricing belongs inside the transaction, so that the new rate and the items converted
        // by it are committed together.
        if (newRate)
            repriceItems();
        transaction.commit();
    }
    // The lines are kept as the user reads them, with an emptied one closed up rather than left as a gap.
    ulozdescClosedUp(doc_, "A", 1, 4);
    // Uses the same letter and range as the loading in init.
    ulozdescClosedUp(doc_, " ", 6, 4);
    prompter().clearNotice();
    // This true is what vrathlav reports as saved.
    close(true);
}

/// The header's amount at home is the sum of its items' (the database keeps it so), so the currency and rate
/// shown reach it through the items, each converted as the document window converts it for a new rate.
void zadejhlav::repriceItems() {
    // Only these two item tables are repriced; for documents with other items the method does
    // nothing.
    if (doc_.typpol() != u"UCHB" && doc_.typpol() != u"PZHB")
        return;
    Cursor items = doc_.storedItems();
    const Field<QString> key = doc_.itemKey();
    // Changed items are gathered first and written after the walk, so that no write disturbs the
    // cursor while it is going through the document's items.
    std::vector<Record> repriced;
    for (const Record& item : items.startingWith(aktdokl_)) {
        // Cancelled items keep the amounts they had.
        if (item[skuchb::zruseno])
            continue;
        const Record atRate = atHeaderRate(doc_, item);
        // An item that the conversion leaves equal is not written, which spares it a needless
        // edit.
        if (!(atRate == item))
            repriced.push_back(atRate);
    }
    // The walk has moved the cursor, so each item is found again by its key before it is edited.
    for (const Record& item : repriced)
        if (items.seek(item[key]))
            MainEdit(items, item, WriteContext(doc_.unit()));
}

void registerHeaderEntryActions(StateActions& actions) {
    actions.add("STZADEJHLAV", Gate::Finished, [](StateActionCall& call) {
        return inDocumentFrame(call.document, false, [&](const ActionDocument&) {
            // Leaving without saving refuses the state. When no window could be shown,
            // value_or(true) lets the state pass.
            return Value(zadejhlav::vrathlav(call.document).value_or(true));
        });
    });
    // The device takes the repair date and the seal of the header as saved, unless it was serviced later.
    actions.add("STZADEJPHLAV", Gate::Finished, [](StateActionCall& call) {
        return inDocumentFrame(call.document, false, [&](const ActionDocument& document) {
            const std::optional<bool> saved = zadejhlav::vrathlav(call.document);
            // Covers both an unsaved window, which gives false, and no window, which gives true;
            // in neither case is the device touched.
            if (saved != true)
                return Value(saved.value_or(true));
            // The header is read again from the table, since the frame's copy need not hold what
            // the window has just saved.
            Cursor headers = document.unit.open(sypohb::table, "DOKLAD");
            if (headers.seek(call.document))
                updateDevice(document.unit, headers.record(), DeviceUpdate::RepairSeal);
            // Once the header is saved the action succeeds, even if updateDevice found nothing to
            // change.
            return Value(true);
        });
    });
}

} // namespace tavelorn
