/*
 * Carries postings into the journal by way of a scratch table that has the journal's own fields.
 * UDIMPRON fills that table from a tab-separated file, kontrkont checks the accounts and copies
 * the header's values into the lines that pass, and insertImported writes the lines to the journal
 * in one transaction. The order matters: insertImported checks nothing itself, and lines read from
 * a file have no document number until kontrkont gives them one.
 */
#include "accounting/documents/posting_import.h"

#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "platform/files/files.h"
#include "ui/windows/progress.h"

namespace tavelorn {
namespace {

/// Each is the message of that number in the group IMPORT.
enum class Finding { Unreadable = 6, NoAccount = 20, NotManual };

// Characters kept of a file line; the rest is cut off before the line is split into columns.
constexpr int longestLine = 254;

} // namespace

Cursor importCopy(const Unit& unit) {
    return makeScratchTable(unit.open(uckohb::table).newRecord().structure().fields());
}

Decimal leadingAmount(QStringView text) {
    qsizetype at = 0;
    while (at < text.size() && text[at] == u' ')
        ++at;
    const qsizetype start = at;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        ++at;
    while (at < text.size() && text[at].isDigit())
        ++at;
    if (at < text.size() && text[at] == u',') {
        ++at;
        while (at < text.size() && text[at].isDigit())
            ++at;
    }
    // "  -1234,50 CZK" leaves "-1234,50" here and reads as -1234.50, while "1.234,50" stopped at
    // the period and reads as 1.
    QString number = text.mid(start, at - start).toString();
    number.replace(u',', u'.');
    return Decimal::parse(number).value_or(Decimal(0));
}

int UDIMPRON(const QString& path, Cursor& copy) {
    if (!fileExists(path))
        return int(Finding::Unreadable);
    QStringList lines = readText(path).split(u'\n');
    sybott progress("Načítám importovaný soubor", std::max(int(lines.size()) - 1, 1));
    int row = 0;
    // Index 0 is the header line, so a file with nothing below it adds no postings and still
    // returns 0.
    for (qsizetype index = 1; index < lines.size(); ++index) {
        QString line = lines[index].left(longestLine);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (index == lines.size() - 1 && line.isEmpty())
            break; // the end of the last line, not a line of its own
        const QStringList columns = line.split(u'\t');
        // A line with too few tabs reads its missing columns as empty text.
        const auto column = [&](int number) { return number < columns.size() ? columns[number] : QString(); };
        const Decimal amount = leadingAmount(column(0));
        // The line "1500,00", "501", "321", "10" gives row 1 as a debit of 1500 on 501 and row 2
        // as a credit of 1500 on 321, both with cost centre 10.
        for (const bool debit : {true, false}) {
            Record posting = copy.newRecord();
            posting.set({{uckohb::ident, QString::number(++row)},
                         {uckohb::pricina, "Z"},
                         {uckohb::ucetno, column(debit ? 1 : 2).left(10)},
                         {uckohb::ucstr, debit},
                         {uckohb::stredisko, column(3).left(4)},
                         {uckohb::castka, amount},
                         {uckohb::dcastka, amount}});
            copy.insert(posting);
        }
        progress.advance();
    }
    return 0;
}

int kontrkont(const Unit& unit, Cursor& copy, const Record& header) {
    Cursor accounts = unit.open(uctype::table, "ucetno");
    sybott progress("Kontroluji importovaný soubor", std::max(copy.rowCount(), 1));
    int result = 0;
    for (bool more = copy.top(); more; more = copy.next()) {
        const QString account = copy[uckohb::ucetno];
        if (!accounts.seek(account)) {
            const Scope lent{{"ucet", account}};
            Chyba("IMPORT", int(Finding::NoAccount));
            // A failing line is not completed, and the result stays 1 even when later lines pass.
            result = 1;
        } else if (!accounts[uctype::rmd] && !accounts[uctype::rdal]) {
            const Scope lent{{"ucet", account}};
            Chyba("IMPORT", int(Finding::NotManual));
            result = 1;
        } else {
            // The open-item number survives only on an account that names a module or has osaldo
            // set; on others it is cleared.
            const bool keepsOpenItem = !accounts[uctype::modul].isEmpty() || accounts[uctype::osaldo];
            copy.update({{uckohb::doklad, header[sypohb::doklad]},
                         {uckohb::datum, header[sypohb::phdat]},
                         {uckohb::pricina, "Z"},
                         {uckohb::prkod, header[sypohb::prkod]},
                         {uckohb::saldo, keepsOpenItem ? copy[uckohb::saldo] : DocumentNumber()}});
        }
        progress.advance();
    }
    return result;
}

void insertImported(const Unit& unit, Cursor& copy, bool reversed, const QString& caption) {
    sybott progress(caption, std::max(copy.rowCount(), 1));
    Cursor journal = unit.open(uckohb::table);
    // A half-imported document would be worse than none.
    GuardedTransaction transaction(unit.firm());
    for (bool more = copy.top(); more; more = copy.next()) {
        Record line = journal.newRecord().copyFrom(copy.record());
        // The signs turn but the side stays: a debit of 1500 becomes a debit of -1500.
        if (reversed)
            for (Field<Decimal> amount : {uckohb::castka, uckohb::scastka, uckohb::dcastka})
                line.set(amount, -line[amount]);
        // The identifier belongs to the working copy, where UDIMPRON merely numbers the rows from
        // 1, so it must not reach the journal.
        line.set(uckohb::ident, {});
        stampCreated(line);
        MainIns(journal, line, WriteContext(unit));
        progress.advance();
    }
    transaction.commit();
}

} // namespace tavelorn
