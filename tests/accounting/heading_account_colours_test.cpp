// How the chart of accounts draws its rows: an account on which nothing may be posted (type "*") stands out
// in blue across the whole row, every other account is black.

#include "accounting/module.h"
#include "handles/uctype.h"
#include "support/editors_test.h"
#include "support/row_colours.h"

#include <algorithm>

namespace tavelorn {
namespace {

struct HeadingAccountRows : EditorsTest {
    HeadingAccountRows() : EditorsTest(registerAccounting) {}

    /// An account with every text field filled, so that each column the chart shows has text to be drawn.
    void store(const QString& number, const QString& type) {
        openTable(uctype::table).insert({{uctype::ucetno, number},   {uctype::popis, "Služby " + number},
                                         {uctype::ucettyp, type},    {uctype::md, true},
                                         {uctype::dal, true},        {uctype::rmd, true},
                                         {uctype::rdal, true},       {uctype::stredisko, true},
                                         {uctype::stdstred, "ST01"}, {uctype::projekt, true},
                                         {uctype::stdproj, "PR01"},  {uctype::osaldo, true},
                                         {uctype::saldotyp, "S"},    {uctype::modul, "FV"},
                                         {uctype::jednno, "01"},     {uctype::evid, "E"},
                                         {uctype::vykod, "V1"},      {uctype::nedanovy, 1},
                                         {uctype::doplntyp, "D"},    {uctype::odpa, "1234"},
                                         {uctype::polmd, "5169"},    {uctype::poldal, "2111"},
                                         {uctype::uzmd, "51"},       {uctype::uzdal, "52"}});
    }

    /// The colour of the text of each shown column of the row, under its header, by its name: "blue" for a
    /// bright blue with no red or green in it, "black" for a dark neutral; any other colour as it is drawn.
    QStringList textColoursOf(int row) {
        const QStringList headers = user.headers("polozky");
        const std::vector<QString> inks = rowInks("polozky", row);
        QStringList colours;
        for (std::size_t column = 0; column < inks.size(); ++column) {
            const auto channel = [&](int at) { return inks[column].mid(at, 2).toInt(nullptr, 16); };
            const int red = channel(1), green = channel(3), blue = channel(5);
            const int darkest = std::min({red, green, blue}), brightest = std::max({red, green, blue});
            const QString name = blue >= 128 && std::max(red, green) <= 32      ? "blue"
                                 : brightest <= 64 && brightest - darkest <= 32 ? "black"
                                                                                : inks[column];
            colours << headers.value(int(column)) + ": " + name;
        }
        return colours;
    }

    QStringList allIn(const QString& colour) {
        QStringList colours;
        for (const QString& header : user.headers("polozky"))
            colours << header + ": " + colour;
        return colours;
    }
};

// The heading 5189 is of type "*", 518901 and 518902 of type "N"; the list is narrowed to them and the
// current row stands on 518902, so that its highlight covers neither row read. Every column of 5189 is drawn
// in blue, every column of 518901 in black.
TEST_F(HeadingAccountRows, AHeadingAccountIsBlueInEveryColumnAndAnOrdinaryOneBlack) {
    store("5189", "*");
    store("518901", "N");
    store("518902", "N");
    user.choose("Číselníky", "Účetní", "Účtový rozvrh").type("filtr", "5189").press("TAB");
    QStringList numbers;
    for (const QStringList& row : user.rows("polozky"))
        numbers << row.value(0).trimmed();
    ASSERT_EQ(numbers, QStringList({"5189", "518901", "518902"}));
    user.pickRow("polozky", 2);
    EXPECT_EQ(textColoursOf(0), allIn("blue"));
    EXPECT_EQ(textColoursOf(1), allIn("black"));
}

} // namespace
} // namespace tavelorn
