#pragma once

// The sample card plant's month for the spreading of its overheads: the installation's weighing of the cards,
// the sample's own costs and cards taken out, and the cost postings and output checks that each case books.

#include "cards/tools/write_off.h"
#include "handles/skpzhb.h"
#include "handles/uckohb.h"
#include "handles/vypreb.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "sample_plant.h"

#include <QDir>

namespace tavelorn {

// Cards of VY05 weigh double, the others their number.
inline const QString weighing = "FUNCTION vratkorvarezie(mnoz, jedn)\r\n"
                                "RETURN IIF(jedn == \"VY05\", mnoz * 2, mnoz)\r\n";

/// A file of the firm's folder, where a firm made from a sample has the sample's source files.
inline QString inFirm(const QString& name) {
    return Unit::current().firm().folder() + name;
}
inline QString inStart(const QString& name) {
    return QDir(startFolder()).filePath(name);
}

class OverheadMonth : public SamplePlant {
protected:
    /// Writes the weighing over the sample's own, and takes the sample's own month out, so that every cost
    /// and card of a case is the case's own.
    void weighTheCasesOwnMonth() const {
        writeText(inFirm("VRATKORVAREZIE.PRG"), weighing);
        Cursor ledger = books->unit("SK").open(uckohb::table);
        while (ledger.locate(
            [](const Record& line) { return line[uckohb::doklad] == DocumentNumber("UD0100000001"); }))
            ledger.remove();
        Cursor records = books->unit("VY").open(vypreb::table);
        while (records.locate(
            [](const Record& row) { return row[vypreb::doklad] == DocumentNumber("VY0100000007"); }))
            records.remove();
    }

    void post(const QString& centre, const QString& account, const Decimal& amount,
              Date day = Date(2026, 1, 10), bool cancelled = false) const {
        books->unit("SK")
            .open(uckohb::table)
            .insert({{uckohb::doklad, DocumentNumber("ID0100000000")},
                     {uckohb::stredisko, centre},
                     {uckohb::ucetno, account},
                     {uckohb::ucstr, amount > 0},
                     {uckohb::castka, amount.abs()},
                     {uckohb::datum, day},
                     {uckohb::zruseno, cancelled}});
    }

    /// First-quality cards of an output check of an order of VY01.
    void checked(const DocumentNumber& order, Date day, const Decimal& cards) const {
        books->unitOf(order)
            .open(vypreb::table)
            .insert({{vypreb::doklad, order},
                     {vypreb::stav, "VK-KART1"},
                     {vypreb::mnoz, cards},
                     {vypreb::datzada, day}});
    }

    /// The overhead lines of an order as "code day quantity/permitted or delivered unit price total".
    QStringList overheads(const DocumentNumber& order) const {
        QStringList rows;
        for (const Record& line : books->lines(order)) {
            if (line[skpzhb::typ] == u"VK" && QString(line[skpzhb::kod]).startsWith(u"3-0"))
                rows << QString("%1 %2 %3/%4 %5 %6")
                            .arg(QString(line[skpzhb::kod]).trimmed(), czech::date(line[skpzhb::datusk]),
                                 line[skpzhb::mnoz].toString(0),
                                 (line[skpzhb::mnpovo] + line[skpzhb::dodano]).toString(0),
                                 line[skpzhb::djcena].toString(3), line[skpzhb::cena].toString(2));
        }
        return rows;
    }

    QString audit() const {
        return fileExists(writeOffAuditFile()) ? readText(writeOffAuditFile()) : QString();
    }

    const DocumentNumber a{"VY0100000001"};
};

} // namespace tavelorn
