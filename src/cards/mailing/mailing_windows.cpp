/*
 * Holds the windows that plan mailings and book the work done on them. The shared base lets the
 * user choose a received order by its project, keeps its number and texts, and calls orderChosen,
 * in which each window refills its own scratch table. What is typed stays in that table until
 * save. korvamailing makes a production order for one type with adjustable materials,
 * korvamailing1 one for each type given a quantity, and korvamailing2 records times, cards and
 * waste on production orders already made and releases their material.
 */
#include "cards/mailing/mailing_windows.h"

#include "cards/mailing/mailing_orders.h"
#include "cards/records/operation_records.h"
#include "core/context/session.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/working_copy.h"
#include "documents/saving/item_kind.h"
#include "documents/saving/save.h"
#include "documents/saving/save_document.h"
#include "handles/skpzhb.h"
#include "handles/sylusk.h"
#include "handles/sypohb.h"
#include "platform/forms/controls/choices.h"
#include "platform/forms/lists/grid.h"
#include "platform/forms/prompter.h"
#include "platform/tables/database.h"
#include "platform/values/clock.h"
#include "ui/combos/novecombo.h"

namespace tavelorn {
namespace {

// The columns are reached through the Field constants below, so a name given here must match the
// name in its constant.
Cursor scratch(std::initializer_list<std::pair<const char*, const char*>> fields) {
    std::vector<FieldDefinition> definitions;
    for (const auto& [name, type] : fields)
        definitions.push_back(FieldDefinition::parse(name, type));
    return makeScratchTable(std::move(definitions));
}

// The mailing types of korvamailing1.
constexpr Field<QString> cislopz{"CISLOPZ"}, kod{"KOD"}, popis{"POPIS"}, projekt{"PROJEKT"}, dodatek{"DODATEK"};
// MNOZ, KOD and POPIS are shared with the material list of korvamailing, so a renaming here
// reaches both windows.
constexpr Field<Decimal> mnoz{"MNOZ"};

// The processing list of korvamailing2.
constexpr Field<QString> order{"DOKLAD"};
constexpr Field<QString> vcislo{"VCISLO"}, smena{"SMENA"}, zodpoved{"ZODPOVED"};
constexpr Field<Decimal> zprac{"ZPRAC"}, pripr{"PRIPR"}, kartyd{"KARTYD"}, kartyz{"KARTYZ"}, obalz{"OBALZ"},
    dopz{"DOPZ"}, pribz{"PRIBZ"};
/// The operations that the mailing went through, in the order of the letters of its good-cards code.
constexpr std::pair<Field<bool>, QChar> operations[]{
    {Field<bool>{"MAIL"}, u'M'},  {Field<bool>{"TP1"}, u'T'},   {Field<bool>{"TPC"}, u'C'},
    {Field<bool>{"EMB"}, u'E'},   {Field<bool>{"KODMP"}, u'P'}, {Field<bool>{"KODKC"}, u'K'},
    {Field<bool>{"KODBC"}, u'B'}, {Field<bool>{"LASER"}, u'L'},
};
constexpr Field<bool> pers{"PERS"};

Cursor makeProcessingList() {
    return scratch({{"DOKLAD", "C 12"},   {"VCISLO", "C 32"}, {"ZPRAC", "N 12,3"}, {"PRIPR", "N 12,3"},
                    {"SMENA", "C 1"},    {"KARTYD", "N 10"}, {"KARTYZ", "N 10"},  {"MAIL", "L"},
                    {"OBALZ", "N 10"},   {"DOPZ", "N 10"},   {"PRIBZ", "N 10"},   {"PERS", "L"},
                    {"TP1", "L"},        {"TPC", "L"},       {"EMB", "L"},        {"KODMP", "L"},
                    {"KODKC", "L"},      {"KODBC", "L"},     {"LASER", "L"},      {"ZODPOVED", "C 20"}});
}

/// The good-cards code of a processed row: "PL-KART" and a letter for each operation done, "0" for one not.
QString goodCardsCode(const Record& row) {
    // Each operation has a fixed place: with only MAIL and TPC ticked the code is
    // "PL-KARTM0C00000". Reordering `operations` or inserting into it changes the codes, and also
    // the grid of korvamailing2, which picks its check boxes from the array by index.
    QString code = "PL-KART";
    for (const auto& [done, letter] : operations)
        code += row[done] ? letter : u'0';
    return code;
}

/// The order's open material made free for issue at the mailing's location.
void releaseMaterial(const Unit& unit, const DocumentNumber& order, const QString& location) {
    // The lines are changed first and handed to SaveDoc together after the loop, which is skipped
    // when no line needed a change.
    Cursor items = MkDoc(unit.open(skpzhb::table), "cislopz", {order});
    bool changed = false;
    for (bool more = items.top(); more; more = items.next()) {
        const Record& item = items.record();
        // A line is left alone when its delivered and already released amounts cover MNOZ, so
        // running this twice releases nothing more.
        if (item[skpzhb::hlav] || item[skpzhb::zruseno] ||
            item[skpzhb::mnoz] <= item[skpzhb::dodano] + item[skpzhb::mnpovo])
            continue;
        // MNPOVO is set to everything not yet delivered, not increased by it. With MNOZ 100,
        // DODANO 30 and MNPOVO 20 the line is still open, as 100 exceeds 50, and MNPOVO becomes
        // 70.
        items.update({{skpzhb::lokace, location},
                      {skpzhb::mnpovo, item[skpzhb::mnoz] - item[skpzhb::dodano]},
                      {skpzhb::mnblok, 0},
                      {skpzhb::mnreze, 0},
                      {skpzhb::mnobje, 0},
                      {skpzhb::zmena, true}});
        changed = true;
    }
    // A failed save throws, which takes the caller out before it commits its transaction.
    if (changed && !SaveDoc(unit, order, {items}).ok())
        throw Error("Materiál příkazu " + order.text() + " se nepodařilo uvolnit k výdeji.");
}

} // namespace

// What the mailing windows share

MailingWindow::MailingWindow(const QString& name, const QString& caption) : mainform(caption) {
    setPublicName(name);
}

bool MailingWindow::init() {
    return true;
}

Unit MailingWindow::orderUnit() const {
    // The result is dereferenced without a test, so this may be called only once doklad_ holds an
    // order whose unit the firm has.
    return *Unit::of(session().firm(), doklad_);
}

void MailingWindow::refuse(const QString& text) {
    prompter().ask({.text = text, .title = "Chyba", .icon = MessageIcon::Stop});
}

// Looks the number up in newly opened headers, because others may have removed the document while
// the window was open. The user is told here, so a caller only has to stop.
bool MailingWindow::stillStands(const Unit& unit, const DocumentNumber& document) {
    if (openHeaders(unit).seek(document))
        return true;
    refuse(missingDocumentMessage(document));
    return false;
}

Verdict MailingWindow::takeChosenOrder() {
    // An empty field passes without taking an order; the save of each window asks for one through
    // hasOrder().
    if (projekt_.trimmed().isEmpty())
        return true;
    auto& picker = control<novecombo>("projekt");
    // A project typed or chosen, the same one too, takes the received order as it stands now, with the
    // mailing types and production orders that others have made meanwhile; passing through the field keeps
    // the window and what was typed into its list.
    if (!projektTyped_ && !picker.isModified())
        return true;
    // Text that leads to no row fails the validation, and the order taken before stays in place.
    const std::optional<Record> row = picker.chosenRow();
    if (!row)
        return false;
    // The number and the texts are set before orderChosen is called, because its overrides read
    // them through doklad() and zakazka().
    doklad_ = (*row)[sypohb::doklad];
    zakazka_ = (*row)[sypohb::projekt];
    nazev_ = (*row)[sypohb::nazev];
    popis_ = (*row)[sypohb::popis];
    orderChosen();
    return true;
}

Layout MailingWindow::layout() {
    // The added index sorts the orders by project and, within a project, by number.
    const auto orders = [] {
        Cursor headers = openHeaders(*Unit::find(session().firm(), "OP", "01"));
        headers.addIndex("projekt", Formula("PROJEKT+DOKLAD"));
        return headers;
    };
    // Entering the project field clears projektTyped_ and a change sets it, which is how
    // takeChosenOrder tells a new choice from mere passing through. The closing button skips
    // validation, so that an unfinished project does not hold the user in the window.
    return Column{
        Form{
            {"\\<Doklad", field<novecombo>("projekt", projekt_)
                              .from(orders, {sypohb::projekt, sypohb::popis, sypohb::prkod, sypohb::doklad})
                              .only([](const Record& row) { return isMailingOrder(row[sypohb::doklad]); })
                              .iprazdne()
                              .width(14)
                              .entered([this] { projektTyped_ = false; })
                              .changed([this] { projektTyped_ = true; })
                              .valid([this] { return takeChosenOrder(); })},
            {"Projekt", field("zakazka", zakazka_).width(14).readOnly(true)},
            {"Zákazník", field("nazev", nazev_).width(40).readOnly(true)},
            {"Popis", field("popis", popis_).width(40).readOnly(true)},
        },
        entries(),
        Buttons{
            button("konec", "\\<Zavřít", [this] { close(false); }).asCancel().withoutValidation(),
            spacer(),
            button("uloz", "\\<Uložit", [this] { save(); }).icon("document-save").asDefault(),
        },
    };
}

// korvamailing

namespace {
constexpr Field<QString> koment{"KOMENT"};
// The need of one piece, kept in each row beside the total so that requantify can work without
// reading the components again.
constexpr Field<Decimal> jmn{"JMN"};
} // namespace

korvamailing::korvamailing(const QString& name)
    : MailingWindow(name, "Mailing"),
      materials_(scratch({{"KOD", "C 15"}, {"POPIS", "C 50"}, {"KOMENT", "C 50"}, {"MNOZ", "N 12,3"},
                          {"JMN", "N 12,3"}})) {}

bool korvamailing::init() {
    setModal(true);
    return MailingWindow::init();
}

Items korvamailing::types() const {
    Items items;
    if (!hasOrder())
        return items;
    // The item's key goes first because takeType compares it with mailtyp_; the suffix and the
    // description are there for the user.
    for (const MailingType& type : mailingTypes(orderUnit(), doklad()))
        items.add(Item{Value(type.cislopz), Value(type.zeme), Value(type.popis)});
    return items;
}

Layout korvamailing::entries() {
    auto& typ = field<ComboBox>("mailtyp", mailtyp_);
    typ.items([this] { return types(); }).columns({ListColumn(0), ListColumn(10), ListColumn(40)}).shownColumn(2);
    typ.handlers.changed = [this] { takeType(); };
    // Entering the field stores the quantity that the rows were computed with, and leaving it
    // passes the change on to them. Both handlers are needed, since requantify subtracts the old
    // share before it adds the new one.
    auto& quantity = field("mnoz", mnoz_);
    quantity.mask("99999999");
    quantity.handlers.entered = [this] { puvmn_ = mnoz_; };
    quantity.handlers.left = [this] { requantify(); };
    return Column{
        Form{
            {"\\<Typ mailingu", typ.width(40)},
            {"Popis mailingu", field("popsest", popsest_).width(40).readOnly(true)},
            {"\\<Množství", quantity},
        },
        grid("polozky").over(materials_).lines(10).columns({
            column("Kód", kod).width(15),
            column("Popis", popis).width(30).stretched(),
            column("Specifikace", koment).width(30),
            column("Množství", mnoz).width(12).editable(make<TextBox>().named("mnozpol")),
        }),
    };
}

// The type belongs to the order chosen before. It is dropped ahead of fillMaterials, which then
// empties the list and adds nothing until a type of the new order is taken.
void korvamailing::orderChosen() {
    mailtyp_.clear();
    popsest_.clear();
    type_.reset();
    fillMaterials();
}

// Reads the types again and finds the chosen one by its key. When no type matches, type_ stays
// empty, the list is cleared and save refuses.
void korvamailing::takeType() {
    type_.reset();
    for (const MailingType& type : mailingTypes(orderUnit(), doklad())) {
        if (type.cislopz == mailtyp_)
            type_ = type;
    }
    popsest_ = type_ ? type_->popis : QString();
    fillMaterials();
}

void korvamailing::fillMaterials() {
    // A refill discards the old rows together with any amounts adjusted in them.
    while (materials_.top())
        materials_.remove();
    // Each row gets the need of one piece and its product with the current quantity: 0.5 a piece
    // for 200 pieces gives JMN 0.5 and MNOZ 100.
    if (type_) {
        for (const MailingComponent& component :
             mailingComponents(orderUnit(), type_->cislopz, TiedComponents::Taken))
            materials_.insert({{kod, component.kod},
                               {popis, component.popis.left(50)},
                               {koment, component.koment.left(50)},
                               {jmn, component.perPiece},
                               {mnoz, component.perPiece * mnoz_}});
    }
    materials_.top();
    refresh();
}

// Shifts each amount by the difference instead of computing it anew, so that an adjustment made by
// hand survives. A row with JMN 0.5 whose 100 was raised to 110 goes, when the quantity changes
// from 200 to 300, to 110 - 100 + 150 = 160.
void korvamailing::requantify() {
    for (bool more = materials_.top(); more; more = materials_.next())
        materials_.update({{mnoz, materials_[mnoz] - puvmn_ * materials_[jmn] + mnoz_ * materials_[jmn]}});
    // The new quantity becomes the old one, so that a second call without a change leaves the rows
    // as they are.
    puvmn_ = mnoz_;
    materials_.top();
    refresh();
}

void korvamailing::save() {
    if (!hasOrder())
        return refuse("Je třeba vybrat konkrétní projekt.");
    if (!type_)
        return refuse("Je třeba vybrat konkrétní typ mailingu.");
    if (mnoz_ <= 0)
        return refuse("Je třeba zadat množství > 0.");
    if (!stillStands(orderUnit(), doklad()))
        return;
    // The amounts are taken from the list as the user left it, not computed again from the
    // components.
    std::vector<MailingMaterial> materials;
    for (const Record& row : materials_.clone().all())
        materials.push_back({row[kod], row[koment], row[mnoz]});
    makeMailingOrder(session().firm(),
                     {.type = *type_, .quantity = mnoz_, .project = zakazka(), .materials = std::move(materials)});
    close(true);
}

// korvamailing1

korvamailing1::korvamailing1(const QString& name)
    : MailingWindow(name, "Mailing"),
      types_(scratch({{"CISLOPZ", "C 20"},
                      {"KOD", "C 15"},
                      {"POPIS", "C 50"},
                      {"PROJEKT", "C 10"},
                      {"DODATEK", "C 20"},
                      {"MNOZ", "N 12,3"}})) {}

Layout korvamailing1::entries() {
    return grid("polozky")
        .over(types_)
        .lines(10)
        .columns({
            column("Kód", kod).width(15),
            column("Popis", popis).width(30).stretched(),
            column("Projekt", projekt).width(10),
            column("Dodatek VČ", dodatek).width(12),
            column("Množství", mnoz).width(12).editable(make<TextBox>().mask("99999999")),
        });
}

void korvamailing1::orderChosen() {
    while (types_.top())
        types_.remove();
    // MNOZ is not filled in, so a type takes part in the save only after the user has given it a
    // quantity.
    for (const MailingType& type : mailingTypes(orderUnit(), doklad()))
        types_.insert({{cislopz, type.cislopz},
                       {kod, type.kod},
                       {popis, type.popis},
                       {projekt, zakazka()},
                       {dodatek, type.zeme}});
    types_.top();
    refresh();
}

void korvamailing1::save() {
    if (!hasOrder())
        return refuse("Je třeba vybrat konkrétní projekt.");
    const Unit orders = orderUnit();
    if (!stillStands(orders, doklad()))
        return;
    for (const Record& row : types_.clone().all()) {
        // A zero or negative quantity means that no production order is made for this type.
        if (row[mnoz] <= 0)
            continue;
        // The type is put together from the row, which holds all four of its values; DODATEK
        // carries the suffix that ends up in the S/N.
        const MailingType type{row[cislopz], row[kod], row[popis], row[dodatek]};
        // This window shows no materials to adjust, so they are computed here from the components
        // and the row's quantity.
        makeMailingOrder(session().firm(), {.type = type,
                                            .quantity = row[mnoz],
                                            .project = row[projekt],
                                            .materials = mailingMaterials(orders, type.cislopz, row[mnoz])});
    }
    close(true);
}

// korvamailing2

korvamailing2::korvamailing2(const QString& name)
    : MailingWindow(name, "Zpracování mailingu"), rows_(makeProcessingList()) {}

bool korvamailing2::init() {
    // The date starts as that of the session, so choosing an order can fill the list at once.
    datum_ = session().gdatum;
    return MailingWindow::init();
}

Layout korvamailing2::entries() {
    const auto users = [] {
        Cursor rows = openTable(sylusk::table, "jmeno");
        // Only users whose FINO equals that of the session are offered as the responsible person.
        const int firm = session().gfino;
        rows.setTest([firm](const Record& row) { return row[sylusk::fino] == firm; });
        return Items::of(rows, {sylusk::jmeno});
    };
    auto& shift = make<ComboBox>().items(Items{"R", "O", "N"});
    shift.handlers.changed = [this] { fillDown(smena.name()); };
    auto& person = make<ComboBox>().items(users);
    person.handlers.changed = [this] { fillDown(zodpoved.name()); };
    std::vector<GridColumn> columns{
        column("Doklad", order).width(12),
        column("S/N", vcislo).width(20),
        column("Doba zpracování", zprac).width(8).editable(make<TextBox>()),
        column("Doba přípravy", pripr).width(8).editable(make<TextBox>()),
        column("Směna", smena).width(4).editable(shift),
        column("Dobré karty", kartyd).width(8).editable(make<TextBox>()),
        column("Zničené karty", kartyz).width(8).editable(make<TextBox>()),
        column("Mailing", operations[0].first).width(4).editable(make<CheckBox>()),
        column("Zničené obálky", obalz).width(8).editable(make<TextBox>()),
        column("Zničení dopisy", dopz).width(8).editable(make<TextBox>()),
        column("Zničené příbaly", pribz).width(8).editable(make<TextBox>()),
        column("Personalizace", pers).width(4).editable(make<CheckBox>()),
        column("TP jednobarevný", operations[1].first).width(4).editable(make<CheckBox>()),
        column("TP CMYK", operations[2].first).width(4).editable(make<CheckBox>()),
        column("Embosing", operations[3].first).width(4).editable(make<CheckBox>()),
        column("Kód. MP", operations[4].first).width(4).editable(make<CheckBox>()),
        column("Kód kont.čipů", operations[5].first).width(4).editable(make<CheckBox>()),
        column("Kód bezkont.čipů", operations[6].first).width(4).editable(make<CheckBox>()),
        column("Laser tisk", operations[7].first).width(4).editable(make<CheckBox>()),
        column("Zodpovídá", zodpoved).width(15).editable(person),
    };
    return Column{
        Form{{"D\\<atum", field("datum", datum_).left([this] {
                  if (hasOrder() && !datum_.isEmpty())
                      naplnseznam();
              })}},
        grid("polozky").over(rows_).lines(10).columns(std::move(columns)),
    };
}

void korvamailing2::orderChosen() {
    // Without a date no order could match; leaving the date field later fills the list instead.
    if (!datum_.isEmpty())
        naplnseznam();
}

void korvamailing2::naplnseznam() {
    while (rows_.top())
        rows_.remove();
    const std::optional<Unit> mailing = Unit::find(session().firm(), "VY", "04");
    // Without unit VY04 the list stays empty, which save relies on.
    if (!mailing)
        return;
    // The project ends where the suffix begins, so that project P10 lists none of P100's orders.
    const QString serial = zakazka().trimmed() + " ";
    // An order is listed when its number begins with VY04, its VYSTDAT is the chosen date and its
    // S/N begins with the project and a blank, the form that mailingSerial gives it. The S/N is
    // compared padded, so that one with an empty suffix still has the blank after the project.
    for (const Record& header : openHeaders(*mailing).all()) {
        if (header.padded(sypohb::doklad).startsWith(u"VY04") && header[sypohb::vystdat] == datum_ &&
            header.padded(sypohb::vcislo).startsWith(serial))
            rows_.insert({{order, header[sypohb::doklad].text()}, {vcislo, header[sypohb::vcislo]}});
    }
    rows_.top();
    refresh();
}

// Copies the value just chosen in the current row to the rows where the field is still empty,
// above as well as below. Filled rows keep theirs: with "N" in the third of three rows, choosing
// "R" in the first gives R, R, N. An emptied choice is not spread.
void korvamailing2::fillDown(const QString& field) {
    const Value chosen = rows_.record().value(field);
    if (chosen.isEmpty())
        return;
    // The loop moves the cursor of the table under the grid, so the user's row is remembered and
    // gone back to.
    const RecordNumber current = rows_.recordNumber();
    for (bool more = rows_.top(); more; more = rows_.next()) {
        if (rows_.record().value(field).isEmpty())
            rows_.update(Record(rows_.record()).setValue(field, chosen));
    }
    rows_.goTo(current);
    refresh();
}

// Goes through the whole list even after a refusal, so that the user hears about each incomplete
// row in one pass.
bool korvamailing2::rowsPass() {
    bool refused = false;
    for (const Record& row : rows_.clone().all()) {
        const QString missing = "U S/N " + row[vcislo].trimmed() + " není zadán počet dobrých karet.";
        // As long as nothing is refused, each row without good cards asks whether to go on, with
        // Cancel as the default. After a refusal such rows are only reported, because an answer
        // could no longer change the result.
        if (row[kartyd].isZero() && !refused) {
            refused = prompter().ask({.text = missing + "\nChcete pokračovat?",
                                      .title = "Dotaz",
                                      .icon = MessageIcon::Question,
                                      .buttons = {Answer::Ok, Answer::Cancel},
                                      .defaultButton = Answer::Cancel}) != Answer::Ok;
        } else if (row[kartyd].isZero()) {
            prompter().ask({.text = missing, .title = "Informace", .icon = MessageIcon::Information});
        } else if (row[smena].trimmed().isEmpty()) {
            // A missing shift cannot be confirmed away as missing cards can: a row with good cards
            // is going to be booked and needs one.
            refuse("U naplněných položek je třeba zadat typ směny.");
            refused = true;
        }
    }
    return !refused;
}

void korvamailing2::save() {
    if (!hasOrder())
        return refuse("Je třeba vybrat konkrétní projekt.");
    if (datum_.isEmpty())
        return refuse("Je třeba vybrat konkrétní datum.");
    if (!rowsPass())
        return;
    // May be empty, yet it is dereferenced only inside the loops over the rows, and naplnseznam
    // adds no row unless the unit exists.
    const std::optional<Unit> mailing = Unit::find(session().firm(), "VY", "04");
    // All orders to be booked are checked before the transaction starts, so a missing one stops
    // the save with nothing written. Rows without good cards are not booked and need no check.
    for (const Record& row : rows_.clone().all()) {
        if (!row[kartyd].isZero() && !stillStands(*mailing, DocumentNumber(row[order])))
            return;
    }
    const QString location = mailingLocation(session().firm());
    // One transaction spans all rows: an error in any of them leaves before the commit, so the
    // list is not booked in part.
    GuardedTransaction transaction(session().firm());
    for (const Record& row : rows_.clone().all()) {
        // A row that the user let pass without good cards is left out whole, including its times
        // and destroyed pieces.
        if (row[kartyd].isZero())
            continue;
        const QString good = goodCardsCode(row);
        // The good-cards code serves twice, as the key of the good cards' measure and as timesOn
        // for the minutes. The booking is dated today, while datum_ only selected the orders.
        OperationEntry entry{
            .operation = Operation("PL"),
            .measures = {{good, row[kartyd]},
                         {"PL-ODPADK", row[kartyz]},
                         {"PL-ODPADO", row[obalz]},
                         {"PL-ODPADP", row[pribz]},
                         {"PL-ODPADD", row[dopz]}},
            .minutes = {row[zprac], row[pripr]},
            .booking = {.person = row[zodpoved], .user = session().gaktjmeno, .shift = row[smena],
                        .date = Clock::today()},
            .timesOn = good,
        };
        // Once the work is recorded, the order's remaining material is released within the same
        // transaction.
        const DocumentNumber made(row[order]);
        appendRecords(*mailing, made, entry);
        releaseMaterial(*mailing, made, location);
    }
    transaction.commit();
    close(true);
}

} // namespace tavelorn
