#pragma once

// The processing time window of the card plant: the DTP work item 1-016 at 500 an hour, and a received order
// of 500 cards KARTA that both production orders are made for, in project P1.

#include "card_plant.h"
#include "handles/price_list_fields.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/vkcsci.h"
#include "platform/formula/registry.h"

namespace tavelorn {

struct ProcessingTimePlant : CardPlant {
    ProcessingTimePlant() {
        books.addWork("1-016");
        books.unit("SK")
            .open(vkcsci::table)
            .insert({{price_list_fields::kod, "1-016"},
                     {price_list_fields::platiod, Date(2026, 1, 1)},
                     {price_list_fields::cena1, 500}});
        received = books.write("OP", {{"KARTA", 500, 10}});
        for (const DocumentNumber& made : {order, second})
            setHeader(made, {{sypohb::doklno, received.itemKey(1)}, {sypohb::projekt, "P1"}});
    }

    void setHeader(const DocumentNumber& of, const Changes& changes) const {
        Cursor headers = openHeaders(books.unitOf(of));
        ASSERT_TRUE(headers.seek(of));
        headers.update(changes);
    }
    void openFromMenu() {
        user.start([] { registry().call("GENOBJEKT", {"wstkorvadoba", "stkorvadoba"}); });
    }
    /// The work lines of a document as "code hours price net".
    QStringList work(const DocumentNumber& of) const {
        QStringList rows;
        for (const Record& line : books.lines(of)) {
            if (line[skpzhb::typ] == u"VK")
                rows << QString("%1 %2 %3 %4")
                            .arg(QString(line[skpzhb::kod]).trimmed(), line[skpzhb::mnoz].toString(3),
                                 line[skpzhb::djcena].toString(2),
                                 (line[skpzhb::cena] - line[skpzhb::cenadph]).toString(2));
        }
        return rows;
    }

    DocumentNumber received;
    User user;
};

} // namespace tavelorn
