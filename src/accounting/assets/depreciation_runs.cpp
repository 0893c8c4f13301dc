/*
 * Carries out the tax depreciation, the accounting depreciation and the change of accounts over a
 * selection of cards. The tax run writes only to the cards and their yearly history. The other two
 * post ledger lines into one document, which is either the given one or one made by
 * newRunDocument, and handle each card in a transaction of its own. Storing a ledger line also
 * changes the sums on the card, so the posting code finds a card again before it edits it. A
 * document that a run has made is unlocked at its end.
 */
#include "accounting/assets/depreciation_runs.h"

#include "accounting/assets/depreciation.h"
#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/hooks.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/posting/asset_values.h"
#include "documents/posting/ledger_lines.h"
#include "documents/posting/run_document.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckodm.h"
#include "handles/uckohb.h"
#include "handles/ucmdhi.h"
#include "handles/ucmevi.h"
#include "pricing/amounts/rounding.h"

namespace tavelorn {
namespace {

// The partner code and the description of a document that the accounting run makes for itself.
const QString udprkod = QStringLiteral("ODPISY");
const QString udpopis = QStringLiteral("Účetní odpisy");

// This check is what keeps a second tax run in the same calendar year from writing a card twice.
bool hasHistoryYear(const Unit& books, const DocumentNumber& card, int year) {
    for (const Record& row : books.open(ucmdhi::table, "doklad").startingWith(card))
        if (row[ucmdhi::rok] == year)
            return true;
    return false;
}

/// The part of the opening tax depreciation that the year's disposals take with them.
Decimal disposedShare(const Record& card) {
    // The opening depreciation is split in the ratio of the value disposed of to the gross value:
    // 30000 of depreciation, with 25000 disposed of out of 100000, gives 7500. A gross value of
    // zero gives zero and avoids the division.
    const Decimal gross = card[ucmevi::ucporpoc] + card[ucmevi::ucporobr];
    return gross.isZero() ? Decimal() : ZAOKR(card[ucmevi::doprpoc] * card[ucmevi::ucporvyr] / gross, 0, "N");
}

} // namespace

DocumentNumber newRunDocument(const Unit& target, Date date, const QString& centre, const QString& partner,
                              const QString& description) {
    const Record& unit = target.row();
    Record header = runDocumentHeader(target, date);
    // An empty centre is replaced by the unit's own. The session's lock mark goes into ajmeno
    // here, so whoever calls this function has to release the document with OdemkniD when the work
    // is done.
    header.set(sypohb::stredisko, centre.isEmpty() ? QString(unit[syjedn::stredisko]) : centre)
        .set(sypohb::prkod, partner)
        .set(sypohb::popis, description)
        .set(sypohb::ajmeno, session().gaktzamek);
    stampCreated(header);
    Cursor headers = openHeaders(target);
    GuardedTransaction transaction(target.firm());
    // The number is read from the stored record, since it is the insertion that returns the header
    // with its final number.
    const DocumentNumber number = MainIns(headers, header, WriteContext(target))[sypohb::doklad];
    transaction.commit();
    return number;
}

namespace {

/// Where the lines of the card go and what they carry.
struct CardPosting {
    // A reference, so the unit must outlive the posting. The run fills this struct by position:
    // centre and project are both texts, and swapping them would still compile.
    const Unit& books;
    DocumentNumber document;
    Date date;
    QString centre;
    QString project;
    // Chooses the side of the accumulated depreciation line: true posts a positive amount with
    // ucstr false, false posts a negative amount with ucstr true.
    bool creditsAccumulated;
};

/// The line of the document with these marks, or the cursor at the end when there is none.
Cursor findLine(const CardPosting& posting, const QString& cause, const QString& account,
                const DocumentNumber& card, std::optional<bool> debit, std::optional<QString> link) {
    // By the card, which has a few lines, rather than by the document, which has a pair for every card.
    Cursor lines = posting.books.open(uckohb::table, "saldo");
    // Returning from inside the loop leaves the cursor on the line found. A side or a link that is
    // not given is not compared, and the first line that fits wins.
    for (const Record& line : lines.startingWith(card))
        if (line[uckohb::doklad] == posting.document && line[uckohb::pricina] == cause &&
            line[uckohb::ucetno] == account && (!debit || line[uckohb::ucstr] == *debit) &&
            (!link || line[uckohb::odkazc] == *link))
            return lines;
    // One step past the last line puts the cursor at the end, which callers test with atEnd and
    // hand to storeLine for a new line.
    lines.bottom();
    lines.next();
    return lines;
}

// The line is made without amounts and without a link. postCard stores it first to obtain its
// ident and adds the amount once both lines of the pair exist.
Record newLine(const CardPosting& posting, const Record& card, const QString& cause, bool debit,
               const QString& account) {
    Record line = posting.books.open(uckohb::table).newRecord();
    line.set(uckohb::doklad, posting.document)
        .set(uckohb::datum, posting.date)
        .set(uckohb::pricina, cause)
        .set(uckohb::ucstr, debit)
        .set(uckohb::ucetno, account)
        .set(uckohb::saldo, card[ucmevi::doklad])
        .set(uckohb::stredisko, posting.centre)
        .set(uckohb::projekt, posting.project);
    return line;
}

void addAmount(const Unit& books, Cursor& lines, Decimal amount) {
    // The amount is added to what the line already holds, so posting 1000 and later 500 to the
    // same pair in one document leaves 1500 on it. The three amount fields move together.
    Record line = lines.record();
    line.add(uckohb::castka, amount).add(uckohb::dcastka, amount).add(uckohb::scastka, amount);
    storeLine(books, lines, line);
}

void postCard(const CardPosting& posting, Cursor& cards, Decimal amount) {
    const Record card = cards.record();
    const DocumentNumber number = card[ucmevi::doklad];
    const QString expense = card[ucmevi::ucetodp];
    const QString accumulated = card[ucmevi::ucetopr];
    GuardedTransaction transaction(posting.books.firm());
    // The expense line is looked up without its link, because the ident of its partner is not
    // known yet.
    Cursor depreciation = findLine(posting, "3", expense, number, true, std::nullopt);
    QString i3 = depreciation.atEnd() ? QString() : depreciation[uckohb::ident];
    if (i3.isEmpty())
        i3 =
            storeLine(posting.books, depreciation, newLine(posting, card, "3", true, expense))[uckohb::ident];
    // The partner is matched by the ident of the expense line, so that the amount lands in the
    // pair that belongs together.
    Cursor pair = findLine(posting, "2", accumulated, number, !posting.creditsAccumulated, i3);
    if (pair.atEnd()) {
        Record line = newLine(posting, card, "2", !posting.creditsAccumulated, accumulated);
        // The two lines point at each other: this one takes the ident of the expense line, and the
        // expense line then gets the ident of this one.
        line.set(uckohb::odkazc, i3).set(uckohb::odkazl, posting.creditsAccumulated);
        const QString i2 = storeLine(posting.books, pair, line)[uckohb::ident];
        depreciation = findLine(posting, "3", expense, number, true, std::nullopt);
        storeLine(posting.books, depreciation, Record(depreciation.record()).set(uckohb::odkazc, i2));
        pair = findLine(posting, "2", accumulated, number, !posting.creditsAccumulated, i3);
    }
    // Both lines are in place now. The expense line is found afresh, so that the amount is added
    // to its stored state, including the link.
    depreciation = findLine(posting, "3", expense, number, true, std::nullopt);
    addAmount(posting.books, depreciation, amount);
    // An amount of 1200 adds 1200 to the expense line, and to its partner either 1200 on the other
    // side or -1200 on the same side. Both ways keep the pair balanced.
    addAmount(posting.books, pair, posting.creditsAccumulated ? amount : -amount);
    // The last depreciation only moves forward: a run dated before the one already on the card
    // posts its lines but leaves this date and document alone.
    if (posting.date >= Date(card[ucmevi::datlodp])) {
        // The card is sought and read again, because storing the lines has changed its sums and
        // the copy taken at the start would write the old ones back.
        cards.seek(number);
        MainEdit(cards, Record(cards.record())
                            .set(ucmevi::datlodp, posting.date)
                            .set(ucmevi::dokllodp, posting.document));
    }
    transaction.commit();
}

} // namespace

bool AssetSelection::takes(const Record& card) const {
    const DocumentNumber number = card[ucmevi::doklad];
    // Numbers are compared as text and both ends of the range belong to it.
    if (range && (number.text() < range->first.text() || number.text() > range->second.text()))
        return false;
    // The group is matched by its beginning: "02" covers a card of group "0215", which is taken,
    // or left out when the selection excludes the group.
    const bool inGroup = QString(card[ucmevi::kodm]).startsWith(group.trimmed());
    return excludeGroup ? !inGroup : inGroup;
}

int runTaxDepreciation(const Unit& books, Date date, const AssetSelection& selection) {
    int written = 0;
    Cursor cards = books.open(ucmevi::table, "doklad");
    for (const Record& found : cards.all()) {
        const Record card = found;
        const DocumentNumber number = card[ucmevi::doklad];
        if (!selection.takes(card) || hasHistoryYear(books, number, date.year()))
            continue;
        const AssetBooks assetBooks = readAssetBooks(books, card);
        // The share and the tax base are worked out from the card as it was before this run writes
        // its amounts.
        const Decimal share = disposedShare(card);
        const TaxBase base = taxBase(card, date, assetBooks.period);
        const Decimal amount = taxDepreciation(card, date, assetBooks);
        // A card with nothing to depreciate gets no history row either, so another run in the same
        // year will consider it again.
        if (amount <= 0)
            continue;
        // The edit goes through a second cursor, which leaves the position of the walk over the
        // cards undisturbed.
        Cursor editing = books.open(ucmevi::table, "doklad");
        editing.seek(number);
        const Record updated = MainEdit(
            editing,
            Record(card).set(ucmevi::dodp, amount).set(ucmevi::dopr, amount).set(ucmevi::doprvyr, share));
        Cursor history = books.open(ucmdhi::table);
        // The history row repeats the values from the record that MainEdit returned. The remaining
        // value is the residual less cilcena and the year's amount: 100000 less 10000 and 20000
        // leaves 70000.
        MainIns(history, history.newRecord()
                             .set(ucmdhi::doklad, number)
                             .set(ucmdhi::rok, date.year())
                             .set(ucmdhi::doprpoc, updated[ucmevi::doprpoc])
                             .set(ucmdhi::dopr, updated[ucmevi::dopr])
                             .set(ucmdhi::doprvyr, updated[ucmevi::doprvyr])
                             .set(ucmdhi::dodppoc, updated[ucmevi::dodppoc])
                             .set(ucmdhi::dodp, updated[ucmevi::dodp])
                             .set(ucmdhi::dzust, base.residual - card[ucmevi::cilcena] - amount)
                             .set(ucmdhi::dvstup, base.entry));
        ++written;
    }
    return written;
}

DocumentNumber runAccountingDepreciation(const Unit& books, const AccountingDepreciationRun& run,
                                         const AssetSelection& selection) {
    Cursor headers = openHeaders(run.target);
    // A given number that is not found in the target unit is treated like an empty one, and a new
    // document is made.
    const bool existing = !run.document.isEmpty() && headers.seek(run.document);
    const DocumentNumber document =
        existing ? run.document : newRunDocument(run.target, run.date, run.centre, udprkod, udpopis);
    const RightPlace assets{.module = "MA"};
    const bool creditsAccumulated = Ispris("OPRNADAL", assets);
    const bool cardsCentre = Ispris("STRDLEDOKL", assets);
    const Record& unit = run.target.row();
    Cursor groups = books.open(uckodm::table, "kodm");
    Cursor cards = books.open(ucmevi::table, "doklad");
    // The numbers are collected beforehand because postCard moves and edits through this same
    // cursor. Each card is then sought again and read in its current state.
    std::vector<DocumentNumber> numbers;
    for (const Record& card : cards.all())
        numbers.push_back(card[ucmevi::doklad]);
    for (const DocumentNumber& number : numbers) {
        cards.seek(number);
        const Record card = cards.record();
        // Both depreciation accounts are needed for the pair of lines. The seek in the last
        // condition also places the groups cursor for the test of the kind that follows.
        if (!selection.takes(card) || QString(card[ucmevi::ucetodp]).isEmpty() ||
            QString(card[ucmevi::ucetopr]).isEmpty() || !groups.seek(QString(card[ucmevi::kodm])))
            continue;
        if (const int kind = groups[uckodm::typm]; kind != 1 && kind != 2)
            continue;
        const Decimal amount = accountingDepreciation(card, run.date, run.mode, readAssetBooks(books, card));
        // Only a zero amount is passed over; a negative one would be posted.
        if (amount.isZero())
            continue;
        // With the STRDLEDOKL setting the card's centre is used even when it is empty. Otherwise
        // the run's centre comes first and the unit's stands in for an empty one.
        const QString centre = cardsCentre            ? QString(card[ucmevi::stredisko])
                               : run.centre.isEmpty() ? QString(unit[syjedn::stredisko])
                                                      : run.centre;
        const QString project = run.project.isEmpty() ? QString(unit[syjedn::projekt]) : run.project;
        postCard({books, document, run.date, centre, project, creditsAccumulated}, cards, amount);
    }
    // Only a document made by this run is unlocked; a given one keeps the state it came with. The
    // seek places the cursor on the document before the unlocking.
    if (!existing && headers.seek(document))
        OdemkniD(headers);
    return document;
}

// The result is true on every path, so it does not tell the caller whether anything was posted.
bool PREUCTUJ_MAJETEK(const Unit& books, const DocumentNumber& document, const DocumentNumber& card,
                      const QString& group) {
    if (document.isEmpty() || card.isEmpty() || group.trimmed().isEmpty())
        return true;
    const std::optional<Unit> target = Unit::of(books.firm(), document);
    if (!target)
        return true;
    Cursor headers = openHeaders(*target);
    Cursor cards = books.open(ucmevi::table, "doklad");
    Cursor groups = books.open(uckodm::table, "kodm");
    if (!headers.seek(document) || !cards.seek(card) || !groups.seek(group.trimmed()))
        return true;
    const Record header = headers.record();
    const Record old = cards.record();
    // A reference into the groups cursor, which therefore must stay where it is until the accounts
    // have been copied.
    const Record& into = groups.record();
    // The accounts are compared along with the group code, so a card that stays in its group is
    // still re-posted when the group's acquisition or accumulated depreciation account has
    // changed.
    if (into[uckodm::kodm] == old[ucmevi::kodm] && into[uckodm::ucetpor] == old[ucmevi::ucetpor] &&
        into[uckodm::ucetopr] == old[ucmevi::ucetopr])
        return true;
    // Both amounts are fixed before the first line is stored, because the lines change the sums
    // they are computed from.
    const Decimal acquisition = netAcquisition(old);
    const Decimal accumulated = netAccumulated(old);
    const auto line = [&](const QString& cause, bool debit, const QString& account, Decimal amount) {
        // Each line gets a fresh cursor placed past the end, so it is stored as a new line and
        // does not overwrite another.
        Cursor lines = books.open(uckohb::table);
        lines.bottom();
        lines.next();
        storeLine(books, lines,
                  lines.newRecord()
                      .set(uckohb::doklad, document)
                      .set(uckohb::datum, header[sypohb::phdat])
                      .set(uckohb::pricina, cause)
                      .set(uckohb::ucstr, debit)
                      .set(uckohb::ucetno, account)
                      .set(uckohb::saldo, card)
                      .set(uckohb::stredisko, old[ucmevi::stredisko])
                      .set(uckohb::prkod, header[sypohb::prkod])
                      .set(uckohb::prno, header[sypohb::prno])
                      .set(uckohb::castka, amount)
                      .set(uckohb::dcastka, amount)
                      .set(uckohb::scastka, amount));
    };
    GuardedTransaction transaction(books.firm());
    // The first two lines use the accounts the card still has, the last two those it gets in
    // between. Each amount appears once on either side: 50000 and 20000 leave the old accounts and
    // the same 70000 arrives on the new ones.
    line("1", false, old[ucmevi::ucetpor], acquisition);
    line("2", false, old[ucmevi::ucetopr], accumulated);
    // The lines have moved the card's sums; only its accounts change here.
    cards.seek(card);
    Record moved = cards.record();
    for (const auto& account : {ucmevi::ucetpor, ucmevi::ucetopr, ucmevi::ucetodp, ucmevi::ucetvpro,
                                ucmevi::ucetvakt, ucmevi::ucetvman, ucmevi::ucetvdoz})
        moved.setValue(account.name(), into.value(account.name()));
    // The card belongs to the group it was moved to, so that a second run to it writes nothing.
    moved.set(ucmevi::kodm, into[uckodm::kodm]);
    moved = MainEdit(cards, moved);
    line("1", true, moved[ucmevi::ucetpor], acquisition);
    line("2", true, moved[ucmevi::ucetopr], accumulated);
    transaction.commit();
    return true;
}

DocumentNumber runReposting(const Unit& books, const RepostingRun& run, const AssetSelection& selection) {
    Cursor headers = openHeaders(run.target);
    const bool existing = !run.document.isEmpty() && headers.seek(run.document);
    const DocumentNumber document =
        existing ? run.document
                 : newRunDocument(run.target, run.date, {}, "MAJETEK", "Změna účtování majetku");
    Cursor groups = books.open(uckodm::table, "kodm");
    // The cards are picked before any is changed, since the re-posting rewrites the group and the
    // accounts that this loop tests.
    std::vector<Record> chosen;
    for (const Record& card : books.open(ucmevi::table, "doklad").all()) {
        if (!selection.takes(card) || QString(card[ucmevi::ucetodp]).isEmpty() ||
            QString(card[ucmevi::ucetopr]).isEmpty() || !groups.seek(QString(card[ucmevi::kodm])))
            continue;
        // The kind tested is that of the group the card is in now, not that of the group it moves
        // to.
        if (const int kind = groups[uckodm::typm]; kind == 1 || kind == 2)
            chosen.push_back(card);
    }
    // Without a group for the run each card is sent to its own, and PREUCTUJ_MAJETEK then writes
    // only where the accounts differ.
    for (const Record& card : chosen)
        PREUCTUJ_MAJETEK(books, document, card[ucmevi::doklad],
                         run.group.trimmed().isEmpty() ? QString(card[ucmevi::kodm]) : run.group);
    if (!existing && headers.seek(document))
        OdemkniD(headers);
    return document;
}

} // namespace tavelorn
