/*
 * Runs the stock list of one location and a modal list of one item across locations. A change of
 * location goes through takeLocation, which picks the source of rows, SKSTLO or a text file, and
 * then the rights that depend on that source; genfiltr then restricts the source and puts the grid
 * over it. Code that needs the listed rows takes them from rows(), since states_ is not what is
 * shown in file mode. The unit and location are also kept in the session, where activation writes
 * them again.
 */
#include "documents/stock/stock_lookup.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "core/writes/working_copy.h"
#include "documents/stock/stock_card.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skrohb.h"
#include "handles/skstlo.h"
#include "handles/syjedn.h"
#include "platform/files/files.h"
#include "platform/forms/menu.h"
#include "platform/forms/prompter.h"
#include "platform/formula/variables.h"
#include "platform/values/czech.h"
#include "ui/grids/maingrid.h"
#include "ui/windows/captions.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

constexpr Color red{255, 0, 0};

// An unknown number throws, and as the windows call this while their unit_ is being constructed,
// no window comes into being without a unit.
Unit stockUnitNumbered(const QString& number) {
    std::optional<Unit> unit = Unit::find(session().firm(), "SK", number);
    if (!unit)
        throw Error("Skladová jednotka " + number + " není v číselníku jednotek.");
    return *unit;
}

Cursor itemCards() {
    return session().firm().open(skcisl::table.inSet(session().gskciakt), "kod");
}

// An empty filter lets everything through; otherwise "AB" keeps "AB12" and drops "CAB". The
// comparison is case-sensitive, and the filter boxes turn what is typed into capitals.
bool beginsWith(const QString& value, const QString& typed) {
    return typed.trimmed().isEmpty() || value.startsWith(typed.trimmed());
}

} // namespace

// The look-up

stav::stav(const QString& name)
    : mainform(Live<QString>([this] { return caption_; }), name), unit_(stockUnitNumbered(session().gskakt)),
      states_(unit_.open(skstlo::table, "kod")) {
    property("lokace", lokace_);
    method("genfiltr", [this] { genfiltr(); });
    method("seljedn", [this](const QString& location) { seljedn(location); });
}

bool stav::init() {
    // The LOKACE setting goes before the session's location. The list is restricted without a
    // reload here, and the first whenActivated leaves it as it is.
    const QString setting =
        IsprisText("LOKACE", {.module = "SK", .list = "STLO", .unit = unit_.number()}).trimmed();
    takeLocation(setting.isEmpty() ? session().gsklokace : setting);
    filtersMore_ = Ispris("EVV", {.module = "SK", .list = "CISL", .unit = unit_.number()});
    genfiltr(true);
    return true;
}

void stav::takeLocation(const QString& location) {
    lokace_ = location.trimmed();
    Cursor locations = unit_.open(skjelo::table, "lokace");
    const bool known = locations.seek(lokace_);
    caption_ = unit_.number() + " - " + unit_.row()[syjedn::nazev].trimmed() + " : " +
               (known ? lokace_ + " " + locations[skjelo::loknazev].trimmed() : QString());
    // An unknown location clears the file name, so the list falls back to the table. The name has
    // to be set before nactiexsoubor reads it, and readRights has to come last because it looks at
    // fromFile_.
    exsoubor_ = known ? locations[skjelo::exsoubor].trimmed() : QString();
    nactiexsoubor();
    readRights();
}

void stav::readRights() {
    const RightPlace place{.module = "SK", .list = "STLO", .unit = unit_.number(), .location = lokace_};
    // NOLOOK takes a right away, while INS and HODNOTA give one. In file mode none of the three
    // holds: nactiexsoubor fills only location, code and state, and showCard names its window by
    // nrrec.
    showsCard_ = !fromFile_ && !Ispris("NOLOOK", place);
    insertsCard_ = !fromFile_ && Ispris("INS", place);
    showsValue_ = !fromFile_ && Ispris("HODNOTA", place);
}

void stav::nactiexsoubor() {
    fromFile_ = false;
    fileRows_.reset();
    if (exsoubor_.isEmpty() || !fileExists(exsoubor_))
        return;
    // Set before the reading starts, so a file that fails to read still shows its own empty list
    // and not the table's rows.
    fromFile_ = true;
    fileRows_ = MkDoc(unit_.open(skstlo::table), Order{.tag = "kod"});
    // The columns are fixed: two characters of location, the code at the width it has on an item
    // card, then twelve of the state. With a code width of 15 the state takes positions 17 to 28,
    // counted from 0, which also leaves a trailing carriage return out.
    const int codeWidth = itemCards().newRecord().padded(skcisl::kod).size();
    QString text;
    try {
        text = readText(exsoubor_);
    } catch (const Error&) {
        return; // a file that cannot be read lists nothing
    }
    for (const QString& line : text.split(u'\n')) {
        if (line.left(2) != padded(lokace_, 2))
            continue;
        const QString code = line.mid(2, codeWidth).trimmed();
        const Decimal state = czech::leadingNumber(line.mid(2 + codeWidth, 12).trimmed());
        fileRows_->insert({{skstlo::lokace, lokace_}, {skstlo::kod, code}, {skstlo::stav, state}});
    }
    fileRows_->top();
}

void stav::genfiltr(bool noRefresh) {
    Cursor cards = itemCards();
    // The test outlives this call, so it holds the card cursor by a shared pointer, and the copies
    // given to both sources use the same one. A state row without an item card is dropped,
    // whatever the filters say.
    const auto test = [this, cards = std::make_shared<Cursor>(std::move(cards))](const Record& row) {
        if (!beginsWith(row[skstlo::kod], code_) || !cards->seek(row[skstlo::kod]))
            return false;
        return beginsWith((*cards)[skcisl::komodita], commodity_) &&
               beginsWith((*cards)[skcisl::akod], altCode_) && beginsWith((*cards)[skcisl::jkpov], jkpov_);
    };
    for (Cursor* source : {&states_, fileRows_ ? &*fileRows_ : nullptr}) {
        if (!source)
            continue;
        source->setRange({KeyPiece(lokace_)});
        source->setTest(test);
    }
    auto& list = control<maingrid>("polozky");
    // nactiexsoubor may have replaced or dropped fileRows_, so the grid must be pointed at the
    // current source before it reloads.
    list.over(rows());
    if (!noRefresh) {
        list.reload();
        refresh();
    }
}

Layout stav::layout() {
    const auto filterBox = [this](const char* name, QString& value, int length) -> TextBox& {
        // The list is narrowed when the user leaves the box, not at each key.
        return field(name, value).upper().length(length).left([this] { genfiltr(); });
    };
    return Column{
        Form{
            {"Výběr dle kódu", filterBox("vyber", code_, 15).width(15)},
            {"komodita", filterBox("komodita", commodity_, 10).visible([this] { return filtersMore_; }),
             "M.Kód", filterBox("akod", altCode_, 15).visible([this] { return filtersMore_; }), "JKPOV",
             filterBox("jkpov", jkpov_, 15).visible([this] { return filtersMore_; })},
        },
        listGrid("polozky", {"SK", "STLO", "01"})
            .over(states_)
            .related(itemCards(), Formula("kod"))
            .hlklic("")
            .lines(14)
            .activated([this] { showCard(); })
            .stretch(1),
        Buttons{
            button("zobrazit", "\\<Zobrazit", [this] { showCard(); }).visible([this] { return showsCard_; }),
            button("vlozit", "\\<Vložit", [this] { newCard(); }).visible([this] { return insertsCard_; }),
            button("hodnota", "\\<Hodnota zboží v lokaci", [this] { valueOfGoods(); }).visible([this] {
                return showsValue_;
            }),
            button("prehled", "\\<Přehled", [this] { overview(); }),
            button("lokace", "Změna \\<aktuální lokace", [this] { chooseLocation(); }),
            spacer(),
            closeButton("konec", CB_KONEC),
        },
    };
}

std::optional<Record> stav::chosenRow() {
    auto& list = control<maingrid>("polozky");
    list.setFocus();
    // Another user may have removed the chosen row since it was listed, and the cursor has moved on to a row
    // that the user did not choose: the chosen one is still the user's, and its card shows that nothing is
    // left of it.
    if (const StoredRow* vanished = list.vanishedRow()) {
        Record chosen = vanished->record;
        // The mark is dropped once it has been used, so that the next call looks at the cursor
        // again.
        list.forgetVanishedRow();
        return chosen;
    }
    if (rows().atEnd())
        return Chyba("SYMODS", 9), std::nullopt;
    return rows().record();
}

void stav::showCard() {
    // Activating a row of the grid comes here without the button, so hiding the button alone would
    // not hold the right.
    if (!showsCard_)
        return;
    const std::optional<Record> chosen = chosenRow();
    if (!chosen)
        return;
    // The name carries the row's number, so 42 gives STAVZB0000000042, and choosing the same row
    // again brings up the card already open. Creating the card can give nothing, hence the tests
    // before it is used.
    const QString name = "STAVZB" + zeroPadded(int((*chosen)[skstlo::nrrec]), 10);
    std::shared_ptr<Window> card = Window::named(name);
    if (!card) {
        card = Window::create<polstav>(name, lokace_, QString((*chosen)[skstlo::kod]), false);
        if (card)
            card->setPublicName(name);
    }
    if (card)
        card->show();
}

void stav::newCard() {
    control("polozky").setFocus();
    // Fifteen Z stand where a code would be, so there is one empty card per unit and location,
    // found again by this name while it is open.
    const QString name = "STAVZB" + unit_.number() + padded(lokace_, 2) + QString(15, u'Z');
    std::shared_ptr<Window> card = Window::named(name);
    if (!card) {
        card = Window::create<polstav>(name, lokace_, QString(), true);
        if (card)
            card->setPublicName(name);
    }
    if (card)
        card->show();
}

void stav::valueOfGoods() {
    Decimal value;
    Cursor layers = unit_.open(skrohb::table, "lkod");
    for (const Record& layer : layers.startingWith(lokace_))
        value += layer[skrohb::zbcena];
    // The sum is lent under this name only while the Scope lives, so it has to stand before the
    // message is shown.
    const Scope lent{{"_ZbCena", Value(value)}};
    Chyba("SYSEST", 18);
}

void stav::overview() {
    const std::optional<Record> chosen = chosenRow();
    if (!chosen)
        return;
    if (const auto window =
            Window::create<zbstav>(uniqueName(), QString((*chosen)[skstlo::kod]), unit_.number())) {
        window->showModal();
        window->close();
    }
}

void stav::chooseLocation() {
    Menu& locations = defineMenu("stav_lokace");
    Cursor rows = unit_.open(skjelo::table, "lokace");
    for (const Record& row : rows.all()) {
        const QString location = row[skjelo::lokace];
        // Locations without the right LOKPRIST are left out of the menu. The action holds its own
        // copy of the location, because it runs after the loop has moved on.
        if (!Ispris("LOKPRIST", {.module = "SK", .unit = unit_.number(), .location = location}))
            continue;
        locations.add({.prompt = location + " " + row[skjelo::loknazev].trimmed(),
                       .action = [this, location] { seljedn(location); }});
    }
    showMenu(locations);
    releaseMenu("stav_lokace");
    readRights();
    refresh();
}

void stav::seljedn(const QString& location) {
    Chyba("SYMODS", 6, {.notice = true});
    // The guard takes the notice down on every way out, also when loading the location throws.
    const auto cleared = qScopeGuard([] { prompter().clearNotice(); });
    takeLocation(location);
    session().gsklokace = lokace_;
    genfiltr();
    control<maingrid>("polozky").nastavgrid();
    control("polozky").setFocus();
}

void stav::whenActivated(bool firstTime) {
    // The row's number is noted before genfiltr rebuilds the restriction; 0 stands for no row.
    // Afterwards the cursor goes back to that row, or to the top when it is no longer listed.
    const int remembered = rows().atEnd() ? 0 : int(rows()[skstlo::nrrec]);
    // Another look-up may have made its own unit and location current in the meantime, so they are
    // written back at each activation, the first included.
    session().gskakt = unit_.number();
    session().gsklokace = lokace_;
    setShownData(ShownData::List);
    if (firstTime)
        return;
    genfiltr();
    if (remembered == 0 ||
        !rows().locate([remembered](const Record& row) { return row[skstlo::nrrec] == remembered; }))
        rows().top();
    refresh();
}

void stav::whenDeactivated() {
    setShownData(ShownData::None);
}

// The state across locations

zbstav::zbstav(const QString& name, const QString& kod, const QString& skno)
    : mainform("Přehled stavu", name),
      unit_(stockUnitNumbered(skno.trimmed().isEmpty() ? session().gskakt : skno.trimmed())),
      kod_(kod.trimmed()), states_(unit_.open(skstlo::table, "zbkod")) {
    setMaximizable(false);
    method("vratlokaci", [this] { return vratlokaci(); });
}

bool zbstav::init() {
    Cursor cards = itemCards();
    popis_ = cards.seek(kod_) ? QString(cards[skcisl::popis]) : QString();
    Cursor locations = unit_.open(skjelo::table, "lokace");
    // The denied locations are gathered once, before the list is shown. The row colour and
    // accept() both read this set, so a red row is one that accept() refuses.
    for (const Record& row : locations.all()) {
        const QString location = row[skjelo::lokace];
        if (!Ispris("DODOBCHVYD", {.module = "SK", .unit = unit_.number(), .location = location}))
            noIssue_.insert(location);
    }
    auto known = std::make_shared<Cursor>(unit_.open(skjelo::table, "lokace"));
    // In the order of code and location, so the item's rows come by location.
    states_.setRange({KeyPiece(kod_)});
    // Rows whose location is missing from the unit's location list are hidden. The test has its
    // own cursor, which it moves for each row it checks.
    states_.setTest([known](const Record& row) { return known->seek(row[skstlo::lokace]); });
    states_.top();
    return true;
}

Layout zbstav::layout() {
    return Column{
        Form{
            {"Kód zásoby", computed("kod", [this] { return kod_; }).width(15)},
            {"Popis", computed("popis", [this] { return popis_; }).width(40)},
        },
        listGrid("polozky", {"SK", "STLO", "15"})
            .over(states_)
            .related(unit_.open(skjelo::table, "lokace"), Formula("lokace"))
            .hlklic("")
            .rowColor([this](const Record& row) -> std::optional<Color> {
                if (noIssue_.contains(QString(row[skstlo::lokace])))
                    return red;
                return std::nullopt;
            })
            .lines(8)
            .stretch(1),
        Buttons{
            button("aktlok", "\\<Akt. lokaci", [this] { accept(); }).visible([this] { return picks_; }),
            spacer(),
            button("zavri", "\\<Zavřít", [this] { close(); }).asCancel(),
        },
    };
}

void zbstav::accept() {
    if (states_.atEnd()) {
        Chyba("SYMODS", 9);
        return;
    }
    const QString location = states_[skstlo::lokace];
    if (noIssue_.contains(location)) {
        Chyba("POLOZKY", 78);
        return;
    }
    chosen_ = location;
    close(true);
}

QString zbstav::vratlokaci() {
    // The flag must be set before the window is shown, as it makes the accepting button visible.
    // The choice is cleared first, so closing without accepting gives empty text and not an
    // earlier location.
    picks_ = true;
    chosen_.clear();
    showModal();
    return chosen_;
}

} // namespace tavelorn
