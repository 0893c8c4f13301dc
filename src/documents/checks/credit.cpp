/*
 * Decides whether a partner's overdue debt allows a document to go on. KONTRDOKLKREDIT settles
 * which partner to check, reads his limit and grace days, and adds up his headers in one pass over
 * the set. Only the overdue sum is compared with the limit; the invoiced and unpaid sums serve the
 * message text. Over the limit the user is refused or asked, depending on the mode and his rights.
 */
#include "documents/checks/credit.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "handles/obprtn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/formula/mask.h"
#include "platform/formula/variables.h"

namespace tavelorn {
namespace {

struct Modules {
    QStringList invoices; ///< issued invoices
    QStringList advances; ///< orders and service documents of the issue side
};

Modules modulesOf(const Unit& set) {
    Modules modules;
    Cursor rows = set.open(symods::table);
    for (const Record& row : rows.all()) {
        // Modules with SKSTR set belong to the receipt side and count in neither list.
        if (row[symods::skstr] != 0)
            continue;
        if (row[symods::typm] == u"F")
            modules.invoices << row[symods::kod];
        else if (row[symods::typm] == u"O" || row[symods::typm] == u"S")
            modules.advances << row[symods::kod];
    }
    return modules;
}

bool belongs(const DocumentNumber& doklad, const QStringList& modules) {
    return modules.contains(doklad.module());
}

struct Customer {
    QString kod, jednno, nazev;
    Decimal limit;
    int grace = 0;
};

/// A partner missing from the list is checked with no limit and no grace.
Customer customerOf(const Unit& set, const QString& kod, const QString& jednno, bool stored) {
    Customer customer{kod, jednno, {}, {}};
    Cursor partners = set.open(obprtn::table, "partner");
    if (!partners.seek(jednno, kod))
        return customer;
    customer.nazev = partners[obprtn::nazev].trimmed();
    customer.limit = partners[obprtn::kredit1];
    // The partner's own grace days count only under the right KREDITHAJ. A document not stored yet
    // falls back on the number in SPLHAJ when that leaves 0; a stored one stays at 0.
    if (Ispris("KREDITHAJ"))
        customer.grace = partners[obprtn::operiod];
    if (!stored && customer.grace == 0)
        customer.grace = IsprisNumber("SPLHAJ", {"SY"}).toInt();
    return customer;
}

struct Figures {
    Decimal invoiced, unpaid, overdue;
    Decimal asked, askedUnpaid, askedOverdue;
};

Figures figuresOf(const Unit& set, const Modules& modules, const Customer& customer,
                  const DocumentNumber& document, const CreditCheck& mode) {
    Figures sum;
    const Date today = session().gdatum;
    const bool ownModuleOnly = Ispris("KREDITIMOD");
    Cursor headers = set.open(sypohb::table);
    for (const Record& header : headers.all()) {
        if (header[sypohb::prkod] != customer.kod || header[sypohb::prno] != customer.jednno)
            continue;
        const DocumentNumber doklad = header[sypohb::doklad];
        // The last day of grace is not overdue yet: due on the 10th with 5 days of grace, an
        // invoice is overdue from the 16th.
        const bool overdue = header[sypohb::spldat] + customer.grace < today;
        if (belongs(doklad, modules.invoices)) {
            // Under KREDITIMOD an invoice counts only when its source document begins with the
            // same two characters as the document being checked.
            if (ownModuleOnly && !header[sypohb::odoklad].text().startsWith(document.text().left(2)))
                continue;
            // DEVPOUZIT is added with its sign, so a negative one lowers the debt: 1000 with -200
            // used and 300 paid leaves 500.
            const Decimal unpaid =
                header[sypohb::devcastka] + header[sypohb::devpouzit] - header[sypohb::devuhraz];
            // Without advances, a paid or overpaid invoice drops out of all the sums. With them it
            // stays, so an overpayment of 100 takes 100 off the unpaid sum, and off the overdue
            // one once it is past due.
            if (!mode.withAdvances && unpaid <= 0)
                continue;
            sum.invoiced += header[sypohb::devcastka];
            sum.unpaid += unpaid;
            if (overdue)
                sum.overdue += unpaid;
        } else if (mode.withAdvances && belongs(doklad, modules.advances)) {
            // Orders and service documents are measured by the sum asked for in FDEVCASTKA, not by
            // DEVCASTKA as invoices are.
            const Decimal unpaid = header[sypohb::fdevcastka] - header[sypohb::devuhraz];
            sum.asked += header[sypohb::fdevcastka];
            sum.askedUnpaid += unpaid;
            if (overdue)
                sum.askedOverdue += unpaid;
        }
    }
    return sum;
}

QString amount(Decimal value) {
    return masked(value, "999 999 999.99");
}

QString figureLines(const Figures& sum, bool withAdvances) {
    QString text = "Fakturováno:" + amount(sum.invoiced) + "\rNeuhrazeno :" + amount(sum.unpaid) +
                   "\rPo splatnosti:" + amount(sum.overdue);
    if (withAdvances)
        text += "\r\rPož.zálohy   :" + amount(sum.asked) + "\rNeuhrazeno :" + amount(sum.askedUnpaid) +
                "\rPo splatnosti:" + amount(sum.askedOverdue);
    return text;
}

QString warning(const Customer& customer, const Figures& sum, bool withAdvances) {
    const QString limit = withAdvances
                              ? "Odběratel " + customer.nazev + "\rpřekročil nastavený kredit ve výši:"
                              : QString("Odběratel překročil nastavený kredit ve výši:");
    return "POZOR!\r" + limit + amount(customer.limit) + "\r\r" + figureLines(sum, withAdvances);
}

QString information(const Customer& customer, const Figures& sum, bool withAdvances) {
    return "Odběratel " + customer.nazev + "\rmá nastavený kredit ve výši:" + amount(customer.limit) +
           "\r\r" + figureLines(sum, withAdvances);
}

/// SYSTEM 128 and 129 show the text that the check lends them.
bool tell(int number, const QString& text) {
    Scope lent{{"kredittext", text}};
    return Chyba("SYSTEM", number);
}

} // namespace

bool KONTRDOKLKREDIT(Database& firm, const QString& set, const DocumentNumber& document,
                     const QString& partnerCode, const QString& partnerUnit, const CreditCheck& mode) {
    const Unit headersSet(firm, Sets{.documents = set});
    Cursor headers = headersSet.open(sypohb::table, "doklad");
    const bool stored = !document.isEmpty() && headers.seek(document);
    // A stored receipt passes unchecked, whatever its partner owes.
    if (stored && headers[sypohb::skstr])
        return true;

    // The partner passed is the one the document is to have; the stored one may be an earlier one.
    const bool passed = !partnerCode.isEmpty();
    // With neither a stored header nor a partner passed there is nobody to check.
    if (!stored && !passed)
        return true;
    const QString kod = passed ? partnerCode : headers[sypohb::prkod];
    // A partner passed without a unit takes the unit of the stored header. For a document not
    // stored yet the blank unit is used as it is, since there is no header to read.
    const QString jednno = !passed || (stored && partnerUnit.isEmpty()) ? headers[sypohb::prno] : partnerUnit;
    const Customer customer = customerOf(headersSet, kod, jednno, stored);

    const Figures sum = figuresOf(headersSet, modulesOf(headersSet), customer, document, mode);
    const Decimal overdue = mode.withAdvances ? sum.overdue + sum.askedOverdue : sum.overdue;
    // Debt equal to the limit still passes: with a limit of 5000, 5000.00 goes on and 5000.01 does
    // not. A limit of 0 lets no overdue amount through.
    if (overdue <= customer.limit) {
        if (mode.inform)
            tell(128, information(customer, sum, mode.withAdvances));
        return true;
    }
    const QString text = warning(customer, sum, mode.withAdvances);
    // The inform mode refuses without looking at any right. Otherwise KREDREZBLK decides for a
    // reservation and KREDITBLOK for the rest.
    const bool blocks = mode.inform || (mode.reservation ? Ispris("KREDREZBLK") : Ispris("KREDITBLOK"));
    if (blocks) {
        tell(128, text);
        return false;
    }
    // Here the user's answer to the message is the result of the check.
    return tell(129, text);
}

} // namespace tavelorn
