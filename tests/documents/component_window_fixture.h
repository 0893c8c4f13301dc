#pragma once

#include "documents/details/component_window.h"
#include "documents/framework/edited_document.h"
#include "handles/skctab.h"
#include "handles/skkomp.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "windows_test_set.h"

#include <memory>
#include <vector>

namespace tavelorn {

/// An invoice being edited with one line of A1, whose breakdown window the test opens.
struct ComponentWindowFixture : WindowsTest {
    /// The work items are added first, before the invoice is started.
    explicit ComponentWindowFixture(const QStringList& works = {}) {
        for (const QString& work : works)
            books.addWork(work);
        document_ = std::make_unique<EditedDocument>(books.unit("FV"));
        document().editace = true;
        document().newCopies();
        Record item = document().items().newRecord();
        key = document().nextItemKey();
        item.set(skuchb::cislouc, key).set(skuchb::typ, "SK").set(skuchb::kod, "A1").set(skuchb::mnoz, 1_d);
        document().addItem(item);
    }

    void open() {
        openDetail([this](DetailsTestDocument& window) {
            window.createDetail<polrozkl>("kompobj", key, false)->show();
        });
    }

    void addComponent(const Changes& fields) {
        Record row = document().components()->newRecord();
        row.set({{skkomp::cislouc, key}, {skkomp::mnoz, 1_d}});
        row.set(fields);
        document().components()->insert(row);
    }

    /// A1 selling at 100 from the new year, and the price category VELKO, whose tier from 10 pieces takes 5 %
    /// off; the document is of 10 sets, which the tiers go by where no item window gives a quantity.
    void velkoTiersOfTenSets() {
        books.addSalePrice("A1", 100, Date(2026, 1, 1));
        Cursor tiers = books.unit("SK").open(skctab::table);
        for (const auto& [from, discount] : {std::pair{0, 0}, {10, 5}})
            tiers.insert({{skctab::ckat, "VELKO"},
                          {skctab::mnoz, from},
                          {skctab::slevsk, 1},
                          {skctab::slevproc, discount},
                          {skctab::zaokr, 2}});
        document().header().set(sypohb::kssest, 10);
    }

    /// The line's components that are not cancelled.
    std::vector<Record> liveRows() {
        std::vector<Record> rows;
        for (const Record& row : document().components()->clone().all())
            if (!row[skkomp::zruseno])
                rows.push_back(row);
        return rows;
    }

    QString key;
};

} // namespace tavelorn
