/*
 * Lays out the windows that edit a machine's coded descriptions. Each window decodes its
 * descriptions into members when it opens, binds its fields straight to those members, and codes
 * the members back when it closes. MachineSettings fixes that sequence for the settings windows:
 * init settles the right to edit and calls the subclass's read, and whenClosed calls write only if
 * the right was given. desckava1 follows the same sequence by itself. Positions count from first_,
 * so the read and write of a window must agree on the same offsets.
 */
#include "vending/machines/machine_windows.h"

#include "core/messages.h"
#include "platform/files/files.h"
#include "platform/forms/forms.h"
#include "platform/tables/database.h"

namespace tavelorn {
namespace {

// Title of a settings window whose caller passes an empty caption.
const QString settingsCaption = "Nastavení automatu";

/// The "|" that would end a coded entry where the user meant text.
bool withoutEntryEnd(const QString& text) {
    if (!text.contains(entryEnd))
        return true;
    Chyba("VYKAZ", 100);
    return false;
}

namespace drink {
constexpr Field<QString> klic{"KLIC"}, nazev{"NAZEV"}, popis{"POPIS"};
constexpr Field<Decimal> cena{"CENA"};
} // namespace drink

// The widths follow the coding and the list: KLIC is drinkKeyWidth, POPIS is
// drinkDescriptionWidth, and NAZEV is the 20 characters that listedDrinks keeps of a name. Change
// them together.
Cursor drinkTable() {
    return makeScratchTable({FieldDefinition::parse("KLIC", "C 5"), FieldDefinition::parse("NAZEV", "C 20"),
                             FieldDefinition::parse("CENA", "N 3"), FieldDefinition::parse("POPIS", "C 30")});
}

/// The drinks of the drink list, a line each; blank lines are none.
std::vector<std::pair<QString, QString>> listedDrinks() {
    std::vector<std::pair<QString, QString>> drinks;
    if (!fileExists(desckava4::drinkList))
        return drinks;
    QString content;
    try {
        content = readText(desckava4::drinkList, CodePage::Cp1250);
    } catch (const Error&) {
        return drinks; // a list that cannot be read offers no drinks, as a missing one
    }
    for (QString line : content.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // The cut comes before the blank test, so a line with nothing but blanks in its first 1024
        // characters counts as blank.
        line = line.left(1024);
        if (line.trimmed().isEmpty())
            continue;
        // The key is padded to its full five characters because the menu is searched with it. A
        // line "KAV01Espresso" gives the key "KAV01" and the name "Espresso"; a line "AB" gives
        // "AB" with three blanks and an empty name.
        drinks.emplace_back(line.left(drinkKeyWidth).leftJustified(drinkKeyWidth),
                            line.mid(drinkKeyWidth).left(20));
    }
    return drinks;
}

} // namespace

// The settings windows

MachineSettings::MachineSettings(const QString& caption, int first, const QString& right)
    : descdokl(caption.isEmpty() ? settingsCaption : caption, first, right) {}

// The right is asked for once and kept, so the fields and the writing at closing go by the same
// answer.
bool MachineSettings::init() {
    editable_ = mayEdit();
    read();
    return true;
}

// A window opened for viewing leaves the stored texts untouched, even where coding them again
// would spell them differently.
void MachineSettings::whenClosed() {
    if (editable_)
        write();
}

// The check keeps a reference to `member`, so pass only a member that lives as long as the window,
// as those of options_ do.
TextBox& MachineSettings::freeText(const QString& name, QString& member, int width) {
    return field(name, member).length(width).readOnly([this] { return !editable_; }).valid([&member] {
        return withoutEntryEnd(member);
    });
}

Layout MachineSettings::optionsPanel() {
    const auto fixed = [this] { return !editable_; };
    // `tick` runs only while the panel is being built and may capture locals by reference. `fixed`
    // is handed on to the fields, so it captures nothing but the window.
    const auto tick = [&](const QString& name, bool& member, const char* caption) -> Layout {
        return field(name, member).caption(QString::fromUtf8(caption)).readOnly(fixed);
    };
    // The fields change options_ directly, so a subclass only has to fill it in read and code it
    // in write. In the two option groups the order of the captions carries the stored number, 1
    // for the first, and must not be changed.
    return Column{
        Group{"Mincovní přístroj",
              Row{tick("mpz", options_.tokens, "Žetony"), tick("mpi", options_.infraport, "Infraport")}},
        Group{"Vzhled boční fólie", field<OptionGroup>("bok", options_.foil)
                                        .options({"Bez fólie", "Dolvina"})
                                        .horizontal()
                                        .readOnly(fixed)},
        Group{
            "Interní sklad",
            field<OptionGroup>("sklad", options_.store).options({"Ano", "Ne"}).horizontal().readOnly(fixed)},
        Group{"Samostatné klíče", Row{tick("klicea", options_.machineKey, "Automat"),
                                      tick("klicevz", options_.padlock, "Visací zámek"),
                                      tick("klicek", options_.cashBox, "Kasa")}},
        Form{{"Opravy jméno", freeText("ojm", options_.repairName, repairTextWidth).width(22)},
             {"Opravy telefon", freeText("otel", options_.repairPhone, repairTextWidth).width(22)}},
    };
}

Layout MachineSettings::closing() {
    return Buttons{spacer(), closeButton("konec", "\\<Zavřít").asCancel()};
}

// The named drinks

Layout desckava::layout() {
    std::vector<Row> menu;
    for (int k = 0; k < int(namedDrinks.size()); ++k) {
        // Field names count from 1, while the arrays count from 0: the first drink has "Check1"
        // and "cena1".
        const QString n = QString::number(k + 1);
        // The drink's name as the row's label, so that the boxes and prices stand in columns.
        menu.push_back({QString::fromUtf8(namedDrinks[k].caption),
                        field("Check" + n, ticked_[k]).readOnly([this] { return !editable(); }),
                        field<Spinner>("cena" + n, prices_[k]).range(0, 999).width(5).readOnly([this, k] {
                            // k is captured by value, since the loop has ended by the time the
                            // window asks.
                            return !editable() || !ticked_[k];
                        })});
    }
    return Column{Row{Group{"Nabídka", Form(menu)}, optionsPanel()}, closing()};
}

void desckava::read() {
    const NamedMenu menu = readNamedDrinks(textAt(first_));
    for (std::size_t k = 0; k < menu.size(); ++k) {
        // The tick and the price are kept apart, so a drink stored at price 0 opens ticked, while
        // one not on the menu opens unticked with 0 shown.
        ticked_[k] = menu[k].has_value();
        prices_[k] = menu[k].value_or(0);
    }
    options_ = readOptions(textAt(first_ + 1));
}

void desckava::write() {
    NamedMenu menu;
    for (std::size_t k = 0; k < menu.size(); ++k) {
        // Entries of `menu` start without a value, so a price left beside an unticked drink is not
        // written.
        if (ticked_[k])
            menu[k] = prices_[k];
    }
    setTextAt(first_, writeNamedDrinks(menu));
    setTextAt(first_ + 1, writeOptions(options_));
}

// The shelves

Layout desckava2::layout() {
    std::vector<Row> menu;
    for (int n = 1; n <= shelfCount; ++n) {
        // The tenth shelf is named by "A" instead of its number: its second code is the field
        // "kodA2", that of shelf 1 is "kod12".
        const QString suffix = n == shelfCount ? QString("A") : QString::number(n);
        Shelf& shelf = shelves_[n - 1];
        // Refers to the element of shelves_, a member array that never moves. A container that
        // relocates its elements would leave the fields pointing at nothing.
        const auto fixed = [this, &shelf] { return !editable() || !shelf.used; };
        const auto code = [&](int c) -> Layout {
            return field(QString("kod%1%2").arg(suffix).arg(c + 1), shelf.codes[c])
                .upper()
                .length(itemCodeWidth)
                .width(16)
                .readOnly(fixed);
        };
        menu.push_back({QString("Police %1").arg(n),
                        field("Check" + suffix, shelf.used).readOnly([this] { return !editable(); }),
                        field<Spinner>("cena" + suffix, shelf.price).range(0, 999).width(5).readOnly(fixed),
                        code(0), code(1), code(2)});
    }
    return Column{Row{Group{"Nabídka", Form(menu)}, optionsPanel()}, closing()};
}

// Shelf n lies at first_ + 1 + n: shelf 1 at first_ + 2, shelf 10 at first_ + 11. This window
// neither reads nor writes description first_ itself.
void desckava2::read() {
    options_ = readOptions(textAt(first_ + 1));
    for (int n = 1; n <= shelfCount; ++n)
        shelves_[n - 1] = readShelf(textAt(first_ + 1 + n), n);
}

// All ten shelves are written each time. One that is unticked becomes an empty text, which clears
// the price and codes stored for it before.
void desckava2::write() {
    setTextAt(first_ + 1, writeOptions(options_));
    for (int n = 1; n <= shelfCount; ++n)
        setTextAt(first_ + 1 + n, writeShelf(shelves_[n - 1], n));
}

// The numbered slots

Layout desckava3::layout() {
    Column menu{};
    for (int l = 0; l < slotLineCount; ++l) {
        Row row{};
        for (int p = 0; p < 10; ++p) {
            // The tens digit is the line and the units digit the place in it: l = 2 and p = 7 give
            // slot "37".
            const QString number = QString::number(10 * (l + 1) + p);
            MachineSlot& slot = lines_[l][p];
            bool& ticked = ticked_[l][p];
            const auto fixed = [this, &ticked] { return !editable() || !ticked; };
            row.add(Column{
                field("Check" + number, ticked).caption(number).readOnly([this] { return !editable(); }),
                field<Spinner>("cena" + number, slot.price).range(0, 999).width(5).readOnly(fixed),
                field("kod" + number, slot.code).upper().length(itemCodeWidth).width(9).readOnly(fixed)});
        }
        menu.add(row);
    }
    // Six lines of slots fill the height of a small screen, so the button stands under the options.
    return Row{Group{"Nabídka", menu}, Column{optionsPanel(), closing()}};
}

void desckava3::read() {
    options_ = readOptions(textAt(first_ + 1));
    for (int l = 0; l < slotLineCount; ++l) {
        lines_[l] = readSlotLine(textAt(first_ + 2 + l));
        // No tick is stored. It is derived from the code when the window opens, and after that the
        // user's tick alone decides what is written.
        for (int p = 0; p < 10; ++p)
            ticked_[l][p] = lines_[l][p].used();
    }
}

void desckava3::write() {
    setTextAt(first_ + 1, writeOptions(options_));
    for (int l = 0; l < slotLineCount; ++l) {
        // A slot ticked without a code keeps its price: it opens unticked next time, its price shown, and is
        // written as blanks only once it has been left unticked.
        const QString line = writeSlotLine(lines_[l], ticked_[l]);
        // Without a ticked slot the line is 10 × 18 = 180 blanks, which is stored as an empty text
        // instead.
        setTextAt(first_ + 2 + l, line.trimmed().isEmpty() ? QString() : line);
    }
}

// The drink list

desckava4::desckava4(const QString& caption, int first, const QString& right)
    : MachineSettings(caption, first, right), drinks_(drinkTable()) {}

Layout desckava4::layout() {
    // A document opened only to be looked at shows its menu: the cells' boxes are shown only, so that nothing
    // is typed that closing would not keep.
    const auto fixed = [this] { return !editable(); };
    // Names have no editor, as they come from the drink list. Prices and descriptions are typed
    // into the rows of drinks_, from which menu() builds the coded text.
    return Column{
        Row{grid("nabidka").over(drinks_).lines(12).columns(
                {column("Název", drink::nazev).width(20),
                 column("Cena", drink::cena)
                     .width(5)
                     .editable(make<TextBox>().length(3).decimals(0).range(0, 999).readOnly(fixed)),
                 column("Popis", drink::popis)
                     .width(30)
                     .stretched()
                     .editable(make<TextBox>()
                                   .length(drinkDescriptionWidth)
                                   .valid([this] { return withoutEntryEnd(drinks_[drink::popis]); })
                                   .readOnly(fixed))}),
            optionsPanel()},
        closing(),
    };
}

void desckava4::read() {
    QStringList rows;
    // Five rows are read, one more than the menu may take, because the options follow a full menu
    // in the fifth.
    for (int k = 0; k <= menuRows; ++k)
        rows << textAt(first_ + k);
    const StoredMenu stored = readMenu(rows);
    // Kept as it was read, for write to put back when the list offers no drinks.
    storedMenu_ = stored.menu;
    const auto drinks = listedDrinks();
    listed_ = !drinks.empty();
    for (const auto& [key, name] : drinks) {
        // The rows come from the drink list, not from the stored menu: a listed drink that the
        // menu lacks gets price 0, and a stored drink that is no longer listed gets no row.
        const DrinkOnMenu entry = findInMenu(stored.menu, key);
        drinks_.insert({{drink::klic, key},
                        {drink::nazev, name},
                        {drink::cena, entry.price},
                        {drink::popis, entry.description}});
    }
    drinks_.top();
    // Without an options row the defaults of MachineOptions stay, foil 1 and store 1 among them.
    if (stored.options)
        options_ = readOptions(*stored.options);
}

// Codes the priced drinks in the order of the table. It walks a clone, so the place of drinks_ in
// the grid does not move.
QString desckava4::menu() const {
    QString text;
    for (const Record& row : drinks_.clone().all()) {
        const int price = row[drink::cena].toInt();
        // Price 0 means that the drink is not on the menu, and a description typed beside it is
        // not written either.
        if (price != 0)
            text += menuEntry(row.padded(drink::klic), price, row[drink::popis]);
    }
    return text;
}

bool desckava4::canClose() {
    // The coding is tried with empty options, since they have a row of their own and only the
    // menu's length counts: at most 4 × 200 = 800 characters. A window that cannot edit, or has no
    // listed drinks, would not write a new menu and may close.
    if (!editable() || !listed_ || writeMenu(menu(), {}))
        return true;
    Chyba("VYKAZ", 101);
    return false;
}

void desckava4::write() {
    // Without a drink list the window shows no drinks, and the menu that the document has must not be lost:
    // it is written back as it was, with the options. A menu too long is refused at closing; a window closed
    // with the document keeps the stored one.
    const std::optional<QStringList> rows =
        writeMenu(listed_ ? menu() : storedMenu_, writeOptions(options_, OptionsOrder::FoilFirst));
    if (!rows)
        return;
    // The options row moves with the menu: one of 250 characters takes two rows and puts the
    // options at first_ + 2. Rows left behind by a longer menu are not read again, as readMenu
    // stops at the first row that begins with "BOK;".
    for (int k = 0; k < rows->size(); ++k)
        setTextAt(first_ + k, (*rows)[k]);
}

// The placement

desckava1::desckava1(const QString& caption, int first, const QString& right)
    : descdokl(caption.isEmpty() ? QString("Umístění automatu") : caption, first, right) {}

// The right is settled here and used again at closing, as in MachineSettings; a single description
// needs no separate read and write.
bool desckava1::init() {
    editable_ = mayEdit();
    placement_ = readPlacement(textAt(first_));
    return true;
}

void desckava1::whenClosed() {
    if (editable_)
        setTextAt(first_, writePlacement(placement_));
}

Layout desckava1::layout() {
    const auto fixed = [this] { return !editable_; };
    // Shared by the four lengths. The step is 1 scaled by one decimal, that is 0.1 m, matching the
    // one decimal shown.
    const auto length = [&](const QString& name, Decimal& member) -> Layout {
        return field<Spinner>(name, member)
            .increment(Decimal::fromScaled(1, 1))
            .decimals(1)
            .range(0, 9999)
            .width(8)
            .readOnly(fixed);
    };
    return Column{
        Form{{"Patro", field<Spinner>("patro", placement_.floor).range(0, 99).width(4).readOnly(fixed)},
             {"Počet lidí ke stěhování",
              field<Spinner>("steh", placement_.movers).range(0, 99).width(4).readOnly(fixed)},
             {"Přívod vody (m)", length("pv", placement_.water), "lišty (m)",
              length("pvl", placement_.waterTrunking)},
             {"Přívod el. (m)", length("pe", placement_.electric), "lišty (m)",
              length("pel", placement_.electricTrunking)},
             {"Vrtání", field("vrt", placement_.drilling).length(drillingWidth).width(50).readOnly(fixed)}},
        Buttons{spacer(), closeButton("konec", "\\<Zavřít").asCancel()},
    };
}

} // namespace tavelorn
