#pragma once

#include "platform/values/decimal.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace tavelorn {

// A vending machine's settings, menu and placement have no tables of their own: they are tagged text in the
// numbered descriptions of the machine's service document, each at most one description row long. These are the
// codings that the machine windows write and read; the texts are what older installations have stored, so
// widths and offsets never change.

/// What a description row holds.
inline constexpr int descriptionWidth = 200;

/// A number as the codings write it: right-aligned in `width` characters with leading blanks.
QString codedNumber(int value, int width);
/// The number that `width` characters from `from` spell: leading blanks skipped, digits read up to the first
/// other character, 0 when there are none.
int numberAt(const QString& text, qsizetype from, int width);

/// The options of a machine, the same in every settings window.
struct MachineOptions {
    bool tokens = false;     ///< "Žetony"
    bool infraport = false;  ///< "Infraport"
    int foil = 1;            ///< "Bez fólie" 1, "Dolvina" 2
    int store = 1;           ///< "Ano" 1, "Ne" 2
    bool machineKey = false; ///< "Automat"
    bool padlock = false;    ///< "Visací zámek"
    bool cashBox = false;    ///< "Kasa"
    QString repairName;      ///< at most 20
    QString repairPhone;     ///< at most 20

    friend bool operator==(const MachineOptions&, const MachineOptions&) = default;
};
inline constexpr int repairTextWidth = 20;

MachineOptions readOptions(const QString& field);
/// The drink list's window writes the foil and the store first, so that its options row always begins with
/// "BOK;" and is told from a row of its menu.
enum class OptionsOrder { Standard, FoilFirst };
QString writeOptions(const MachineOptions& options, OptionsOrder order = OptionsOrder::Standard);

/// The fourteen named drinks of the simplest menu, in their order: tag and caption.
struct NamedDrink {
    const char* tag;
    const char* caption;
};
extern const std::array<NamedDrink, 14> namedDrinks;
/// The price of each named drink on the menu; a drink not on it has none.
using NamedMenu = std::array<std::optional<int>, 14>;
NamedMenu readNamedDrinks(const QString& field);
QString writeNamedDrinks(const NamedMenu& menu);

/// A shelf of a machine of packaged goods: a price and three item codes.
struct Shelf {
    bool used = false;
    int price = 0;
    std::array<QString, 3> codes;
};
inline constexpr int shelfCount = 10;
inline constexpr int itemCodeWidth = 15;
/// Shelf n (1 … 10) from its own row; a row without its tag is a shelf not in use.
Shelf readShelf(const QString& field, int n);
/// The row of shelf n: one entry of 54 characters, empty for a shelf not in use.
QString writeShelf(const Shelf& shelf, int n);

/// A numbered slot: a price and an item code. It is in use when it has a code.
struct MachineSlot {
    int price = 0;
    QString code;
    bool used() const { return !code.trimmed().isEmpty(); }
};
using SlotLine = std::array<MachineSlot, 10>;
inline constexpr int slotLineCount = 6;
SlotLine readSlotLine(const QString& field);
/// Ten slots of 18 characters; `used` says which are written, the others are blanks.
QString writeSlotLine(const SlotLine& line, const std::array<bool, 10>& used);

/// A drink of the drink list's menu: its key, price and description.
struct DrinkOnMenu {
    int price = 0;
    QString description;
};
inline constexpr int drinkKeyWidth = 5;
inline constexpr int drinkDescriptionWidth = 30;
/// The drink list's menu spread over at most four rows and followed by the options row.
inline constexpr int menuRows = 4;
/// The first occurrence of `key` in the menu; price 0 and no description when it does not occur.
DrinkOnMenu findInMenu(const QString& menu, const QString& key);
QString menuEntry(const QString& key, int price, const QString& description);
/// The rows s … s+4 read: the menu joined from the rows before the first one that begins with "BOK;", which
/// holds the options. Without such a row all five are the menu and the options are none.
struct StoredMenu {
    QString menu;
    std::optional<QString> options;
};
StoredMenu readMenu(const QStringList& rows);
/// The rows from s on that the menu and its options make: the menu in pieces of one row and the options in the
/// row after the last piece. None when the menu is longer than four rows, which could not be read back.
std::optional<QStringList> writeMenu(const QString& menu, const QString& options);

/// Where a coffee machine stands and what its installation needs; lengths in metres with one decimal.
struct Placement {
    int floor = 0;
    int movers = 0;
    Decimal water, waterTrunking, electric, electricTrunking;
    QString drilling;

    friend bool operator==(const Placement&, const Placement&) = default;
};
inline constexpr int drillingWidth = 100;
Placement readPlacement(const QString& field);
QString writePlacement(const Placement& placement);

/// The character that ends a coded entry, which a typed text therefore cannot hold.
inline constexpr QChar entryEnd = u'|';

} // namespace tavelorn
