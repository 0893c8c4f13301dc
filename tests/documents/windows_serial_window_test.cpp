#include "documents/details/serial_window.h"
#include "handles/skcisl.h"
#include "handles/skschb.h"
#include "handles/skstsc.h"
#include "handles/skuchb.h"
#include "windows_test_set.h"

namespace tavelorn {
namespace {

struct SerialWindow : WindowsTest {
    SerialWindow() {
        books.write("FP", {{"A1", 10, 100}});
        Cursor card = books.unit("FV").open(skcisl::table, "kod");
        card.seek("A1");
        // Its stock is kept per number, and a number stands for several pieces.
        card.update({{skcisl::serno, true}, {skcisl::nunisc, true}});
        for (const char* scislo : {"1234", "1299"}) {
            books.unit("FV")
                .open(skstsc::table)
                .insert({{skstsc::lokace, "01"},
                         {skstsc::kod, "A1"},
                         {skstsc::scislo, scislo},
                         {skstsc::stav, 3_d}});
        }
        document_ = std::make_unique<EditedDocument>(books.unit("FV"));
        document().editace = true;
        document().newCopies();
        Record item = document().items().newRecord();
        line = document().nextItemKey();
        item.set(skuchb::cislouc, line)
            .set(skuchb::typ, "SK")
            .set(skuchb::kod, "A1")
            .set(skuchb::lokace, "01");
        item.set(skuchb::mnoz, 4_d);
        document().addItem(item);
    }

    void open() {
        openDetail([this](DetailsTestDocument& window) {
            window.createDetail<polsc>("scobj", line, false)->show();
        });
    }

    std::vector<Record> serialRows() {
        std::vector<Record> rows;
        for (const Record& row : document().serialNumbers()->clone().all()) {
            if (!row[skschb::zruseno])
                rows.push_back(row);
        }
        return rows;
    }

    QString line;
};

TEST_F(SerialWindow, NumbersFromTheStockCoverTheLine) {
    open();
    user.type("scislo", "1234").type("mnoz", "3").click("Přidat");
    ASSERT_EQ(serialRows().size(), 1u);
    EXPECT_EQ(serialRows()[0][skschb::cislouc], line);
    EXPECT_EQ(serialRows()[0][skschb::mnoz], 3_d);
    EXPECT_EQ(user.text("sczbyva"), "1");

    // Its pieces are all on the line now, so the stock has none to offer under it.
    user.type("scislo", "1234").press("ENTER").sees("není ve skladu evidováno").click("OK");
    EXPECT_EQ(user.notice(), "Sériové číslo je prázdné nebo je na položce už zadáno.");
    user.type("scislo", "1299").type("mnoz", "2").press("ENTER");
    EXPECT_EQ(user.notice(), "Sériová čísla by pokryla víc, než je množství položky.");
    user.type("mnoz", "1").click("Přidat").picture("/tmp/windows_polsc.png");
    EXPECT_EQ(serialRows().size(), 2u);
    EXPECT_EQ(user.text("sczbyva"), "0");
}

} // namespace
} // namespace tavelorn
