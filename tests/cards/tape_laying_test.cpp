// Magnetic tape laid onto the overlay of the sample plant's half product MP-OVERLAY of unit 05, worked from the
// menu row: its material plan names the overlay OVERLAY-LIC and the tape MP-HICO, which lie at LA at 6.80 a
// sheet and 1.90 a metre. A piece laid takes 48 strips of 0.097833 m, 4.695984 m of tape.

#include "handles/skcisl.h"
#include "cards/card_menu.h"
#include "handles/sypohb.h"
#include "handles/vyspec.h"
#include "sample_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// Opens the laying window on the half product's order and reads back the four things a save can
// touch: the records, the issue lines, the main product line and the run in the order's header.
class TapeLaying : public SamplePlant {
protected:
    // The default start chooses the half product's order; the test of another unit passes its own.
    void open(const QString& start = "MP-") {
        openFor({"Pokládání magnetické pásky"}, "Pokládání magnetické pásky", start);
    }
    /// The lines that the windows added to the order, without their keys.
    QStringList added() const {
        // Skips as many lines as the order had at the start, so it relies on new lines following
        // the planned ones. A change to one of those first lines is not seen here, which is why
        // the product line is checked by product().
        QStringList lines;
        for (const QString& line : detailedItems(overlay).mid(planned))
            lines << line.section(' ', 1);
        return lines;
    }
    /// The order's main product line as "code quantity/permitted or delivered location date".
    QString product(const DocumentNumber& of) const {
        // Takes the first line marked both hlav and skstr, and gives an empty text if there is
        // none. Permitted and delivered are added up, so a quantity shows the same whichever of
        // the two fields holds it.
        for (const Record& line : books->lines(of)) {
            if (line[skpzhb::hlav] && line[skpzhb::skstr])
                return QString("%1 %2/%3 %4 %5")
                    .arg(QString(line[skpzhb::kod]).trimmed(), line[skpzhb::mnoz].toString(0),
                         (line[skpzhb::mnpovo] + line[skpzhb::dodano]).toString(0),
                         QString(line[skpzhb::lokace]).trimmed(), czech::date(line[skpzhb::datusk]));
        }
        return {};
    }
    // An order without a header gives -1, which no expected run equals, so it cannot pass for a
    // run of zero.
    Decimal run(const DocumentNumber& of) const {
        Cursor headers = openHeaders(books->unitOf(of));
        return headers.seek(of) ? Decimal(headers[sypohb::kssest]) : Decimal(-1);
    }
    /// Gives the order's material plan another code for a type.
    void plan(const char* type, const QString& code) const {
        // Changes a row that is already in the plan and adds none; a type that is not planned
        // fails the assertion, and the test goes on with the old plan.
        Cursor rows = books->unitOf(overlay).open(vyspec::table);
        ASSERT_TRUE(rows.locate([&](const Record& row) {
            return row[vyspec::doklad] == overlay && QString(row[vyspec::typ]).trimmed() == type;
        }));
        rows.update({{vyspec::kod, code}});
    }

    // Must stay declared before planned, whose initialiser reads this order: members are
    // initialised in the order of their declaration.
    const DocumentNumber overlay{"VY0500000002"};
    /// The overlay, the tape and the product.
    const qsizetype planned = detailedItems(overlay).size();
};

TEST_F(TapeLaying, IssuesTheOverlayAndTheTapeAndTheHalfProductBecomesAllThatIsLaid) {
    open();
    EXPECT_EQ(user.text("mp"), "MP-HICO");
    EXPECT_EQ(user.text("mppopis"), "Magnetická páska HiCo 8,4 mm");
    EXPECT_EQ(user.text("pover"), "OVERLAY-LIC");
    EXPECT_EQ(user.text("poverpopis"), "Overlay lícový 0,05 mm");
    // The first save replaces the sample's quantity of 200 with the 50 laid; the second brings it
    // to 50 + 100 = 150. Two saves are needed to tell a running total from a figure that is merely
    // overwritten or counted twice.
    saveWith({{"sit0", "50"}});
    choose("MP-");
    saveWith({{"sit0", "100"}, {"podp", "20"}, {"odpc", "5"}, {"rezie0", "30"}, {"pripr", "10"}});

    const QString row = " _SPRAVCE _SPRAVCE 20.01.2026 R";
    // The first save writes one row only, as boxes left at zero give none. Here the minutes get
    // rows of their own, PM-DOBA and PM-PRIPR, after the quantities.
    EXPECT_THAT(records(overlay), ElementsAre("PM-DOBRE 50" + row, "PM-DOBRE 100" + row, "PM-ODPADOV 20" + row,
                                              "PM-ODPADMP 5" + row, "PM-DOBA 30" + row, "PM-PRIPR 10" + row));
    // 50 laid: 50 overlays and 234.7992 m of tape; then 100 with 20 destroyed overlays, and 469.5984 m with
    // 5 destroyed.
    EXPECT_THAT(added(), ElementsAre("OVERLAY-LIC 50.000/50.000 6.80 340.00", "MP-HICO 234.799/234.799 1.90 446.12",
                                     "OVERLAY-LIC 120.000/120.000 6.80 816.00",
                                     "MP-HICO 474.598/474.598 1.90 901.74"));
    EXPECT_EQ(product(overlay), "OVERLAY-MP 150/150 LA 20.01.2026")
        << "the half product is all that was laid, where it was laid, each save counted once";
    EXPECT_EQ(run(overlay), Decimal(150));

    choose("MP-");
    // The boxes ending in 1 sum over both saves, so 50 and 100 good pieces read 150.
    EXPECT_EQ(user.text("sit1"), "150");
    EXPECT_EQ(user.text("podp1"), "20");
    EXPECT_EQ(user.text("odpc1"), "5");
    EXPECT_EQ(user.text("rezie1"), "30,000");
    EXPECT_EQ(user.text("pripr1"), "10,000");
    user.picture(inRunFolder("pokladani_mp.png"));
}

struct LayingCase {
    // Printed with each failed comparison to tell the cases apart.
    const char* what;
    /// The order's material plan changed: type and code.
    std::vector<std::pair<const char*, QString>> planned;
    // Boxes and what is typed in them, in that order. The list must not be empty, and sit0 must
    // come first where it is given: the test looks at the first entry alone to decide whether the
    // window will ask about missing good pieces.
    std::vector<std::pair<QString, QString>> entered;
    QStringList records;
    QStringList lines;
    /// The product line and the run after the save; the sample's are 200 at S1.
    QString product;
    int run;
};

// TapeLaying is a test fixture already, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class TapeLayingCases : public TapeLaying, public testing::WithParamInterface<LayingCase> {};

TEST_P(TapeLayingCases, IssuesWhatThePiecesTook) {
    const LayingCase& c = GetParam();
    // The A2 overlay is put in stock for every case, though only the first plans it. The 20
    // written with it comes back as the unit price on the issue line.
    books->addItem("060F-OVL-A2", {{skcisl::popis, "Overlay lícový na arch A2"}});
    books->write("FP", {{"060F-OVL-A2", 100, 20, "LA"}});
    // The plan is changed before the window is opened, so that the window finds the new codes when
    // the order is chosen.
    for (const auto& [type, code] : c.planned)
        plan(type, code);
    open();
    saveWith(c.entered);
    if (c.entered.front().first != "sit0")
        user.sees("Není zadán počet dobrých karet.").click("OK");
    QStringList recorded;
    // Keeps the code and the quantity; the user, date and shift that follow are compared in the
    // tests outside this table.
    for (const QString& row : records(overlay))
        recorded << row.section(' ', 0, 1);
    EXPECT_EQ(recorded, c.records) << c.what;
    EXPECT_EQ(added(), c.lines) << c.what;
    EXPECT_EQ(product(overlay), c.product) << c.what;
    EXPECT_EQ(run(overlay), Decimal(c.run)) << c.what;
}

// The product line as the sample has it: 200 planned, none permitted or delivered, still at S1. It
// is expected wherever a save must leave the product alone.
const QString untouched = "OVERLAY-MP 200/0 S1 01.01.2026";

// Overlay is issued for good and destroyed pieces together, so in the first case (100 + 20) / 4 =
// 30 A2 sheets go out at 20.00, which makes 600.00. Destroyed tape is typed in metres and added as
// it is: 10 × 4.695984 + 5 = 51.95984. In the last case the unknown tape only drops its own issue
// line; the record, the overlay and the product are written as usual.
INSTANTIATE_TEST_SUITE_P(
    Cases, TapeLayingCases,
    testing::Values(
        LayingCase{"an overlay of A2 sheets is cut into four",
                   {{"POVER", "060F-OVL-A2"}},
                   {{"sit0", "100"}, {"podp", "20"}, {"odpc", "5"}},
                   {"PM-DOBRE 100", "PM-ODPADOV 20", "PM-ODPADMP 5"},
                   {"060F-OVL-A2 30.000/30.000 20.00 600.00", "MP-HICO 474.598/474.598 1.90 901.74"},
                   "OVERLAY-MP 100/100 LA 20.01.2026",
                   100},
        LayingCase{"destroyed overlay alone issues the overlay and leaves the product and the run",
                   {},
                   {{"podp", "10"}},
                   {"PM-ODPADOV 10"},
                   {"OVERLAY-LIC 10.000/10.000 6.80 68.00"},
                   untouched,
                   200},
        LayingCase{"ten pieces and five metres destroyed take 51.95984 m of tape",
                   {},
                   {{"sit0", "10"}, {"odpc", "5"}},
                   {"PM-DOBRE 10", "PM-ODPADMP 5"},
                   {"OVERLAY-LIC 10.000/10.000 6.80 68.00", "MP-HICO 51.960/51.960 1.90 98.72"},
                   "OVERLAY-MP 10/10 LA 20.01.2026",
                   10},
        LayingCase{"a tape that is not a stock item issues nothing",
                   {{"MGPASKA", "MP-NEZNAMA"}},
                   {{"sit0", "10"}},
                   {"PM-DOBRE 10"},
                   {"OVERLAY-LIC 10.000/10.000 6.80 68.00"},
                   "OVERLAY-MP 10/10 LA 20.01.2026",
                   10}));

TEST_F(TapeLaying, ATapeOutsideTheStockItemsIsShownWithoutADescription) {
    plan("MGPASKA", "MP-NEZNAMA");
    open();
    EXPECT_EQ(user.text("mp"), "MP-NEZNAMA");
    EXPECT_EQ(user.text("mppopis"), "");
}

TEST_F(TapeLaying, AnOrderOfAnotherUnitRecordsOnly) {
    const DocumentNumber debit("VY0100000001");
    // added() and planned concern the half product's order only, so this order's lines are
    // compared in full.
    const QStringList before = detailedItems(debit);
    open("SPH-D");
    EXPECT_EQ(user.text("mp"), "MP-HICO");
    saveWith({{"sit0", "100"}, {"podp", "2"}, {"odpc", "1"}});
    EXPECT_EQ(records(debit).size(), 3);
    EXPECT_EQ(detailedItems(debit), before) << "no issue, and the product line stays";
    EXPECT_EQ(run(debit), Decimal(3600));
}

TEST_F(TapeLaying, WithoutAShiftNothingIsWritten) {
    open();
    // Typed and saved by hand, because the rows that saveWith() leaves carry shift R. The message
    // is a refusal and not a question: after OK there is still no record, no issue and no change
    // to the product.
    user.retype("sit0", "100").press("TAB").click("Uložit").sees("Je třeba zadat typ směny.").click("OK");
    EXPECT_THAT(records(overlay), ElementsAre());
    EXPECT_THAT(added(), ElementsAre());
    EXPECT_EQ(product(overlay), untouched);
}

TEST_F(TapeLaying, ACorrectionReturnsTheMaterialAndLeavesWhatWasLaid) {
    open();
    saveWith({{"sit0", "100"}});
    // The window is closed and opened again around the grant, so that it opens with the right in
    // force.
    user.click("Zavřít");
    grant("OPRVYRMN");
    open();
    user.retype("podp", "-20").press("TAB").sees("Zadáváte množství < 0.").click("OK");
    user.retype("odpc", "-5").press("TAB").sees("Zadáváte množství < 0.").click("OK");
    user.tabTo("smena").press("R");
    user.pressAccessKey("Uložit");
    user.sees("Není zadán počet dobrých karet.").click("OK");
    // Returned material stands as receipt lines with a positive quantity and a negative value, 20
    // × 6.80 = 136.00 and 5 × 1.90 = 9.50, and the earlier issues keep their figures. No good
    // pieces were typed, so the product stays at 100.
    EXPECT_THAT(added(), ElementsAre("OVERLAY-LIC 100.000/100.000 6.80 680.00",
                                     "MP-HICO 469.598/469.598 1.90 892.24",
                                     "OVERLAY-LIC 20.000/20.000 6.80 -136.00 příjem",
                                     "MP-HICO 5.000/5.000 1.90 -9.50 příjem"));
    EXPECT_EQ(product(overlay), "OVERLAY-MP 100/100 LA 20.01.2026");

    // The hundred laid are in stock already: taking forty of them back is for the stock to refuse, and then
    // nothing of the save is written.
    const QStringList recorded = records(overlay);
    choose("MP-");
    // This would bring the total laid from 100 to 60, below what the product line has already
    // delivered. The comparisons after the refusal show that the records and the run were not
    // written ahead of the stock.
    user.retype("sit0", "-40").press("TAB").sees("Zadáváte množství < 0.").click("OK");
    user.tabTo("smena").press("R");
    user.pressAccessKey("Uložit");
    user.sees("nelze snížit pod to, které už bylo dodáno").click("OK");
    EXPECT_EQ(records(overlay), recorded);
    EXPECT_EQ(user.text("sit0"), "-40") << "the window keeps what was typed";
    EXPECT_EQ(run(overlay), Decimal(100));
}

// With nothing laid before, −10 makes the total negative, and the product and the run keep the
// sample's 200. The record is still written and the material returned: 10 overlays, and 10 ×
// 4.695984 = 46.960 m of tape.
TEST_F(TapeLaying, ACorrectionBelowNothingLaidLeavesTheRunAndTheProduct) {
    grant("OPRVYRMN");
    open();
    user.retype("sit0", "-10").press("TAB").sees("Zadáváte množství < 0.").click("OK");
    user.tabTo("smena").press("R");
    user.pressAccessKey("Uložit");
    EXPECT_THAT(records(overlay), ElementsAre("PM-DOBRE -10 _SPRAVCE _SPRAVCE 20.01.2026 R"));
    EXPECT_THAT(added(), ElementsAre("OVERLAY-LIC 10.000/10.000 6.80 -68.00 příjem",
                                     "MP-HICO 46.960/46.960 1.90 -89.22 příjem"));
    EXPECT_EQ(product(overlay), untouched);
    EXPECT_EQ(run(overlay), Decimal(200));
}

} // namespace
} // namespace tavelorn
