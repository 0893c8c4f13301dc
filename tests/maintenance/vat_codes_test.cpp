#include "handles/skcisl.h"
#include "handles/syjedn.h"
#include "handles/sypris.h"
#include "handles/ucdphk.h"
#include "handles/uckodp.h"
#include "handles/ucvdpp.h"
#include "handles/vkcisl.h"
#include "maintenance/maintenance_test.h"
#include "maintenance/vatcodes/vat_migrations.h"
#include "platform/storage/store.h"
#include "ui/windows/progress.h"

#include <thread>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

/// A firm kept since before the rates of 2013, whose code lists are its own and not the template's.
class VatCodes : public testing::Test {
protected:
    VatCodes() {
        firm.database().empty("UCDPHK01");
        firm.database().empty("UCVDPP01");
    }

    Cursor codes() const { return firm.database().open("UCDPHK01", "dphkod"); }
    void addCodes(const QStringList& list, const QString& account = "343") const {
        for (const QString& code : list)
            codes().insert({{ucdphk::dphkod, code}, {ucdphk::ucetno, account}, {ucdphk::proc, Decimal(1)}});
    }
    /// Code, rate, account, the sides it may be used on, and for a composite code its two codes.
    QString code(const QString& code) const {
        Cursor row = codes();
        if (!row.seek(code))
            return "none";
        return QString("%1 %2 %3%4 %5 %6/%7")
            .arg(row[ucdphk::proc].toString(), row[ucdphk::ucetno], row[ucdphk::md] ? "M" : "",
                 row[ucdphk::dal] ? "D" : "", row[ucdphk::zpzao], row[ucdphk::dphkmd], row[ucdphk::dphkdal]);
    }
    QStringList lines(const QString& layout) const {
        QStringList found;
        for (const Record& line : firm.database().open("UCVDPP01", "vykazdph").all())
            if (line[ucvdpp::vykazdph] == layout)
                found << QString("%1%2 %3/%4")
                             .arg(line[ucvdpp::dphkod], line[ucvdpp::ucstr] ? "T" : "F")
                             .arg(line[ucvdpp::radek])
                             .arg(line[ucvdpp::sloupec]);
        return found;
    }
    QString item(const QString& kod) const {
        Cursor row = firm.database().open("SKCISL01", "kod");
        row.seek(kod);
        return row[skcisl::dphnak] + "/" + row[skcisl::dphprod];
    }
    void addItem(const QString& kod, const QString& purchase, const QString& sale) const {
        firm.database()
            .open("SKCISL01")
            .insert({{skcisl::kod, kod}, {skcisl::dphnak, purchase}, {skcisl::dphprod, sale}});
    }
    static int writesOf(const std::function<void()>& work) {
        int writes = 0;
        setWriteFault([&](const QString&) { ++writes; });
        work();
        setWriteFault({});
        return writes;
    }

    TestFirm firm{maintenanceModules};
    ScriptedPrompter script;
};

TEST_F(VatCodes, AreReplacedOnlyWhereTheyStandWhole) {
    const Substitutions& list = ratesOf2013().references.back().list;
    const std::pair<QString, QString> cases[]{
        {"T20,T10", "T21,T15"}, {"T5;P9 E20", "T15;P15 E20"},
        {"T50", "T50"},         {"C:\\EXT20\\", "C:\\EXT20\\"},
        {"T9", "T15"},          {"P22", "P21"},
        {"XT20", "XT20"},       {"", ""},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(replaceWholeCodes(value, list), expected) << value.toStdString();
}

TEST_F(VatCodes, OfTheOldRatesGiveWayToThoseOf2013Once) {
    addCodes({"T20", "T14", "E20", "K20", "R14", "M20", "M14", "G14", "P20"}, "343100");
    addCodes({"DEU", "GZK"});
    codes().insert({{ucdphk::dphkod, "T15"}, {ucdphk::popis, "Vlastní"}, {ucdphk::czakldal, 3}});
    addItem("A", "T19", "P9");
    addItem("B", "E20", "E20");
    firm.database()
        .open("VKCISL01")
        .insert({{vkcisl::kod, "PRACE"}, {vkcisl::dphnak, "T10"}, {vkcisl::dphprod, "P14"}});
    Cursor unit = firm.database().open("SYJEDN00", "jednno");
    unit.seek("FV", "01");
    unit.update({{syjedn::dphkod, "T14"}, {syjedn::zaokrdph, "P20"}});
    firm.database()
        .open("UCKODP01")
        .insert({{uckodp::kodp, "STARA"}, {uckodp::dphnak, "T22"}, {uckodp::dphprod, "P5"}});
    firm.set("DPHKODY", QString("T20,T10"), {"FV"});
    firm.set("EXPORTDIR", QString("C:\\EXT20\\"), {"FV"});

    QStringList notices;
    setWriteFault([&](const QString&) {
        if (notices.isEmpty() || notices.back() != sybott::current()->text())
            notices << sybott::current()->text();
    });
    PREVODDPH21(firm.unit("SK"));
    setWriteFault({});
    EXPECT_THAT(notices, ElementsAre("Aktualizuji soubor SKCISL01", "Aktualizuji soubor VKCISL01",
                                     "Aktualizuji soubor SYJEDN00", "Aktualizuji soubor UCKODP01",
                                     "Aktualizuji soubor SYPRIS00", "Aktualizuji soubor UCDPHK01",
                                     "Aktualizuji soubor UCVDPP01"));

    EXPECT_EQ(item("A"), "T21/P15");
    EXPECT_EQ(item("B"), "E20/E20");
    Cursor work = firm.database().open("VKCISL01", "kod");
    work.seek("PRACE");
    EXPECT_EQ(work[vkcisl::dphnak] + "/" + work[vkcisl::dphprod], "T15/P15");
    unit.refresh();
    EXPECT_EQ(unit[syjedn::dphkod] + "/" + unit[syjedn::zaokrdph], "T15/P21");
    Cursor group = firm.database().open("UCKODP01", "kodp");
    group.seek("STARA");
    EXPECT_EQ(group[uckodp::dphnak] + "/" + group[uckodp::dphprod], "T21/P15");
    EXPECT_THAT(column(firm.database().open("SYPRIS00"), "VAL"), Contains("T21,T15"));
    EXPECT_THAT(column(firm.database().open("SYPRIS00"), "VAL"), Contains("C:\\EXT20\\"));

    EXPECT_EQ(code("T21"), "21 343100 MD N /");
    EXPECT_EQ(code("E21"), "21 343100 MD N /");
    EXPECT_EQ(code("K21"), "21 343100 M N /");
    EXPECT_EQ(code("R15"), "15 343100 M N /");
    EXPECT_EQ(code("M21"), "21 343100 M N /");
    EXPECT_EQ(code("M15"), "15 343100 MD N /");
    EXPECT_EQ(code("E15"), "none");
    EXPECT_EQ(code("GZK"), "1  M  K21/G21");
    EXPECT_EQ(code("DEU"), "1  M  E21/E21");
    EXPECT_EQ(code("SZA"), "none");
    EXPECT_EQ(code("T20"), "1 343100   /"); // the old codes stay for the documents that have them
    Cursor t15 = codes();
    t15.seek("T15");
    EXPECT_EQ(t15[ucdphk::popis], "tuzemsko se sníženou sazbou");
    EXPECT_EQ(t15[ucdphk::czakldal], 3);
    t15.seek("G15");
    EXPECT_EQ(t15[ucdphk::popis], "Režim přenesení daňové povinno"); // what the field holds of it

    const QStringList written = lines("DPH2011");
    EXPECT_EQ(written.size(), 42);
    EXPECT_THAT(written,
                testing::IsSupersetOf({"K21T 40/3", "M21T 47/0", "KM2T 47/3", "T15F 2/0", "Z0F 26/0"}));

    EXPECT_EQ(writesOf([&] { PREVODDPH21(firm.unit("SK")); }), 0);
    EXPECT_EQ(lines("DPH2011"), written);
}

TEST_F(VatCodes, TakeTheAccountOfTheLastBasicRate) {
    const std::pair<std::vector<std::pair<QString, QString>>, QString> cases[]{
        {{{"T20", ""}, {"T19", "311"}}, ""},
        {{{"T19", "311"}}, "311"},
        {{}, "3430"},
    };
    for (const auto& [kept, account] : cases) {
        firm.database().empty("UCDPHK01");
        for (const auto& [kod, its] : kept)
            addCodes({kod}, its);
        PREVODDPH21(firm.unit("SK"));
        EXPECT_EQ(code("T15"), "15 " + account + " MD N /");
    }
}

TEST_F(VatCodes, AreMovedAgainWhenT21IsDeleted) {
    PREVODDPH21(firm.unit("SK"));
    const QStringList written = lines("DPH2011");
    Cursor done = codes();
    done.seek("T21");
    done.update({{ucdphk::ucetno, "343"}});
    done.remove();
    PREVODDPH21(firm.unit("SK"));
    EXPECT_EQ(code("T21"), "21 3430 MD N /");
    EXPECT_EQ(lines("DPH2011"), written);
}

/// Whatever write of the run fails, the firm stays as it was, and the next run does the whole.
TEST_F(VatCodes, BrokenOffAnywhereLeaveTheFirmAsItWas) {
    addCodes({"T20", "T10"});
    addItem("A", "T20", "T10");
    const auto state = [&] { return column(codes(), "DPHKOD") + lines("DPH2011") + QStringList{item("A")}; };
    const QStringList before = state();
    bool finished = false;
    for (int failing = 1; !finished; ++failing) {
        int writes = 0;
        setWriteFault([&](const QString& table) {
            if (++writes == failing)
                throw Error("Zápis do " + table + " se nezdařil.");
        });
        try {
            PREVODDPH21(firm.unit("SK"));
            finished = true;
        } catch (const Error&) {
        }
        setWriteFault({});
        if (!finished) {
            ASSERT_EQ(state(), before) << "write " << failing;
        }
    }
    EXPECT_EQ(item("A"), "T21/T15");
    EXPECT_EQ(lines("DPH2011").size(), 42);
}

/// A move that has waited for the firm's one writer, while another login moved the firm, finds it moved and
/// neither appends the new codes again nor moves what the other has left.
TEST_F(VatCodes, AreMovedOnceByTwoLoginsAtOnce) {
    addCodes({"T20", "T10"});
    addItem("A", "T20", "T10");
    const std::unique_ptr<Store> other = openStore("DATA\\");
    other->begin();
    const Record moved = codes().newRecord().set(ucdphk::dphkod, "T21");
    std::thread otherLogin([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        other->append("UCDPHK01", moved);
        other->commit();
    });
    PREVODDPH21(firm.unit("SK"));
    otherLogin.join();
    EXPECT_EQ(column(codes(), "DPHKOD"), QStringList({"T10", "T20", "T21"}));
    EXPECT_EQ(item("A"), "T20/T10");
}

TEST_F(VatCodes, OfAFirmOf2009GoTo2010AndThenTo2012) {
    addCodes({"T19", "T9", "K19", "K9", "P19", "P9", "E9"}, "343200");
    addCodes({"SZA"}, "395");
    addItem("A", "T9", "T19");
    addItem("B", "P9", "P19");
    Cursor unit = firm.database().open("SYJEDN00", "jednno");
    unit.seek("FV", "01");
    unit.update({{syjedn::dphkod, "P19"}, {syjedn::zaokrdph, "T9"}});
    firm.set("DPHKODY", QString("T19,T10"), {"FV"});

    initdph2009(firm.unit("SK"));

    EXPECT_EQ(item("A"), "T14/T20");
    EXPECT_EQ(item("B"), "P14/P20");
    unit.refresh();
    EXPECT_EQ(unit[syjedn::dphkod] + "/" + unit[syjedn::zaokrdph], "P19/T14");
    EXPECT_THAT(column(firm.database().open("SYPRIS00"), "VAL"), Contains("T19,T14"));
    EXPECT_EQ(code("T20"), "20 343200 MD N /");
    EXPECT_EQ(code("K20"), "20 343200 MD N /");
    EXPECT_EQ(code("E10"), "10 343200 MD N /");
    EXPECT_EQ(code("E20"), "none");
    EXPECT_EQ(code("SZA"), "1 395   X20/X20");
    EXPECT_EQ(code("DEU"), "none");
    EXPECT_EQ(code("T14"), "14 343200 MD N /"); // the account of T10, which block A gave that of T19
    EXPECT_EQ(code("G0"), "0 343200 D N /");
    EXPECT_EQ(code("GZA"), "0  M N G20/G20");
    EXPECT_EQ(code("GZK"), "0  M N K20/G20");
    EXPECT_EQ(code("GSK"), "0 343200 M N K14/G14");
    EXPECT_EQ(code("E14"), "14 343200 MD N /");
    EXPECT_EQ(lines("DPH2009").size(), 34);
    EXPECT_THAT(lines("DPH2009"), Contains("K20T 20/3"));
    EXPECT_THAT(lines("DPH2011"), Contains("Z14T 42/0"));

    EXPECT_EQ(writesOf([&] { initdph2009(firm.unit("SK")); }), 0);
}

TEST_F(VatCodes, Of2012ComeAloneToAFirmOf2010) {
    addCodes({"T20", "T10"}, "343");
    addCodes({"GZA"}, "395");
    firm.set("DPHKODY", QString("T10"), {"FV"});
    initdph2009(firm.unit("SK"));
    EXPECT_EQ(lines("DPH2009"), QStringList{});
    EXPECT_EQ(code("T20"), "1 343   /");
    EXPECT_EQ(code("GZA"), "0 395 M N G20/G20");
    EXPECT_THAT(column(firm.database().open("SYPRIS00"), "VAL"), Contains("T14"));
}

TEST_F(VatCodes, WaitForTheirDates) {
    session().gdatum = Date(2012, 12, 31);
    PREVODDPH21(firm.unit("SK"));
    session().gdatum = Date(2009, 12, 31);
    initdph2009(firm.unit("SK"));
    EXPECT_THAT(column(codes(), "DPHKOD"), IsEmpty());
    session().gdatum = Date(2011, 12, 31);
    initdph2009(firm.unit("SK"));
    EXPECT_EQ(code("T20"), "20 3430 MD N /");
    EXPECT_EQ(code("T14"), "none");
}

} // namespace
} // namespace tavelorn
