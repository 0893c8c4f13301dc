#pragma once

#include "core/messages.h"
#include "core/open_tables.h"
#include "core/writes/working_copy.h"
#include "documents/details/serial_window.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "platform/formula/registry.h"
#include "windows_test_set.h"

namespace tavelorn {

/// A1 is numbered piece by piece and S1 to S3 of it came in at location 01; a document of one line of it is
/// being edited, and the serial numbers of that line are before the user.
struct SerialWindows : WindowsTest {
    SerialWindows() {
        card("A1", {{skcisl::serno, true}});
        books.write("FP", {{.kod = "A1", .mnoz = 3, .price = 100, .serialNumbers = {"S1", "S2", "S3"}}});
    }

    void card(const QString& kod, const Changes& fields) {
        Cursor cards = books.unit("FV").open(skcisl::table, "kod");
        ASSERT_TRUE(cards.seek(kod));
        cards.update(fields);
    }

    /// A document being edited of the module, with one line of A1 unless the fields say otherwise.
    void startDocument(const QString& module, Decimal mnoz, bool receipt, const Changes& fields = {}) {
        document_ = std::make_unique<EditedDocument>(books.unit(module));
        document().editace = true;
        document().newCopies();
        Record item = document().items().newRecord();
        line = document().nextItemKey();
        if (item.has(skuchb::cislouc))
            item.set(skuchb::cislouc, line);
        item.set(skuchb::cislopz, line)
            .set(skuchb::typ, "SK")
            .set(skuchb::kod, "A1")
            .set(skuchb::lokace, "01")
            .set(skuchb::skstr, receipt)
            .set(skuchb::mnoz, mnoz);
        item.set(fields);
        document().addItem(item);
    }

    /// The window of the line, as its item window, the document's save or the stock-code box opens it.
    void open(const QString& window, bool readOnly = false, bool fromCopy = false, bool noSave = false) {
        openDetail([=, this](DetailsTestDocument& shown) {
            holder = &shown;
            shown.createDetailByName("scobj", window, {line, readOnly, fromCopy, noSave})->show();
        });
    }

    /// The rows of the working copy that are not cancelled: "number quantity permit".
    QStringList serialRows() {
        QStringList rows;
        for (const Record& row : document().serialNumbers()->clone().all())
            if (!row[skschb::zruseno])
                rows << QString(row[skschb::scislo]).trimmed() + " " + row[skschb::mnoz].toString(0) + " " +
                            QString(row[skschb::urrez]).trimmed();
        return rows;
    }

    QString line;
    DetailsTestDocument* holder = nullptr;
};

} // namespace tavelorn
