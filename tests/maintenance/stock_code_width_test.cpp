// A firm made from a template of wider stock codes keeps them through every later upgrade of the structure,
// while every other firm keeps the shipped width and no exchange file grows with them.

#include "codelists/transfer/exchange_file.h"
#include "core/context/stock_code_width.h"
#include "core/context/unit_tables.h"
#include "handles/skcisl.h"
#include "handles/symain.h"
#include "handles/syvzory.h"
#include "maintenance/firms/new_firm.h"
#include "maintenance/installation/install.h"
#include "maintenance/maintenance_test.h"
#include "support/source_folder.h"

#include <filesystem>

namespace tavelorn {
namespace {

// Exactly 20 characters, the full width of the wide firm's code and five more than the shipped 15,
// so a cut anywhere on its way would show.
const QString wideCode = "O0200X1000X50X25ZNTR";

class StockCodeWidth : public testing::Test {
protected:
    StockCodeWidth() {
        // The upgrade is run from a copy, so the test can alter a table's definition without
        // touching the source folder.
        std::filesystem::copy((sourceFolder() + "/data").toStdString(), data.toStdString(),
                              std::filesystem::copy_options::recursive);
        // The order matters: both firms come from the same template folder, and this one is made
        // before the template's row is set to 20, so it keeps 15; the firm made after the change
        // gets 20.
        createFirm({.name = "Úzká", .folder = "UZKA", .rowsFolder = templateFolder});
        Cursor templates = openTable(syvzory::table);
        EXPECT_TRUE(templates.locate([](const Record& row) { return row[syvzory::cesta] == u"VZOR"; }));
        templates.update({{syvzory::kodlen, 20}});
        createFirm({.name = "Drátovna", .folder = "SIROKA", .rowsFolder = templateFolder});
    }

    static int width(const QString& folder, const QString& table, const QString& field) {
        for (const FieldDefinition& each : Database::at(folder).definition(table).fields) {
            if (each.name == field)
                return each.width;
        }
        // A field that is not found gives 0, which matches no expected width, so a wrong name
        // fails the comparison.
        return 0;
    }

    // Six columns that hold a stock code, KODSEST among them under another name, then the
    // description, which must stay 80 in both firms: widening is for codes alone.
    static QStringList widths(const QString& folder) {
        return {QString::number(width(folder, "SKCISL01", "KOD")),
                QString::number(width(folder, "SYPOHB01", "KODSEST")),
                QString::number(width(folder, "SKSTLO01", "KOD")),
                QString::number(width(folder, "SKROHB01", "KOD")),
                QString::number(width(folder, "SKSCHB01", "KOD")),
                QString::number(width(folder, "SKKOMP01", "KOD")),
                QString::number(width(folder, "SKCISL01", "POPIS"))};
    }

    // Declared before the data folder, whose initializer takes its path from it.
    TestInstallation installation{maintenanceModules};
    QString data = installation.path() + "/data.new";
};

TEST_F(StockCodeWidth, IsSetByTheTemplateAndKeptByTheUpgrade) {
    const QStringList wide{"20", "20", "20", "20", "20", "20", "80"},
        shipped{"15", "15", "15", "15", "15", "15", "80"};
    EXPECT_EQ(widths("SIROKA\\"), wide);
    EXPECT_EQ(widths("UZKA\\"), shipped);
    Cursor firms = openTable(symain::table);
    ASSERT_TRUE(firms.locate([](const Record& row) { return row[symain::nazev] == u"Drátovna"; }));
    EXPECT_EQ(firms[symain::kodlen], 20);

    Cursor cards = Database::at("SIROKA\\").open("SKCISL01");
    cards.insert(cards.newRecord().set({{skcisl::kod, wideCode}, {skcisl::popis, "Síť"}}));
    Database::close("SIROKA\\");
    Database::close("UZKA\\");

    // A new version of the tables, as the next release brings one.
    writeBytes(data + "/tables/skcisl.toml", readBytes(data + "/tables/skcisl.toml") + "\n");
    // The added line break changes the file's bytes but no definition in it, so a width that
    // differs afterwards comes from the upgrade itself.
    ASSERT_TRUE(install(data, {}));
    EXPECT_EQ(widths("SIROKA\\"), wide);
    EXPECT_EQ(widths("UZKA\\"), shipped);
    Cursor kept = Database::at("SIROKA\\").open("SKCISL01");
    // The widths alone would not show a shortened value, so the row written before the upgrade is
    // read back whole.
    ASSERT_TRUE(kept.top());
    EXPECT_EQ(kept[skcisl::kod], wideCode);
}

TEST_F(StockCodeWidth, NoExchangeFileGrowsWithIt) {
    // A table whose KOD is a code of its own keeps its width everywhere.
    const FieldDefinition ownCode = FieldDefinition::parse("KOD", "C 20");
    // The same definition is asked for twice and only the table differs: 20 stays 20 for SYEIST00,
    // but becomes 15 for SKCISL01.
    EXPECT_EQ(exchangedWidth("SYEIST00", ownCode), 20);
    EXPECT_EQ(exchangedWidth("SKCISL01", ownCode), 15);

    Cursor cards = Database::at("SIROKA\\").open("SKCISL01");
    // The fields are taken from the wide firm's own table, whose code is 20, so the 15 found in
    // the file below is the exchange's narrowing.
    const std::vector<FieldDefinition> fields = exchangedFields(cards);
    // A code of 14 characters fits the file's 15 and must come back unchanged.
    cards.insert(cards.newRecord().set({{skcisl::kod, "H0200K0800ZNTR"}, {skcisl::popis, "Drát"}}));
    const QString file = installation.path() + "/SKCISL.DBF";
    writeExchangeFile(file, cards, fields, false);
    const ExchangeRows written = readExchangeFile(file);
    const int at = written.structure->indexOf(u"KOD");
    ASSERT_GE(at, 0);
    EXPECT_EQ((*written.structure)[at].width, 15);
    EXPECT_EQ(written.rows.at(0)[skcisl::kod], "H0200K0800ZNTR");

    cards.insert(cards.newRecord().set({{skcisl::kod, wideCode}, {skcisl::popis, "Síť"}}));
    // The same fields now meet a code of 20 characters: the write must throw, and its message must
    // name the whole code, not a cut one.
    try {
        writeExchangeFile(file, cards, fields, false);
        ADD_FAILURE() << "a code of 20 characters went into a file of 15";
    } catch (const Error& refused) {
        EXPECT_THAT(refused.message().toStdString(), testing::HasSubstr(wideCode.toStdString()));
    }
}

} // namespace
} // namespace tavelorn
