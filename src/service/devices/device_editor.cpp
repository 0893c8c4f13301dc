/*
 * Builds the editor of a serviced device, from its basic data to its free component fields,
 * component rows and price lists, and checks what is typed. Rights and the fields that the table
 * has decide which pages and controls appear. The editor's unit selects the code lists, while
 * SZVKKOD switches the device's type between goods and work items for lookup, picking and
 * breakdown alike. The breakdown button joins the pages: it reads the type from the basic page and
 * adds the parts of that set to the component list, so it needs the component page.
 */
#include "service/devices/device_editor.h"

#include "codelists/details/side_list.h"
#include "codelists/lists/symocisl.h"
#include "codelists/properties/vlastnosti.h"
#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "core/messages.h"
#include "documents/fields/header/description_controls.h"
#include "handles/obprtn.h"
#include "handles/row_marks.h"
#include "handles/skcisl.h"
#include "handles/skckat.h"
#include "handles/syfpol.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/sypval.h"
#include "handles/szceny.h"
#include "handles/szcisl.h"
#include "handles/szkomp.h"
#include "handles/vkcisl.h"
#include "partners/partner_pick.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/lists/combo_box.h"
#include "platform/values/text.h"
#include "service/devices/device_tables.h"
#include "service/devices/item_pick.h"
#include "stock_codelists/items/set_breakdown.h"
#include "ui/combos/code_combos.h"
#include "ui/grids/column_file.h"
#include "ui/launchers/code_lists.h"

namespace tavelorn {
namespace {

Layout labelled(const QString& name, const QString& caption) {
    return make<doklabel>().named(name).caption(caption);
}

QString slotCaption(int slot) {
    if (slot < 10)
        return QString("Komponenta \\<%1").arg(slot);
    if (slot == 10)
        return "Komponenta 1\\<0";
    return QString("Komponenta %1").arg(slot);
}

/// The kinds of devices that the installation lists in TYPYZARPR.TXT of its start folder, each up to its
/// first semicolon; without the file there are none.
Items deviceKinds() {
    Items kinds;
    if (!fileExists("TYPYZARPR.TXT"))
        return kinds;
    for (const QString& line : readText("TYPYZARPR.TXT").split(u'\n')) {
        // Just the first 1024 characters of a line are read. A line "Scale;x;1" gives "Scale", and
        // trimming also drops a carriage return left by the split.
        const QString kind = line.left(1024).section(u';', 0, 0).trimmed();
        if (!kind.isEmpty())
            kinds.add(Item{Value(kind)});
    }
    return kinds;
}

} // namespace

szcied::szcied(const EditorCall& call)
    : baseedit(call, "Definice servisovaného zařízení", KeyCheck{szcisl::vcislo}) {}

// The pages

Layout szcied::fields() {
    // Without CISLKOMP the component page is an empty layout and its side list is not built, which
    // is why componentRows can return null.
    const RightPlace place = devicePlace();
    return Pages{
        Page{"\\<Základní informace", basicsPage()}.named("zaklad"),
        Page{"\\<Doplňkové informace", componentFieldsPage()}.named("komponenty"),
        Page{"O\\<statní", make<vlastnosti>("SZCISL", szcisl::vcislo)}.named("jine"),
        Ispris("CISLKOMP", place) ? Page{"Kom\\<ponenty", componentsPage()} : Layout(),
        Ispris("CISLCENY", place) ? Page{"\\<Ceny", pricesPage()} : Layout(),
    };
}

Layout szcied::basicsPage() {
    const RightPlace own{list().modul, "CISL"};
    // While aktdokl is false, the number and the dealer are open; after that the number needs
    // EDITVC and the dealer EDITPROD.
    const bool mayChangeNumber = !aktdokl || Ispris("EDITVC", own);
    const bool mayChangeDealer = !aktdokl || Ispris("EDITPROD", own);
    const auto partnerUnits = [] {
        // setRange works on the temporary cursor and hands it back by reference, so it is moved
        // into the result before the temporary ends.
        return std::move(openTable(syjedn::table, "jednno").setRange({QString("OB")}));
    };
    // Some fields exist in just some tables; a label and its field ask the same question, so they
    // appear or vanish together.
    const auto optional = [this](const char* name) { return record().has(name); };
    return Form{
        {labelled("lszcislkod", "\\<Typ"),
         Row{field(szcisl::kod).upper().width(16).validIfModified([this] { return takeType(); }),
             button("cisl", ".\\<..", [this] { pickType(); }).withoutValidation().width(3).visible(!look)},
         labelled("lszcislvcislo", "S/\\<N"),
         field(szcisl::vcislo).upper().width(24).enabled(mayChangeNumber).validIfModified([this] {
             return checkSerialNumber();
         })},
        {labelled("lszcislpopis", "P\\<opis"), field(szcisl::popis).stretch(1)},
        {labelled("lszcislvyrobil", "Výro\\<bce"), field(szcisl::vyrobil),
         labelled("lszcislprodal", "Pro\\<dejce"), dealer().enabled(mayChangeDealer)},
        {labelled("lszcislprkod", "P\\<artner"),
         Row{Layout(field<maincombo>(szcisl::prno)
                        .from(partnerUnits, {syjedn::jednno, syjedn::nazev})
                        .width(4)
                        .changed([this] { record().set(szcisl::prkod, QString()); }))
                 .named("prno")
                 .visible(record().has(szcisl::prno)),
             field(szcisl::prkod).upper().width(12).validIfModified([this] { return checkPartner(); }),
             button("Command1", "...", [this] { pickPartnerCode(); }).withoutValidation().visible(!look)},
         labelled("lszcisldoklno", "Pořizovací do\\<klad"), field(szcisl::doklno)},
        {labelled("lszcislpocitadlo", "Stav počítadl\\<a"), field(szcisl::pocitadlo).mask("9999999999"),
         labelled("lszcislcislopec", "Pečeť"), field(szcisl::cislopec).mask("9999999999")},
        {labelled("lszcislldat", "Datum pos\\<l. prohlídky"), field(szcisl::ldat),
         labelled("lszcislpediod", "Servisní pe\\<rioda"), field(szcisl::period)},
        {labelled("lszcislndat", "Datum násl. p\\<rohlídky"), field(szcisl::ndat),
         labelled("lszcislzardat", "Datum \\<garance"), field(szcisl::zardat)},
        {labelled("lszcislinstdat", "Datum \\<instalace"), field(szcisl::instdat),
         labelled("lszcisldatuved", "Datum uvedení do provozu"), field(szcisl::datuved)},
        {labelled("lszcislinfdat", "In\\<formační datum"), field(szcisl::infdat), priceCategory()},
        {Layout(labelled("lszdatzarpr", "Datum gar.prohlidek")).visible(optional("DATZARPR")),
         Layout(field("DATZARPR")).visible(optional("DATZARPR")),
         Layout(labelled("lszdatzarmo", "Dat.gar.modulu")).visible(optional("DATZARMO")),
         Layout(field("DATZARMO")).visible(optional("DATZARMO"))},
        {Layout(labelled("lszcislkontrakt", "Kontrakt")).visible(optional("KONTRAKT")),
         Layout(field<ComboBox>("KONTRAKT").items([] {
             const QString contracts = asFolder(firmRow()[symain::pathz]) + "SZKONT01";
             return tableExists(contracts)
                        ? Items::of(openTable(contracts, "kontrakt"), QStringList{"KONTRAKT"})
                        : Items();
         })).visible(optional("KONTRAKT")),
         // Offered whatever the table has; only a table that has the field keeps the kind chosen.
         field<ComboBox>("TYPZARPR").items(deviceKinds())},
        {Layout(labelled("lszcislobor", "\\<Obor")).visible(optional("OBOR")),
         Layout(field("OBOR")).visible(optional("OBOR"))},
        {labelled("lszcislkoment", "Ko\\<mentář"), field(szcisl::koment).width(60).stretch(1)},
    };
}

/// The dealers are the values of the property PRODAL of the list; a firm that keeps none types any text.
Layout szcied::dealer() {
    const auto dealers = [] {
        Cursor values = openTable(sypval::table, "vlastnost");
        // The index key starts with two fixed-width parts, so both names are padded: 8 characters
        // for SZCISL and 10 for PRODAL, an 18-character prefix.
        values.setRange({Prefix{padded("SZCISL", 8) + padded("PRODAL", 10)}});
        return values;
    };
    if (!dealers().top())
        return field(szcisl::prodal);
    return field<maincombo>(szcisl::prodal).from(dealers, {sypval::vkod, sypval::popis});
}

/// Where prices are not kept, the price category holds the device's state.
Layout szcied::priceCategory() {
    const RightPlace place = devicePlace();
    // The category is also edited on the price page, which CISLCENY turns on, so this copy gives
    // way to it and the field appears once.
    if (Ispris("CISLCENY", place) || !Ispris("ZOBRCKAT", place))
        return Layout();
    return Row{
        labelled("lckat", "Stav zařízení"),
        field<maincombo>(szcisl::ckat).from(unit(), skckat::table, "ckat", {skckat::ckat, skckat::popis})};
}

Layout szcied::componentFieldsPage() {
    const int slots = componentSlots(record());
    const int rows = slots / 2;
    std::vector<Row> lines;
    const auto label = [this](int n) { return labelled(QString("lkomp%1").arg(n), componentCaption(n)); };
    const auto entry = [this](int n) -> Row {
        // pickComponent finds the box again by this name, so the two must build it the same way.
        return Row{field(QString("komp%1").arg(n)).width(20),
                   button(QString("cisl%1").arg(n), "...", [this, n] { pickComponent(n); })
                       .withoutValidation()
                       .visible(!look)};
    };
    // Each caption begins a column of the form, so the two halves line up whatever their captions' widths.
    for (int n = 1; n <= rows; ++n)
        lines.push_back(Row{label(n), entry(n), label(n + rows), entry(n + rows)});
    return Form(lines);
}

QString szcied::componentCaption(int slot) const {
    const QString designed = slotCaption(slot);
    // The designed caption is the fallback at each step: without a calling list, under KOMPDLEUF,
    // without a stored column, or with a blank title.
    if (!hasList() || Ispris("KOMPDLEUF", {"SZ", "CISL"}))
        return designed;
    // The user's own title of the list's column, as he renamed it, not the one that the columns are defined
    // with: the field is what he named it in the list he came from.
    Cursor columns = columnFile("zobrpol");
    // Columns are sought by the list's modul and soubor joined with 01, then by the field's name,
    // such as KOMP3 for slot 3.
    if (!columns.seek(list().modul + list().soubor + "01", QString("KOMP%1").arg(slot)))
        return designed;
    const QString title = columns[syfpol::popis].trimmed();
    return title.isEmpty() ? designed : title;
}

Layout szcied::componentsPage() {
    // The name komp is what componentRows searches for, and the rows belong to the device through
    // its serial number. The KOMPMOD text goes along to the dialog, whose extra value is the
    // prefix of its list of kinds.
    SideList& rows = sideList("komp", openComponents(unit().firm()))
                         .linked(szkomp::vcislo, szcisl::vcislo)
                         .linkedOnlyOnCreation()
                         .editedIn("szkompdet", IsprisText("KOMPMOD", {"SZ"}).trimmed())
                         .captions("Přid\\<at", "Upra\\<vit", "Zr\\<ušit");
    rows.grid().showing({"SZ", "KOMP"}).lines(12);
    return rows;
}

Layout szcied::pricesPage() {
    SideList& rows = sideList("ceny", openPriceLists(unit().firm(), componentSlots(record())))
                         .linked(szceny::vcislo, szcisl::vcislo)
                         .linkedOnlyOnCreation()
                         .editedIn("szcenydet")
                         .captions("Přid\\<at", "Upra\\<vit", "Zr\\<ušit");
    rows.grid().showing({"SZ", "CENY"}).lines(8);
    return Column{
        rows,
        Form{{labelled("ldoplatek", "Doplatek za nápoj"), field(szcisl::doplatek),
              labelled("lnajem", "Nájemné"), field(szcisl::najem)},
             {labelled("lminodb", "Min. odběr"), field(szcisl::minodb), labelled("lminspl", "Min. splátka"),
              field(szcisl::minspl)},
             {labelled("lckat", "Cenová kategorie"),
              field<maincombo>(szcisl::ckat)
                  .from(unit(), skckat::table, "ckat", {skckat::ckat, skckat::popis})}},
    };
}

// Without the component page componentRows gives null, so the button may show but stays disabled.
Layout szcied::actions() {
    // Asked at every refresh, so that a right changed while the editor is open shows at once.
    return button("Command3", "\\<Rozklad", [this] { takeBreakdown(); })
        .visible([this] { return Ispris("ROZKLCISL", RightPlace{.module = list().modul}); })
        .enabled([this] { return !look && componentRows(); });
}

void szcied::initform() {
    datovyobjekt.klic = {"VCISLO"};
    // A new device starts with the session's partner unit, which checkPartner and the pick list
    // then use; for a table without the field, partnerUnit falls back on the same unit.
    if (!aktdokl && !look && record().has(szcisl::prno))
        record().set(szcisl::prno, session().gobakt);
}

// Checks

bool szcied::isWorkType() const {
    return Ispris("SZVKKOD", {"SZ", "CISL"});
}

bool szcied::takeType() {
    const QString code = record()[szcisl::kod];
    if (code.isEmpty())
        return true;
    Cursor items = isWorkType() ? unit().open(vkcisl::table, "kod") : unit().open(skcisl::table, "kod");
    // A known code overwrites the description, even one typed by hand. An unknown code is kept as
    // typed and changes nothing, so the type never blocks the form.
    if (items.seek(code))
        record().set(szcisl::popis, items.record().value("POPIS").text());
    return true;
}

void szcied::pickType() {
    pickGoodsOrWork(unit(), isWorkType(), false, control(szcisl::kod), record()[szcisl::kod]);
}

QString szcied::partnerUnit() const {
    return record().has(szcisl::prno) ? QString(record()[szcisl::prno]) : session().gobakt;
}

bool szcied::checkPartner() {
    const QString code = record()[szcisl::prkod];
    // The partner is looked up by unit and code together, so the same code under another unit does
    // not pass. An empty code is allowed.
    if (code.isEmpty() || unit().open(obprtn::table, "partner").seek(partnerUnit(), code))
        return true;
    pickPartnerCode();
    return false;
}

void szcied::pickPartnerCode() {
    control(szcisl::prkod).setFocus();
    pickPartner({.partnerUnit = partnerUnit(),
                 .documentSet = unit().sets().documents,
                 .target = control(szcisl::prkod).path() + ".value",
                 .start = record()[szcisl::prkod]});
}

bool szcied::checkSerialNumber() {
    // The VCVALID setting judges the number first, empty or not; the key check then runs on a
    // filled number.
    if (!settingAccepts(IsprisText("VCVALID", {"SZ", "CISL"}), *this))
        return false;
    return record()[szcisl::vcislo].isEmpty() || passes(KeyCheck{szcisl::vcislo});
}

bool szcied::checkRow() {
    // The conditions run in this order so that the message shows just when NAPLNPROD asks for a
    // dealer and none is given. A true answer from Chyba lets the row go on to the base checks.
    if (Ispris("NAPLNPROD", {list().modul, "CISL"}) && record()[szcisl::prodal].isEmpty() &&
        !Chyba("SZZARIZ", 1))
        return false;
    return baseedit::checkRow();
}

// The breakdown

SideList* szcied::componentRows() {
    return dynamic_cast<SideList*>(find("komp"));
}

void szcied::takeBreakdown() {
    SideList* rows = componentRows();
    if (!rows || look)
        return;
    const QString type = record()[szcisl::kod];
    // Work items are not broken down, so under SZVKKOD the message appears whatever the type is.
    if (isWorkType() || !isSet(unit(), type)) {
        Chyba("SZZARIZ", 2);
        return;
    }
    for (const SetComponent& part : setComponents(unit(), type)) {
        // The rows added here are either goods or work: any part that is not SK is filed as VK.
        const QString kind = part.type == u"SK" ? "SK" : "VK";
        // Each part is compared with the uncancelled rows by kind and code, so taking the
        // breakdown again adds just what is missing, while a cancelled row does not stop its part
        // from being added again.
        Cursor listed = rows->rows().clone();
        if (listed.locate([&](const Record& row) {
                return !row[row_marks::zruseno] && row[szkomp::typ] == kind && row[szkomp::komp] == part.code;
            }))
            continue;
        Record row = listed.newRecord();
        rows->addRow(row.set(szkomp::typ, kind).set(szkomp::komp, part.code));
    }
    rows->grid().refresh();
}

// The free fields

/// A field may take its codes from a table of the firm's own that a setting names, else from the items.
void szcied::pickComponent(int slot) {
    const QString box = QString("komp%1").arg(slot);
    control(box).setFocus();
    // Own tables can be named for slots 1 to 10; higher slots go straight to the item lists.
    const QString own =
        slot <= 10 ? IsprisText(QString("SZECISL%1").arg(slot), {"SZ", "CISL"}).trimmed() : "";
    const QString path = asFolder(firmRow()[symain::pathz]) + own;
    if (!own.isEmpty() && tableExists(path)) {
        // Closing the list without a choice leaves the box as it was, and the item lists are not
        // offered after it.
        if (const std::optional<Record> row = pickRow(openTable(path), {.caption = "Číselník "}))
            control(box).enterValue(row->value("KOMP"));
        return;
    }
    // The setting is per slot: SZVKKOMP3 turns slot 3 to work items, which are listed by the stock
    // set and without a location, while goods use the item set and the session's location.
    const bool work = Ispris(QString("SZVKKOMP%1").arg(slot), {"SZ", "CISL"});
    showItemList({.code = work ? "VKCISL" : "SKCISL",
                  .caption = work ? "Číselník výkonů" : "Číselník zásob",
                  .unit = work ? unit().sets().stock : unit().sets().items,
                  .tag = "KOD",
                  .editor = work ? "VKCZED" : "SKCZED",
                  .target = control(box).path() + ".value",
                  .keyField = "KOD",
                  .start = record().value(box.toUpper()),
                  .date = session().gdatum,
                  .location = work ? QString() : session().gsklokace});
}

} // namespace tavelorn
