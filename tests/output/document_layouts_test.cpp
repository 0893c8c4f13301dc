/*
 * Books documents of several kinds through the test bookkeeper, prints them on their layouts and
 * compares the extracted text line by line. The amounts follow from the quantities and prices
 * written in each test, so changing an input means working out the expected lines again. Where
 * goods are delivered, a purchase is written first to put them in stock. Two parties printed side
 * by side come out as one line of text, so many expected lines join a left and a right column. The
 * last test prints nothing and compares the catalogue of reports with the layout files on disk.
 */
#include "handles/symain.h"
#include "handles/symods.h"
#include "handles/syrepo.h"
#include "output/printed_documents.h"
#include "platform/files/files.h"

namespace tavelorn {
namespace {

using DocumentLayouts = PrintedDocuments;

TEST_F(DocumentLayouts, ACreditNoteCorrectsItsInvoiceAndReturnsTheMoney) {
    const DocumentNumber sold = invoice({{"KAVA", 4, 389.50_d}, {"A1", 1, 1250}});
    // The pair is the invoice's line, counted from 0, and the quantity returned: two of the four
    // KAVA and no A1.
    const DocumentNumber credit = books.credit(sold, {{0, 2}});
    Cursor header = openHeaders(books.unitOf(credit));
    ASSERT_TRUE(header.seek(credit));
    Changes corrected = sampleBank();
    corrected.push_back({sypohb::popis, "Vrácení dvou poškozených balení"});
    // The reason and the bank details are written to the finished credit note's header, and must
    // be there before it is printed.
    header.update(corrected);
    const QString text = printed(credit, "FVDOBR01");

    EXPECT_TRUE(hasLine(text, "Opravný daňový doklad č. " + printedNumber(credit))) << text.toStdString();
    EXPECT_TRUE(hasLine(text, "Opravovaná faktura " + printedNumber(sold) + " Bankovní účet 2801234567/2010"));
    EXPECT_TRUE(hasLine(text, "Datum uskutečnění plnění 02.03.2026 IBAN CZ65 2010 0000 0028 0123 4567"));
    EXPECT_TRUE(hasLine(text, "Datum splatnosti 02.03.2026 SWIFT FIOBCZPPXXX"));
    EXPECT_TRUE(hasLine(text, "Důvod opravy: Vrácení dvou poškozených balení"));
    // 2 × 389,50 = 779,00 with 93,48 of VAT at 12 %. The item and the VAT summary carry the minus,
    // while the amount to return and its words below are positive.
    EXPECT_TRUE(hasLine(
        text, "Zrnková káva Brazílie Santos, balení 1 kg -2,00 ks 389,50 Kč 12 % -779,00 -93,48 -872,48"));
    // A line of the invoice that is not returned must not appear on the credit note.
    EXPECT_FALSE(text.contains("A1"));
    EXPECT_TRUE(hasLine(text, "12 % -779,00 -93,48 -872,48 DPH celkem -93,48 Kč"));
    EXPECT_TRUE(hasLine(text, "Celkem k vrácení 872,48 Kč"));
    EXPECT_TRUE(hasLine(text, "Slovy: osmsetsedmdesátdvěkorunyčeskéčtyřicetosmhaléřů"));
    // On the invoice's own layout it still says what it is.
    EXPECT_TRUE(hasLine(printed(credit), "Opravný daňový doklad č. " + printedNumber(credit)));
    // The counterpart of the check above: on the same default layout the invoice keeps its own
    // heading, so the heading follows the document and not the layout.
    EXPECT_TRUE(hasLine(printed(sold), "Faktura – daňový doklad č. " + printedNumber(sold)));
}

TEST_F(DocumentLayouts, AReceivedInvoiceHasTheSupplierFirstWithHisNumberAndAccount) {
    // The bank code is stored as the number 100 and must print with its leading zero, as 0100.
    const DocumentNumber received = books.write(
        "FP", {{"KAVA", 40, 240}, {"A1", 5, 1600}},
        {.fields = partner(
             {{sypohb::doklno, "FA-2026-0417"}, {sypohb::cucet2, 1234567890}, {sypohb::cucet3, 100}})});
    const QString text = printed(received, "FPDOKL01");

    EXPECT_TRUE(hasLine(text, "Přijatá faktura č. " + numberOf(received))) << text.toStdString();
    EXPECT_TRUE(hasLine(text, "DODAVATEL ODBĚRATEL"));
    EXPECT_TRUE(hasLine(text, "Kavárna U Žluťoučkého koně, s.r.o. Tavelorn Zkušební s.r.o."));
    // The partner gives no country, so his IČO stands beside the firm's country, and his DIČ one
    // line below beside the firm's IČO.
    EXPECT_TRUE(hasLine(text, "IČO: 25596641 Česká republika"));
    EXPECT_TRUE(hasLine(text, "DIČ: CZ25596641 IČO: 27082440"));
    EXPECT_TRUE(hasLine(text, "Doklad dodavatele FA-2026-0417 Variabilní symbol 2026000117"));
    EXPECT_TRUE(hasLine(text, "Datum uskutečnění plnění 02.03.2026 Účet dodavatele 1234567890/0100"));
    // The due date is read back from the header, so the test does not depend on how many days the
    // firm allows for payment.
    EXPECT_TRUE(
        hasLine(text, "Datum splatnosti " + Value(books.header(received)[sypohb::spldat]).toDisplay()));
    EXPECT_TRUE(hasLine(
        text,
        "Zrnková káva Brazílie Santos, balení 1 kg 40,00 ks 240,00 Kč 21 % 9 600,00 2 016,00 11 616,00"));
    // 9 600 for the coffee and 5 × 1 600 = 8 000 make 17 600; 21 % of it is 3 696.
    EXPECT_TRUE(hasLine(text, "21 % 17 600,00 3 696,00 21 296,00 DPH celkem 3 696,00 Kč"));
    EXPECT_TRUE(hasLine(text, "Celkem k úhradě 21 296,00 Kč"));
    EXPECT_TRUE(hasLine(text, "Zaevidoval: Správce Schválil:"));
}

/// An order received confirms what the firm will deliver; an order issued asks a supplier for goods.
TEST_F(DocumentLayouts, AnOrderNamesWhoOrdersFromWhomWithItsItemsAndTotal) {
    struct Case {
        const char* module;
        const char* heading;
        const char* parties;
        const char* closing;
        const char* coffee; ///< its VAT: that of sales, or of purchases
        const char* total;
    };
    // Both orders hold the same goods at the same prices; the totals differ by the coffee's VAT
    // alone. 12 × 389,50 = 4 674,00, which with 12 % is 5 234,88 and with 21 % is 5 655,54. The 2
    // 904,00 for MONTAZ comes on top in both, giving 8 138,88 and 8 559,54.
    for (const Case& each : {Case{"OP", "Potvrzení objednávky", "DODAVATEL ODBĚRATEL", "Děkujeme",
                                  "12 % 4 674,00 560,88 5 234,88", "8 138,88"},
                             Case{"OV", "Objednávka", "ODBĚRATEL DODAVATEL", "Prosíme o potvrzení",
                                  "21 % 4 674,00 981,54 5 655,54", "8 559,54"}}) {
        SCOPED_TRACE(each.module);
        Changes fields = sampleBank();
        fields.push_back({sypohb::doklno, "OBJ 56/2026"});
        const DocumentNumber order = books.write(each.module, {{"KAVA", 12, 389.50_d}, {"MONTAZ", 3, 800}},
                                                 {.fields = partner(fields)});
        const QString text = printed(order, QString(each.module) + "DOKL01");
        EXPECT_TRUE(hasLine(text, QString(each.heading) + " č. " + numberOf(order))) << text.toStdString();
        EXPECT_TRUE(hasLine(text, each.parties));
        // The firm stands on the left in both cases; the labels above the names change places
        // instead.
        EXPECT_TRUE(hasLine(text, "Tavelorn Zkušební s.r.o. Kavárna U Žluťoučkého koně, s.r.o."));
        EXPECT_TRUE(hasLine(text, "Zrnková káva Brazílie Santos, balení 1 kg 12,00 ks 389,50 " +
                                      QString(each.coffee)));
        EXPECT_TRUE(hasLine(text, "KAVA · dodání 02.03.2026"));
        EXPECT_TRUE(hasLine(
            text, "Montáž a zaškolení obsluhy kávovaru 3,00 ks 800,00 21 % 2 400,00 504,00 2 904,00"));
        EXPECT_TRUE(hasLine(text, "Celkem bez DPH 7 074,00"));
        EXPECT_TRUE(hasLine(text, "Celkem s DPH " + QString(each.total) + " Kč"));
        EXPECT_TRUE(text.contains(each.closing));
        // Comparing with the module checks both ways: the line must be on the order received and
        // must be missing from the order issued, though both headers carry the same doklno.
        EXPECT_EQ(hasLine(text, "Vaše objednávka OBJ 56/2026"), QString(each.module) == u"OP");
        // The customer may pay in advance; the firm does not ask its supplier to pay it.
        EXPECT_EQ(hasLine(text, "Platba na účet 2801234567/2010 \\(Fio banka, a.s.\\) · IBAN "
                                "CZ65 2010 0000 0028 0123 4567 · SWIFT FIOBCZPPXXX"),
                  QString(each.module) == u"OP");
    }
}

TEST_F(DocumentLayouts, ADeliveryNoteNamesTheGoodsFromTheItemListAndAsksForASignature) {
    books.write("FP", {{"KAVA", 40, 240}, {"A1", 5, 1600}});
    const DocumentNumber order = books.write("OP", {{"KAVA", 12, 389.50_d}, {"A1", 2, 2000}},
                                             {.fields = partner({{sypohb::doklno, "OBJ 56/2026"}})});
    // An order is permitted before it is delivered; an invoice, as in the test of layers below, is
    // delivered without this step.
    books.permit(order);
    const DocumentNumber note = books.deliver(order);
    const QString text = printed(note, "DLDOKL01");

    EXPECT_TRUE(hasLine(text, "Dodací list č. " + numberOf(note))) << text.toStdString();
    EXPECT_TRUE(hasLine(text, "Podle dokladu č. " + numberOf(order)));
    EXPECT_TRUE(hasLine(text, "Vaše objednávka OBJ 56/2026"));
    EXPECT_TRUE(hasLine(text, "Kód Název zboží Množství MJ"));
    EXPECT_TRUE(hasLine(text, "KAVA Zrnková káva Brazílie Santos, balení 1 kg 12,00 ks"));
    EXPECT_TRUE(hasLine(text, "Počet položek: 2 Vystavil: Správce"));
    EXPECT_TRUE(hasLine(text, "Vydal Převzal"));
    // The order has a price of 389,50, and the note must not show it.
    EXPECT_FALSE(text.contains("389,50"));
}

/// Each party's block closes up over what it lacks: no empty line where the partner's country is not given,
/// his numbers right under his town; a firm that leaves its own country out is in the Czech Republic.
TEST_F(DocumentLayouts, APartysBlockLeavesNoEmptyLineForWhatItLacks) {
    books.write("FP", {{"KAVA", 40, 240}});
    Cursor firms = openTable(symain::table, "fino");
    ASSERT_TRUE(firms.seek(session().gfino));
    // Clears the firm's own country before the first print, so the "Česká republika" expected
    // below can come only from the layout's default.
    firms.update({{symain::stat, ""}});
    // Returns up to three lines that follow the first one naming the town, joined by " | ". Empty
    // lines are skipped, and each line may hold text of both parties, which is why the patterns
    // below allow anything around the number they look for. A town that is not found gives an
    // empty string, which fails the match.
    const auto linesUnder = [](const QString& text, const QString& town) {
        const QStringList lines = text.split(u'\n');
        const auto found =
            std::ranges::find_if(lines, [&](const QString& line) { return line.simplified().contains(town); });
        QStringList under;
        for (auto line = found; line != lines.end() && under.size() < 3; ++line)
            if (line != found && !line->trimmed().isEmpty())
                under << line->simplified();
        return under.join(" | ");
    };
    struct Case {
        const char* module;
        const char* layout;
    };
    for (const Case& each : {Case{"FV", "FVDOKL01"}, Case{"FP", "FPDOKL01"}, Case{"OP", "OPDOKL01"},
                             Case{"OV", "OVDOKL01"}, Case{"DL", "DLDOKL01"}}) {
        SCOPED_TRACE(each.layout);
        // A delivery note is not written directly: the partner's fields go into an order, and the
        // note comes from delivering it.
        const auto print = [&](const Changes& fields) {
            if (QString(each.module) != u"DL")
                return printed(books.write(each.module, {{"KAVA", 1, 389.50_d}}, {.fields = partner(fields)}),
                               each.layout);
            const DocumentNumber order = books.write("OP", {{"KAVA", 1, 389.50_d}}, {.fields = partner(fields)});
            books.permit(order);
            return printed(books.deliver(order), each.layout);
        };
        const QString home = print({});
        EXPECT_THAT(linesUnder(home, "602 00 Brno").toStdString(),
                    testing::MatchesRegex(".*IČO: 25596641.* \\| .*DIČ: CZ25596641.*"));
        // [^|]* cannot cross the separator, so the country must stand on the very first line under
        // the firm's town.
        EXPECT_THAT(linesUnder(home, "110 00 Praha 1").toStdString(),
                    testing::MatchesRegex("[^|]*Česká republika.*"));

        // The opposite case: the country is given and the DIČ is not, so the country comes under
        // the town and the IČO after it.
        const QString abroad = print({{sypohb::stat, "Slovenská republika"}, {sypohb::dic, ""}});
        EXPECT_THAT(linesUnder(abroad, "602 00 Brno").toStdString(),
                    testing::MatchesRegex(".*Slovenská republika.* \\| .*IČO: 25596641.*"));
    }
}

/// An order may name one item on several lines; the one who picks the goods wants each item once, with all of it.
TEST_F(DocumentLayouts, APickingListNamesEachItemOnceWithAllThatTheNoteMovesOfIt) {
    books.write("FP", {{"KAVA", 40, 240}, {"A1", 5, 1600}});
    // KAVA is ordered twice on purpose, 5 and 7, with A1 between, so the two lines to be merged
    // are not neighbours.
    const DocumentNumber order =
        books.write("OP", {{"KAVA", 5, 389.50_d}, {"A1", 2, 2000}, {"KAVA", 7, 389.50_d}}, {.fields = partner()});
    books.permit(order);
    const DocumentNumber note = books.deliver(order);
    ASSERT_EQ(printed(note, "DLDOKL01").count("Zrnková káva"), 2) << "the note has a line for each of the order's";
    const QString text = printed(note, "DLDOKL02");

    EXPECT_TRUE(hasLine(text, "Vychystávací list k dodacímu listu č. " + numberOf(note))) << text.toStdString();
    EXPECT_TRUE(hasLine(text, "Lokace Kód Název zboží Vychystat MJ Vychystáno"));
    EXPECT_TRUE(hasLine(text, "01 KAVA Zrnková káva Brazílie Santos, balení 1 kg 12,00 ks")) << "5 + 7";
    EXPECT_TRUE(hasLine(text, "01 A1 .* 2,00 ks"));
    EXPECT_EQ(text.count("Zrnková káva"), 1);
    // Counts different items, 2, and not the order's three lines.
    EXPECT_TRUE(hasLine(text, "Počet položek k vychystání: 2 Vystavil: Správce"));
    EXPECT_TRUE(hasLine(text, "Vychystal Zkontroloval"));
    EXPECT_FALSE(text.contains("389,50"));
}

TEST_F(DocumentLayouts, EachRunsOverPagesWithItsHeadingsAndPageNumbers) {
    // 100 pieces cover the 40 that the order's delivery takes, one for each line.
    books.write("FP", {{"KAVA", 100, 240}});
    std::vector<Line> lines;
    for (int line = 1; line <= 40; ++line)
        lines.push_back({"KAVA", 1, 100});
    const DocumentNumber order = books.write("OP", lines, {.fields = partner()});
    books.permit(order);
    const std::pair<DocumentNumber, const char*> prints[]{{books.write("FP", lines), "FPDOKL01"},
                                                          {order, "OPDOKL01"},
                                                          {books.write("OV", lines), "OVDOKL01"},
                                                          {books.deliver(order), "DLDOKL01"}};
    for (const auto& [document, layout] : prints) {
        SCOPED_TRACE(layout);
        // The extracted text has a form feed between pages; empty parts are skipped so that one at
        // the end does not count as a page.
        const QStringList pages = printed(document, layout).split(u'\f', Qt::SkipEmptyParts);
        // On a single page the checks of continuation would prove nothing, so the test stops here.
        ASSERT_GE(pages.size(), 2);
        int items = 0;
        for (qsizetype page = 0; page < pages.size(); ++page) {
            EXPECT_TRUE(pages[page].contains(QString("Strana %1 z %2").arg(page + 1).arg(pages.size())));
            // The word must be on each page after the first and must not be on the first.
            EXPECT_EQ(pages[page].contains("pokračování"), page > 0) << pages[page].toStdString();
            items += int(pages[page].count("Zrnková káva"));
        }
        // Added up over all pages, so an item lost or printed twice at a page break shows.
        EXPECT_EQ(items, 40);
    }
}

// Worked by hand: 2 pieces at 200 and 3 at 240 are received, and an invoice sells the 5 at 389,50 (1 947,50,
// 12 % VAT 233,70, 2 181,20), which the delivery note issues 2 from the first layer and 3 from the second.
// Every invoice's layout prints a line for each: 2/5 of the item is 872,48 with 93,48 of VAT, and the 3 take
// the rest, 1 308,72 with 140,22; the totals count the item once.
TEST_F(DocumentLayouts, EveryInvoiceLayoutPrintsAnItemOnceForEachLayerItDrew) {
    // Two purchases at different prices give the two layers; one purchase of 5 would leave nothing
    // to split.
    books.write("FP", {{"KAVA", 2, 200}});
    books.write("FP", {{"KAVA", 3, 240}});
    Cursor modules = openTable(symods::table, "kod");
    ASSERT_TRUE(modules.seek("FV"));
    // Both settings are changed before the invoice is written, so that it and its delivery run
    // under them.
    modules.update({{symods::issklad, true}, {symods::skcena, true}});
    const DocumentNumber sold = invoice({{"KAVA", 5, 389.50_d}});
    // The split comes from the delivery, so the test stops if no note was made.
    ASSERT_FALSE(books.deliver(sold).isEmpty());

    // The same invoice goes through layouts meant for other documents too, since each must split
    // the item alike.
    for (const char* layout : {"FVDOKL01", "FVDOBR01", "FPDOKL01", "PPDOKL01", "PPDOKL02", "PPDOKL03"}) {
        SCOPED_TRACE(layout);
        const QString text = printed(sold, layout);
        EXPECT_EQ(text.count("Zrnková káva"), 2) << text.toStdString();
        EXPECT_TRUE(hasLine(
            text, "Zrnková káva Brazílie Santos, balení 1 kg 2,00 ks 389,50 Kč 12 % 779,00 93,48 872,48"));
        EXPECT_TRUE(hasLine(
            text,
            "Zrnková káva Brazílie Santos, balení 1 kg 3,00 ks 389,50 Kč 12 % 1 168,50 140,22 1 308,72"));
        // The two lines add up to the item's total, 872,48 + 1 308,72 = 2 181,20.
        EXPECT_TRUE(text.contains("2 181,20 Kč"));
    }
}

TEST_F(DocumentLayouts, EveryDocumentPrintOfTheCatalogueHasItsLayout) {
    Cursor catalogue = openTable(syrepo::table, "report");
    QStringList prints;
    for (const Record& row : catalogue.all()) {
        // Picks rows by the third to sixth letters of the report's name, while the layout's file
        // is named by modif. FVDOBR01 lacks those letters and is still expected below, so its row
        // must be listed under a report that has them.
        if (row[syrepo::report].mid(2, 4) != u"DOKL")
            continue;
        prints << row[syrepo::modif];
        EXPECT_EQ(row[syrepo::typ], "R");
        EXPECT_TRUE(fileExists(asFolder(session().gpathw) + row[syrepo::modif] + ".FRX"))
            << prints.last().toStdString();
    }
    // Proves that the loop found rows at all; other prints may join the catalogue without changing
    // this list, but they need their files too.
    EXPECT_THAT(prints, testing::IsSupersetOf({"FVDOBR01", "FPDOKL01", "OPDOKL01", "OVDOKL01", "DLDOKL01", "DLDOKL02"}));
}

} // namespace
} // namespace tavelorn
