#include "shell_test.h"

#include "core/access/secrets.h"
#include "core/writes/write_context.h"
#include "handles/irserv.h"
#include "exchange/transport/exchange_log.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/sypopu.h"
#include "maintenance/firms/new_firm.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/sockets/sockets.h"
#include "shell/start/version.h"
#include "support/bookkeeper.h"
#include "ui/grids/maingrid.h"
#include "ui/windows/mainform.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <array>
#include <fcntl.h>
#include <termios.h>
#include <thread>

namespace tavelorn {
namespace {

using namespace testing;
using namespace std::chrono_literals;

class Switches;

/// A right, setting, firm or module field or start parameter of the shell, set in the firm's data the way an
/// administrator sets it, and what a user of the whole program sees with it and without it.
struct Switch {
    const char* name;
    /// Prepares the firm, and sets the switch when `on`.
    std::function<void(Switches&, bool on)> set;
    /// Acts as the user does and says what is seen.
    std::function<QString(Switches&)> seen;
    QString with, without;
};

class Switches : public ShellTest, public WithParamInterface<std::tuple<Switch, bool>> {
public:
    using ShellTest::isLoggedIn;
    using ShellTest::rowOf;
    using ShellTest::shell;
    using ShellTest::user;

    ~Switches() override {
        if (reader >= 0)
            close(reader);
    }

    /// Sets a right of the administrator's own, whether the firm gave one or not.
    static void setRight(const QString& right, const Value& value, const RightPlace& place) {
        const QString type(QChar(char(value.type())));
        Cursor rights = openTable("DATA\\SYPRIS00", "pravo");
        if (rights.seek("_SPRAVCE", place.module, place.unit.value_or(""), "", type, place.list, right))
            rights.update({{sypris::val, value.toDisplay()}});
        else
            grant("_SPRAVCE", right, value, place);
    }

    /// The exchange server's settings file, for the administrator of the first firm.
    /// The ports that the exchange server may be given: the settings' own and the firm's. They are taken
    /// here for as long as the tests run, so a run cannot listen on them.
    static quint16 takenPort(int which) {
        static std::array<Listener, 2> ports;
        if (ports[which].port() == 0) {
            EXPECT_TRUE(ports[which].listen(0));
        }
        return ports[which].port();
    }

    static void serveAs(const QString& more = {}) {
        writeText("tcp_comm.ini", "<TCPSrv>COMM_SERVER</TCPSrv><TCPPort>" + QString::number(takenPort(0)) +
                                      "</TCPPort><Firma>1</Firma>"
                                      "<Uzivatel>spravce</Uzivatel><Heslo>" +
                                      Koduj("TRIMOLA") + "</Heslo>" + more);
    }

    /// The port, the firm and the log switch that one run of the exchange server was given. Its port is
    /// taken, so the run cannot listen: it writes so, with the port and firm, and stops.
    QString served() {
        setDetailedLog(false);
        shell.start({"COMM_SERVER", serverFirm});
        const QRegularExpressionMatch failure =
            QRegularExpression(R"(Port (\d+) nelze otevřít\s+datacomm, firma (\d+))")
                .match(readText("SRV_ERR.TXT"));
        const quint16 port = failure.captured(1).toUShort();
        QStringList seen{port == takenPort(0)   ? "usual port"
                         : port == takenPort(1) ? "firm's port"
                                                : "no port"};
        if (failure.captured(2) != u"1")
            seen << "firm " + failure.captured(2);
        if (detailedLog())
            seen << "log";
        return seen.join(u' ');
    }

    /// A bar-code reader on port 3, which the program opens at the login.
    void plugInReader() {
        reader = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_TRUE(reader >= 0 && unlockpt(reader) == 0);
        ASSERT_TRUE(QFile::link(ptsname(reader), shell.path() + "/COM3"));
        setRight("SERSNIMAC", true, {"SY"});
        setRight("SERAKTIV", true, {"SY"});
        setRight("SERPORT", 3, {"SY"});
    }

    /// The stop bits of the reader's line, as the program set them. (A pseudo-terminal keeps no parity and
    /// always eight data bits, so the other settings of the line cannot be seen here.)
    QString readersStopBits() {
        termios line{};
        if (tcgetattr(reader, &line) != 0)
            return "no line";
        return line.c_cflag & CSTOPB ? "2" : "1";
    }

    /// Leaves a copy of the program of a later version in the start folder.
    static void placeNewerCopy() {
        const QString running = QCoreApplication::applicationFilePath();
        const QByteArray mark = "=" + programVersion().toLatin1() + '\0';
        writeBytes(fileNameOf(running), readBytes(running).replace(mark, QByteArray("=999.0") + '\0'));
    }

    /// What the program that takes over the update was given; empty when it did not run within a while.
    QString updatersArguments() {
        const QString file = shell.path() + "/predano.txt";
        for (int tries = 0; tries < 500 && !QFile::exists(file); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        QStringList given = readText(file).trimmed().split(u' ');
        for (int piece = 0; piece < std::min<int>(2, given.size()); ++piece)
            given[piece] = fileNameOf(given[piece]);
        return given.join(u' ');
    }

    int reader = -1;
    QString serverFirm;
    /// Whether the switch is set in this case.
    bool on = false;
};

void PrintTo(const Switch& given, std::ostream* out) {
    *out << given.name;
}

/// A window of another subsystem, standing in for one that this version lacks.
struct Stand : Window {
    explicit Stand(const QString& caption) { setCaption(caption); }
    Layout layout() override { return Column{"Zástup"}; }
};

/// A list of one invoice to partner ALFA, whose grid may name the field that holds the document's key.
class InvoiceList : public mainform {
public:
    InvoiceList(const QString& keyField, const QString& partnerUnit)
        : mainform("Seznam", "seznam"), keyField_(keyField) {
        setShownData(ShownData::List);
        rows_.insert({{sypohb::doklad, DocumentNumber("FV0126000001")},
                      {sypohb::prkod, "ALFA"},
                      {sypohb::prno, partnerUnit}},
                     WriteContext(Unit(session().firm(), "FV", "01")));
    }

    /// Shows it in front of the main window, as a module window shows its register.
    static void show(Switches& test, const QString& keyField, const QString& partnerUnit = "") {
        const auto list = Window::create<InvoiceList>(keyField, partnerUnit);
        test.user.start([list] { list->Window::show(); });
    }

private:
    Layout layout() override { return listGrid("doklady").over(rows_).hlklic(keyField_); }
    bool init() override {
        control<maingrid>("doklady").columns({column("Partner", sypohb::prkod)});
        control<maingrid>("doklady").refresh();
        return true;
    }

    Cursor rows_ = openTable(sypohb::table, "doklad");
    QString keyField_;
};

using Set = std::function<void(Switches&, bool on)>;
using Seen = std::function<QString(Switches&)>;

/// Gives the administrator a right of their own when the switch is on, after `prepare`.
Set giving(const QString& right, const Value& value, const RightPlace& place, Set prepare = {}) {
    return [=](Switches& test, bool on) {
        if (prepare)
            prepare(test, on);
        if (on)
            Switches::setRight(right, value, place);
    };
}

/// Logs in through the login window, then looks.
Seen afterLogin(std::function<QString(Switches&)> look) {
    return [look](Switches& test) {
        test.shell.logIn();
        return look(test);
    };
}

Seen shown(const QString& control) {
    return afterLogin([control](Switches& test) {
        return QString(test.user.closeWindow().isVisible(control) ? "shown" : "hidden");
    });
}

QString windowsCalled(Switches& test, const QString& caption) {
    return QString::number(test.user.windows().count(caption));
}

/// Partner cards that say whether they may be edited.
void cardsOfPartners(Switches&, bool) {
    registry().objectClass("zkusebni01", [](const QString&, const QString&, const QString&, int,
                                            const QString& key, bool readOnly) {
        return Window::createForName<Stand>("Karta " + key + (readOnly ? " jen ke čtení" : ""));
    });
    Cursor modules = openTable("DATA\\SYMODS00", "kod");
    if (modules.seek("OB"))
        modules.update({{symods::detail, "zkusebni"}});
}

/// An older copy of the program, and an updater of that name in the start folder when the switch is on.
Set updaterCalled(const QString& name) {
    return [name](Switches& test, bool on) {
        Switches::placeNewerCopy();
        if (on) {
            writeText(name, "#!/bin/sh\necho \"$@\" > '" + test.shell.path() + "/predano.txt'\n");
            QFile::setPermissions(test.shell.path() + "/" + name, QFile::ReadOwner | QFile::ExeOwner);
        }
    };
}

Seen updatersSeen = [](Switches& test) {
    test.shell.start({"12", "UC"});
    if (!test.on) {
        test.user.sees("Zaktualizujte si spouštěný soubor").click("OK");
        return QString(test.shell.isRunning() ? "told, runs" : "told, ended");
    }
    return test.updatersArguments() + (test.shell.isRunning() ? ", runs" : ", ended");
};

const Switch switches[]{
    {"LookPrkod", giving("LOOKPRKOD", false, {"SY"}), shown("sprkod"), "hidden", "shown"},
    {"LookKredit", giving("LOOKKREDIT", false, {"SY"}), shown("kredit"), "hidden", "shown"},
    {"LookOdokl", giving("LOOKODOKL", false, {"SY"}), shown("sodoklad"), "hidden", "shown"},
    {"Sersnimac", giving("SERSNIMAC", true, {"SY"}), shown("cteni"), "shown", "hidden"},

    // The module menu after the login, and then from the first button of the module toolbar.
    {"Bloksymods", giving("BLOKSYMODS", true, {"SY"}), afterLogin([](Switches& test) {
         const QString atLogin = windowsCalled(test, "Nabídka modulů");
         test.user.click("nabidka");
         return atLogin + " " + windowsCalled(test, "Nabídka modulů");
     }),
     "0 1", "1 1"},

    // The module toolbar follows the access condition of the first entry of the System menu.
    {"AccessOfTheModuleMenuEntry",
     [](Switches&, bool on) {
         Cursor menus = openTable("DATA\\SYPOPU00", "popup");
         if (on && menus.seek("SYPOP", 5))
             menus.update({{sypopu::pristup, ".F."}});
     },
     afterLogin([](Switches& test) {
         test.user.closeWindow().click("nabidka");
         return windowsCalled(test, "Nabídka modulů");
     }),
     "0", "1"},

    // The second start parameter names the one menu to run alone.
    {"SingleMenuStart",
     [](Switches& test, bool on) {
         addTillMenuBar();
         test.shell.start({"", on ? "pokl" : ""});
     },
     afterLogin([](Switches& test) {
         const bool alone = test.user.menu() == QStringList{"Systém", "Prodej"};
         return QString(alone ? "its own menu" : "the whole menu") + ", module menus " +
                windowsCalled(test, "Nabídka modulů") +
                (test.user.isVisible("nabidka") ? ", module toolbar" : "");
     }),
     "its own menu, module menus 0", "the whole menu, module menus 1, module toolbar"},

    {"PostartuUkol", giving("POSTARTU", true, {"SY", "UKOL"}),
     afterLogin([](Switches& test) { return windowsCalled(test, "Úkoly"); }), "1", "0"},

    // A closed port of this machine stands for the register, so that the login asks nobody outside.
    {"Irej",
     giving("IREJ", true, {"SY", "", "00"},
            [](Switches&, bool) {
                writeText("tavelorn.ini", "<ISIRHOST>127.0.0.1:1</ISIRHOST>\n" + readText("tavelorn.ini"));
            }),
     afterLogin([](Switches&) { return QString(openTable(irserv::table).top() ? "kept" : "none"); }), "kept",
     "none"},

    // The VAT codes of 2013 come only to a firm that keeps its books in crowns.
    {"AccountsInEuro",
     [](Switches&, bool on) {
         Cursor codes = openTable("DATA\\UCDPHK01", "dphkod");
         if (codes.seek("T21"))
             codes.remove();
         Cursor units = openTable("DATA\\SYJEDN00", "jednno");
         if (on && units.seek("UC"))
             units.update({{syjedn::mena, "EUR"}});
     },
     afterLogin([](Switches&) {
         return QString(openTable("DATA\\UCDPHK01", "dphkod").seek("T21") ? "moved" : "kept");
     }),
     "kept", "moved"},

    {"Dataport",
     [](Switches&, bool on) {
         Switches::serveAs();
         openTable(symain::table).update({{symain::dataport, on ? Switches::takenPort(1) : 0}});
     },
     [](Switches& test) { return test.served(); }, "firm's port", "usual port"},
    // For the exchange server, the second start parameter names the firm to serve in, when there is one.
    {"ServersFirm",
     [](Switches& test, bool on) {
         Switches::serveAs();
         createFirm({.name = "Alfa", .folder = "ALFA"});
         test.serverFirm = on ? "2" : "3";
     },
     [](Switches& test) { return test.served(); }, "usual port firm 2", "usual port"},
    {"LogFile", [](Switches&, bool on) { Switches::serveAs(on ? "<LogFile>ANO</LogFile>" : ""); },
     [](Switches& test) { return test.served(); }, "usual port log", "usual port"},

    {"MaxtranOfTheIni",
     [](Switches&, bool on) {
         if (on)
             writeText("tavelorn.ini", "<MAXTRAN>5</MAXTRAN>");
     },
     afterLogin([](Switches&) {
         return QString::number(
             std::chrono::duration_cast<std::chrono::seconds>(Database::patience()).count());
     }),
     "5", "60"},

    {"FirmsDescending",
     [](Switches& test, bool on) {
         createFirm({.name = "Alfa", .folder = "ALFA"});
         test.shell.start({"", "", "", on ? "FD" : ""});
     },
     afterLogin([](Switches& test) {
         QStringList numbers;
         for (const QStringList& row : test.user.rows("Firmy"))
             numbers << row.value(0);
         return numbers.join(u',');
     }),
     "2,1", "1,2"},

    // A program started for one firm logs in there, although the password opens two.
    {"StartFirm",
     [](Switches& test, bool on) {
         createFirm({.name = "Alfa", .folder = "ALFA"});
         test.shell.start(on ? QStringList{"2"} : QStringList{});
     },
     afterLogin([](Switches& test) {
         return Switches::isLoggedIn() ? "firm " + QString::number(session().gfino)
                                       : "choice of " + QString::number(test.user.rows("Firmy").size());
     }),
     "firm 2", "choice of 2"},

    {"PathtOfTheUser",
     [](Switches&, bool on) {
         if (on) {
             makeFolder("DOCASNE");
             Switches::rowOf().update({{sylusk::patht, "DOCASNE\\"}});
         }
     },
     afterLogin([](Switches&) {
         return session().gpatht == firmRow()[symain::patht].trimmed() ? QString("the firm's")
                                                                       : session().gpatht;
     }),
     "DOCASNE\\", "the firm's"},

    {"Cisljedn", giving("CISLJEDN", "02", {"SK", "CISL"}),
     afterLogin([](Switches&) { return session().gskciakt; }), "02", "01"},

    // The setting of the structured item look-up is given only to the units of a module that keeps stock.
    {"IsskladOfTheModule",
     [](Switches&, bool on) {
         Cursor modules = openTable("DATA\\SYMODS00", "kod");
         if (!on && modules.seek("FV"))
             modules.update({{symods::issklad, false}});
     },
     afterLogin([](Switches&) {
         Cursor rights = openTable("DATA\\SYPRIS00", "pravo");
         return QString(rights.seek("_SPRAVCE", "FV", "01", "", "L", "", "STRUKTURCI") ? "given" : "none");
     }),
     "given", "none"},

    {"GridWithoutKeyField", [](Switches&, bool) {}, afterLogin([](Switches& test) {
         InvoiceList::show(test, test.on ? "" : "DOKLAD");
         return QString(test.user.isEnabled("detail") ? "enabled" : "disabled");
     }),
     "disabled", "enabled"},

    // The data toolbar opens the partner's card only to look at for a user who may not edit partners, and not
    // at all for one who may not see them.
    {"EditOfPartners", giving("EDIT", false, {"OB", "PRTN", "01"}, cardsOfPartners),
     afterLogin([](Switches& test) {
         InvoiceList::show(test, "DOKLAD");
         return test.user.click("sprkod").title();
     }),
     "Karta 01ALFA jen ke čtení", "Karta 01ALFA"},
    {"LookOfPartners", giving("LOOK", false, {"OB", "PRTN", "01"}, cardsOfPartners),
     afterLogin([](Switches& test) {
         InvoiceList::show(test, "DOKLAD");
         test.user.click("sprkod");
         if (test.on)
             test.user.sees("není související záznam").click("OK");
         return QString::number(test.user.windows().filter("Karta").size()).prepend("cards ");
     }),
     "cards 0", "cards 1"},

    // A row that names its partner's unit opens the partner there; one that does not, in the first unit.
    {"PartnerUnitOfTheRow", cardsOfPartners, afterLogin([](Switches& test) {
         InvoiceList::show(test, "DOKLAD", test.on ? "02" : "");
         return test.user.click("sprkod").title();
     }),
     "Karta 02ALFA", "Karta 01ALFA"},
    // The clock leaves the session alone while the user is logging in again.
    {"LoginUnderWay", [](Switches&, bool) {}, afterLogin([](Switches& test) {
         if (test.on)
             test.user.start([] { runCommand("yksystem.adduser()"); }).sees("Heslo");
         Switches::rowOf().update({{sylusk::userident, "_JINDE"}});
         test.user.waits(2s);
         return QString(test.shell.isRunning() ? "goes on" : "ended");
     }),
     "goes on", "ended"},

    // A firm's data are rebuilt only while some user holds it in exclusive use.
    {"ExclusiveUser",
     [](Switches&, bool on) {
         if (on)
             Switches::rowOf().update({{sylusk::status, "V"}});
     },
     afterLogin([](Switches& test) {
         test.user.start([] { runCommand("obnovdata(1)"); });
         if (test.on)
             test.user.sees("pokračovat")
                 .click("OK")
                 .sees("TEMPDATA")
                 .click("OK")
                 .sees("je dokončena")
                 .click("OK");
         else
             test.user.sees("výhradním režimu").click("OK");
         return QString(tableExists("TEMPDATA\\SYJEDN00") ? "rebuilt" : "as it was");
     }),
     "rebuilt", "as it was"},

    // An older copy of the program hands over to the updater of the start folder, or else tells the user.
    {"UpdaterInTheStartFolder", updaterCalled("NOPRZDROJ.EXE"), updatersSeen,
     "shell_tests shell_tests 12 UC, ended", "told, ended"},
    // The other updater gets only the two files.
    {"OlderUpdaterInTheStartFolder", updaterCalled("OPRZDROJ.EXE"), updatersSeen,
     "shell_tests shell_tests, ended", "told, ended"},

    // The documents that the user opened come back in the menu that the menu rows give them, and open from
    // there.
    {"HistoryMenuRow",
     [](Switches&, bool on) {
         Cursor menus = openTable("DATA\\SYPOPU00", "popup");
         if (on && menus.seek("SYPOP", 10))
             menus.remove();
     },
     afterLogin([](Switches& test) {
         const DocumentNumber invoice = Bookkeeper(session().firm()).write("FV", {{"A1", 1, 100}});
         test.user.choose("Prodej", "Faktury vydané").click("Detail").choose("Okno", "Zavřít všechna okna");
         if (!test.user.menu("Systém").contains("Poslední doklady"))
             return QString("no menu");
         const QStringList offered = test.user.menu("Systém", "Poslední doklady");
         if (offered != QStringList{invoice.text()})
             return offered.join(u',');
         test.user.choose("Systém", "Poslední doklady", invoice.text());
         return QString(test.user.title().contains(invoice.text()) ? "the invoice, opened again"
                                                                   : "the invoice");
     }),
     "no menu", "the invoice, opened again"},

    {"ReadersStopBits", giving("SERSTOP", "2", {"SY"}, [](Switches& test, bool) { test.plugInReader(); }),
     afterLogin([](Switches& test) { return test.readersStopBits(); }), "2", "1"},
};

TEST_P(Switches, MakeTheirDifference) {
    const auto& [given, isOn] = GetParam();
    on = isOn;
    given.set(*this, on);
    EXPECT_EQ(given.seen(*this), on ? given.with : given.without);
}

INSTANTIATE_TEST_SUITE_P(Shell, Switches, Combine(ValuesIn(switches), Bool()),
                         [](const TestParamInfo<std::tuple<Switch, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Set" : "Unset");
                         });

} // namespace
} // namespace tavelorn
