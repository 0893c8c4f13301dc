/*
 * Checks the serial number and quantity typed on a row of a document line, and works out which
 * numbers can be offered for it. checkSerialNumber sends the row to takeReceived or takeIssued;
 * the latter and offeredNumbers filter the serial stock through the same two tests, inPickList and
 * availability, so both lists hold the same numbers. Stock figures are read together with the
 * working copy, since rows edited there may not be in the stock yet. Results go straight into
 * entry.row, and takeListedNumber also lowers the caller's volnych.
 */
#include "documents/details/serial_numbers.h"

#include "core/messages.h"
#include "documents/checks/serial_numbers.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skstlo.h"
#include "handles/skstsc.h"
#include "handles/syjedn.h"
#include "handles/symods.h"

namespace tavelorn {
namespace {

constexpr QChar listMark = QChar(0xA0);
// Takes the place of a remaining count of 0 in the minimums below, so that the count then sets no
// bound.
const Decimal unlimited = 999999999_d;

// Returns false whatever the user answers, so callers can refuse with `return say(...)`. Where a
// case is to be accepted after its message, the result is ignored.
bool say(const SerialEntry& entry, int number, bool notice = true) {
    return Chyba("POLOZKY", number, {.notice = notice && !entry.messageBoxes}), false;
}

bool assembles(const SerialEntry& entry) {
    return entry.unit.moduleRow()[symods::ismont];
}

bool transfers(const SerialEntry& entry) {
    return entry.unit.moduleRow()[symods::ispres];
}

/// Invoicing is limited to what is permitted: the unit invoices before delivering, in permission mode 1.
bool invoicesPermitted(const SerialEntry& entry) {
    return entry.unit.row()[syjedn::bezdod] && entry.unit.row()[syjedn::povol] == 1;
}

QString number(const SerialEntry& entry) {
    return entry.row[skschb::scislo];
}

/// The copy standing on the row being edited, or past its last row for a new one, as the sums over it ask.
Cursor standingOn(const Cursor& copy, std::optional<RecordNumber> current) {
    // The clone is moved, so the caller's copy keeps its position.
    Cursor rows = copy.clone();
    if (!current || !rows.goTo(*current))
        rows.goToEnd();
    return rows;
}

/// The first row of the copy with the number, if any.
std::optional<Record> copyRow(const Cursor& copy, const QString& lokace, const QString& kod,
                              const QString& scislo) {
    for (const Record& row : copy.clone().all()) {
        if (row[skschb::lokace] == lokace && row[skschb::kod] == kod && row[skschb::scislo] == scislo)
            return row;
    }
    return std::nullopt;
}

Cursor serialStock(const SerialEntry& entry) {
    return entry.unit.open(skstsc::table, "LCISLO");
}

Decimal itemStock(const SerialEntry& entry) {
    Cursor state = entry.unit.open(skstlo::table, "kod");
    // No stock row counts as a stock of 0.
    return state.seek(entry.line.lokace, entry.line.kod) ? state[skstlo::stav] : 0_d;
}

/// The line is permitted whole: what is left to deliver is permitted.
bool fullyPermitted(const SerialEntry& entry) {
    // For example mnoz 10, dodano 4 and mnpovo 6. A line without an item is not treated as
    // permitted.
    return entry.line.hasItem && entry.line.mnoz - entry.line.dodano == entry.line.mnpovo;
}

/// Whether a number in the serial stock may go out on this line, given its row in the copy, if any.
std::function<bool(const Record&, const std::optional<Record>&)> availability(const SerialEntry& entry) {
    const auto quantity = [](const std::optional<Record>& w) { return w ? (*w)[skschb::mnoz] : 0_d; };
    if (entry.line.typcisla == u"ZBHB") {
        return [=](const Record& s, const std::optional<Record>& w) {
            // The number needs a positive total and some stav left beyond the copy: stav 3 and
            // objstav -1 pass with 2 in the copy, but not with 3.
            return s[skstsc::stav] + s[skstsc::objstav] > 0 && s[skstsc::stav] - quantity(w) > 0;
        };
    }
    const bool invoice = entry.line.typcisla == u"UCHB";
    if (invoice || fullyPermitted(entry)) {
        // A number taken on the line already stands in the stock; one that is only bound counts as free.
        const Field<QString> taken = invoice ? skschb::cislouc : skschb::urrez;
        // When this ends up true, a number passes only if its row in the copy has urrez filled; a
        // number with no row there is refused.
        bool mustBePermitted = false;
        if (invoice && invoicesPermitted(entry)) {
            Cursor card = entry.unit.open(skcisl::table, "kod");
            Cursor requests = entry.unit.open(skpzhb::table, "cislopz");
            // The line's own request: a row of the window carries the key the window was opened for, which
            // on an invoice line is the invoice's key, not that of the order line it invoices.
            mustBePermitted = card.seek(entry.line.kod) && card[skcisl::vyrno] &&
                              !entry.line.request.isEmpty() && requests.seek(entry.line.request);
        }
        // A row whose `taken` field is filled uses up stav; one where it is empty has its quantity
        // added back to the total. With stav 1, objstav -1 and 1 in the copy, the empty field
        // gives a total of 1 and the number is free, while the filled one gives 0 and it is not.
        return [=](const Record& s, const std::optional<Record>& w) {
            const bool isTaken = w && !(*w)[taken].isEmpty();
            return s[skstsc::stav] + s[skstsc::objstav] + (isTaken ? 0_d : quantity(w)) > 0 &&
                   s[skstsc::stav] - (isTaken ? quantity(w) : 0_d) > 0 &&
                   (!mustBePermitted || (w && !(*w)[skschb::urrez].isEmpty()));
        };
    }
    return [=](const Record& s, const std::optional<Record>& w) {
        // Here the copy's quantity counts against the total: stav 5, objstav -1 and 4 in the copy
        // leave 0, so the number is not available.
        return s[skstsc::stav] + s[skstsc::objstav] - quantity(w) > 0;
    };
}

bool inPickList(const SerialEntry& entry, const Record& s) {
    const Decimal total = s[skstsc::stav] + s[skstsc::objstav];
    // Outside ZBHB a positive objstav is enough, even if the total is not positive. Both callers
    // still ask availability as well.
    return entry.line.typcisla == u"ZBHB" ? total > 0 : total > 0 || s[skstsc::objstav] > 0;
}

// Looks at the stock alone. It can be true although the rows of the copy have used up all the
// numbers.
bool anyInStock(const SerialEntry& entry) {
    for (const Record& s : serialStock(entry).startingWith(entry.line.lokace, entry.line.kod)) {
        if (s[skstsc::stav] + s[skstsc::objstav] > 0)
            return true;
    }
    return false;
}

/// Rows of the copy that an invoice or a request may take over from the rows bound to the line before.
Cursor takeOverRows(const SerialEntry& entry, const Cursor& copy) {
    Cursor rows = copy.clone();
    rows.orderBy("SCISLO");
    const QString request = entry.row.padded(skschb::cislopz);
    const bool invoice = entry.line.typcisla == u"UCHB";
    const bool permittedOnly = invoice && invoicesPermitted(entry) && entry.povolsc;
    const QString lokace = entry.line.lokace, kod = entry.line.kod;
    // The test captures its values by copy because it leaves with the cursor and runs later,
    // inside the pick list.
    rows.setTest([=](const Record& w) {
        if (w[skschb::zruseno] || w.padded(skschb::cislopz) != request || w[skschb::lokace] != lokace ||
            w[skschb::kod] != kod)
            return false;
        // An invoice takes rows that no invoice holds yet, with permittedOnly also requiring
        // urrez; a request takes rows whose urrez is still empty.
        if (invoice)
            return w[skschb::cislouc].isEmpty() && (!permittedOnly || !w[skschb::urrez].isEmpty());
        return w[skschb::urrez].isEmpty();
    });
    return rows;
}

// True means refused: the message has been shown and the number cleared, and the caller must
// return false. Modules that assemble may repeat a number.
bool duplicate(SerialEntry& entry, const Cursor& copy, std::optional<RecordNumber> current) {
    if (assembles(entry) ||
        !FOUNDREC(standingOn(copy, current), entry.line.lokace, entry.line.kod, number(entry), entry.novesc))
        return false;
    say(entry, 45);
    entry.row.set(skschb::scislo, QString());
    return true;
}

bool takeReceived(SerialEntry& entry, const Cursor& copy, const SerialPick& pick,
                  std::optional<RecordNumber> current) {
    if (number(entry).isEmpty() && (entry.line.typcisla == u"PZHB" || entry.line.typcisla == u"UCHB")) {
        // A request line can take over bound rows only once something on it is permitted.
        const bool mayTake = entry.line.typcisla != u"PZHB" || entry.line.mnpovo != 0;
        Cursor rows = takeOverRows(entry, copy);
        if (mayTake && rows.top()) {
            // The chosen number belongs to a row already in the copy, so this path returns before
            // the duplicate test. Closing the list leaves the number empty.
            if (const auto chosen =
                    pick(std::move(rows), {.kind = "POSC", .caption = "Výběr sériových čísel"}))
                entry.row.set(skschb::scislo, *chosen);
            return true;
        }
    }
    if (number(entry).isEmpty())
        return say(entry, 45);
    if (duplicate(entry, copy, current))
        return false;
    // A one-piece number cannot be received while it is in stock. The search compares code and
    // number but not location, so a piece lying at another location counts too.
    if (entry.jednosc && entry.nutnystav && !assembles(entry) && !transfers(entry)) {
        Cursor stock = serialStock(entry);
        const bool inStock = stock.locate([&](const Record& s) {
            return s[skstsc::kod] == entry.line.kod && s[skstsc::scislo] == number(entry) &&
                   s[skstsc::stav] >= 1;
        });
        if (inStock) {
            say(entry, 42);
            entry.row.set(skschb::scislo, QString());
            return false;
        }
    }
    return true;
}

// Found means the typed number can be used as it is, ShowList that the user has to choose, and
// Nothing that the serial stock has no match to offer.
enum class Search { Found, ShowList, Nothing };

bool takeIssued(SerialEntry& entry, const Cursor& copy, const SerialPick& pick,
                std::optional<RecordNumber> current) {
    const auto available = availability(entry);
    const auto rowOf = [&](const Record& s) {
        return copyRow(copy, s[skstsc::lokace], s[skstsc::kod], s[skstsc::scislo]);
    };
    const QString typed = number(entry).trimmed();
    const Decimal numbered = SUMSTAVSC(entry.unit, entry.line.lokace, entry.line.kod, {});

    Search search = Search::Nothing;
    if (typed.isEmpty()) {
        search = anyInStock(entry) ? Search::ShowList : Search::Nothing;
    } else {
        // The first available number that begins with the typed text decides. Typing A1 is Found
        // if that row is A1 itself, and opens the list if it is A12.
        for (const Record& s : serialStock(entry).startingWith(entry.line.lokace, entry.line.kod)) {
            if (s[skstsc::scislo].startsWith(typed) && available(s, rowOf(s))) {
                search = s[skstsc::scislo] == number(entry) ? Search::Found : Search::ShowList;
                break;
            }
        }
        // If the numbered pieces already make up the whole item stock, an unknown number cannot be
        // one of the unnumbered pieces, so the user must choose from the list.
        if (search == Search::Nothing && anyInStock(entry) && numbered >= itemStock(entry))
            search = Search::ShowList;
    }

    bool decided = search == Search::Found;
    if (search == Search::ShowList) {
        Cursor rows = serialStock(entry);
        rows.setRange({entry.nulujstlok ? QString() : entry.line.lokace, entry.line.kod});
        // The test refers to entry and, through rowOf, to the copy, so the list has to be finished
        // before this function returns.
        rows.setTest([&entry, available, rowOf](const Record& s) {
            return inPickList(entry, s) && available(s, rowOf(s));
        });
        if (const auto chosen = pick(std::move(rows), {.kind = "VYSC", .caption = "Výběr sériových čísel"})) {
            entry.row.set(skschb::scislo, *chosen);
            decided = true;
        }
    } else if (search == Search::Nothing) {
        // An unknown number passes only while some stock has no number. With numbered 3 and an
        // item stock of 5 it is accepted after message 47; with 5 and 5 it is refused.
        if (numbered >= itemStock(entry))
            return say(entry, 48, false);
        if (typed.isEmpty())
            return say(entry, 46, false);
        say(entry, 47, false);
        decided = true;
    }
    // Reached when the user closes the list without choosing.
    if (!decided)
        return say(entry, 49);
    // This has to follow the choice, because a number picked from the list may already stand on
    // another row of the copy.
    if (duplicate(entry, copy, current))
        return false;
    const Decimal capped = std::min(entry.row[skschb::mnoz],
                                    SUMSTAVSC(entry.unit, entry.line.lokace, entry.line.kod, number(entry)));
    // A row quantity of 5 against 3 in stock becomes 3. A result of 0, as for a number accepted
    // without serial stock, leaves the quantity as it was.
    if (capped != 0)
        entry.row.set(skschb::mnoz, capped);
    return true;
}

} // namespace

std::optional<QString> pickSerialNumber(Cursor rows, const PickList& list) {
    const std::optional<Record> chosen = pickRow(std::move(rows), list);
    if (!chosen)
        return std::nullopt;
    return (*chosen)[skschb::scislo];
}

bool checkSerialNumber(SerialEntry& entry, const Cursor& copy, const SerialPick& pick,
                       std::optional<RecordNumber> current) {
    const QString n = number(entry);
    // A number unchanged since entry is not checked again, and an empty one is accepted once no
    // numbers remain to be entered.
    if ((!n.isEmpty() && n == (entry.puvodni.isEmpty() ? QString() : entry.puvodni.text().trimmed())) ||
        (entry.sczbyva <= 0 && n.isEmpty()))
        return true;
    // Receipts, and lines that need no stock, take the number as typed; the others must find it in
    // the serial stock.
    if (entry.row[skschb::skstr] || !entry.nutnystav)
        return takeReceived(entry, copy, pick, current);
    return takeIssued(entry, copy, pick, current);
}

bool checkSerialQuantity(SerialEntry& entry, const Cursor& copy, std::optional<RecordNumber> current) {
    const Decimal q = entry.row[skschb::mnoz];
    if (q <= 0)
        return say(entry, 40);
    if (entry.jednosc && q != 1)
        return say(entry, 42);

    const SerialLine& line = entry.line;
    Decimal limit = line.mnoz.abs();
    if (line.typcisla == u"PZHB" && line.hasItem)
        limit -= line.dodano;
    // The sum over the copy includes the quantity this row had before, so that is taken off. With
    // a limit of 10, a sum of 8 and a storedQuantity of 3, a quantity of 5 gives exactly 10 and
    // passes, while 6 is refused.
    if (q + SUMSC(copy, line.typcisla, line.key) - entry.storedQuantity > limit)
        return say(entry, 41);
    // Receipts take nothing out of stock, and a quantity that has not grown since entry asks for
    // no more than before.
    if (entry.row[skschb::skstr] || (entry.puvodni.isEmpty() ? 0_d : entry.puvodni.as<Decimal>()) >= q)
        return true;

    const QString n = number(entry);
    Cursor stock = serialStock(entry);
    const bool known = stock.seek(line.lokace, line.kod, n);
    // A number missing from the serial stock has nothing free.
    const Decimal stav = known ? stock[skstsc::stav] : 0_d;
    const Decimal free = known ? stav + stock[skstsc::objstav] : 0_d;

    bool refused = false;
    Cursor stored = entry.unit.open(skschb::table, "CISLOPZ");
    if (stored.seek(Prefix{line.key})) {
        refused = q - stored[skschb::mnoz] > free;
    } else {
        const Decimal m =
            SUMSCMNOZ(standingOn(copy, current), line.typcisla, line.key, line.lokace, line.kod, n);
        const Decimal t = SUMSCSTAV(entry.unit, copy, line.typcisla, line.lokace, line.kod);
        refused = stav > t + m ? q > (itemStock(entry) - t) + free : q > free;
    }
    return refused ? say(entry, 43) : true;
}

Decimal serialQuantityFor(const SerialEntry& entry, Decimal limit) {
    if (entry.jednosc)
        return 1;
    // Where numbers are required, the bound is the count still missing, and 0 means no bound;
    // otherwise it is the shown quantity less what has been entered. A row of 10 with limit 4 and
    // sczbyva 6 gets 4.
    const Decimal lacking = entry.nutnesc ? (entry.sczbyva == 0 ? unlimited : entry.sczbyva)
                                          : entry.shownQuantity - entry.zadanosc;
    return std::min({entry.row[skschb::mnoz], limit, lacking});
}

std::vector<OfferedNumber> offeredNumbers(const SerialEntry& entry, const Cursor& copy) {
    std::vector<OfferedNumber> offered;
    const auto available = availability(entry);
    for (const Record& s :
         serialStock(entry).startingWith(entry.nulujstlok ? QString() : entry.line.lokace, entry.line.kod)) {
        const std::optional<Record> w = copyRow(copy, s[skstsc::lokace], s[skstsc::kod], s[skstsc::scislo]);
        if (!inPickList(entry, s) || !available(s, w))
            continue;
        const Decimal inCopy = w ? (*w)[skschb::mnoz] : 0_d;
        Decimal volno = s[skstsc::stav] + s[skstsc::objstav] - inCopy;
        if (entry.line.typcisla == u"UCHB" || (entry.line.typcisla != u"ZBHB" && fullyPermitted(entry))) {
            const Field<QString> taken = entry.line.typcisla == u"UCHB" ? skschb::cislouc : skschb::urrez;
            // A quantity bound in the copy but not yet taken is given back, and a taken one is not
            // subtracted again. Stav 5, objstav -2 and 2 in the copy offer 5 when the field is
            // empty and 3 when it is filled.
            volno = s[skstsc::stav] + s[skstsc::objstav] + (w && (*w)[taken].isEmpty() ? inCopy : 0_d);
        }
        // Except on a request line that is not fully permitted, a number without stav stays in the
        // list but offers 0.
        if (entry.line.typcisla != u"PZHB" || fullyPermitted(entry))
            volno = s[skstsc::stav] > 0 ? volno : 0_d;
        offered.push_back({s[skstsc::scislo], volno});
    }
    return offered;
}

ListedNumber takeListedNumber(SerialEntry& entry, const QString& typed,
                              const std::optional<OfferedNumber>& chosen, bool dropDownList,
                              Decimal& volnych) {
    const QString text = dropDownList && chosen ? listedNumber(chosen->scislo) : typed;
    // Read before the row is changed, because the branches below overwrite the quantity and still
    // need the old one.
    const Decimal current = entry.row[skschb::mnoz];
    // Without a number, a chosen entry sets the quantity alone, and the row's number stays as it
    // is.
    if (text.trimmed().isEmpty()) {
        if (chosen)
            entry.row.set(skschb::mnoz, serialQuantityFor(entry, chosen->volno));
        return {};
    }
    entry.row.set(skschb::scislo, unlistedNumber(text));
    ListedNumber result;
    if (dropDownList) {
        entry.row.set(skschb::mnoz, serialQuantityFor(entry, chosen ? chosen->volno : 0_d));
    } else if (entry.nutnesc && entry.nutnystav && !entry.row[skschb::skstr]) {
        if (!chosen) {
            // A number outside the list draws on volnych. Quantity 3 of volnych 5 leaves 2;
            // quantity 5 of volnych 3 is cut to 3, leaves 0 and sets listOnly.
            const Decimal quantity = std::min(current, volnych);
            entry.row.set(skschb::mnoz, quantity);
            volnych = std::max(volnych - current, 0_d);
            result.listOnly = volnych == 0;
        } else {
            const Decimal lacking = entry.sczbyva == 0 ? unlimited : entry.sczbyva;
            entry.row.set(skschb::mnoz, entry.jednosc ? 1_d : std::min({current, chosen->volno, lacking}));
        }
    } else {
        // A one-piece number being received must not have stock already. This is tested before the
        // quantity is written, so a refusal leaves the quantity alone.
        if (entry.row[skschb::skstr] && entry.jednosc && !assembles(entry)) {
            Cursor stock = serialStock(entry);
            const QString n = unlistedNumber(text);
            if (stock.locate([&](const Record& s) {
                    return s[skstsc::kod] == entry.line.kod && s[skstsc::scislo] == n && s[skstsc::stav] > 0;
                })) {
                Chyba("POLOZKY", 75);
                return {.accepted = false};
            }
        }
        entry.row.set(skschb::mnoz, serialQuantityFor(entry, chosen ? chosen->volno : current));
    }
    return result;
}

QString listedNumber(const QString& scislo) {
    return listMark + scislo;
}

// Removes one mark at most, so text typed by hand without the mark comes back unchanged.
QString unlistedNumber(const QString& shown) {
    return shown.startsWith(listMark) ? shown.mid(1) : shown;
}

} // namespace tavelorn
