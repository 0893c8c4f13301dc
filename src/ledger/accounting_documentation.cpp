/*
 * Describes in plain text how documents are posted automatically: for the units of each section,
 * which accounts are debited and which credited. UCDOKUMENTACE opens the books for the session's
 * accounting set, has accountingDocumentation build the text, tries to keep it in a file and shows
 * it. The section functions run in the order of the text and append their lines to one Report,
 * which also looks up units, modules and account names in the books. schemes supplies the item
 * groups and their accounts to the trade and stock sections. The books are only read.
 */
#include "ledger/accounting_documentation.h"

#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/symods.h"
#include "handles/ucdphk.h"
#include "handles/uckodp.h"
#include "handles/uckodz.h"
#include "handles/ucprkd.h"
#include "handles/uctype.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "platform/values/czech.h"

namespace tavelorn {
namespace {

constexpr int accountWidth = 10;
// As wide as a padded account, so that the bar between debit and credit stays in one column
// whichever side is empty.
const QString noAccount(accountWidth, u' ');

/// The sides that a document's own account and the VAT take in a block: a purchase credits the document's
/// account, a sale debits it.
enum class Side { Debit, Credit };

Side opposite(Side side) {
    return side == Side::Debit ? Side::Credit : Side::Debit;
}

/// The lines of the report, each after a line break but the first.
class Report {
public:
    // Only a reference is kept, so the books must outlive the report.
    explicit Report(const Unit& books) : books_(books) {}

    void line(const QString& text = {}) { lines_ << text; }
    // An empty entry becomes a blank line: the entries A, empty and B give A, two line breaks and
    // B.
    QString text() const { return lines_.join("\r\n"); }

    /// An account on a side, with the unit that posts to it where one is named.
    void posting(Side side, const QString& account, const Record* unit = nullptr, const QString& after = {}) {
        // Account 321100 becomes the number with four blanks, the bar and ten blanks on the debit
        // side, or ten blanks, the bar and the padded number on the credit side. The unit's code,
        // when a unit is given, and the account's description follow.
        const QString number = padded(account.trimmed(), accountWidth);
        const QString accounts =
            side == Side::Debit ? number + " | " + noAccount : noAccount + " | " + number;
        line(accounts + " - " + (unit ? code(*unit) + " - " : QString()) + description(account) + after);
    }
    /// The unit code and its name.
    void unitLine(const Record& unit, const QString& after = {}) { line(named(unit) + after); }
    /// The module's code and name, when the firm has the module; false when it has not.
    bool moduleLine(const QString& module) {
        Cursor modules = books_.open(symods::table, "kod");
        if (!modules.seek(module))
            return false;
        line(module + " - " + modules[symods::jmeno].trimmed());
        return true;
    }

    static QString code(const Record& unit) { return unit[syjedn::modul] + unit[syjedn::jednno]; }
    static QString named(const Record& unit) { return code(unit) + " " + unit[syjedn::nazev].trimmed(); }

    QString description(const QString& account) const {
        Cursor accounts = books_.open(uctype::table, "ucetno");
        // An account that is not found gives an empty description, so its posting is still listed
        // with the number alone.
        return accounts.seek(account.trimmed()) ? accounts[uctype::popis].trimmed() : QString();
    }
    std::vector<Record> units(const QString& module) const {
        Cursor units = books_.open(syjedn::table, "jednno");
        // The module leads the index, so its code alone finds its units; the lookup of a linked
        // unit seeks the same index by module and number.
        return units.startingWith(module).records();
    }
    const Unit& books() const { return books_; }

private:
    const Unit& books_;
    QStringList lines_;
};

/// The item groups of one kind with the partner document groups of their account schemes.
struct GroupScheme {
    Record group;
    std::vector<std::pair<Record, Record>> partners; ///< the scheme row and its document group
};

// `kind` is the flag that a group must carry to be taken, so a group with both flags appears in
// both the goods and the services listing. A group without partner rows is kept with an empty
// list, and the report then prints its heading without postings.
std::vector<GroupScheme> schemes(const Unit& books, Field<bool> kind) {
    std::vector<GroupScheme> found;
    Cursor groups = books.open(uckodz::table, "kodz");
    Cursor documentGroups = books.open(uckodp::table, "kodp");
    for (const Record& group : groups.all()) {
        if (!group[kind])
            continue;
        GroupScheme scheme{group, {}};
        Cursor rows = books.open(ucprkd::table, "kodzp");
        for (const Record& row : rows.startingWith(group[uckodz::kodz]))
            if (documentGroups.seek(row[ucprkd::kodp]) && documentGroups[uckodp::partner])
                scheme.partners.emplace_back(row, documentGroups.record());
        found.push_back(std::move(scheme));
    }
    return found;
}

void groupLine(Report& report, const char* kind, const Record& group) {
    report.line(kind + padded(group[uckodz::kodz], 6) + " - " + padded(group[uckodz::popis], 50));
}

void partnerLine(Report& report, const Record& documentGroup) {
    report.line("Účtování pro partnery typu " + padded(documentGroup[uckodp::kodp], 6) + " - " +
                padded(documentGroup[uckodp::popis], 50));
}

/// A purchase (the unit's account on `own`, Credit) or a sale (Debit) of one unit.
void tradeBlock(Report& report, const Record& unit, Side own, bool withUnitLine) {
    // This flag and `own` turn the whole block round. A purchase has the document's account on the
    // credit side and its counter accounts on the debit side; a sale swaps the sides and reads the
    // other set of accounts from the scheme row.
    const bool purchase = own == Side::Credit;
    const QString account = unit[syjedn::ucetno];
    if (withUnitLine)
        report.unitLine(unit);
    report.line("Přehled možných variant účtování pro DPH");
    report.posting(own, account, &unit);
    QStringList vatAccounts;
    Cursor vat = report.books().open(ucdphk::table, "dphkod");
    // Several VAT codes can post to one account, which is listed once, where it first occurs.
    // Codes with the accounts 343100, 343100, blank and 343200 give two lines, 343100 and 343200.
    for (const Record& code : vat.all())
        if (const QString each = code[ucdphk::ucetno].trimmed();
            !each.isEmpty() && !vatAccounts.contains(each))
            vatAccounts << each;
    for (const QString& each : vatAccounts)
        report.posting(opposite(own), each);
    report.line();

    report.line("Přehled možných variant účtování pro zásoby");
    for (const GroupScheme& scheme : schemes(report.books(), uckodz::zbozi)) {
        groupLine(report, "Zásoby  typu ", scheme.group);
        // Goods take two entries. A purchase credits the document's account against ucetcpo, then
        // credits ucetdpo against ucetspo. A sale debits the document's account against ucettrz,
        // then debits ucetdpr against ucetspr. stockMoves credits ucetspo on a receipt, so the
        // purchase and the receipt of the goods meet on that account.
        for (const auto& [row, documentGroup] : scheme.partners) {
            partnerLine(report, documentGroup);
            report.posting(own, account, &unit);
            report.posting(opposite(own), row[purchase ? ucprkd::ucetcpo : ucprkd::ucettrz]);
            report.line();
            report.posting(own, row[purchase ? ucprkd::ucetdpo : ucprkd::ucetdpr]);
            report.posting(opposite(own), row[purchase ? ucprkd::ucetspo : ucprkd::ucetspr]);
            report.line();
        }
        report.line();
    }

    report.line();
    report.line("Přehled možných variant účtování pro výkony");
    for (const GroupScheme& scheme : schemes(report.books(), uckodz::vykon)) {
        groupLine(report, "Výkony typu ", scheme.group);
        // These groups take only the first of the two entries that goods have, the one with the
        // document's own account.
        for (const auto& [row, documentGroup] : scheme.partners) {
            partnerLine(report, documentGroup);
            report.posting(own, account, &unit);
            report.posting(opposite(own), row[purchase ? ucprkd::ucetcpo : ucprkd::ucettrz]);
            report.line();
        }
        report.line();
    }
}

/// The heading of a section and, when the firm has the module, its line.
bool section(Report& report, const QStringList& heading, const QString& module) {
    // The heading is written even when the firm lacks the module. The result then tells the caller
    // to list no units, so the reader sees an empty section instead of a gap in the document.
    for (const QString& text : heading)
        report.line(text);
    report.line();
    if (!report.moduleLine(module))
        return false;
    report.line();
    return true;
}

void introduction(Report& report, const Record& firm) {
    report.line("Přehled automatického účtování v systému Tavelorn.");
    report.line();
    report.line("Cílem tohoto dokumentu je zdokumentovat nastavení automatického účtování pro");
    report.line("firmu " + firm[symain::nazev].trimmed());
    report.line("v účetním období " + czech::date(firm[symain::startdat]) + " - " +
                czech::date(firm[symain::enddat]));
    report.line();
}

void moneyUnits(Report& report) {
    report.line("Přehled jednotek, u kterých dochází k automatické tvorbě hlavních kontačních zápisů.");
    report.line("Tento zápis odpovídá účetní straně a celkové částce na konkrétním dokladu.");
    report.line();
    // Both modules share the heading above, so one that the firm lacks simply adds nothing.
    for (const char* module : {"PO", "BA"}) {
        if (!report.moduleLine(module))
            continue;
        report.line();
        for (const Record& unit : report.units(module)) {
            const QString account = unit[syjedn::ucetno].trimmed();
            report.unitLine(unit,
                            " automaticky účtováno na účet " + account + " - " + report.description(account));
        }
        report.line();
    }
}

void paymentOrderUnits(Report& report) {
    const bool present =
        section(report,
                {"Přehled jednotek, u kterých dochází k automatické tvorbě hlavních kontačních "
                 "zápisů a zároveň dochází k úhradě dokladu.",
                 "Tento typ dokladu účtuje hlaní kontační zápisy pouze DAL."},
                "BP");
    // Without the module the loop runs over an empty list, and the blank line that closes the
    // section is still written.
    for (const Record& unit : present ? report.units("BP") : std::vector<Record>{}) {
        QString link;
        const QString module = unit[syjedn::omodul].trimmed(), number = unit[syjedn::ojednno].trimmed();
        // A link needs both the module and the number; with only one of them the unit is printed
        // as not linked.
        if (!module.isEmpty() && !number.isEmpty()) {
            link = " tato jednotka je svázána s";
            Cursor units = report.books().open(syjedn::table, "jednno");
            if (units.seek(module, number))
                link += " " + Report::named(units.record());
        }
        report.unitLine(unit, link);
        report.line("Přehled možných variant účtování");
        // The unit's own account is credited once, and each line below is a possible debit against
        // it. With three units in the paid modules, the block starts with one credit and three
        // debit lines.
        report.posting(Side::Credit, unit[syjedn::ucetno], &unit);
        for (const char* paid : {"FP", "OV", "ZV"})
            for (const Record& other : report.units(paid))
                report.posting(Side::Debit, other[syjedn::ucetno], &other);
        // Refunds stay on the debit side too, since this kind of document credits its own account
        // only. The remark tells them apart: they apply when the amount is negative.
        for (const char* refunded : {"FV", "OP", "ZP"})
            for (const Record& other : report.units(refunded))
                report.posting(Side::Debit, other[syjedn::ucetno], &other,
                               " (pouze je-li dokladová částka < 0)");
    }
    report.line();
}

/// The units of a transfer module: for each unit of the source modules, where it takes the payments from
/// (`from`), and every unit of the target modules that they can go to.
void transferModule(Report& report, const QString& module, const QStringList& sources, Side from,
                    const QStringList& targets) {
    if (!report.moduleLine(module))
        return;
    report.line();
    for (const Record& unit : report.units(module)) {
        report.unitLine(unit);
        report.line("Přehled možných variant účtování");
        for (const QString& source : sources) {
            for (const Record& paying : report.units(source)) {
                // On the credit side the line ends with the code and name of the source unit
                // instead of the account's description, so it is put together here and not by
                // posting.
                if (from == Side::Credit)
                    report.line(noAccount + " | " + padded(paying[syjedn::ucetno].trimmed(), accountWidth) +
                                " " + Report::named(paying));
                else
                    report.posting(Side::Debit, paying[syjedn::ucetno], &paying);
                // Each source unit is paired with all the target units. With source modules of 1,
                // 1 and 2 units and the same four units as targets, one transfer unit gets 4 times
                // 5, that is 20 posting lines, and a blank line after each of the three source
                // modules.
                for (const QString& target : targets)
                    for (const Record& paid : report.units(target))
                        report.posting(opposite(from), paid[syjedn::ucetno], &paid);
            }
            report.line();
        }
    }
    // Sets the first module apart from the one that follows it; after the second, transferUnits
    // writes the closing line itself.
    if (from == Side::Credit)
        report.line();
}

void transferUnits(Report& report) {
    report.line("Přehled jednotek, u kterých dochází k automatické tvorbě kontačních zápisů a tyto slouží k "
                "převodu úhrad mezi doklady.");
    report.line();
    // The two calls mirror each other: the first credits the source and debits the target, the
    // second does the reverse. In each call the sources and targets are the same modules in
    // another order, so a unit is also listed as a target of its own payments.
    transferModule(report, "UP", {"OP", "ZP", "FV"}, Side::Credit, {"FV", "OP", "ZP"});
    transferModule(report, "UV", {"OV", "ZV", "FP"}, Side::Debit, {"FP", "OV", "ZV"});
    report.line();
}

void invoiceUnits(Report& report, const QString& module, const QString& heading, Side own) {
    // A firm without the module gets the heading and the closing blank line, but no blocks.
    if (section(report, {heading}, module))
        for (const Record& unit : report.units(module))
            tradeBlock(report, unit, own, true);
    report.line();
}

void cashSaleUnits(Report& report) {
    const bool present =
        section(report,
                {"Přehled jednotek, u kterých dochází k automatické tvorbě kontačních zápisů a "
                 "tyto slouží k nákupu a prodeji za hotové."},
                "PP");
    for (const Record& unit : present ? report.units("PP") : std::vector<Record>{}) {
        report.unitLine(unit);
        report.line();
        report.line("Účtování nákupu");
        report.line();
        // One unit both buys and sells, so its block is written twice with the sides swapped, here
        // and under the sale heading. The unit's line already stands above, hence the false.
        tradeBlock(report, unit, Side::Credit, false);
        report.line();
        report.line(" Účtování prodeje");
        report.line();
        tradeBlock(report, unit, Side::Debit, false);
    }
    report.line();
}

/// Receipts debit the stock and credit its counter account; issues the other way round.
void stockMoves(Report& report, Side stock) {
    for (const GroupScheme& scheme : schemes(report.books(), uckodz::zbozi)) {
        groupLine(report, "Zásoby  typu ", scheme.group);
        for (const auto& [row, documentGroup] : scheme.partners) {
            partnerLine(report, documentGroup);
            // The accounts come from the item group and its scheme row, not from a unit, so each
            // unit of the stock section gets the same listing.
            report.posting(stock, scheme.group[uckodz::ucetskl]);
            report.posting(opposite(stock), row[ucprkd::ucetspo]);
            report.line();
        }
    }
}

void stockUnits(Report& report) {
    const bool present =
        section(report,
                {"Přehled jednotek, u kterých dochází k automatické tvorbě kontačních zápisů a "
                 "tyto k příjmu a výdeji zásob"},
                "DL");
    for (const Record& unit : present ? report.units("DL") : std::vector<Record>{}) {
        report.unitLine(unit);
        report.line();
        report.line("Účtování příjmu zásob");
        report.line();
        stockMoves(report, Side::Debit);
        report.line();
        report.line(" Účtování výdeje zásob");
        report.line();
        stockMoves(report, Side::Credit);
    }
    report.line();
}

} // namespace

QString accountingDocumentation(const Unit& books, const Record& firm) {
    // The order of the calls below is the order of the sections in the text. The firm's row serves
    // only the introduction, for the name and the accounting period.
    Report report(books);
    introduction(report, firm);
    moneyUnits(report);
    paymentOrderUnits(report);
    transferUnits(report);
    invoiceUnits(report, "FP",
                 "Přehled jednotek, u kterých dochází k automatické tvorbě kontačních zápisů a tyto slouží k "
                 "nákupu přes faktury.",
                 Side::Credit);
    invoiceUnits(report, "FV",
                 "Přehled jednotek, u kterých dochází k automatické tvorbě kontačních zápisů a tyto slouží k "
                 "prodeji přes faktury.",
                 Side::Debit);
    cashSaleUnits(report);
    stockUnits(report);
    return report.text();
}

bool UCDOKUMENTACE() {
    Database& firm = session().firm();
    // The report reads all its tables through these books, so the session's accounting set decides
    // whose units, schemes and accounts are described.
    const Unit books(firm, Sets{.accounting = session().gucakt});
    const QString text = accountingDocumentation(books, firmRow());
    // In the start folder, in which the programs that the installation starts run and read it.
    const QString file = "HELP\\UCDOKUME.TXT";
    try {
        // The folder has to exist before the file can be written. An Error from either step ends
        // in the same message.
        makeFolder(folderOf(file));
        writeText(file, text);
    } catch (const Error& failure) {
        // The report is still shown, so that the accountant can read it although it was not kept.
        prompter().ask({.text = "Dokumentaci automatického účtování se nepodařilo zapsat do " + file + ".\n" +
                                failure.message(),
                        .title = "Chyba",
                        .icon = MessageIcon::Stop});
    }
    // The text was built before the file was tried, so it is shown whether or not the writing
    // succeeded, and the result is true in both cases.
    prompter().editText({.title = "Dokumentace automatického účtování", .text = text, .readOnly = true});
    return true;
}

} // namespace tavelorn
