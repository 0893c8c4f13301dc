/*
 * Carries the fixed-asset cards of one unit into the next firm, together with their balances on
 * one ledger account. The constructor sorts the account's old lines by card, and run() then either
 * retires a card or places it, copies its tax history, rolls its tax figures forward and writes
 * its balance line. Each change of a balance line also moves a shared counter line on the closing
 * account, which keeps the closing document balanced. A second pass copies the cards kept for
 * evidence. The new figures are worked out from the closed year's data, so a repeated run does not
 * add them up twice.
 */
#include "maintenance/closing/fixed_assets.h"

#include "core/access/rights.h"
#include "core/writes/row_writes.h"
#include "handles/syjedn.h"
#include "handles/uckohb.h"
#include "handles/ucmdhi.h"
#include "handles/ucmevi.h"
#include "pricing/amounts/rounding.h"
#include "rules/cancelling.h"

#include <map>

namespace tavelorn {
namespace {

/// What the ledger gives a card: its next year starts them from the carried lines.
constexpr Field<Decimal> bookAmounts[]{ucmevi::ucporpoc, ucmevi::ucporobr, ucmevi::ucporvyr, ucmevi::ucoprpoc,
                                       ucmevi::ucoprobr, ucmevi::ucoprvyr, ucmevi::ucodp};

// Columns that may follow the closed year's card when the next firm has the card already. The
// amounts are left out on purpose, as they belong to the next year by then.
const QStringList describing{"KODMAJ",  "POPMAJ",  "POPIS",  "STREDISKO", "MISTO",
                             "PREVZAL", "DATPREV", "VCISLO", "SKP"};

Decimal acquisitionBalance(const Record& card) {
    // Opening price plus additions less disposals: 100000 + 20000 - 120000 leaves 0, and the card
    // counts as gone if it also has a date of disposal.
    return card[ucmevi::ucporpoc] + card[ucmevi::ucporobr] - card[ucmevi::ucporvyr];
}

/// Gone from the books within the closed year: nothing of its price is left, and it has a date of disposal.
bool isRetired(const Record& card) {
    // Both conditions are needed. A card with a zero price but no date is still carried, and so is
    // one with a date of which only a part was disposed of.
    return acquisitionBalance(card).isZero() && !card[ucmevi::datvyr].isEmpty();
}

/// Kept for evidence only: nothing is posted on it, or it does not depreciate.
bool isEvidenceOnly(const Record& card) {
    return card[ucmevi::ucetpor].trimmed().isEmpty() || card[ucmevi::ucetodp].trimmed().isEmpty();
}

bool isLive(const Record& line) {
    return !line[uckohb::zruseno];
}

Decimal effectOf(const Record& line) {
    // A cancelled line counts as zero, so the difference between two effects is right even when
    // one of the lines is no longer live. An amount of 500 counts as 500 with ucstr set and as
    // -500 without it.
    if (!isLive(line))
        return {};
    return line[uckohb::ucstr] ? line[uckohb::castka] : -line[uckohb::castka];
}

/// The tax entry price of the card for the new year and its residual value: the tax depreciation of the
/// retired part of the price, rounded up to whole crowns, leaves with it.
struct TaxEntry {
    Decimal dvstup;
    Decimal dzust;
};

TaxEntry taxEntryOf(const Record& card) {
    // Example: an opening price of 100000 with 25000 retired and 40001 depreciated. The retired
    // share is 40001 * 25000 / 100000 = 10000.25, rounded up to 10001. The entry price is then
    // 75000 and the residual value 75000 - 40001 + 10001 = 45000. A card with no price at all
    // skips the division.
    const Decimal gross = card[ucmevi::ucporpoc] + card[ucmevi::ucporobr];
    const Decimal retired =
        gross.isZero() ? Decimal() : ZAOKR(card[ucmevi::doprpoc] * card[ucmevi::ucporvyr] / gross, 0, "N");
    const Decimal dvstup = acquisitionBalance(card);
    return {dvstup, dvstup - card[ucmevi::doprpoc] + retired};
}

/// The cards of one fixed-asset unit in both firms, with the lines of the account being carried.
class AssetCarryOver {
public:
    AssetCarryOver(LedgerAccount& ledger, Unit open, Unit next)
        : ledger_(ledger), frame_(ledger.frame()), next_(std::move(next)), open_(std::move(open)),
          year_(next_.row()[syjedn::uzdat].year()) {
        // Grouped once here, so that carryBalance finds the lines of a card without going through
        // the whole account again.
        for (const Record& line : ledger.oldLines())
            oldLines_[line[uckohb::saldo].text()].push_back(line);
    }

    void run() {
        const QString prefix = next_.module() + next_.number();
        for (const Record& card : open_.open(ucmevi::table, "doklad").all()) {
            // The table can hold cards of other units, and the module and unit number at the front
            // of the card's number tell them apart.
            if (!card[ucmevi::doklad].text().startsWith(prefix))
                continue;
            if (isRetired(card))
                retire(card);
            else
                carry(card);
        }
        // Has to follow the first pass: it writes the closed year's values over what carry() has
        // rolled forward on an evidence card.
        for (const Record& card : open_.open(ucmevi::table, "doklad").all()) {
            if (isEvidenceOnly(card))
                copyAsItStands(card);
        }
    }

private:
    Cursor nextCards() const { return next_.open(ucmevi::table, "doklad"); }
    Cursor journal(const QString& tag = {}) const {
        return ledger_.nextAccounting().open(uckohb::table, tag);
    }
    WriteContext inNextCards() const {
        WriteContext context = asCarriedOver();
        context.unit = next_;
        return context;
    }

    void carry(const Record& card) {
        // The order of the steps is fixed. The card must be in the next firm before rollForward
        // looks for it, and the history supplies the closing year's figures that rollForward
        // starts from.
        const TaxEntry entry = taxEntryOf(card);
        placeCard(card);
        rollForward(card, carryHistory(card, entry));
        carryBalance(card);
    }

    void placeCard(const Record& card) {
        Cursor cards = nextCards();
        if (!cards.seek(card[ucmevi::doklad])) {
            // The book amounts of a new card start at zero, because the lines carried for it bring
            // them in again. Copied as they are, they would count twice.
            Record copy = card;
            for (Field<Decimal> amount : bookAmounts)
                copy.set(amount, Decimal());
            frame_.write([&] { cards.insert(copy, inNextCards()); });
            return;
        }
        // A card that exists is refreshed only where Ispris allows AKTDETMAJ for the next firm;
        // otherwise it stays as it was edited there.
        if (!Ispris("AKTDETMAJ", {.module = "UC", .firm = &frame_.next()}))
            return;
        Record refreshed = cards.record();
        for (const QString& field : describing)
            refreshed.setValue(field, card.value(field));
        frame_.write([&] { cards.update(refreshed, inNextCards()); });
    }

    /// Writes the history of the card into the next firm and answers the figures of the closing year: its
    /// own row, or one made of the card when the tax run has written none.
    Record carryHistory(const Record& card, const TaxEntry& entry) {
        const DocumentNumber number = card[ucmevi::doklad];
        std::optional<Record> closingYear;
        // The whole history goes over, and the row of the closing year is remembered on the way.
        for (const Record& year : open_.open(ucmdhi::table, "doklad").startingWith(number)) {
            writeHistory(year);
            if (year[ucmdhi::rok] == year_)
                closingYear = year;
        }
        if (closingYear)
            return *closingYear;
        // Made from the card when that year has no row, so that the caller gets figures in either
        // case. It is written to the next firm as well.
        Record made = next_.open(ucmdhi::table).newRecord();
        made.set({{ucmdhi::doklad, number},
                  {ucmdhi::rok, year_},
                  {ucmdhi::doprpoc, card[ucmevi::doprpoc]},
                  {ucmdhi::dopr, card[ucmevi::dopr]},
                  {ucmdhi::doprvyr, card[ucmevi::doprvyr]},
                  {ucmdhi::dodppoc, card[ucmevi::dodppoc]},
                  {ucmdhi::dodp, card[ucmevi::dodp]},
                  {ucmdhi::dzust, entry.dzust},
                  {ucmdhi::dvstup, entry.dvstup}});
        writeHistory(made);
        return made;
    }

    void writeHistory(const Record& year) {
        Cursor rows = next_.open(ucmdhi::table, "doklad");
        // Card and year together identify a history row, so a repeated run updates it and does not
        // add a second one.
        const bool present = rows.locate([&](const Record& row) {
            return row[ucmdhi::doklad] == year[ucmdhi::doklad] && row[ucmdhi::rok] == year[ucmdhi::rok];
        });
        frame_.write([&] {
            if (present) {
                Record written = year;
                // The next firm's row keeps its own record number. A new row gets zero below, so
                // the closed firm's number does not come along.
                written.set(ucmdhi::nrrec, rows[ucmdhi::nrrec]);
                rows.update(written, asCarriedOver());
            } else {
                Record written = rows.newRecord().copyFrom(year);
                written.set(ucmdhi::nrrec, 0);
                rows.insert(written, WriteContext(next_));
            }
        });
    }

    void rollForward(const Record& card, const Record& year) {
        Cursor cards = nextCards();
        if (!cards.seek(card[ucmevi::doklad]))
            return;
        // What was depreciated by the end of the closing year becomes the opening figure: 40000 +
        // 10000 - 5000 gives 45000, and the year's own columns go back to zero. The figures on the
        // right come from the closed year's data and not from the next firm's card, so a second
        // run gives 45000 again. The same goes for prerc, which grows by one only against the old
        // card.
        const Changes rolled{
            {ucmevi::doprpoc, year[ucmdhi::doprpoc] + year[ucmdhi::dopr] - year[ucmdhi::doprvyr]},
            {ucmevi::dopr, Decimal()},
            {ucmevi::doprvyr, Decimal()},
            {ucmevi::dodppoc, year[ucmdhi::dodppoc] + year[ucmdhi::dodp]},
            {ucmevi::dodp, Decimal()},
            {ucmevi::prerc, card[ucmevi::prerc] + (card[ucmevi::danprer] ? 1 : 0)}};
        frame_.write([&] { cards.update(rolled, inNextCards()); });
    }

    QString causeOf(const Record& card) const {
        // The cause says which of the card's accounts is being carried. The first match wins: if
        // the same account serves as ucetpor and ucetopr, the answer is "1". An account that the
        // card does not name gives "4".
        const QString account = ledger_.number();
        if (account == card[ucmevi::ucetpor].trimmed())
            return "1";
        if (account == card[ucmevi::ucetopr].trimmed())
            return "2";
        if (account == card[ucmevi::ucetodp].trimmed())
            return "3";
        return "4";
    }

    /// The live lines of the closing document that an earlier run wrote for the card.
    std::vector<RecordNumber> carriedFor(const DocumentNumber& card, const QString& cause,
                                         const QString& account) const {
        // Record numbers are collected first and the lines are changed by the caller afterwards,
        // so that the walk is over before the journal is edited. An empty account matches lines on
        // any account, which is what retire() and hasCarriedLines() need.
        std::vector<RecordNumber> found;
        Cursor lines = journal("doklad");
        for (const Record& line : lines.startingWith(ledger_.closingDocument(), cause)) {
            if (isLive(line) && line[uckohb::saldo] == card &&
                (account.isEmpty() || line[uckohb::ucetno].trimmed() == account))
                found.push_back(lines.recordNumber());
        }
        return found;
    }

    void carryBalance(const Record& card) {
        const DocumentNumber number = card[ucmevi::doklad];
        const QString cause = causeOf(card);
        // A card without old lines gets an empty list here. Its balance is then zero, and lines
        // left by an earlier run are cancelled.
        const std::vector<Record>& old = oldLines_[number.text()];
        const Decimal balance = balanceOf(old, uckohb::castka);
        const Decimal inCurrency = balanceOf(old, uckohb::scastka);
        const std::vector<RecordNumber> carried = carriedFor(number, cause, ledger_.number());
        // Both balances must be zero. A line with nothing in the home currency but a rest in the
        // foreign one is still carried.
        if (balance.isZero() && inCurrency.isZero()) {
            for (RecordNumber line : carried)
                cancel(line);
            return;
        }
        // The line has ucstr set whatever the sign, so a balance of -300 is written as -300 on
        // that side, and effectOf reads it the same way.
        Record line = ledger_.balanceLine();
        line.set({{uckohb::pricina, cause},
                  {uckohb::saldo, number},
                  {uckohb::ucstr, true},
                  {uckohb::castka, balance},
                  {uckohb::dcastka, balance},
                  {uckohb::scastka, inCurrency},
                  {uckohb::smena, ledger_.openAccounting().homeCurrency()},
                  {uckohb::datum, next_.row()[syjedn::uzdat]}});
        write(line, carried.empty() ? std::nullopt : std::optional(carried.front()));
    }

    void write(Record line, std::optional<RecordNumber> previous) {
        Cursor lines = journal();
        const WriteContext context(ledger_.nextAccounting());
        frame_.write([&] {
            // Stays zero for a new line, so that the counter line takes the full amount. For a
            // changed line it takes the difference: 1000 before and 1200 now move it by 200.
            Decimal before;
            if (previous && lines.goTo(*previous)) {
                const Record present = lines.record();
                // Nothing to do when both amounts and the date agree. The counter line is right
                // already and must not be moved again.
                if (present[uckohb::castka] == line[uckohb::castka] &&
                    present[uckohb::scastka] == line[uckohb::scastka] &&
                    present[uckohb::datum] == line[uckohb::datum])
                    return;
                before = effectOf(present);
                // The changed line keeps its identifier, while a new one starts with an empty
                // identifier and not with one from the template.
                line.set(uckohb::ident, present[uckohb::ident]);
                stampChanged(line);
                MainEdit(lines, line, context);
            } else {
                line.set(uckohb::ident, QString());
                stampCreated(line);
                MainIns(lines, line, context);
            }
            // Belongs to the same write as the line itself, so that the line and its counter line
            // change together.
            moveCounter(lines.record(), effectOf(lines.record()) - before);
        });
    }

    void cancel(RecordNumber number) {
        Cursor lines = journal();
        frame_.write([&] {
            // Checked again inside the write. Cancelling a line twice would take its amount off
            // the counter line twice.
            if (!lines.goTo(number) || !isLive(lines.record()))
                return;
            // The copy from before the cancellation gives the effect to take back; the cancelled
            // record would give zero.
            const Record line = lines.record();
            Record cancelled = line;
            markCancelled(cancelled, {uckohb::doklad, uckohb::saldo});
            MainEdit(lines, cancelled, WriteContext(ledger_.nextAccounting()));
            moveCounter(line, -effectOf(line));
        });
    }

    /// The counter line of the line's cause on the closing account takes the change of the line's effect.
    void moveCounter(const Record& line, Decimal change) {
        // Opens no write of its own, so it must be called from within one, as write() and cancel()
        // do.
        if (change.isZero())
            return;
        const WriteContext context(ledger_.nextAccounting());
        const QString cause = line[uckohb::pricina];
        Cursor lines = journal("doklad");
        for (const Record& counter : lines.startingWith(ledger_.closingDocument(), cause)) {
            // One counter line stands for the cards of a cause together, not for a single card.
            if (!isLive(counter) || counter[uckohb::ucetno].trimmed() != ledger_.closingAccount())
                continue;
            Record moved = counter;
            // The counter line moves against the carried ones. With ucstr not set, 1000 and a
            // change of 200 make 1200; with ucstr set, they make 800. Either way its effect falls
            // by 200 and the total stays the same.
            const Decimal amount = moved[uckohb::castka] + (moved[uckohb::ucstr] ? -change : change);
            moved.set(uckohb::castka, amount).set(uckohb::dcastka, amount);
            if (amount.isZero()) // nothing of the cause is carried any more
                markCancelled(moved, {uckohb::doklad, uckohb::saldo});
            else
                stampChanged(moved);
            MainEdit(lines, moved, context);
            return;
        }
        // The first line carried for a cause opens its counter line, on the opposite side and with
        // the same amount. Cards of 1000 and 500 thus end in one counter line of 1500.
        Record counter = ledger_.balanceLine();
        counter.set({{uckohb::pricina, cause},
                     {uckohb::ucetno, ledger_.closingAccount()},
                     {uckohb::ucstr, false},
                     {uckohb::castka, change},
                     {uckohb::dcastka, change},
                     {uckohb::datum, line[uckohb::datum]},
                     {uckohb::stredisko, line[uckohb::stredisko]},
                     {uckohb::projekt, line[uckohb::projekt]},
                     {uckohb::ident, QString()}});
        stampCreated(counter);
        Cursor journalRows = journal();
        MainIns(journalRows, counter, context);
    }

    /// A card that left the books in the closed year leaves the next firm, and so do the lines that an
    /// earlier run carried for it. Lines written in the new year stay: they are its own.
    void retire(const Record& card) {
        const DocumentNumber number = card[ucmevi::doklad];
        // Goes through the four causes on any account, so lines that were carried from other
        // accounts than the current one are cancelled too.
        for (const QString cause : {"1", "2", "3", "4"})
            for (RecordNumber line : carriedFor(number, cause, {}))
                cancel(line);
        Cursor cards = nextCards();
        // The card may never have been carried, or an earlier run may have removed it.
        if (!cards.seek(number))
            return;
        frame_.write([&] {
            Record gone = cards.record();
            gone.setValue("DOKLAD", Value(lower(gone.padded(ucmevi::doklad))));
            // The update has to come before remove(), as both work on the row where the cursor
            // stands.
            cards.update(gone, inNextCards());
            cards.remove();
        });
    }

    /// A card kept for evidence is the closed year's as it stands; one retired there is only brought up to
    /// date where the next firm has it. Its book amounts are what the lines carried for it give, where some
    /// are.
    void copyAsItStands(const Record& card) {
        Cursor cards = nextCards();
        const bool present = cards.seek(card[ucmevi::doklad]);
        // A retired card that the next firm does not have is not brought in.
        if (!present && isRetired(card))
            return;
        Record copy = card;
        // With carried lines, the next firm's card has its book amounts from them, and the closed
        // year's would overwrite those. Without such lines the closed year's amounts go over with
        // the rest.
        if (present && hasCarriedLines(card[ucmevi::doklad]))
            for (Field<Decimal> amount : bookAmounts)
                copy.set(amount, cards[amount]);
        frame_.write([&] {
            if (present)
                cards.update(copy, inNextCards());
            else
                cards.insert(copy, inNextCards());
        });
    }

    bool hasCarriedLines(const DocumentNumber& card) const {
        for (const QString cause : {"1", "2", "3", "4"})
            if (!carriedFor(card, cause, {}).empty())
                return true;
        return false;
    }

    LedgerAccount& ledger_;
    const CarryOver& frame_;
    // Must stay declared before year_, because members are initialised in this order and year_ is
    // read from this unit's row.
    Unit next_;
    Unit open_;
    // Year of the next unit's uzdat, the date that the carried lines get as well. The history row
    // of this year is taken as the closing year's.
    int year_;
    std::map<QString, std::vector<Record>> oldLines_;
};

} // namespace

void PRENESMAJETEK(LedgerAccount& account, const Unit& bound) {
    // Looks up the closed firm's unit with the same module and number. Where there is none,
    // nothing is carried.
    if (const std::optional<Unit> open = account.frame().openUnit(bound.module(), bound.number()))
        AssetCarryOver(account, *open, bound).run();
}

} // namespace tavelorn
