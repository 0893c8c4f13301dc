#pragma once

#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "platform/values/clock.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"

#include <string>
#include <vector>

namespace tavelorn {

/// The item list of the stock code lists on 29 December 2026, with the goods and price rows that a test adds
/// for its bulk updates.
struct BulkUpdateFixture : EditorsTest {
    BulkUpdateFixture() : EditorsTest(registerStockCodeLists) {
        Clock::set(DateTime(Date(2026, 12, 29), 10));
    }
    ~BulkUpdateFixture() override { Clock::set({}); }

    void addItem(const QString& code, const Changes& more = {}) {
        Cursor items = openTable(skcisl::table, "kod");
        items.insert(Record(items.newRecord())
                         .set({{skcisl::kod, code}, {skcisl::kodz, "ZBOZI"}, {skcisl::mjedn, "ks"}})
                         .set(more));
    }
    /// The price rows of an item as "from[ currency]: level 1 / level 2", in key order.
    std::vector<std::string> prices(const QString& code) {
        std::vector<std::string> rows;
        Cursor list = openTable(skcsci::table, "kod");
        for (const Record& row : list.startingWith(code))
            rows.push_back(QString("%1%2: %3 / %4")
                               .arg(row[skcsci::platiod].toKey(),
                                    row[skcsci::mena].trimmed().isEmpty() ? QString()
                                                                          : " " + row[skcsci::mena].trimmed(),
                                    row[skcsci::cena1].toString(2), row[skcsci::cena2].toString(2))
                               .toStdString());
        return rows;
    }
};

} // namespace tavelorn
