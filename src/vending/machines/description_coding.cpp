/*
 * Translates between a machine's settings and the text fields that store them. Two layouts occur:
 * tagged entries, which are closed by entryEnd and found by searching for the tag, and lines of
 * fixed columns, where blanks hold the place of what is missing. The read and write functions
 * depend on the same tags, widths and offsets, so both sides must change together. Missing entries
 * read as 0, empty, false or the first choice, not as errors.
 */
#include "vending/machines/description_coding.h"

namespace tavelorn {
namespace {

/// A free text as it is written: without the blanks that carry no meaning, at most its width.
QString written(const QString& text, int width) {
    // Cutting comes first, as it may leave a blank at the end: "ab  cd" at width 3 becomes "ab "
    // and then "ab". Leading blanks stay.
    QString cut = text.left(width);
    while (cut.endsWith(u' '))
        cut.chop(1);
    return cut;
}

/// The text of a free-text entry: from `from` to the next end of an entry, at most `width`.
QString textUpToEnd(const QString& field, qsizetype from, int width) {
    const qsizetype end = field.indexOf(entryEnd, from);
    return written(field.mid(from, end < 0 ? -1 : end - from), width);
}

QString flag(bool set, const char* tag) {
    return set ? QString::fromLatin1(tag) + entryEnd : QString();
}

QString digit(const char* tag, int value) {
    return QString::fromLatin1(tag) + QString::number(value) + entryEnd;
}

QString text(const char* tag, const QString& value, int width) {
    const QString kept = written(value, width);
    return kept.trimmed().isEmpty() ? QString() : QString::fromLatin1(tag) + kept + entryEnd;
}

/// A choice of 1 or 2 from the digit after its tag: 1 when the tag is missing, and when the digit is neither.
int choiceAfter(const QString& field, const char* tag) {
    const qsizetype at = field.indexOf(QLatin1String(tag));
    // The tag is four characters long with its semicolon, so the digit of "SKL;2" stands at offset
    // 4.
    return at >= 0 && field.mid(at + 4, 1) == u"2" ? 2 : 1;
}

QChar shelfCharacter(int n) {
    // One character per shelf keeps the tag at four. The shelf numbered shelfCount gets the letter
    // A, so the other numbers must be single digits.
    return n == shelfCount ? QChar(u'A') : QChar(u'0' + n);
}

QString shelfTag(int n) {
    return QString("BAG") + shelfCharacter(n);
}

QString code(const QString& value) {
    return value.left(itemCodeWidth).leftJustified(itemCodeWidth);
}

QString key(const QString& value) {
    return value.left(drinkKeyWidth).leftJustified(drinkKeyWidth);
}

/// The number of tenths of a metre that a length is written as.
int tenths(Decimal metres) {
    // A length of 2.34 becomes 23.4 and is written as 23, which readPlacement() takes for 2.3.
    return (metres * 10).rounded(0).toInt();
}

} // namespace

// Pads with blanks but does not cut: 45 at width 3 gives " 45". A value must fit its width, or the
// columns after it shift.
QString codedNumber(int value, int width) {
    return QString::number(value).rightJustified(width);
}

// Skips leading blanks and stops at the first character that is no digit, so " 45" gives 45, "4a5"
// gives 4, and a blank or absent column gives 0.
int numberAt(const QString& text, qsizetype from, int width) {
    const QString part = text.mid(from, width);
    qsizetype k = 0;
    while (k < part.size() && part[k] == u' ')
        ++k;
    int value = 0;
    for (; k < part.size() && part[k].isDigit(); ++k)
        value = value * 10 + part[k].digitValue();
    return value;
}

MachineOptions readOptions(const QString& field) {
    const auto has = [&](const char* tag) { return field.contains(QLatin1String(tag)); };
    const auto textOf = [&](const char* tag) {
        const qsizetype at = field.indexOf(QLatin1String(tag));
        return at < 0 ? QString() : textUpToEnd(field, at + 4, repairTextWidth);
    };
    return {.tokens = has("MPZET"),
            .infraport = has("MPINF"),
            .foil = choiceAfter(field, "BOK;"),
            .store = choiceAfter(field, "SKL;"),
            .machineKey = has("KLAUT"),
            .padlock = has("KLVIZ"),
            .cashBox = has("KLKAS"),
            .repairName = textOf("OJM;"),
            .repairPhone = textOf("OTL;")};
}

QString writeOptions(const MachineOptions& options, OptionsOrder order) {
    const QString choices = digit("BOK;", options.foil == 2 ? 2 : 1) + digit("SKL;", options.store == 2 ? 2 : 1);
    const QString coin = flag(options.tokens, "MPZET") + flag(options.infraport, "MPINF");
    const QString keys = flag(options.machineKey, "KLAUT") + flag(options.padlock, "KLVIZ") +
                         flag(options.cashBox, "KLKAS") + text("OJM;", options.repairName, repairTextWidth) +
                         text("OTL;", options.repairPhone, repairTextWidth);
    // readOptions() takes either order, as it searches by tag. A row meant for writeMenu() needs
    // the choices first, because readMenu() recognizes the options by a leading "BOK;".
    return order == OptionsOrder::FoilFirst ? choices + coin + keys : coin + choices + keys;
}

const std::array<NamedDrink, 14> namedDrinks{{
    {"KACER", "Káva černá"},
    {"KACUK", "Káva s cukrem"},
    {"KAMLE", "Káva s mlékem"},
    {"KACUM", "Káva s cukrem a mlékem"},
    {"MOKAC", "Mokačíno"},
    {"COKOL", "Čokoláda"},
    {"CAPUC", "Cappuchino"},
    {"CAJXX", "Čaj"},
    {"POLEV", "Polévka"},
    {"COVAN", "Vanilkové kapučíno"},
    {"COMAN", "Mandlová čokoláda"},
    {"LATMA", "Latte machiato"},
    {"COMLE", "Mléčná čokoláda"},
    {"COBIL", "Bílá čokoláda"},
}};

NamedMenu readNamedDrinks(const QString& field) {
    NamedMenu menu;
    for (std::size_t k = 0; k < namedDrinks.size(); ++k) {
        const qsizetype at = field.indexOf(QLatin1String(namedDrinks[k].tag));
        // Five letters and a semicolon put the price at offset 6. A drink that is not found stays
        // without a value, which is not the same as a price of 0.
        if (at >= 0)
            menu[k] = numberAt(field, at + 6, 3);
    }
    return menu;
}

QString writeNamedDrinks(const NamedMenu& menu) {
    QString field;
    for (std::size_t k = 0; k < namedDrinks.size(); ++k) {
        if (menu[k])
            field += QString::fromLatin1(namedDrinks[k].tag) + u';' + codedNumber(*menu[k], 3) + entryEnd;
    }
    return field;
}

Shelf readShelf(const QString& field, int n) {
    const qsizetype at = field.indexOf(shelfTag(n));
    if (at < 0)
        return {};
    // The 54 characters are 5 for the tag and semicolon, 3 for the price, three codes of 15 and
    // the end mark. Padding a short entry makes its missing codes read as empty.
    const QString entry = field.mid(at).leftJustified(54);
    return {.used = true,
            .price = numberAt(entry, 5, 3),
            .codes = {entry.mid(8, itemCodeWidth).trimmed(), entry.mid(23, itemCodeWidth).trimmed(),
                      entry.mid(38, itemCodeWidth).trimmed()}};
}

QString writeShelf(const Shelf& shelf, int n) {
    if (!shelf.used)
        return {};
    return shelfTag(n) + u';' + codedNumber(shelf.price, 3) + code(shelf.codes[0]) + code(shelf.codes[1]) +
           code(shelf.codes[2]) + entryEnd;
}

SlotLine readSlotLine(const QString& field) {
    const QString line = field.leftJustified(180);
    SlotLine slots;
    // Each slot takes 18 columns, 3 of price and 15 of code: for p = 2 the price starts at 36 and
    // the code at 39.
    for (int p = 0; p < 10; ++p)
        slots[p] = {.price = numberAt(line, 18 * p, 3), .code = line.mid(18 * p + 3, itemCodeWidth).trimmed()};
    return slots;
}

QString writeSlotLine(const SlotLine& line, const std::array<bool, 10>& used) {
    QString field;
    // An unused slot still fills its 18 columns, or the later slots would move; it reads back as
    // price 0 with an empty code.
    for (int p = 0; p < 10; ++p)
        field += used[p] ? codedNumber(line[p].price, 3) + code(line[p].code) : QString(18, u' ');
    return field;
}

DrinkOnMenu findInMenu(const QString& menu, const QString& drink) {
    // The key is padded to its full width as in menuEntry(), so the price lies 6 and the
    // description 10 characters after its start.
    const qsizetype at = menu.indexOf(key(drink));
    if (at < 0)
        return {};
    return {.price = numberAt(menu, at + 6, 3),
            .description = textUpToEnd(menu, at + 10, drinkDescriptionWidth)};
}

QString menuEntry(const QString& drink, int price, const QString& description) {
    return key(drink) + u';' + codedNumber(price, 3) + u';' +
           description.trimmed().left(drinkDescriptionWidth).trimmed() + entryEnd;
}

StoredMenu readMenu(const QStringList& rows) {
    StoredMenu stored;
    for (const QString& row : rows) {
        if (row.startsWith(u"BOK;")) {
            stored.options = row;
            break;
        }
        // Joined without a separator, so an entry that writeMenu() cut at the end of a row is
        // whole again.
        stored.menu += row;
    }
    return stored;
}

std::optional<QStringList> writeMenu(const QString& menu, const QString& options) {
    if (menu.size() > menuRows * descriptionWidth)
        return std::nullopt;
    QStringList rows;
    for (qsizetype from = 0; from < menu.size(); from += descriptionWidth)
        rows << menu.mid(from, descriptionWidth);
    // An empty menu still takes a row, so the options are never the first one.
    if (rows.isEmpty())
        rows << QString();
    rows << options;
    return rows;
}

Placement readPlacement(const QString& field) {
    const auto number = [&](const char* tag, int width) {
        const qsizetype at = field.indexOf(QLatin1String(tag));
        return at < 0 ? 0 : numberAt(field, at + 4, width);
    };
    const auto length = [&](const char* tag) { return Decimal::fromScaled(number(tag, 5), 1); };
    QString drilling;
    if (const qsizetype at = field.indexOf(u"VRT;"); at >= 0) {
        // Searching from the back lets the drilling text contain the end mark itself. This
        // requires "VRT;" to be the last entry, as writePlacement() puts it.
        const qsizetype last = field.lastIndexOf(entryEnd);
        drilling = field.mid(at + 4, last > at ? last - at - 4 : -1).left(drillingWidth);
    }
    return {.floor = number("PAT;", 2),
            .movers = number("STE;", 2),
            .water = length("PVO;"),
            .waterTrunking = length("PVL;"),
            .electric = length("PEE;"),
            .electricTrunking = length("PEL;"),
            .drilling = written(drilling, drillingWidth)};
}

QString writePlacement(const Placement& placement) {
    const auto number = [](const char* tag, int value, int width) {
        // Zero is left out, which matches readPlacement() giving 0 for a missing tag.
        return value == 0 ? QString() : QString::fromLatin1(tag) + codedNumber(value, width) + entryEnd;
    };
    return number("PAT;", placement.floor, 2) + number("STE;", placement.movers, 2) +
           number("PVO;", tenths(placement.water), 5) + number("PVL;", tenths(placement.waterTrunking), 5) +
           number("PEE;", tenths(placement.electric), 5) + number("PEL;", tenths(placement.electricTrunking), 5) +
           text("VRT;", placement.drilling, drillingWidth);
}

} // namespace tavelorn
