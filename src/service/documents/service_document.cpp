/*
 * Runs the window in which an intervention or a claim is written: it fills a new header or loads a
 * stored one, follows the state, takes over devices and items, and builds the controls. One class
 * serves several layouts, so `kind_` decides in many methods which branch runs. Opening goes
 * through nactinova or nactidata, which size the text slots, let the base class load, and then
 * read the texts. Header fields live in `record()` and need a refresh() to show; the text boxes
 * edit copies instead, which mirrorTexts renews from the slots. Choice lists are given the path of
 * a control's value as their target.
 */
#include "service/documents/service_document.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/fields/header/address_controls.h"
#include "documents/fields/header/description_controls.h"
#include "documents/fields/header/document_buttons.h"
#include "documents/fields/header/header_field.h"
#include "documents/fields/header/number_controls.h"
#include "documents/fields/header/numbers.h"
#include "documents/fields/header/partner_controls.h"
#include "documents/filling/intervention_types.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_state.h"
#include "documents/framework/item_grid.h"
#include "documents/framework/long_texts.h"
#include "handles/skcisl.h"
#include "handles/skkomo.h"
#include "handles/skpzhb.h"
#include "handles/state_definition.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/sypval.h"
#include "handles/sztypy.h"
#include "handles/vkcisl.h"
#include "platform/forms/controls/text_box.h"
#include "platform/forms/lists/combo_box.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "service/documents/service_saving.h"
#include "service/items/work_log.h"
#include "ui/launchers/code_lists.h"
#include "ui/launchers/launchers.h"
#include "ui/menus/menus.h"

namespace tavelorn {

namespace st = state_definition;

namespace {

/// The twenty texts of the four blocks: "A" the device, " " the work done, "B" the fault, "C" for the
/// customer.
constexpr int textSlots = 20;

/// The first row of the types with `druh` 1, else the first by code; empty without types.
QString preselectedType(const Unit& unit) {
    std::optional<Cursor> types = documentTypes(unit);
    if (!types)
        return {};
    QString first;
    for (const Record& type : types->all()) {
        if (type[sztypy::druh] == 1)
            return type[sztypy::typ];
        // A row with an empty code does not count as the first. With the types A, B and C, of
        // which B alone has `druh` 1, the result is B; with no such row it is A.
        if (first.isEmpty())
            first = type[sztypy::typ];
    }
    return first;
}

// Both the module and the unit must be filled; one alone does not count, and followType then
// leaves the items as they are.
bool namesInvoicing(const Record& type) {
    return !type[sztypy::fmodul].isEmpty() && !type[sztypy::fjednno].isEmpty();
}

/// The fault types of a unit (its module and "TYPZ"), where the firm keeps them.
std::optional<Cursor> faultTypes(const Unit& unit) {
    // The name is put together from the unit, so "SZ" and "01" give "SZTYPZ01". It is looked up
    // before opening, because a firm without the table is an ordinary case: faultCombo hides
    // itself on the empty result.
    const QString name = unit.module() + "TYPZ" + unit.number();
    if (!unit.firm().has(name))
        return std::nullopt;
    return unit.firm().open(name, "ZAVADA");
}

/// The values of the device list's property PRODAL, which name the sellers of devices.
std::vector<Record> sellers() {
    std::vector<Record> found;
    Cursor values = openTable(sypval::table, "vlastnost");
    for (const Record& row : values.startingWith(QString("SZCISL"), QString("PRODAL")))
        found.push_back(row);
    return found;
}

/// "Popis zařízení" of an intervention: under KAVAPOPZA the intervention type names the class of its window
/// (`uhrucet`), where it names one.
class szpopzar : public detdescbutt {
public:
    void click() override {
        EditedDocument& doc = headerDocument(*this);
        // The types are read only where a right asks for it. Without the right, without a row for
        // the document's type or with an empty `uhrucet`, the text stays empty and the inherited
        // click runs.
        const QString byType = byInterventionType(placeOf(doc.unit())) ? typeClass(doc) : QString();
        if (byType.isEmpty())
            return detdescbutt::click();
        // The detail hangs on the main window of the set under a fixed name. One still open there
        // may belong to another type's class, so it is closed before the new one is created.
        Window& main = window().mainOfSet();
        if (const std::shared_ptr<Window> previous = main.detail<Window>("detaildokladu"))
            previous->close();
        std::shared_ptr<Window> texts;
        try {
            texts =
                main.createDetailByName("detaildokladu", byType, {windowCaption(), 1, QString("EDITPOPIS")});
        } catch (const NotAvailable&) {
            // A class that the type names but the system lacks is the type's fault, which its editor mends.
            const Scope lent{{"trida", byType}};
            Chyba("VYKAZ", 102);
            return;
        }
        if (texts)
            texts->show();
    }

private:
    /// DOLVPOPZA is the name under which firms granted the right before; their users keep it.
    static bool byInterventionType(const RightPlace& place) {
        return Ispris("KAVAPOPZA", place) || Ispris("DOLVPOPZA", place);
    }

    // The result is trimmed so that a column holding only blanks counts as naming no class.
    static QString typeClass(const EditedDocument& doc) {
        std::optional<Cursor> types = documentTypes(doc.unit());
        if (!types || !types->seek(doc.header()[sypohb::fdoklad]))
            return {};
        return QString((*types)[sztypy::uhrucet]).trimmed();
    }
};

} // namespace

// The base class is built before `kind_` is set, so nothing its constructor does may depend on the
// kind.
ServiceDocument::ServiceDocument(const DocumentCall& call, ServiceKind kind)
    : basedoklad(call), kind_(std::move(kind)) {
    zobrakci = true;
}

// The right is asked for the place of the document's own unit, so the answer can differ from one
// unit to another.
bool ServiceDocument::may(const QString& right) const {
    return Ispris(right, placeOf(unit()));
}

// The states

QString ServiceDocument::runningState() const {
    if (!hasDocument())
        return {};
    // The cast is there only because record() is not const; the header is read and must not be
    // changed here.
    return const_cast<ServiceDocument*>(this)->record()[sypohb::konecst] ? "Stav ukončen" : "Stav probíhá";
}

// Another window can change the state while this one is open, so the three state fields are taken
// from the stored header again and the other fields stay as loaded. During editing this would
// overwrite unsaved values, and a new document has no stored row to read.
void ServiceDocument::rereadState() {
    if (!hasDocument() || editace() || document().isNew())
        return;
    Cursor headers = openHeaders(unit());
    if (!headers.seek(document().number()))
        return;
    record()
        .set(sypohb::stav, headers[sypohb::stav])
        .set(sypohb::konecst, headers[sypohb::konecst])
        .set(sypohb::ukonceno, headers[sypohb::ukonceno]);
    refresh();
}

// Opening

void ServiceDocument::newDefaults() {
    Record& header = record();
    // The term is counted in days: issued on 1 March in a unit with `dobavyr` 14, the case is due
    // on 15 March.
    if (kind_.sellers()) {
        // The seller who writes the case stays its responsible person, and the term is always the unit's
        // repair time from the issue, whatever the source document or NEPLNPHDAT say.
        header.set(sypohb::phdat, header[sypohb::vystdat] + int(unit().row()[syjedn::dobavyr]));
    } else {
        // Outside the sellers' layouts the responsible person is emptied, so that the user has to
        // choose one rather than keep what the base class filled in.
        header.set(sypohb::zodpoved, QString());
    }
    if (!kind_.claim && !kind_.sellers()) {
        // A zero means that no estimate is set, and the advance then keeps what the header already
        // holds.
        if (const Decimal estimate = IsprisNumber("FDEVCASTKA", placeOf(unit())); !estimate.isZero())
            header.set(sypohb::fdevcastka, estimate);
    }
    header.set(sypohb::fdoklad, preselectedType(unit()));
    // Cleared before the states are looked at, so that a unit without states, or one whose states
    // all have `poradi` 0, starts with an empty state that counts as running.
    header.set(sypohb::stav, QString()).set(sypohb::konecst, false);
    if (!hasStates(unit()))
        return;
    // The order PORADI matters, since the first row with a nonzero `poradi` wins: of 0, 0, 10 and
    // 20 the state with 10 is taken. If that state is not marked `prubezne`, the document starts
    // as ended.
    Cursor states = unit().firm().open(stateTableName(unit()), "PORADI");
    for (const Record& state : states.all()) {
        if (state[st::poradi] != 0) {
            header.set(sypohb::stav, state[st::stav]).set(sypohb::konecst, !state[st::prubezne]);
            break;
        }
    }
}

// The defaults follow the base class's loading because they replace values it may have put in the
// header; called earlier, they could be overwritten by it.
void ServiceDocument::nactinova() {
    EditedDocument& doc = document();
    doc.desc.resize(textSlots);
    basedoklad::nactinova();
    newDefaults();
    readTexts();
}

void ServiceDocument::readTexts() {
    EditedDocument& doc = document();
    // An event keeps its information for the customer as the interventions do; the other sellers' layouts
    // keep it only while the window is open.
    if (kind_.layout == ServiceKind::Layout::event)
        nactidesc(doc, "C", 16);
    // The sellers' layouts read none of the blocks below, but their text box still needs its copy,
    // so mirrorTexts must run on this way out too.
    if (kind_.sellers()) {
        mirrorTexts();
        return;
    }
    // The blocks take five slots each, hence the starts 6, 11 and 16. The storage chosen here has
    // to agree with workButton, which asks logsWork as well to decide whether the text is edited
    // whole.
    nactidesc(doc, " ", 6, 4, logsWork(doc.unit()) ? TextStorage::Whole : TextStorage::Derived);
    nactidesc(doc, "B", 11);
    if (!kind_.claim)
        nactidesc(doc, "C", 16);
    mirrorTexts();
}

// Copies in one direction only, from the first slot of the device block and of the fault block to
// the boxes; caseText writes its box back to `desc1`. It must therefore follow whatever fills the
// slots. A missing member and an empty one both give an empty text.
void ServiceDocument::mirrorTexts() {
    const std::optional<Value> first = member("desc1");
    firstText_ = first && !first->isEmpty() ? first->text() : QString();
    const std::optional<Value> fault = member("desc11");
    faultLines_ = fault && !fault->isEmpty() ? fault->text() : QString();
}

void ServiceDocument::nactidata() {
    EditedDocument& doc = document();
    doc.desc.resize(textSlots);
    basedoklad::nactidata();
    // The running totals start at what was saved, so that an item changed moves them by its difference.
    doc.totals.doklcena = record()[sypohb::devcastka];
    // With 1210 saved, 210 of it VAT, an item raised by 121 with 21 of VAT brings the totals to
    // 1331 and 231. Started from zero they would hold just the change, and the advance percentage,
    // which reads them during editing, would be reckoned from it.
    doc.totals.dokldph = record()[sypohb::dph];
    readTexts();
}

// The date of issue is locked once, on the first activation, where the layout has the field. Each
// later activation rereads the state, since the window opened by akce() does not hold this one up
// and may have changed the state in the meantime.
void ServiceDocument::activated(bool firstTime) {
    if (Control* issued = firstTime ? find("vystdat") : nullptr)
        issued->setEnabled(false);
    basedoklad::activated(firstTime);
    if (!firstTime)
        rereadState();
}

// The four flags are plain booleans told apart by position alone, so two swapped ones would still
// compile: claim, not a seller's layout, event, accessories.
DocumentSaving ServiceDocument::saving() const {
    return serviceSaving(kind_.claim, !kind_.sellers(), kind_.layout == ServiceKind::Layout::event,
                         kind_.layout == ServiceKind::Layout::accessories);
}

// The actions

QString ServiceDocument::akceCaption() const {
    // The caption rests on the same right as the branch in akce(); the two have to change
    // together, or the button would promise something else than it opens.
    return may(kind_.actions) ? "\\<Akce" : "Změna St\\<avu";
}

void ServiceDocument::akce() {
    // The menu's commands reach this document through the two lent variables, which exist only
    // until the end of this block. The state is reread afterwards because a command may have
    // changed it.
    if (may(kind_.actions)) {
        const Scope lent{{"gendoklobj", Value(shared_from_this())}, {"gendoklad", QString()}};
        showPopup(kind_.actions);
        rereadState();
        return;
    }
    // The window's name carries the document number, so a second click brings forward the state
    // window already open instead of making another. Nothing is reread here; activated() does that
    // when the user returns.
    const DocumentNumber number = document().number();
    if (const auto open = Window::named("stav" + number.text())) {
        open->show();
        return;
    }
    showNamedWindow("stav" + number.text(), "zmenstav",
                    {number.module(), number.unit(), 0, number, publicName()});
}

Layout ServiceDocument::actions() {
    // The links to related documents are offered only while the document is not being edited, and
    // not at all in the sellers' layouts.
    detdoklbutt& links = field<detdoklbutt>("detail");
    links.pozadavky = links.faktury = links.dodavky = links.platby = links.stavy = true;
    links.setVisible([this] { return !editace() && !kind_.sellers(); });
    return Row{
        links,
        takeOverButton([this] { takeOverItems(); }),
        button("informace", "In\\<formace",
               [this] {
                   const Scope lent{{"pAktDokl", document().number().text()}};
                   showPopup("SZINFO");
               })
            .visible([this] {
                // Without a menu SZINFO there would be nothing to open, so the button is hidden;
                // an event does not offer it even where the menu exists.
                const bool asked = kind_.layout != ServiceKind::Layout::event && hasPopup("SZINFO");
                // A seller's case offers it while it is written too, but not while a stored one is edited.
                return asked && hasDocument() && (!editace() || (kind_.sellers() && document().isNew()));
            }),
    };
}

// Items

bool ServiceDocument::listsItem(const Record& row) const {
    // Rows marked `hlav` are hidden in the sellers' layouts except the event. Hidden rows remain
    // among the items, so code that must reach them cannot rely on the shown list.
    return !kind_.sellers() || kind_.layout == ServiceKind::Layout::event || !row[skpzhb::hlav];
}

/// The rows in the columns of the layout series 06; an intervention's are sortable under SORTXALI while
/// edited, a claim's keep the order they were entered in.
Grid& ServiceDocument::itemList() {
    ItemGrid& items = make<ItemGrid>(unit(), "06");
    if (kind_.claim)
        items.neverSorted();
    items.named("polozky").hlklic("").over(shownItems());
    return items;
}

void ServiceDocument::takeOverItems() {
    // Items are taken over for a customer, so without one the user gets a message and nothing is
    // inserted.
    if (record()[sypohb::prkod].isEmpty()) {
        Chyba("DOKLAD", 4);
        return;
    }
    insdokl("PZHB");
    // The totals are summed only once the rows are in, and the list and the header are drawn after
    // that, so that both show the new state.
    document().sumTotals();
    showItems();
    refresh();
}

// Passes a changed document type on to the items that had followed the old one; an item given
// another type of its own keeps it. Going from A to B, items with an empty type, A and C end up
// with B, B and C.
void ServiceDocument::followType(const QString& previous) {
    EditedDocument& doc = document();
    const QString chosen = record()[sypohb::fdoklad];
    std::optional<Cursor> types = documentTypes(unit());
    // Nothing is done when the type has not changed, when there are no working copies of the
    // items, or when the new type is unknown or names no invoicing.
    if (chosen == previous || !doc.hasCopies() || !types || !types->seek(chosen) ||
        !namesInvoicing(types->record()))
        return;
    Cursor rows = doc.items().clone();
    // The filter is dropped on the clone so that rows the list hides follow the type as well.
    rows.setTest(nullptr);
    for (bool more = rows.top(); more; more = rows.next()) {
        const QString followed = QString(rows[skpzhb::skp]).trimmed();
        if (followed.isEmpty() || followed == previous.trimmed())
            rows.update({{skpzhb::skp, chosen}, {skpzhb::zmena, true}});
    }
}

// The device

void ServiceDocument::takeDevice(const Record& device) {
    Record& header = record();
    // An event always keeps its customer and a claim always takes the device's; NEPRKOD and
    // NEDOKLNO make a difference only outside claims.
    const bool keepsCustomer = kind_.layout == ServiceKind::Layout::event || (!kind_.claim && may("NEPRKOD"));
    const bool keepsDocument = !kind_.claim && may("NEDOKLNO");
    header.set(sypohb::kodsest, device.value("KOD").text())
        .set(sypohb::popsest, device.value("POPIS").text());
    header.set(sypohb::donazev, device.value("VYROBIL").text())
        .set(sypohb::znazev, device.value("PRODAL").text());
    if (!keepsDocument)
        header.set(sypohb::doklno, device.value("DOKLNO").text());
    if (!keepsCustomer) {
        header.set(sypohb::prkod, device.value("PRKOD").text());
        // An intervention treats the device's customer as newly typed; a claim fills only what a different
        // supplier changes.
        if (!kind_.claim)
            puvodni = Value();
        // Validating the field runs the partner's own rules on the new code. The control is found
        // by its path through the page names, so if one of them is renamed in the layout, this
        // step is skipped without a message.
        if (Control* partner = find("skupiny.zakaznik.prkod"))
            partner->validate();
    }
    if (!kind_.claim && !kind_.sellers()) {
        // The firm's own function comes last, when the device's values are already in the header,
        // and gets the window's public name to work with. The refresh below then shows what it
        // changed too.
        if (const QString hook = IsprisText("VALIDSN", placeOf(unit())).trimmed(); !hook.isEmpty())
            registry().call(hook, {publicName()});
    }
    refresh();
}

Control& ServiceDocument::serialNumber() {
    dokvcislo& serial = field<dokvcislo>("vcislo");
    serial.enabled([this] { return editace(); });
    // Passing the field again takes nothing over, so that what the user changed after the device came stays.
    serial.takes([this, &serial](const Record& device) {
        if (serial.isModified())
            takeDevice(device);
    });
    serial.offers([this] { openDeviceList(); });
    return serial;
}

void ServiceDocument::pickDevice() {
    // The focus goes to the serial number first, because the list is opened with that field's
    // value as its target.
    control("vcislo").setFocus();
    openDeviceList();
}

void ServiceDocument::openDeviceList() {
    const Control& serial = control("vcislo");
    const auto [stem, set] = deviceList(document());
    // Once a customer is entered, the list is narrowed to his devices. An intervention under
    // NEPRKOD is not narrowed, which fits takeDevice: there the customer stays whoever's device is
    // chosen.
    const bool ofCustomer = !record()[sypohb::prkod].isEmpty() && (kind_.claim || !may("NEPRKOD"));
    // A claim does not ask for an order of its own and is listed by VCISLO, as is an intervention
    // where TRSZCISL is empty.
    const QString order = kind_.claim ? QString() : IsprisText("TRSZCISL", placeOf(unit())).trimmed();
    GENCISLCLAS("szcisl", {.code = stem,
                           .caption = "Číselník servisovaných zařízení",
                           .unit = set,
                           .tag = order.isEmpty() ? "VCISLO" : order,
                           .editor = "SZCIED",
                           .filter = ofCustomer ? "PRKOD=" + headerPath(document()) + ".prkod" : QString(),
                           .target = serial.path() + ".value",
                           .start = record()[sypohb::vcislo]});
}

Control& ServiceDocument::modelCode() {
    TextBox& code = field<TextBox>("kodsest");
    code.upper();
    code.setEnabled([this] { return editace(); });
    // The limit is at least 15 characters but grows with the code already held: one of 6
    // characters allows 15, one of 22 allows 22, so that a longer code taken from a device still
    // fits.
    code.handlers.entered = [this, &code] {
        code.length(std::max(15, int(QString(record()[sypohb::kodsest]).trimmed().size())));
    };
    code.handlers.valid = [this, &code] {
        const QString typed = code.value().text().trimmed();
        // An emptied or untouched code passes without a lookup, so a description the user has
        // rewritten is not replaced by the card's when he merely goes through the field.
        if (typed.isEmpty() || !code.isModified())
            return Verdict(true);
        const bool work = !kind_.claim && !kind_.sellers() && Ispris("SZVKKOD", {.module = "SZ"});
        Cursor cards = work ? unit().open(vkcisl::table, "kod")
                            : unit().firm().open(skcisl::table.inSet(modelSet()), "kod");
        // An unknown code is accepted as well; it just leaves the description as it was.
        if (cards.seek(typed))
            record().set(sypohb::popsest, cards.record().value("POPIS").text());
        // The firm's function is called whether or not the code was found, so it must not count on
        // a card being there.
        if (!kind_.claim && !kind_.sellers()) {
            if (const QString hook = IsprisText("VALKODSEST", placeOf(unit())).trimmed(); !hook.isEmpty())
                registry().call(hook, {publicName()});
        }
        refresh();
        return Verdict(true);
    };
    return code;
}

// Both the check in modelCode and the list in pickModel ask here, which keeps a picked code in the
// set where it is then looked up.
QString ServiceDocument::modelSet() const {
    // A seller's device is a model of the unit's own stock set, where that set keeps a list of its own.
    const QString stock = unit().sets().stock;
    if (kind_.layout == ServiceKind::Layout::slimWithDevice && unit().firm().has(skcisl::table.inSet(stock)))
        return stock;
    return unit().sets().items;
}

void ServiceDocument::pickModel() {
    Control& code = control("kodsest");
    code.setFocus();
    const Record& header = record();
    // This has to stay the same condition as in modelCode; otherwise a code picked from the list
    // of work would be looked up among the stock cards, or the other way round.
    if (!kind_.claim && !kind_.sellers() && Ispris("SZVKKOD", {.module = "SZ"})) {
        GENCISLCLAS("SKCISL", {.code = "VKCISL",
                               .caption = "Číselník výkonů",
                               .unit = unit().sets().stock,
                               .tag = "KOD",
                               .editor = "VKCZED",
                               .target = code.path() + ".value",
                               .start = header[sypohb::kodsest],
                               .date = header[sypohb::vystdat],
                               .location = header[sypohb::dolokace]});
        return;
    }
    GENCISLCLAS("SKCISL", {.code = "SKCISL",
                           .caption = "Číselník zásob",
                           .unit = modelSet(),
                           .tag = "KOD",
                           .editor = "SKCZED",
                           .target = code.path() + ".value",
                           .start = header[sypohb::kodsest],
                           .date = header[sypohb::vystdat],
                           .location = header[sypohb::dolokace],
                           .commodity = header[sypohb::komosest]});
}

void ServiceDocument::takeDeviceFromDocument() {
    // The chooser is given this window's public name, and one that cannot be created as a window
    // ends the action with nothing changed.
    const auto choice =
        Window::from(registry().create("impdokl", {"doklvy", "VY", "", publicName(), false, false}));
    if (!choice)
        return;
    // The modal call returns when the user has finished, so the texts are in their slots before
    // they are copied to the boxes below.
    choice->showModal();
    choice->close();
    // The texts taken over land in the document's text slots; the boxes edit their own copies of them.
    mirrorTexts();
    refresh();
}

// The controls

Control& ServiceDocument::typeCombo() {
    Control& type = field<ComboBox>("fdoklad")
                        .items([this] {
                            std::optional<Cursor> types = documentTypes(unit());
                            return types ? Items::of(*types, {sztypy::typ, sztypy::popis}) : Items();
                        })
                        .enabled([this] { return editace(); });
    // Both handlers outlive this method and need the same remembered type, hence the shared
    // pointer rather than a local variable.
    auto previous = std::make_shared<QString>();
    type.handlers.entered = [this, previous] { *previous = record()[sypohb::fdoklad]; };
    type.handlers.valid = [this, previous] {
        // The remembered type moves on after each change. If the user goes from A to B and then to
        // C without leaving the field, the items hold B by then; a memory still at A would not
        // find them.
        followType(*previous);
        *previous = record()[sypohb::fdoklad];
        showItems();
        return Verdict(true);
    };
    return type;
}

Control& ServiceDocument::faultCombo() {
    Control& fault = field<ComboBox>("ucel")
                         .items([this] {
                             std::optional<Cursor> faults = faultTypes(unit());
                             return faults ? Items::of(*faults, QStringList{"ZAVADA", "POPIS"}) : Items();
                         })
                         .toolTip("Typ hlášené závady")
                         .width(10)
                         .enabled([this] { return editace(); })
                         .visible([this] { return faultTypes(unit()).has_value(); });
    fault.handlers.valid = [this] {
        std::optional<Cursor> faults = faultTypes(unit());
        Record& header = record();
        // The fault's description is filled in only while `popis` is empty, so the user's own
        // words survive. It also means that choosing a second fault keeps the description brought
        // by the first.
        if (faults && header[sypohb::popis].isEmpty() && faults->seek(QString(header[sypohb::ucel])))
            header.set(sypohb::popis, faults->record().value("POPIS").text());
        return Verdict(true);
    };
    return fault;
}

Control& ServiceDocument::sellerField() {
    if (kind_.claim)
        return field("znazev").width(35).enabled([this] { return editace(); });
    // Without the values of PRODAL the seller is free text.
    return field<ComboBox>("znazev")
        .editable()
        .items([] {
            Items items;
            for (const Record& row : sellers())
                items.add({row[sypval::vkod], row[sypval::popis]});
            return items;
        })
        .enabled([this] { return editace(); });
}

Control& ServiceDocument::technician() {
    if (kind_.claim)
        return headerControl("zodpoved", "dokzodpoved");
    Control& chosen = headerControl("zodpoved", "dokzodpoved");
    // The restriction belongs to the concrete class of the control, so it is set only if
    // headerControl really gave one of that class.
    if (auto* users = dynamic_cast<dokzodpoved*>(&chosen))
        users->pravo("DSWTYP", "SZ");
    // BLOKZODP keeps the field locked even during editing. A claim has returned above and is not
    // subject to it.
    chosen.setEnabled([this] { return editace() && !may("BLOKZODP"); });
    return chosen;
}

Control& ServiceDocument::descriptionButton(const QString& name, const QString& caption, const QString& title,
                                            int first, const QString& right, const QString& classRight) {
    // `first` is the slot where the button's block starts, counted as in readTexts. An empty right
    // or class right is not passed on, so the button keeps its own setting.
    detdescbutt& button = field<detdescbutt>(name).wincapt(title).startpopis(first);
    if (!right.isEmpty())
        button.pravo(right);
    if (!classRight.isEmpty())
        button.desctrida(classRight);
    button.setCaption(caption);
    return button;
}

// The log of the items' work may outgrow a text row, so where items log it the text is edited whole.
Control& ServiceDocument::workButton() {
    // The cast holds because descriptionButton creates exactly this class and only returns it as a
    // Control; it would have to change if that method made another.
    auto& button = static_cast<detdescbutt&>(descriptionButton(
        kind_.claim ? "reprace" : "prace", "Pr\\<ovedená práce", "Provedená práce", 6, "EDITPRACI"));
    button.whole([this] { return logsWork(document().unit()); });
    return button;
}

Control& ServiceDocument::deviceTextButton() {
    // The class is szpopzar so that a click can open the window named by the document's type; the
    // settings below serve the inherited editor it otherwise falls back to.
    szpopzar& button = field<szpopzar>("popzar");
    button.wincapt("Popis zařízení").startpopis(1).pravo("EDITPOPIS").desctrida("POPISZAR");
    button.setCaption("Popis z\\<ařízení");
    return button;
}

Layout ServiceDocument::bankFields() {
    Control& module = field<ComboBox>("bamodul")
                          .items([] {
                              Cursor modules = openTable(symods::table, "kod");
                              modules.setTest([](const Record& row) { return row[symods::typm] == u"B"; });
                              return Items::of(modules, {symods::kod, symods::jmeno});
                          })
                          .clearable()
                          .enabled([this] { return editace(); })
                          .changed([this] {
                              // Emptying the module also clears the bank and the three parts of
                              // the account. They would otherwise stay in the header, while the
                              // bank's field is disabled as long as no module is chosen.
                              if (!record()[sypohb::bamodul].isEmpty())
                                  return;
                              record().set(sypohb::bano, QString());
                              record().set(sypohb::cucet1, 0).set(sypohb::cucet2, 0).set(sypohb::cucet3, 0);
                          });
    Control& bank =
        field<ComboBox>("bano")
            .items([this] {
                const QString chosen = record()[sypohb::bamodul];
                Cursor units = openTable(syjedn::table, "jednno");
                // The units are keyed by module and number, so the range leaves just the banks of
                // the chosen module.
                units.setRange({chosen});
                // A seller may take any bank of the module; elsewhere a unit may be kept from payments.
                if (!kind_.sellers())
                    units.setTest([chosen](const Record& row) {
                        return !Ispris("BLOKPLUCET", {.module = chosen, .unit = row[syjedn::jednno]});
                    });
                return Items::of(units, {syjedn::jednno, syjedn::nazev});
            })
            .enabled([this] { return editace() && !record()[sypohb::bamodul].isEmpty(); })
            .valid([this] {
                Record& header = record();
                Cursor units = openTable(syjedn::table, "jednno");
                // An empty or unknown bank is let through and the account in the header stays as
                // it is.
                if (header[sypohb::bano].isEmpty() ||
                    !units.seek(header[sypohb::bamodul], header[sypohb::bano]))
                    return Verdict(true);
                header.set(sypohb::cucet1, units[syjedn::ucet1])
                    .set(sypohb::cucet2, units[syjedn::ucet2])
                    .set(sypohb::cucet3, units[syjedn::ucet3]);
                // A seller's case names the bank in the description, also over the model's description
                // where the case shows a device.
                if (kind_.layout == ServiceKind::Layout::slim ||
                    kind_.layout == ServiceKind::Layout::slimWithDevice)
                    header.set(sypohb::popsest, units[syjedn::banazev]);
                // With MENADLEBA the document takes the bank's currency: a document in CZK paid to
                // a EUR account becomes EUR, while a bank with no currency filled leaves CZK.
                if (may("MENADLEBA") && !units[syjedn::mena].isEmpty() &&
                    units[syjedn::mena] != header[sypohb::mena]) {
                    header.set(sypohb::mena, units[syjedn::mena]);
                    // Setting the record alone would bypass the rules of the currency field, so
                    // the field is validated where one is found.
                    if (Control* currency = find("mena"))
                        currency->validate();
                }
                refresh();
                return Verdict(true);
            });
    // The account parts are read-only because the handlers above write them from the chosen bank;
    // typed values could disagree with it.
    return Form{
        {"Hrazeno na účet", module, bank},
        {"Číslo účtu",
         Row{field("cucet1").leadingZeros().readOnly(), field("cucet2").leadingZeros().readOnly(),
             field("cucet3").leadingZeros().readOnly()}},
    };
}

} // namespace tavelorn
